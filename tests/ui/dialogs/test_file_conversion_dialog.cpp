// The dialog that converts whole files, driven as a user drives it: a folder added through its button,
// the list and the preview, the target and where to write, Convert and Cancel; the files read back
// afterwards. And how the window opens it: its menu item, and files dropped onto the window.
#include "catalogue/text_encoding.hpp"
#include "tests/ui/window_fixture.hpp"
#include "ui/dialogs/file_conversion_dialog.hpp"

#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace orvenka;
using orvenka::testing::find;
using orvenka::testing::onNextModal;

namespace {

// Subtitles of the tests' own, with the letters that tell the pages apart.
const QString kSubtitles =
    QStringLiteral(u"1\n00:00:01,000 --> 00:00:03,500\nPříliš žluťoučký kůň úpěl ďábelské ódy.\n\n"
                   u"2\n00:00:04,000 --> 00:00:06,000\nVláda ve středu schválila nový zákon o dani.\n\n"
                   u"3\n00:00:07,000 --> 00:00:09,000\nŠťastný řidič vezl čtyři úžasné děti domů.\n");

// Keeps just the bytes of the result, so a caller must pass text that the encoding can hold;
// nothing here tells of letters it lacks.
std::string bytesIn(const QString &text, Encoding encoding)
{
    const CodePages pages;
    return encodeText(utf32FromUtf16(text.toStdU16String()), encoding, pages).bytes;
}

// Copies by size and not up to a zero byte, so the content may hold any bytes.
QByteArray qBytes(const std::string &bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }

// The UTF-8 of the text read as Windows-1250 and saved as UTF-8 again.
QByteArray utf8ReadAsWindows1250(const QString &text)
{
    // For example, `ř` is C5 99 in UTF-8. Read as Windows-1250, these are `Ĺ` and `™`, and saving
    // them as UTF-8 gives five bytes in place of two.
    const CodePages pages;
    const DecodedText misread = decodeText(bytesIn(text, Encoding::Utf8), Encoding::Windows1250, pages);
    return qBytes(encodeUtf8(misread.text).bytes);
}

// Makes the missing folders of the path first, so `serie/…` works in a new folder, and replaces a
// file that is already there. Returns false if the file cannot be opened or not all bytes are
// taken.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives an empty array, like an empty file. The tests compare with
// content that is not empty, so a missing output still fails.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names in the folder and its subfolders, relative to it, sorted.
QStringList namesIn(const QString &folder)
{
    QStringList names;
    // Hidden files are listed too, so a temporary file left behind under a dotted name would show
    // up. Folders are not listed, just the files in them.
    QDirIterator found(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext())
        names << QDir(folder).relativeFilePath(found.next());
    // The iterator promises no order, and the tests compare whole lists.
    names.sort();
    return names;
}

// The controls the tests work with. The dialog owns them, so a Parts may not be used after its
// dialog is gone.
struct Parts {
    QTreeWidget *files;
    QTreeWidget *changes;
    QLabel *details;
    QComboBox *target;
    QPushButton *convert;
    QPushButton *cancel;
    QProgressBar *progress;
};

Parts partsOf(const FileConversionDialog &dialog)
{
    return {find<QTreeWidget>(&dialog, "ConversionFiles"),
            find<QTreeWidget>(&dialog, "ChangedLines"),
            find<QLabel>(&dialog, "FileDetails"),
            find<QComboBox>(&dialog, "TargetEncoding"),
            find<QPushButton>(&dialog, "ConvertFiles"),
            find<QPushButton>(&dialog, "CancelConversion"),
            find<QProgressBar>(&dialog, "ConversionProgress")};
}

// The list's row of the file named `name`.
QTreeWidgetItem *rowNamed(QTreeWidget *files, const QString &name)
{
    // The first column may hold more than the bare name, so just the last part of its path is
    // compared. Of two files with one name in different folders, the upper row is returned.
    for (int i = 0; i < files->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = files->topLevelItem(i);
        if (QFileInfo(item->text(0)).fileName() == name)
            return item;
    }
    // A null result is used on purpose by the tests to prove that a file is not in the list.
    return nullptr;
}

// Adds the folder through the dialog's button and its folder dialog, as a user does.
void addFolderByButton(FileConversionDialog &dialog, const QString &folder)
{
    // Has to be arranged before the click below, which opens the chooser. accept() is protected in
    // QFileDialog, so it is invoked by its name through the meta-object.
    onNextModal<QFileDialog>([folder](QFileDialog *chooser) {
        chooser->setDirectory(folder);
        chooser->selectFile(folder);
        QMetaObject::invokeMethod(chooser, "accept");
    });
    QTest::mouseClick(find<QPushButton>(&dialog, "AddFolder"), Qt::LeftButton);
}

// Files dropped at the middle of the widget; whether the drop was taken. As the window system's drop
// does, it goes to the nearest widget that takes drops.
bool dropFiles(QWidget *widget, const QStringList &paths)
{
    // A widget that is not a window has a parent, so the walk cannot run into a null pointer; it
    // stops at the window at the latest, whether or not that takes drops.
    while (!widget->acceptDrops() && !widget->isWindow())
        widget = widget->parentWidget();
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    data.setText(urls.value(0).toString()); // as file managers offer them, also as text
    // The middle of the widget found by the walk, which may be a parent of the one passed in.
    const QPoint middle = widget->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() returns after the event is handled, so the data and both events can live on the
    // stack.
    QApplication::sendEvent(widget, &enter);
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

// An upper limit in milliseconds. The waits end as soon as their condition holds, so a large value
// just slows down a failing run.
constexpr int kWait = 30000;

} // namespace

class TestFileConversionDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, so that a default QLocale is Czech on any machine; the texts
    // compared below are Czech.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Czech)); }
    void folderOfMixedFilesComesBackAsUtf8BesideEachOriginal();
    void whereToWrite_data();
    void whereToWrite();
    void charactersTheTargetLacksAreListedAndNothingIsWritten();
    void cancelHalfWayLeavesTheLargeFileUntouched();
    void everyControlIsNamedAndReachedByKeyboard();
    void theFileMenuOpensItAfterItsOtherItems();
    void filesDroppedOntoTheWindowOpenIt_data();
    void filesDroppedOntoTheWindowOpenIt();
};

