// The settings file between runs: the window reads it while it is created and writes it when it closes.
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/controls/color_selector.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/controls/fonts_combo.hpp"
#include "ui/controls/spin_edit.hpp"
#include "ui/grid/character_grid.hpp"

#include "tests/default_settings_file.hpp"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

#include <csignal>
#include <sys/resource.h>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

// What the window writes when nothing was changed: the program's initial values.
const QByteArray kDefaultFile = defaultSettingsFile();

// Every value other than the initial one, in the writer's own layout.
const QByteArray kChangedFile =
    "[Hlavni]\r\nFont = DejaVu Serif\r\nUkazka = \xC8\x65\x9Atina = k\xF3\x64 1250\r\nZobrazovat spec. znaky = Ne\r\n"
    "\r\n[Nahled]\r\nStyl pisma nahledu = iu\r\nVelikost pisma nahledu = 100\r\nBarva pisma nahledu = 255\r\n"
    "Barva pozadi nahledu = 16777215\r\n\r\n[Seznam]\r\nStyl pisma seznamu = bu\r\nVelikost pisma seznamu = 12\r\n"
    "Barva pisma seznamu = 8388608\r\nPrvni barva pozadi = -1\r\nDruha barva pozadi = 65280\r\n"
    "Styl pozadi = \xD8\xE1\x64ky\r\n\r\n[Panely]\r\nZapnute panely = 1456\r\n";

} // namespace

