// The dialog that mends misread text, driven as a user drives it: typed or pasted text, the list of
// repairs, the copy button and the clipboard, the keyboard; and the menu item that opens it.
#include "tests/ui/window_fixture.hpp"
#include "ui/dialogs/mend_text_dialog.hpp"

#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

using namespace orvenka;
using orvenka::testing::find;
using orvenka::testing::typeText;
using orvenka::testing::WorkingDirectory;

namespace {

// The pangram puts fifteen accented letters among 38 characters, so the wrong readings below have
// many letters to damage. Positions in the expected notes count from 1 in the repaired text: "ň"
// is character 20 and "ú" character 22.
const QString kSentence = QStringLiteral(u"Příliš žluťoučký kůň úpěl ďábelské ódy");
// The sentence's UTF-8 read as Windows-1250, with what a lossy reading made of ň's second byte
// (0x88, which Windows-1250 leaves undefined) in place of "%1".
const QString kUtf8AsWindows1250 = QStringLiteral(u"PĹ™Ă\u00ADliĹˇ ĹľluĹĄouÄŤkĂ˝ kĹŻĹ%1 ĂşpÄ›l ÄŹĂˇbelskĂ© Ăłdy");

// Raw pointers to widgets inside one dialog. They are good only while that dialog lives, which
// holds here because each test keeps both as locals.
struct Parts {
    QPlainTextEdit *input;
    QListWidget *repairs;
    QLabel *status;
    QLabel *lost;
    QPushButton *copy;
    QPushButton *close;
};

// The widgets are looked up by type and object name, so renaming one in the dialog breaks the
// lookup here. The initialisers follow the field order of Parts; the two labels and the two
// buttons share a type, so swapping them would still compile.
Parts partsOf(const MendTextDialog &dialog)
{
    return {find<QPlainTextEdit>(&dialog, "BrokenText"), find<QListWidget>(&dialog, "Repairs"),
            find<QLabel>(&dialog, "MendStatus"),         find<QLabel>(&dialog, "LostCharacters"),
            find<QPushButton>(&dialog, "CopyRepair"),    find<QPushButton>(&dialog, "CloseMend")};
}

// A row of the list: its mistake, then its text.
QStringList rowOf(const QListWidget *list, int row)
{
    // QListWidget::item() gives null for a row that does not exist. Two empty strings then stand
    // in, so a caller's comparison fails and at(1) stays in range.
    const QListWidgetItem *item = list->item(row);
    return item ? item->text().split(QLatin1Char('\n')) : QStringList{QString(), QString()};
}

} // namespace

// Qt Test runs the private slots in order of declaration, and a slot ending in _data fills the
// table for the slot of the same name without it, so the two must be renamed together. Each test
// builds its own dialog, but the clipboard is shared by all of them, so a test that reads it first
// puts it in a known state.
class TestMendTextDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void brokenSentencesComeBackNamedByTheirMistake_data();
    void brokenSentencesComeBackNamedByTheirMistake();
    void textThatIsNotBrokenHasNothingToMend_data();
    void textThatIsNotBrokenHasNothingToMend();
    void aRepairThatStillReadsBrokenSaysSo();
    void copyPutsTheChosenRepairOnTheClipboard();
    void followsTheTextAsItChanges();
    void longTextIsMendedUpToTheLimitAndSaysSo();
    void pasteBringsOnlyWhatFitsAndSaysHowMuchWasLeftOut_data();
    void pasteBringsOnlyWhatFitsAndSaysHowMuchWasLeftOut();
    void keyboardReachesEveryControlInOrder();
    void escapeCloses();
    void everyControlIsNamedForAssistiveTechnology();
    void theCharacterMenuOpensItLast();
};