void TestFileConversionDialog::folderOfMixedFilesComesBackAsUtf8BesideEachOriginal()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("titulky"));
    // One input: its path relative to the folder, its content, and what the list must show in its
    // second column as the encoding found.
    struct File {
        QString name;
        QByteArray bytes;
        QString found;
    };
    const std::vector<File> files = {
        {QStringLiteral("a-cp1250.srt"), qBytes(bytesIn(kSubtitles, Encoding::Windows1250)), "windows-1250"},
        {QStringLiteral("b-cp852.txt"), qBytes(bytesIn(kSubtitles, Encoding::Cp852)), "IBM852"},
        {QStringLiteral("c-utf8.csv"), qBytes(bytesIn(kSubtitles, Encoding::Utf8)), "UTF-8"},
        {QStringLiteral("serie/d-kamenicky.srt"), qBytes(bytesIn(kSubtitles, Encoding::Kamenicky)), "KEYBCS2"},
        {QStringLiteral("serie/e-misread.htm"), utf8ReadAsWindows1250(kSubtitles), u"UTF-8 čtené jako windows-1250"_qs},
    };
    for (const File &file : files)
        QVERIFY(writeFile(QDir(folder).filePath(file.name), file.bytes));
    // Not a text file, so it must stay off the list. It still counts in the number of files at the
    // end.
    QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("obrazek.png")), "\x89PNG\r\n"));

    // Declared before the dialog in each test, so it is destroyed after the dialog that was given
    // it.
    const CodePages pages;
    FileConversionDialog dialog(pages);
    const Parts parts = partsOf(dialog);
    dialog.present();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    addFolderByButton(dialog, folder);
    // Both conditions are needed: the dialog may be idle before the reading starts, and all rows
    // may be there while it still runs.
    QTRY_VERIFY_WITH_TIMEOUT(parts.files->topLevelItemCount() == int(files.size()) && !dialog.isBusy(), kWait);

    for (const File &file : files) {
        QTreeWidgetItem *row = rowNamed(parts.files, QFileInfo(file.name).fileName());
        QVERIFY2(row, qPrintable(file.name));
        QCOMPARE(row->text(1), file.found);
        // The number of lines: two subtitles of four lines with their blank line, and a last one
        // of three. The final line break does not open a twelfth line.
        QCOMPARE(row->text(3), QStringLiteral("11"));
    }
    QVERIFY(!rowNamed(parts.files, QStringLiteral("obrazek.png")));

    // Delete takes the chosen file off the list, and it is not converted.
    QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("zbytek.txt")), "Ahoj\n"));
    // Written after the folder was read and added alone, so the list grows from five rows to six,
    // and Delete must bring it back to five.
    dialog.addPaths({QDir(folder).filePath(QStringLiteral("zbytek.txt"))});
    QTRY_VERIFY_WITH_TIMEOUT(parts.files->topLevelItemCount() == int(files.size()) + 1 && !dialog.isBusy(), kWait);
    parts.files->setFocus();
    parts.files->setCurrentItem(rowNamed(parts.files, QStringLiteral("zbytek.txt")));
    QTest::keyClick(parts.files, Qt::Key_Delete);
    QCOMPARE(parts.files->topLevelItemCount(), int(files.size()));
    QVERIFY(!rowNamed(parts.files, QStringLiteral("zbytek.txt")));

    // The preview shows the first changed line as it looks now and after.
    parts.files->setCurrentItem(rowNamed(parts.files, QStringLiteral("a-cp1250.srt")));
    QVERIFY(parts.changes->topLevelItemCount() >= 1);
    QTreeWidgetItem *first = parts.changes->topLevelItem(0);
    QCOMPARE(first->text(0), QStringLiteral("3"));
    // The Windows-1250 bytes of these letters are not valid UTF-8, so the present look of the line
    // holds the replacement character.
    QVERIFY(first->text(1).contains(QChar(0xFFFD)));
    QCOMPARE(first->text(2), QStringLiteral(u"Příliš žluťoučký kůň úpěl ďábelské ódy."));
    QVERIFY(parts.details->text().contains(QStringLiteral("a-cp1250.utf8.srt")));

    QSignalSpy finished(&dialog, &FileConversionDialog::conversionFinished);
    QVERIFY(parts.convert->isEnabled());
    QTest::mouseClick(parts.convert, Qt::LeftButton);
    // wait() counts just the signals that arrive while it runs, so the conversion must go on after
    // the click has returned.
    QVERIFY(finished.wait(kWait));

    const QByteArray utf8 = qBytes(bytesIn(kSubtitles, Encoding::Utf8));
    for (const File &file : files) {
        const QFileInfo info(QDir(folder).filePath(file.name));
        // completeBaseName() is all up to the last dot, so `serie/d-kamenicky.srt` becomes
        // `serie/d-kamenicky.utf8.srt`, in the same subfolder.
        const QString output = info.dir().filePath(info.completeBaseName() + QStringLiteral(".utf8.") + info.suffix());
        // All five inputs came from one text, so all outputs must be equal byte for byte. This
        // includes the misread file, which must be repaired, and the one that was UTF-8 already.
        QCOMPARE(readFile(output), utf8);
        QCOMPARE(readFile(info.filePath()), file.bytes);
        QVERIFY(rowNamed(parts.files, info.fileName())->text(4).startsWith(QStringLiteral(u"převeden do")));
    }
    // Five originals and five outputs, plus the picture and the file taken off the list: 12.
    // Anything more would be a leftover.
    QCOMPARE(namesIn(folder).size(), 2 * files.size() + 2);
    QVERIFY(!namesIn(folder).contains(QStringLiteral("zbytek.utf8.txt")));
}