// The tests put lumor.ini into a WorkingDirectory, build a MainWindow so that the file is read,
// check the controls, then close the window and look at what was written. The directory has to
// come before the window, because reading happens in the constructor. Files are compared byte for
// byte, so key order, CRLF line ends and the one-byte encoding of Czech letters are checked along
// with the values.
class TestSettingsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this slot once before the tests, so the application is set up before the first
    // window exists.
    void initTestCase() { setUpApplication(); }

    void withoutAFileTheInitialValuesAreWritten()
    {
        WorkingDirectory dir;
        {
            MainWindow window;
            QCOMPARE(find<FontsCombo>(&window, "STFontsCombo1")->fontName(), QStringLiteral("Arial"));
            // close() delivers the close event even to a window that was never shown, and that is
            // when the file is written.
            QVERIFY(window.close());
        }
        QCOMPARE(dir.read("lumor.ini"), kDefaultFile);
        // Starting again with that file changes nothing.
        MainWindow again;
        QVERIFY(again.close());
        QCOMPARE(dir.read("lumor.ini"), kDefaultFile);
    }

    void everyValueSurvivesARestart()
    {
        WorkingDirectory dir;
        // As no value here equals its default, a key that was ignored while reading would come
        // back as its default and fail the comparison at the end.
        QVERIFY(dir.write("lumor.ini", kChangedFile));
        MainWindow window;
        QCOMPARE(find<FontsCombo>(&window, "STFontsCombo1")->fontName(), QStringLiteral("DejaVu Serif"));
        // Only the first equals sign splits key from value, and the bytes are read as
        // Windows-1250: C8 is Č, 9A is š, F3 is ó.
        QCOMPARE(find<QLineEdit>(&window, "Edit2")->text(), u"Čeština = kód 1250"_qs);
        QVERIFY(!find<QToolButton>(&window, "ToolButton13")->isChecked());
        // The expected family is worked out with drawingFamily, so the check holds whichever font
        // stands in for the design font.
        QCOMPARE(find<QLineEdit>(&window, "Edit1")->font().family(),
                 orvenka::drawingFamily(QStringLiteral("MS Sans Serif")));
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        QCOMPARE(grid->font().family(), QStringLiteral("DejaVu Serif"));
        QVERIFY(grid->font().bold() && !grid->font().italic() && grid->font().underline());
        // Cells are twice the stored size: 12 gives 24.
        QCOMPARE(grid->cellSize(), 24);
        // Stored colours keep blue in the high byte: 8388608 is 0x800000, so blue 128 with no red
        // or green.
        QCOMPARE(grid->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(grid->cellColor(0, 0), QColor(255, 255, 255)); // -1 keeps its low 24 bits on screen
        QCOMPARE(grid->cellColor(0, 1), QColor(0, 255, 0));     // "Řádky": odd rows in the second colour
        // The window is not shown here, so isVisible() would be false for all toolbars; isHidden()
        // tells which were hidden themselves.
        QVERIFY(find<QToolBar>(&window, "ToolBar3")->isHidden());
        QVERIFY(find<QToolBar>(&window, "ToolBar2")->isHidden());
        QVERIFY(!find<QAction>(&window, "Panelfont1")->isChecked());
        QVERIFY(!find<QAction>(&window, "Panelnahled1")->isChecked());
        QVERIFY(find<QAction>(&window, "Panelseznam1")->isChecked());
        QVERIFY(window.close());
        QCOMPARE(dir.read("lumor.ini"), kChangedFile);
    }

    void sizesAreBroughtIntoRange_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("gridSize");
        QTest::addColumn<int>("previewSize");
        // Each row stores one size and expects the other to stay at its default, 8 for the grid
        // and 24 for the preview. 40 comes down to 16 and 3 goes up to 8, the ends of the grid's
        // range.
        QTest::newRow("grid 40") << QByteArray("Velikost pisma seznamu = 40") << 16 << 24;
        QTest::newRow("grid 3") << QByteArray("Velikost pisma seznamu = 3") << 8 << 24;
        QTest::newRow("grid without blanks, two digits") << QByteArray("Velikost pisma seznamu=12") << 12 << 24;
        // 9 is within range, so getting 8 shows that the line was ignored, not that the number was
        // adjusted.
        QTest::newRow("grid without blanks, one digit is skipped") << QByteArray("Velikost pisma seznamu=9") << 8 << 24;
        QTest::newRow("preview 500") << QByteArray("Velikost pisma nahledu = 500") << 8 << 128;
        // The dollar sign marks a hexadecimal number: $10 is 16.
        QTest::newRow("preview hexadecimal") << QByteArray("Velikost pisma nahledu = $10") << 8 << 16;
    }
    void sizesAreBroughtIntoRange()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, gridSize);
        QFETCH(int, previewSize);
        WorkingDirectory dir;
        // The line stands alone without its section header, which reading does not need.
        QVERIFY(dir.write("lumor.ini", line + "\r\n"));
        MainWindow window;
        QCOMPARE(find<SpinEdit>(&window, "SpinEdit1")->shownNumber(), gridSize);
        QCOMPARE(find<CharacterGrid>(&window, "StringGrid1")->cellSize(), 2 * gridSize);
        QCOMPARE(find<SpinEdit>(&window, "SpinEdit2")->shownNumber(), previewSize);
        QCOMPARE(find<QWidget>(&window, "Label1")->font().pointSize(), previewSize);
        QVERIFY(window.close());
        // The corrected number is what gets saved: a stored 40 is written back as 16.
        QVERIFY(dir.read("lumor.ini").contains("Velikost pisma seznamu = " + QByteArray::number(gridSize) + "\r\n"));
    }

    void aStoredGridSizeResizesTheWindowWhileReading()
    {
        WorkingDirectory dir;
        QSize designSize;
        {
            MainWindow window;
            designSize = window.size();
        }
        QVERIFY(dir.write("lumor.ini", "Velikost pisma seznamu = 8\r\n"));
        QCOMPARE(MainWindow().size(), designSize); // 8 is the field's value already: no reaction
        QVERIFY(dir.write("lumor.ini", "Velikost pisma seznamu = 9\r\n"));
        MainWindow resized;
        // For 9 this is 288 + 28 + 311 = 627, reached in the constructor without showing the
        // window.
        QCOMPARE(resized.frameGeometry().width(), 32 * 9 + 28 + 311);
    }

    void anUnknownFontNameChangesNothing()
    {
        WorkingDirectory dir;
        // The blanks and the lower-case key are not what stops this line: the next test uses the
        // same form and its font is taken.
        QVERIFY(dir.write("lumor.ini", "   font   =   No Such Font Family  \r\n"));
        MainWindow window;
        QCOMPARE(find<FontsCombo>(&window, "STFontsCombo1")->fontName(), QStringLiteral("Arial"));
    }

    void aListedFontNameKeepsItsCase()
    {
        WorkingDirectory dir;
        QVERIFY(dir.write("lumor.ini", "   font   =   dejavu serif  \r\n"));
        MainWindow window;
        // The name is matched without regard to case; fontName() keeps the file's spelling while
        // the combo shows the listed one.
        QCOMPARE(find<FontsCombo>(&window, "STFontsCombo1")->fontName(), QStringLiteral("dejavu serif"));
        QCOMPARE(find<FontsCombo>(&window, "STFontsCombo1")->currentText(), QStringLiteral("DejaVu Serif"));
    }

    void aReadOnlyFileIsNotReplaced()
    {
        WorkingDirectory dir;
        QVERIFY(dir.write("lumor.ini", kChangedFile));
        QFile::setPermissions(dir.file("lumor.ini"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        auto window = std::make_unique<MainWindow>();
        window->show();
        const QStringList errors = errorsShownDuring([&] { window->close(); });
        QCOMPARE(errors, QStringList{"Orvenka|File access denied."});
        QVERIFY(!window->isVisible()); // the program still ends
        QCOMPARE(dir.read("lumor.ini"), kChangedFile);
        // Hidden files are listed too, so a temporary file left by the failed save would show up.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lumor.ini"});
    }

    void aFullDiskKeepsThePreviousFile()
    {
        WorkingDirectory dir;
        QVERIFY(dir.write("lumor.ini", kChangedFile));
        auto window = std::make_unique<MainWindow>();
        window->show();
        // A file-size limit below the file's size makes the write fail as a full disk does.
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        // SIGXFSZ ends the process by default; with the signal ignored, the write that passes the
        // limit returns an error instead.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        // Only the soft limit is lowered, because an unprivileged process could not raise the hard
        // limit again.
        small.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &small);
        const QStringList errors = errorsShownDuring([&] { window->close(); });
        // The limit holds for the whole process and a failing QCOMPARE returns at once, so limit
        // and handler are restored before the checks.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        QCOMPARE(errors, QStringList{"Orvenka|Disk full."});
        QCOMPARE(dir.read("lumor.ini"), kChangedFile);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lumor.ini"});
    }

    // /proc/self/mem opens as a regular file and fails at the first read: what was not read is not
    // known, so the window leaves the file as it is rather than putting its defaults in its place.
    void aFileThatCouldNotBeReadIsNotWrittenOver()
    {
        WorkingDirectory dir;
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), dir.file("lumor.ini")));
        std::unique_ptr<MainWindow> window;
        // The error appears during construction, so the window is created inside the helper; the
        // pointer outside keeps it alive for closing.
        const QStringList opening = errorsShownDuring([&] { window = std::make_unique<MainWindow>(); });
        QCOMPARE(opening, QStringList{"Orvenka|I/O error 1117."});
        window->show();
        const QStringList closing = errorsShownDuring([&] { window->close(); });
        QCOMPARE(closing, QStringList{});
        QVERIFY(!window->isVisible());
        // A save that replaced the file would have left a regular file where the link was.
        QCOMPARE(QFile::symLinkTarget(dir.file("lumor.ini")), QStringLiteral("/proc/self/mem"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"lumor.ini"});
    }

    void aFileWithLineFeedsOnlyIsOneSkippedLine()
    {
        WorkingDirectory dir;
        QByteArray lfOnly = kChangedFile;
        // Only CRLF ends a line, so the whole text becomes one line that sets nothing, and the
        // grid size stays 8 instead of 12.
        lfOnly.replace("\r\n", "\n");
        QVERIFY(dir.write("lumor.ini", lfOnly));
        {
            MainWindow window;
            QCOMPARE(find<SpinEdit>(&window, "SpinEdit1")->shownNumber(), 8);
            QVERIFY(window.close());
        }
        // Unlike a file that failed to read, one that was read without yielding any setting is
        // overwritten with the defaults.
        QCOMPARE(dir.read("lumor.ini"), kDefaultFile);
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "test_settings_window.moc"