void TestMendTextDialog::brokenSentencesComeBackNamedByTheirMistake_data()
{
    // The column names and types here must match the QFETCH lines of the test, which looks them up
    // by name at run time.
    QTest::addColumn<QString>("broken");
    QTest::addColumn<bool>("typed"); // typed key by key, or pasted at once
    QTest::addColumn<QString>("mistake");
    QTest::addColumn<QString>("repaired");
    QTest::addColumn<QString>("lost");

    const QString allBack = QStringLiteral(u"Všechny znaky jsou obnoveny.");
    // In UTF-8 "ň" is C5 88. With the second byte lost, only C5 is sure, and the candidates are
    // the letters whose second byte Windows-1250 leaves undefined: 81 Ł, 83 Ń, 88 ň, 90 Ő and 98
    // Ř. Hence one guess and four alternatives in the note.
    const QString nGuessed = QStringLiteral(u"Tyto znaky bajty neurčují:\n"
                                            u"• znak 20 ve slově „kůň“: doplněn odhad „ň“ (mohl to být i Ř, Ł, Ń, Ő)");
    const QString utf8 = QStringLiteral(u"UTF-8 čtené jako Windows-1250");
    // clang-format off
    QTest::newRow("UTF-8 as Windows-1250, ň's lost byte as ?")
        << kUtf8AsWindows1250.arg(QLatin1Char('?')) << false << utf8 << kSentence << nGuessed;
    // Typed key by key, the text passes through many unfinished states before the last one, and
    // the result must be the same as for text set at once.
    QTest::newRow("UTF-8 as Windows-1250, ň's lost byte as U+FFFD, typed")
        << kUtf8AsWindows1250.arg(QChar(0xFFFD)) << true << utf8 << kSentence << nGuessed;
    // A control character U+0088 still carries the byte 88, so "ň" is certain and the note reports
    // no guess, unlike in the two rows above.
    QTest::newRow("UTF-8 as Windows-1250, ň's lost byte kept as a C1 control")
        << kUtf8AsWindows1250.arg(QChar(0x88)) << false << utf8 << kSentence << allBack;
    // Here "ú" (C3 BA) left a single mark and none of its bytes, so there is nothing to guess
    // from. The mark stays in the repair, and the note gains a second line for character 22 after
    // the one for the guessed "ň".
    QTest::newRow("UTF-8 as Windows-1250, both bytes of ú lost in one U+FFFD")
        << QStringLiteral(u"PĹ™Ă\u00ADliĹˇ ĹľluĹĄouÄŤkĂ˝ kĹŻĹ? \uFFFDpÄ›l ÄŹĂˇbelskĂ© Ăłdy") << false << utf8
        << QStringLiteral(u"Příliš žluťoučký kůň \uFFFDpěl ďábelské ódy")
        << nGuessed + QStringLiteral(u"\n• znak 22 ve slově „\uFFFDpěl“: nelze obnovit, v opravě zůstává „\uFFFD“");
    // The two code pages agree on most Czech letters, so only three are damaged: š is B9, ž is BE
    // and ť is BB in ISO-8859-2, which Windows-1250 shows as ą, ľ and ».
    QTest::newRow("ISO-8859-2 as Windows-1250")
        << QStringLiteral(u"Přílią ľlu»oučký kůň úpěl ďábelské ódy") << true
        << QStringLiteral(u"ISO-8859-2 čtené jako Windows-1250") << kSentence << allBack;
    // Its "á" is byte A0, a no-break space in Windows-1250, which must survive the field.
    QTest::newRow("CP852 as Windows-1250")
        << QStringLiteral(u"Pýˇliç §luśouźkě k…ĺ ŁpŘl Ô\u00A0belsk‚ ˘dy") << false
        << QStringLiteral(u"CP852 čtené jako Windows-1250") << kSentence << allBack;
    // "á" is C3 A1, shown by CP852 as "├í", and "ř" is C5 99, shown as "┼Ö".
    QTest::newRow("UTF-8 as CP852")
        << QStringLiteral(u"Vl├ída ve st┼Öedu") << true
        << QStringLiteral(u"UTF-8 čtené jako CP852") << QStringLiteral(u"Vláda ve středu") << allBack;
    // One byte per letter this time: "á" is E1, which CP852 shows as "ß", and "ř" is F8, shown as
    // "°".
    QTest::newRow("Windows-1250 as CP852")
        << QStringLiteral(u"Vlßda ve st°edu") << false
        << QStringLiteral(u"Windows-1250 čtené jako CP852") << QStringLiteral(u"Vláda ve středu") << allBack;
    // The first line is sound and must come through unchanged, which the mistake's name says too.
    // The line break appears in the list as U+21B5, because a real one separates the mistake from
    // the text in a row.
    QTest::newRow("only the second line broken")
        << QStringLiteral(u"Vláda ve středu\nPĹ™Ă\u00ADliĹˇ ĹľluĹĄouÄŤkĂ˝") << false
        << QStringLiteral(u"UTF-8 čtené jako Windows-1250, jen v rozbitých částech")
        << QStringLiteral(u"Vláda ve středu\u21B5Příliš žluťoučký") << allBack;
    // Followed through for "ř": C5 99 is first shown as "Ĺ™", whose own UTF-8 bytes C4 B9 E2 84 A2
    // are then shown as "Äąâ„˘". Both steps have to be undone to reach the sentence.
    QTest::newRow("UTF-8 as Windows-1250 twice")
        << QStringLiteral(u"PÄąâ„˘Ä‚Â\u00ADliÄąË‡ ÄąÄľluÄąÄ„ouĂ„Ĺ¤kÄ‚Ëť") << false
        << QStringLiteral(u"UTF-8 čtené dvakrát jako Windows-1250") << QStringLiteral(u"Příliš žluťoučký") << allBack;
    // clang-format on
}