void TestFileConversionDialog::whereToWrite_data()
{
    QTest::addColumn<QString>("placement");
    // Must be given in sorted order, since namesIn() sorts what it finds.
    QTest::addColumn<QStringList>("namesAfter");
    // Where the converted text and the untouched original bytes are afterwards. When the original
    // is written over, the new text has the old name and the old bytes are in `.orig`.
    QTest::addColumn<QString>("converted");
    QTest::addColumn<QString>("original");
    // clang-format off
    QTest::newRow("next to the original, the default")
        << "BesideOriginal" << QStringList{"in/titulky.srt", "in/titulky.utf8.srt"} << "in/titulky.utf8.srt" << "in/titulky.srt";
    QTest::newRow("into a chosen folder")
        << "IntoFolder" << QStringList{"in/titulky.srt", "out/titulky.srt"} << "out/titulky.srt" << "in/titulky.srt";
    QTest::newRow("over the original, kept as .orig")
        << "OverOriginal" << QStringList{"in/titulky.srt", "in/titulky.srt.orig"} << "in/titulky.srt" << "in/titulky.srt.orig";
    // clang-format on
}

void TestFileConversionDialog::whereToWrite()
{
    QFETCH(QString, placement);
    QFETCH(QStringList, namesAfter);
    QFETCH(QString, converted);
    QFETCH(QString, original);

    QTemporaryDir dir;
    const QByteArray bytes = qBytes(bytesIn(kSubtitles, Encoding::Windows1250));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("in/titulky.srt")), bytes));
    // Made for all rows, though one uses it. An empty folder does not appear in namesIn().
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));

    const CodePages pages;
    FileConversionDialog dialog(pages);
    const Parts parts = partsOf(dialog);
    dialog.present();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.addPaths({dir.filePath(QStringLiteral("in/titulky.srt"))});
    QTRY_VERIFY_WITH_TIMEOUT(parts.files->topLevelItemCount() == 1 && !dialog.isBusy(), kWait);

    // The row's word is the object name of the radio button. The temporary byte array lives until
    // the end of this statement, so the pointer is valid during the search.
    auto *choice = find<QRadioButton>(&dialog, placement.toLatin1().constData());
    // On its indicator: the button is wider than its caption.
    QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(8, choice->height() / 2));
    QVERIFY(choice->isChecked());
    if (placement == QLatin1String("IntoFolder")) {
        QVERIFY(!parts.convert->isEnabled()); // not before a folder is named
        auto *folder = find<QLineEdit>(&dialog, "OutputFolder");
        folder->setFocus();
        // Typed and not set, so the dialog learns of the folder as it would from a user; the click
        // on Convert below needs the button enabled by it.
        QTest::keyClicks(folder, dir.filePath(QStringLiteral("out")));
    }
    QSignalSpy finished(&dialog, &FileConversionDialog::conversionFinished);
    QTest::mouseClick(parts.convert, Qt::LeftButton);
    QVERIFY(finished.wait(kWait));

    // The full list of files shows both that the output is in the right place and that no other
    // file was made.
    QCOMPARE(namesIn(dir.path()), namesAfter);
    QCOMPARE(readFile(dir.filePath(converted)), qBytes(bytesIn(kSubtitles, Encoding::Utf8)));
    QCOMPARE(readFile(dir.filePath(original)), bytes);
}

void TestFileConversionDialog::charactersTheTargetLacksAreListedAndNothingIsWritten()
{
    QTemporaryDir dir;
    const QString text =
        kSubtitles + QStringLiteral(u"\n4\n00:00:10,000 --> 00:00:12,000\nLístek stojí 5 € „levně“.\n");
    // UTF-8 holds the euro sign and the quotation marks, so the source itself is sound and the
    // loss would come from the target alone.
    const QByteArray bytes = qBytes(bytesIn(text, Encoding::Utf8));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("cena.srt")), bytes));

    const CodePages pages;
    FileConversionDialog dialog(pages);
    const Parts parts = partsOf(dialog);
    dialog.present();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The folder is passed here, not the file; addPaths() has to find the file in it.
    dialog.addPaths({dir.path()});
    QTRY_VERIFY_WITH_TIMEOUT(parts.files->topLevelItemCount() == 1 && !dialog.isBusy(), kWait);

    // ISO-8859-2 has neither the euro sign nor the Czech quotation marks.
    parts.target->setFocus();
    // findText() gives -1 for a name that is not in the list, which would leave the box without a
    // choice and fail the checks below.
    parts.target->setCurrentIndex(parts.target->findText(QStringLiteral("ISO-8859-2")));
    // Which characters are missing depends on the target, so the row is read after the dialog has
    // come to rest again.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isBusy(), kWait);
    QTreeWidgetItem *row = rowNamed(parts.files, QStringLiteral("cena.srt"));
    // Each missing character is named once, in the order it appears in the text: the euro sign,
    // then the opening and the closing mark.
    QVERIFY(row->text(4).contains(QStringLiteral(u"„€“, „„“, „““")));
    parts.files->setCurrentItem(row);
    QVERIFY(parts.details->text().contains(QStringLiteral(u"nemá tyto znaky: „€“, „„“, „““. Soubor se nezapíše.")));

    QSignalSpy finished(&dialog, &FileConversionDialog::conversionFinished);
    QTest::mouseClick(parts.convert, Qt::LeftButton);
    // The run must report its end even though it writes nothing.
    QVERIFY(finished.wait(kWait));
    QVERIFY(row->text(4).startsWith(QStringLiteral(u"nezapsán: cílové kódování nemá „€“")));
    // Neither an output nor a partly written file may remain beside the source.
    QCOMPARE(namesIn(dir.path()), QStringList{"cena.srt"});
    QCOMPARE(readFile(dir.filePath(QStringLiteral("cena.srt"))), bytes);
}