// Only the first row of the list is compared, so a case may offer further repairs, but the
// expected one has to rank first and be selected already.
void TestMendTextDialog::brokenSentencesComeBackNamedByTheirMistake()
{
    QFETCH(QString, broken);
    QFETCH(bool, typed);
    QFETCH(QString, mistake);
    QFETCH(QString, repaired);
    QFETCH(QString, lost);

    // The code pages are declared before the dialog built from them, so they are destroyed after
    // it. Keep this order in each test.
    const CodePages pages;
    MendTextDialog dialog(pages);
    const Parts parts = partsOf(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (typed)
        typeText(parts.input, broken);
    else
        parts.input->setPlainText(broken);

    // Nothing waits between setting the text and this check, so the list has to be filled by the
    // time the change of text returns.
    QVERIFY(parts.repairs->count() >= 1);
    QCOMPARE(rowOf(parts.repairs, 0), (QStringList{mistake, repaired}));
    QCOMPARE(parts.repairs->currentRow(), 0);
    QCOMPARE(parts.status->text(), QStringLiteral(u"Vyberte opravu a zkopírujte ji."));
    // isVisible() is true only when the dialog itself is shown, which is why the test waits for
    // the window first.
    QVERIFY(parts.lost->isVisible());
    QCOMPARE(parts.lost->text(), lost);
    QVERIFY(parts.copy->isEnabled());
}

void TestMendTextDialog::textThatIsNotBrokenHasNothingToMend_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    const QString nothing = QStringLiteral(u"Text není třeba opravovat.");
    QTest::newRow("Czech sentence") << kSentence << nothing;
    QTest::newRow("Czech on two lines") << kSentence + QLatin1Char('\n') + kSentence.toUpper() << nothing;
    QTest::newRow("ASCII") << QStringLiteral("Hello, world? Fine.") << nothing;
    QTest::newRow("empty") << QString() << QStringLiteral(u"Vložte nebo napište rozbitý text.");
    // White space alone, line breaks included, counts as no text and brings the same prompt as an
    // empty field.
    QTest::newRow("spaces only") << QStringLiteral("  \n ") << QStringLiteral(u"Vložte nebo napište rozbitý text.");
    // Each accented letter has become one U+FFFD and no misread character is left beside it, so
    // there is no repair to offer. The status says so instead of calling the text fine.
    QTest::newRow("bytes already lost") << QStringLiteral(u"Vl\uFFFDda ve st\uFFFDedu")
                                        << QStringLiteral(u"Text nelze obnovit: jeho bajty se už ztratily.");
}