void TestFileConversionDialog::cancelHalfWayLeavesTheLargeFileUntouched()
{
    QTemporaryDir dir;
    const QByteArray small = qBytes(bytesIn(kSubtitles, Encoding::Windows1250));
    QByteArray large;
    // Whole copies of the small file, so the text stays valid throughout. At 96 MiB the conversion
    // lasts long enough to be cancelled while it runs.
    while (large.size() < 96 * 1024 * 1024)
        large += small;
    // The names matter: the test expects `a.srt` to be finished when `b.srt` is cancelled, so the
    // small file has to come first.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("a.srt")), small));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("b.srt")), large));

    const CodePages pages;
    FileConversionDialog dialog(pages);
    const Parts parts = partsOf(dialog);
    dialog.present();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.addPaths({dir.path()});
    // Two minutes in place of kWait, because the large file has to be read through here.
    QTRY_VERIFY_WITH_TIMEOUT(parts.files->topLevelItemCount() == 2 && !dialog.isBusy(), 120000);
    QVERIFY(!parts.cancel->isEnabled());

    // Cancel as soon as the large file is under way, as the bar shows it.
    QSignalSpy finished(&dialog, &FileConversionDialog::conversionFinished);
    bool clicked = false;
    connect(parts.progress, &QProgressBar::valueChanged, parts.cancel, [&](int value) {
        // The limit takes the bar as counting in KiB. The small file is under 1024 bytes, so the
        // limit is 0 + 1, and a value of 2 or more can come just from the large file. The flag
        // keeps later steps of the bar from clicking again.
        if (!clicked && value > small.size() / 1024 + 1 && parts.cancel->isEnabled()) {
            clicked = true;
            QTest::mouseClick(parts.cancel, Qt::LeftButton);
        }
    });
    QTest::mouseClick(parts.convert, Qt::LeftButton);
    // The click on Convert has to return with the conversion still running, and Cancel is usable
    // from that moment.
    QVERIFY(parts.cancel->isEnabled());
    QVERIFY(finished.wait(120000));
    // Without this, a conversion that ran to its end before the click would be mistaken for other
    // faults below.
    QVERIFY(clicked);

    // What was finished before the cancel is kept, and the large file leaves no output, not even a
    // partial one.
    QCOMPARE(namesIn(dir.path()), (QStringList{"a.srt", "a.utf8.srt", "b.srt"}));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("a.utf8.srt"))), qBytes(bytesIn(kSubtitles, Encoding::Utf8)));
    QVERIFY(readFile(dir.filePath(QStringLiteral("b.srt"))) == large);
    QCOMPARE(rowNamed(parts.files, QStringLiteral("b.srt"))->text(4), QStringLiteral(u"nezměněn, převod zrušen"));
    QVERIFY(find<QLabel>(&dialog, "ConversionStatus")->text().startsWith(QStringLiteral(u"Převod zrušen.")));
    // After a cancel the buttons are as they were before the run, so another conversion can be
    // started.
    QVERIFY(!parts.cancel->isEnabled());
    QVERIFY(parts.convert->isEnabled());
}