void TestMendTextDialog::textThatIsNotBrokenHasNothingToMend()
{
    QFETCH(QString, text);
    QFETCH(QString, status);

    const CodePages pages;
    MendTextDialog dialog(pages);
    const Parts parts = partsOf(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Broken first, so that the list has something to clear.
    parts.input->setPlainText(kUtf8AsWindows1250.arg(QLatin1Char('?')));
    QVERIFY(parts.repairs->count() > 0);
    parts.input->setPlainText(text);

    QCOMPARE(parts.status->text(), status);
    QCOMPARE(parts.repairs->count(), 0);
    // With no repair there is nothing to copy, so the button goes back to disabled after the
    // broken text had filled the list.
    QVERIFY(!parts.copy->isEnabled());
    QVERIFY(!parts.lost->isVisible());
}

// Misread twice: the one-step repair is still listed, after the whole one, and does not claim success.
void TestMendTextDialog::aRepairThatStillReadsBrokenSaysSo()
{
    const CodePages pages;
    MendTextDialog dialog(pages);
    const Parts parts = partsOf(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    parts.input->setPlainText(QStringLiteral(u"PÄąâ„˘Ä‚Â\u00ADliÄąË‡ ÄąÄľluÄąÄ„ouĂ„Ĺ¤kÄ‚Ëť"));
    QVERIFY(parts.repairs->count() >= 2);
    // Row 0 undoes both misreadings and this row only one, so its text is itself the UTF-8 of the
    // sentence shown as Windows-1250.
    QCOMPARE(rowOf(parts.repairs, 1), (QStringList{QStringLiteral(u"UTF-8 čtené jako Windows-1250"),
                                                   QStringLiteral(u"PĹ™Ă\u00ADliĹˇ ĹľluĹĄouÄŤkĂ˝")}));
    // The note describes the selected repair, so the row has to be selected before the label is
    // read.
    parts.repairs->setCurrentRow(1);
    QCOMPARE(parts.lost->text(),
             QStringLiteral(u"Oprava stále vypadá rozbitě: text byl nejspíš přečten špatně víckrát."));
}

void TestMendTextDialog::copyPutsTheChosenRepairOnTheClipboard()
{
    const CodePages pages;
    MendTextDialog dialog(pages);
    const Parts parts = partsOf(dialog);
    dialog.show();
    // Key presses and the focus check need an active window; being exposed is not enough.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Windows-1250 read as Latin-1: the bytes also read as ISO-8859-2, so more than one repair is offered.
    parts.input->setPlainText(QStringLiteral(u"Pøíli\u009A \u009Elu\u009Douèký kùò úpìl ïábelské ódy"));
    QVERIFY2(parts.repairs->count() >= 2, qPrintable(QString::number(parts.repairs->count())));
    // A known value replaces whatever was on the clipboard, so a copy that did nothing could not
    // pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    // The second repair, chosen and copied by keyboard.
    parts.repairs->setFocus();
    // Row 0 is selected when the list is filled, so one Down leads to row 1.
    QTest::keyClick(parts.repairs, Qt::Key_Down);
    QCOMPARE(parts.repairs->currentRow(), 1);
    const QString second = rowOf(parts.repairs, 1).at(1);
    // Tab has to leave the list for the button and must not step to the next repair.
    QTest::keyClick(parts.repairs, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), parts.copy);
    QTest::keyClick(parts.copy, Qt::Key_Space);
    QCOMPARE(QGuiApplication::clipboard()->text(), second);

    // The first, by the mouse.
    QTest::mouseClick(parts.repairs->viewport(), Qt::LeftButton, {},
                      parts.repairs->visualItemRect(parts.repairs->item(0)).center());
    QCOMPARE(parts.repairs->currentRow(), 0);
    QTest::mouseClick(parts.copy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), kSentence);
    // If both repairs had the same text, the clipboard checks could not tell which row was copied.
    QVERIFY(QGuiApplication::clipboard()->text() != second);

    // Enter in the list copies the repair it is on.
    parts.repairs->setFocus();
    // Down leads from row 0 back to row 1 while the clipboard still holds the first repair, so the
    // last comparison shows that Return did the copying.
    QTest::keyClick(parts.repairs, Qt::Key_Down);
    QTest::keyClick(parts.repairs, Qt::Key_Return);
    QCOMPARE(QGuiApplication::clipboard()->text(), second);
}