void TestFileConversionDialog::everyControlIsNamedAndReachedByKeyboard()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("a.txt")), qBytes(bytesIn(kSubtitles, Encoding::Utf8))));
    const CodePages pages;
    FileConversionDialog dialog(pages);
    dialog.present();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.addPaths({dir.path()});
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isBusy(), kWait);

    QStringList reached;
    // Presses Tab until a name comes up for the second time, which means that the round is
    // complete. The limit of 40 ends the test if that does not happen.
    for (int i = 0; i < 40; ++i) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        // The focus may be on an inner widget without a name, so the nearest named parent stands
        // for it.
        while (focus->objectName().isEmpty() && focus->parentWidget())
            focus = focus->parentWidget();
        if (reached.contains(focus->objectName()))
            break;
        reached << focus->objectName();
        QVERIFY2(!focus->accessibleName().isEmpty(), qPrintable(focus->objectName()));
        // Sent to the widget with the real focus, not to the named parent found above, which may
        // not handle the key.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The disabled ones (Cancel while nothing runs, the folder field while no folder is chosen) are skipped.
    for (const char *name :
         {"ConversionFiles", "AddFiles", "AddFolder", "RemoveFiles", "FileFilter", "ChangedLines", "TargetEncoding",
          "ByteOrderMark", "LineEnds", "BesideOriginal", "OverwriteExisting", "ConvertFiles", "CloseConversion"})
        QVERIFY2(reached.contains(QLatin1String(name)), name);
    // Goes over the controls by type, so it also covers the disabled ones, which Tab passes by.
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget) ||
            qobject_cast<QComboBox *>(widget) || qobject_cast<QTreeWidget *>(widget) ||
            qobject_cast<QProgressBar *>(widget)) {
            if (widget->parentWidget() && (qobject_cast<QComboBox *>(widget->parentWidget()) ||
                                           qobject_cast<QAbstractItemView *>(widget->parentWidget())))
                continue; // a combo's own line or a view's own editor
            QVERIFY2(!widget->objectName().isEmpty(), widget->metaObject()->className());
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
    }
    // Alt with a letter reaches the target from anywhere.
    QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), find<QComboBox>(&dialog, "TargetEncoding"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

void TestFileConversionDialog::theFileMenuOpensItAfterItsOtherItems()
{
    testing::WorkingDirectory dir;
    MainWindow window;
    QStringList items;
    // Separators become `-`, so one comparison covers the items, their order and their grouping,
    // and the `&` marks of their access keys.
    for (QAction *action : find<QMenu>(&window, "Soubor1")->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(items, (QStringList{"&O programu", u"&Nápověda"_qs, "-", "&Konec", "-", u"&Převést soubory…"_qs}));
    QVERIFY(!window.findChild<FileConversionDialog *>()); // nothing made until asked for
    find<QAction>(&window, "Prevestsoubory1")->trigger();
    auto *dialog = window.findChild<FileConversionDialog *>();
    QVERIFY(dialog && dialog->isVisible());
    // Opened from the menu, the dialog starts with an empty list, unlike after a drop.
    QCOMPARE(find<QTreeWidget>(dialog, "ConversionFiles")->topLevelItemCount(), 0);
}

void TestFileConversionDialog::filesDroppedOntoTheWindowOpenIt_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("onto the grid") << "StringGrid1";
    QTest::newRow("onto the copy field, which takes text itself") << "Edit1";
    QTest::newRow("onto the sample line") << "Edit2";
}

void TestFileConversionDialog::filesDroppedOntoTheWindowOpenIt()
{
    QFETCH(QString, where);
    testing::WorkingDirectory dir;
    QVERIFY(writeFile(dir.file(QStringLiteral("drop/a.srt")), qBytes(bytesIn(kSubtitles, Encoding::Windows1250))));
    QVERIFY(writeFile(dir.file(QStringLiteral("drop/b.txt")), qBytes(bytesIn(kSubtitles, Encoding::Cp852))));
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *target = window.findChild<QWidget *>(where);
    // Both texts are kept from before the drop, to prove later that the files did not alter them.
    const QString copyField = find<QLineEdit>(&window, "Edit1")->text();
    const QString sample = find<QLineEdit>(&window, "Edit2")->text();

    // A folder is dropped here, not its two files, so the dialog must look inside it to get two
    // rows.
    QVERIFY(dropFiles(target, {dir.file(QStringLiteral("drop"))}));
    auto *dialog = window.findChild<FileConversionDialog *>();
    QVERIFY(dialog && dialog->isVisible());
    auto *files = find<QTreeWidget>(dialog, "ConversionFiles");
    QTRY_VERIFY_WITH_TIMEOUT(files->topLevelItemCount() == 2 && !dialog->isBusy(), kWait);
    QCOMPARE(rowNamed(files, QStringLiteral("a.srt"))->text(1), QStringLiteral("windows-1250"));
    // dropFiles() offers the files also as text, and this field takes text. If the field got the
    // drop first, the address of the folder would be in it now.
    QCOMPARE(find<QLineEdit>(&window, "Edit1")->text(), copyField);
    QCOMPARE(find<QLineEdit>(&window, "Edit2")->text(), sample);

    // Text dropped onto the copy field still joins it.
    QMimeData text;
    // No file addresses this time, so the drop must go to the field and not open files.
    text.setText(QStringLiteral(u"Ř"));
    auto *field = find<QLineEdit>(&window, "Edit1");
    // Sent straight to the field and not through dropFiles(), which would add addresses to the
    // data.
    QDragEnterEvent enter(field->rect().center(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(QPointF(field->rect().center()), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    // Aimed at the field's centre, yet the letter is expected at the end of the text.
    QCOMPARE(field->text(), copyField + QStringLiteral(u"Ř"));
}

QTEST_MAIN(TestFileConversionDialog)
#include "test_file_conversion_dialog.moc"