void TestMendTextDialog::followsTheTextAsItChanges()
{
    const CodePages pages;
    MendTextDialog dialog(pages);
    const Parts parts = partsOf(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    typeText(parts.input, QStringLiteral(u"Dobrý den"));
    QCOMPARE(parts.status->text(), QStringLiteral(u"Text není třeba opravovat."));
    // Selecting everything makes the next key replace the old text, so the status must move from
    // "nothing to mend" to a repair without the dialog being reopened.
    QTest::keyClick(parts.input, Qt::Key_A, Qt::ControlModifier);
    typeText(parts.input, QStringLiteral(u"kĹŻĹ? ĂşpÄ›l"));
    QCOMPARE(rowOf(parts.repairs, 0).at(1), QStringLiteral(u"kůň úpěl"));
    QTest::keyClick(parts.input, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(parts.input, Qt::Key_Delete);
    QCOMPARE(parts.repairs->count(), 0);
    QCOMPARE(parts.status->text(), QStringLiteral(u"Vložte nebo napište rozbitý text."));
}

void TestMendTextDialog::longTextIsMendedUpToTheLimitAndSaysSo()
{
    const CodePages pages;
    MendTextDialog dialog(pages);
    const Parts parts = partsOf(dialog);
    const QString broken = kUtf8AsWindows1250.arg(QChar(0x88)) + QLatin1Char('\n');
    // The broken sentence has 53 characters, 54 with its line break. For a limit of 20,000 the
    // whole division gives 370, so the text is 3,700 sentences or 199,800 characters, well past
    // the limit.
    const QString text = broken.repeated(MendTextDialog::kMendLimit / broken.size() * 10);
    parts.input->setPlainText(text);

    // setPlainText puts the whole text in the field, so here the limit acts on the mending and is
    // reported as an addition to the usual status. The number is grouped with a no-break space.
    QVERIFY(parts.status->text().endsWith(QStringLiteral(u" Text je dlouhý: opravuje se jen jeho prvních "
                                                         u"20\u00A0000 znaků.")));
    QCOMPARE(parts.repairs->item(0)->text().section(QLatin1Char('\n'), 0, 0),
             QStringLiteral(u"UTF-8 čtené jako Windows-1250"));
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(parts.copy, Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    // The copied text has real line breaks, not the U+21B5 that stands for them in the list.
    QVERIFY(copied.startsWith(kSentence + QLatin1Char('\n') + kSentence + QLatin1Char('\n')));
    // Mending shortens each line from 54 characters to 39, so the part within the limit comes to
    // about 14,400 characters. The whole text would come to 144,300 and fail this check.
    QVERIFY2(copied.size() < MendTextDialog::kMendLimit, qPrintable(QString::number(copied.size())));

    // At the limit itself nothing is cut.
    parts.input->setPlainText(text.left(MendTextDialog::kMendLimit));
    QCOMPARE(parts.status->text(), QStringLiteral(u"Vyberte opravu a zkopírujte ji."));
}

void TestMendTextDialog::pasteBringsOnlyWhatFitsAndSaysHowMuchWasLeftOut_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("selectTyped");
    QTest::addColumn<int>("pasted");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("note");

    // clang-format off
    QTest::newRow("into an empty field") << QString() << false << 300000 << 20000
        << QStringLiteral(u" Vloženo prvních 20\u00A0000 znaků, zbylých 280\u00A0000 vynecháno.");
    // The limit is on the whole field: 9 typed characters leave room for 20,000 - 9 = 19,991, and
    // 300,000 - 19,991 = 280,009 are left out.
    QTest::newRow("after typed text") << QStringLiteral(u"Dobry den") << false << 300000 << 20000
        << QStringLiteral(u" Vloženo prvních 19\u00A0991 znaků, zbylých 280\u00A0009 vynecháno.");
    // The paste replaces the selection, so its 9 characters count as free room and the full 20,000
    // fit.
    QTest::newRow("over the selected text") << QStringLiteral(u"Dobry den") << true << 300000 << 20000
        << QStringLiteral(u" Vloženo prvních 20\u00A0000 znaků, zbylých 280\u00A0000 vynecháno.");
    // The exact boundary: 9 + 19,991 = 20,000, so nothing is dropped and no note is added.
    QTest::newRow("what fits is pasted whole") << QStringLiteral(u"Dobry den") << false << 19991 << 20000
        << QString();
    // clang-format on
}

void TestMendTextDialog::pasteBringsOnlyWhatFitsAndSaysHowMuchWasLeftOut()
{
    QFETCH(QString, typed);
    QFETCH(bool, selectTyped);
    QFETCH(int, pasted);
    QFETCH(int, length);
    QFETCH(QString, note);

    const CodePages pages;
    MendTextDialog dialog(pages);
    const Parts parts = partsOf(dialog);
    dialog.present();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    typeText(parts.input, typed);
    if (selectTyped)
        QTest::keyClick(parts.input, Qt::Key_A, Qt::ControlModifier);
    const QString broken = kUtf8AsWindows1250.arg(QChar(0x88)) + QLatin1Char(' ');
    // One repetition more than the whole division gives, then a cut to the exact length: for
    // 300,000 that is 5,556 repetitions of 54 characters, or 300,024.
    QGuiApplication::clipboard()->setText(broken.repeated(pasted / broken.size() + 1).left(pasted));
    // characterCount() includes the final paragraph separator that even an empty document has,
    // hence the 1 taken off.
    QCOMPARE(parts.input->document()->characterCount() - 1, typed.size());

    // A real paste by keyboard, because the cut belongs to pasting; text set by setPlainText may
    // be longer than the limit.
    QTest::keyClick(parts.input, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(parts.input->document()->characterCount() - 1, length);
    QCOMPARE(parts.status->text(), QStringLiteral(u"Vyberte opravu a zkopírujte ji.") + note);
    QCOMPARE(parts.repairs->item(0)->text().section(QLatin1Char('\n'), 0, 0),
             QStringLiteral(u"UTF-8 čtené jako Windows-1250"));
}

void TestMendTextDialog::keyboardReachesEveryControlInOrder()
{
    const CodePages pages;
    MendTextDialog dialog(pages);
    const Parts parts = partsOf(dialog);
    dialog.present();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), parts.input);
    // There has to be something to repair, since without it the copy button is disabled and Tab
    // would skip it.
    typeText(parts.input, kUtf8AsWindows1250.arg(QLatin1Char('?')));

    // The order ends where it began: from the last control Tab returns to the text field, which
    // also leaves the focus there for the access letters below.
    QWidget *expected[] = {parts.repairs, parts.copy, parts.close, parts.input};
    for (QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // The labels' access letters lead to their fields.
    QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), parts.repairs);
    QTest::keyClick(&dialog, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), parts.input);
    // The text keeps its tab characters out: Tab moves on rather than typing one.
    QVERIFY(!parts.input->toPlainText().contains(QLatin1Char('\t')));
}

void TestMendTextDialog::escapeCloses()
{
    const CodePages pages;
    MendTextDialog dialog(pages);
    const Parts parts = partsOf(dialog);
    dialog.present();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    parts.input->setPlainText(kUtf8AsWindows1250.arg(QLatin1Char('?')));
    // The key goes to the text field, where the focus is, so this also checks that the field does
    // not keep Escape to itself.
    QTest::keyClick(parts.input, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());

    // Shown again, it keeps the text, selected for the next paste.
    dialog.present();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(parts.input->textCursor().selectedText(), kUtf8AsWindows1250.arg(QLatin1Char('?')));
    // Closing only hides the dialog, so the repairs are still listed along with the text.
    QCOMPARE(rowOf(parts.repairs, 0).at(1), kSentence);
}

void TestMendTextDialog::everyControlIsNamedForAssistiveTechnology()
{
    const CodePages pages;
    MendTextDialog dialog(pages);
    const Parts parts = partsOf(dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral(u"Opravit rozbitý text"));
    for (QWidget *control : std::initializer_list<QWidget *>{parts.input, parts.repairs, parts.copy, parts.close}) {
        // These properties are empty until set, even on a button with a visible caption, so the
        // dialog has to set them itself. The object name tells which control failed.
        QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(!control->accessibleDescription().isEmpty(), qPrintable(control->objectName()));
        QVERIFY2(control->focusPolicy() & Qt::TabFocus, qPrintable(control->objectName()));
    }
    parts.input->setPlainText(kUtf8AsWindows1250.arg(QLatin1Char('?')));
    const QListWidgetItem *item = parts.repairs->item(0);
    // A screen reader gets the row as one phrase, with a colon and a space where the visible text
    // has a line break.
    QCOMPARE(item->data(Qt::AccessibleTextRole).toString(),
             QStringLiteral(u"UTF-8 čtené jako Windows-1250: ") + kSentence);
    // Row 0 is the selected one, so its description must match what the label shows at this
    // moment.
    QCOMPARE(item->data(Qt::AccessibleDescriptionRole).toString(), parts.lost->text());
}

void TestMendTextDialog::theCharacterMenuOpensItLast()
{
    // Declared before the window, so that it outlives the window.
    WorkingDirectory dir;
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // After the menu's earlier commands; the kept characters' lists follow it.
    const QList<QAction *> items = find<QMenu>(&window, "Znak1")->actions();
    QVERIFY(items.size() > 4);
    // The command is found by its position, so adding or removing one ahead of it means changing
    // the index. The ampersand marks the access letter and is part of the text.
    QCOMPARE(items[3]->text(), QStringLiteral(u"&Opravit rozbitý text…"));
    items[3]->trigger();

    // The dialog is looked up among the window's children by object name, so it must have the
    // window as its parent and keep that name.
    auto *dialog = window.findChild<MendTextDialog *>(QStringLiteral("MendTextDialog"));
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // The focus may arrive a little after the window becomes active, so the check is repeated
    // until it holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), find<QPlainTextEdit>(dialog, "BrokenText"));
    // The same dialog each time.
    dialog->close();
    items.back()->trigger();
    QCOMPARE(window.findChildren<MendTextDialog *>().size(), 1);
}

// Creates the application object and runs the slots. The moc file is included below because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMendTextDialog)
#include "test_mend_text_dialog.moc"
