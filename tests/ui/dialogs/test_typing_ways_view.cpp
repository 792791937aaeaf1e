// The view of how a character is typed, offscreen: layouts chosen in its combo, the configured layout
// from a file like /etc/default/keyboard, Compose tables from fixtures and from the system, the
// preference that keeps the choice, and the grid's tooltip line.
#include "catalogue/code_page.hpp"
#include "tests/ui/fake_programs.hpp"
#include "ui/base/preferences.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/dialogs/typing_ways_view.hpp"
#include "ui/grid/character_identity.hpp"
#include "ui/grid/grid_cells.hpp"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace orvenka;

namespace {

// The macro has to be a string literal supplied by the build, because QStringLiteral joins it to a
// prefix at compile time.
const QString kFixtures = QStringLiteral(ORVENKA_COMPOSE_FIXTURES);

// The first code point of the text, which must not be empty. Going through UCS-4 keeps a character
// outside the basic plane whole; anything after the first code point is ignored.
char32_t only(const QString &text) { return text.toUcs4().front(); }

} // namespace

// The tests share the process environment, the preferences and the members below. init() sets them
// back before every test and every data row, so a test may change them without cleaning up.
class TestTypingWaysView : public QObject {
    Q_OBJECT

private:
    // Qt settles the preferences' folder at their first use, so it is one for the whole run.
    QTemporaryDir config_;
    // Replaced by init() each time, which also deletes the previous folder with all that a test
    // left in it.
    std::unique_ptr<QTemporaryDir> home_;
    // Lies inside home_, so the path changes with every run of init().
    QString keyboardFile_;
    ShownTable shown_; // whose code pages give the Alt codes

    // Not to be called before initTestCase() has set XDG_CONFIG_HOME, as the first use fixes the
    // folder.
    static QString preferencesFile() { return openPreferences()->fileName(); }

    // Replaces the whole file, so nothing of the layout written by init() remains. A failed
    // QVERIFY leaves only this helper: the failure is recorded, but the calling test goes on.
    void writeKeyboardFile(const QByteArray &contents)
    {
        QFile file(keyboardFile_);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    // Makes a new guide each time and shows the view at once, so the keyboard file, the
    // environment and the stored preference have to be set before the call. The false is the
    // switch that only the localectl test turns on.
    std::unique_ptr<TypingWaysView> shownView()
    {
        auto view = std::make_unique<TypingWaysView>(std::make_shared<TypingGuide>(shown_, keyboardFile_, false));
        view->show();
        return view;
    }

    // Picks the layout as a user does, with the arrow keys in the focused combo.
    static void chooseLayout(TypingWaysView &view, const QString &key)
    {
        auto *combo = view.findChild<QComboBox *>("TypingLayoutCombo");
        QVERIFY(combo);
        // Entries are found by their data, not by their visible text. An empty key finds the entry
        // for the current layout, as choiceIsKept() uses it.
        const int index = combo->findData(key);
        QVERIFY2(index >= 0, qPrintable(key));
        combo->setFocus();
        // Home goes to the first entry, so the number of Down presses equals the index: for index
        // 3, Home and then three times Down.
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        // Fails if a key press was lost or skipped an entry, before the test goes on with a wrong
        // layout.
        QCOMPARE(combo->currentIndex(), index);
    }

    // A missing field gives a text that names it, so the caller's comparison fails readably
    // instead of following a null pointer.
    static QString line(const TypingWaysView &view, const char *name)
    {
        const auto *edit = view.findChild<QLineEdit *>(name);
        return edit ? edit->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
    }

private Q_SLOTS:
    // Runs once, before everything else. The variable has to be set before preferencesFile() opens
    // the preferences; the last check makes sure they lie in the temporary folder and not in the
    // user's own. If it fails, Qt runs none of the tests.
    void initTestCase()
    {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        QVERIFY(preferencesFile().startsWith(config_.path()));
    }

    void init()
    {
        // Without this the layout picked in one test would still be chosen in the next, since the
        // preferences folder stays the same for the whole run.
        openPreferences()->remove("typing/layout");
        home_ = std::make_unique<QTemporaryDir>();
        QVERIFY(home_->isValid());
        qputenv("HOME", home_->path().toUtf8());
        // The locale decides which system Compose table is used, so it is fixed here and not taken
        // from the machine.
        qputenv("LC_ALL", "cs_CZ.UTF-8");
        // composeLines() sets both variables, and they would otherwise stay set for the rows and
        // tests after it.
        qunsetenv("XCOMPOSEFILE");
        qunsetenv("XLOCALEDIR");
        keyboardFile_ = home_->filePath("keyboard");
        // The default for tests that write no keyboard file of their own: the current layout is
        // then plain Czech.
        writeKeyboardFile("XKBLAYOUT=\"cz\"\n");
    }

    void keysOnChosenLayouts_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("keys");
        // Expected where the layout reaches the character neither with a key nor through a dead
        // key.
        const QString none = QStringLiteral(u"žádná klávesa, rozložení tento znak nemá");
        // clang-format off
        for (const char *letter : {"ě", "š", "č", "ř", "ž", "ý", "á", "í", "é", "ú", "ů"})
            QTest::addRow("cz %s", letter) << "cz" << QString::fromUtf8(letter) << QStringLiteral(u"klávesa ") + QString::fromUtf8(letter);
        // The brackets hold the keys that produce the accent, and these differ by layout: ˇ is
        // Shift+´ on cz but AltGr+Shift+' on pl. An accent that is its key's plain symbol, like ´
        // on cz, has no brackets.
        QTest::newRow("cz ď") << "cz" << "ď" << u"mrtvá klávesa ˇ (Shift+´), pak d"_qs;
        QTest::newRow("cz ť") << "cz" << "ť" << u"mrtvá klávesa ˇ (Shift+´), pak t"_qs;
        QTest::newRow("cz ň") << "cz" << "ň" << u"mrtvá klávesa ˇ (Shift+´), pak n"_qs;
        QTest::newRow("cz Č") << "cz" << "Č" << u"mrtvá klávesa ˇ (Shift+´), pak Shift+c"_qs;
        QTest::newRow("cz ˇ, the accent alone") << "cz" << "ˇ" << u"mrtvá klávesa ˇ (Shift+´), pak mezera"_qs;
        QTest::newRow("cz ó, the accent's own key") << "cz" << "ó" << u"mrtvá klávesa ´, pak o"_qs;
        QTest::newRow("cz €") << "cz" << "€" << u"AltGr+e"_qs;
        QTest::newRow("cz „") << "cz" << "„" << none;
        QTest::newRow("cz qwerty ž") << "cz(qwerty)" << "ž" << u"klávesa ž"_qs;
        QTest::newRow("cz qwerty Ý") << "cz(qwerty)" << "Ý" << u"mrtvá klávesa ´, pak Shift+y"_qs;
        QTest::newRow("sk ň") << "sk" << "ň" << u"klávesa ň"_qs;
        QTest::newRow("sk ř") << "sk" << "ř" << u"mrtvá klávesa ˇ (Shift+´), pak r"_qs;
        QTest::newRow("pl ó") << "pl" << "ó" << u"AltGr+o"_qs;
        QTest::newRow("pl ě") << "pl" << "ě" << u"mrtvá klávesa ˇ (AltGr+Shift+'), pak e"_qs;
        QTest::newRow("hu á") << "hu" << "á" << u"klávesa á"_qs;
        QTest::newRow("de §") << "de" << "§" << u"Shift+3"_qs;
        QTest::newRow("de ů") << "de" << "ů" << u"mrtvá klávesa ˚ (AltGr+Shift+ü), pak u"_qs;
        QTest::newRow("us ě") << "us" << "ě" << none;
        QTest::newRow("us @") << "us" << "@" << u"Shift+2"_qs;
        // clang-format on
    }

    // The layout is picked first and the character shown afterwards, so the line is worked out for
    // the chosen layout and not for the configured one.
    void keysOnChosenLayouts()
    {
        QFETCH(QString, layout);
        QFETCH(QString, character);
        QFETCH(QString, keys);
        const auto view = shownView();
        chooseLayout(*view, layout);
        view->showCharacter(only(character));
        QCOMPARE(line(*view, "TypingKeys"), keys);
    }

    // Where no X server answers, the layout the system is configured with, and the view says which.
    void currentLayoutFromTheConfiguredOne_data()
    {
        // Of a list only the first layout and the first variant count: "cz,us" with "qwerty,"
        // means cz with qwerty. A file without a layout, or with an unknown one, falls back to us,
        // where ž has no key.
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("zKeys");
        QTest::newRow("cz") << QByteArray("XKBLAYOUT=\"cz\"\n") << u"čeština (cz)"_qs << u"klávesa ž"_qs;
        QTest::newRow("first of a list, with its variant")
            << QByteArray("XKBLAYOUT=\"cz,us\"\nXKBVARIANT=\"qwerty,\"\n") << u"čeština QWERTY (cz qwerty)"_qs
            << u"klávesa ž"_qs;
        QTest::newRow("no layout named: us") << QByteArray("XKBMODEL=\"pc105\"\n") << u"angličtina, USA (us)"_qs
                                             << u"žádná klávesa, rozložení tento znak nemá"_qs;
        QTest::newRow("an unknown layout: us") << QByteArray("XKBLAYOUT=\"xx\"\n") << u"angličtina, USA (us)"_qs
                                               << u"žádná klávesa, rozložení tento znak nemá"_qs;
        QTest::newRow("a layout the list does not offer keeps xkb's name")
            << QByteArray("XKBLAYOUT=\"fr\"\n") << "French" << u"mrtvá klávesa ˇ (AltGr+Shift+ù), pak z"_qs;
    }

    void currentLayoutFromTheConfiguredOne()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, name);
        QFETCH(QString, zKeys);
        // Has to come before shownView(), or the view would answer for the cz file that init()
        // wrote.
        writeKeyboardFile(contents);
        const auto view = shownView();
        view->showCharacter(U'ž');
        const auto *combo = view->findChild<QComboBox *>("TypingLayoutCombo");
        // Entry 0 stands for the current layout; with no stored preference it is the one selected.
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(combo->currentText(), QStringLiteral(u"Aktuální: %1").arg(name));
        const auto *edit = view->findChild<QLineEdit *>("TypingKeys");
        QCOMPARE(line(*view, "TypingKeys"), zKeys);
        bool labelled = false;
        // The label has to be tied to the field as its buddy, so that its shortcut leads there,
        // and to name the layout. One such label among all of them is enough.
        for (const QLabel *text : view->findChildren<QLabel *>())
            labelled |= text->buddy() == edit && text->text() == QStringLiteral(u"Na &klávesnici %1:").arg(name);
        QVERIFY2(labelled, "the keys' label names the layout in use");
    }

    // Where the file names no layout, localectl is asked while the view goes on; its layout shows
    // when it answers. One that hangs is given up, one that prints without end is read to the bound.
    void currentLayoutFromLocalectl_data()
    {
        // Each value is the body of the fake program. With exec, sleep and yes take over the
        // script's process, so the process id stays valid for them; their absolute paths do not
        // depend on the PATH that the test overrides.
        QTest::addColumn<QByteArray>("localectl");
        QTest::addColumn<bool>("stillAsking");
        QTest::addColumn<QString>("keys");
        const QString polish = u"AltGr+z"_qs;
        const QString none = u"žádná klávesa, rozložení tento znak nemá"_qs;
        // clang-format off
        QTest::newRow("answers")            << QByteArray("echo '      X11 Layout: pl'")                 << false << polish;
        QTest::newRow("hangs")              << QByteArray("exec /usr/bin/sleep 60")                      << true  << none;
        QTest::newRow("prints without end") << QByteArray("exec /usr/bin/yes '      X11 Layout: pl'")    << false << polish;
        // clang-format on
    }
    void currentLayoutFromLocalectl()
    {
        QFETCH(QByteArray, localectl);
        QFETCH(bool, stillAsking);
        QFETCH(QString, keys);
        // Names a model but no layout, which is the case where localectl is asked. Until it
        // answers, the view shows us.
        writeKeyboardFile("XKBMODEL=\"pc105\"\n");
        QTemporaryDir bin;
        QVERIFY(testing::placeFakeProgram(bin.path(), u"localectl"_qs, localectl));
        // Set before the guide is made, so that the fake program is the one found, and declared
        // before the view, so that it stays in force until the view is gone.
        testing::PathOverride path(bin.path());
        TypingWaysView view(std::make_shared<TypingGuide>(shown_, keyboardFile_, true));
        view.show();
        view.showCharacter(U'ż');

        bool eventHandled = false;
        // The timer fires only when the event loop runs, so it shows that the view does not hold
        // up the loop while the program is still at work.
        QTimer::singleShot(0, &view, [&] { eventHandled = true; });
        QTRY_VERIFY_WITH_TIMEOUT(eventHandled, 1000);
        // The id is 0 until the program has started, so the test waits for it before using it.
        QTRY_VERIFY(testing::fakeProgramId(bin.path(), u"localectl"_qs) != 0);
        const pid_t pid = testing::fakeProgramId(bin.path(), u"localectl"_qs);
        // Checked only for the program that hangs; the others may already have finished and
        // changed the line.
        if (stillAsking) {
            QVERIFY(testing::processRuns(pid));
            QCOMPARE(line(view, "TypingKeys"), u"žádná klávesa, rozložení tento znak nemá"_qs);
        }

        // The limit of 10 seconds is far below the 60 that sleep would take, so the process can be
        // gone in time only if it was ended early.
        QTRY_VERIFY_WITH_TIMEOUT(!testing::processRuns(pid), 10000);
        // Waits again, because the line may change only after the process has gone, when the event
        // loop delivers its end.
        QTRY_COMPARE(line(view, "TypingKeys"), keys);
    }

    void composeLines_data()
    {
        // An empty file name means the locale's own table. A table without a sequence for the
        // character and a table that cannot be found give different texts.
        QTest::addColumn<QString>("composeFile");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("compose");
        QTest::newRow("fixture č") << kFixtures + "/Compose"
                                   << "č" << u"Compose, c, < nebo Compose, <, c"_qs;
        QTest::newRow("fixture ř") << kFixtures + "/Compose"
                                   << "ř" << u"žádná sekvence"_qs;
        QTest::newRow("no table") << "/nonexistent/Compose"
                                  << "č" << u"tabulka Compose nenalezena"_qs;
        // The locale's own table lists fourteen for €; the first three any keyboard types.
        QTest::newRow("the locale's €") << ""
                                        << "€" << u"Compose, C, = nebo Compose, =, C nebo Compose, c, = …"_qs;
        QTest::newRow("the locale's ř") << ""
                                        << "ř" << u"Compose, c, r nebo Compose, v, r nebo Compose, <, r …"_qs;
    }

    void composeLines()
    {
        QFETCH(QString, composeFile);
        QFETCH(QString, character);
        QFETCH(QString, compose);
        if (!composeFile.isEmpty()) {
            // The environment has to be ready before the view is made and shown below.
            qputenv("XCOMPOSEFILE", composeFile.toUtf8());
            qputenv("XLOCALEDIR", home_->path().toUtf8()); // no locale's table behind a missing file
            // The home folder is new for each row, so the copy meets no existing file, which
            // QFile::copy() would refuse to overwrite.
            QFile::copy(kFixtures + "/included.Compose", home_->filePath("included.Compose"));
        }
        const auto view = shownView();
        view->showCharacter(only(character));
        QCOMPARE(line(*view, "TypingCompose"), compose);
    }

    void linuxAndWindowsLines_data()
    {
        // The Linux line takes the code point in hexadecimal without leading zeros, so U+016E
        // becomes 16E. On Windows a leading zero selects the Windows-1250 code and its absence the
        // CP852 code: Ů is 217 in the first and 222 in the second.
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("linuxKeys");
        QTest::addColumn<QString>("ansi");
        QTest::addColumn<QString>("oem");
        // clang-format off
        QTest::newRow("Ů") << "Ů" << "Ctrl+Shift+U, 16E, mezera" << "Alt+0217 (Windows-1250)" << "Alt+222 (CP852)";
        QTest::newRow("ř") << "ř" << "Ctrl+Shift+U, 159, mezera" << "Alt+0248 (Windows-1250)" << "Alt+253 (CP852)";
        QTest::newRow("€") << "€" << "Ctrl+Shift+U, 20AC, mezera" << "Alt+0128 (Windows-1250)" << u"CP852 tento znak nemá"_qs;
        QTest::newRow("█") << "█" << "Ctrl+Shift+U, 2588, mezera" << u"Windows-1250 tento znak nemá"_qs << "Alt+219 (CP852)";
        // clang-format on
    }

    void linuxAndWindowsLines()
    {
        QFETCH(QString, character);
        QFETCH(QString, linuxKeys);
        QFETCH(QString, ansi);
        QFETCH(QString, oem);
        const auto view = shownView();
        view->showCharacter(only(character));
        QCOMPARE(line(*view, "TypingLinux"), linuxKeys);
        QCOMPARE(line(*view, "TypingWindowsAnsi"), ansi);
        QCOMPARE(line(*view, "TypingWindowsOem"), oem);
    }

    void choiceIsKept()
    {
        {
            // This view is destroyed at the end of the block, so the second one can know the
            // choice only from the preferences.
            const auto view = shownView();
            chooseLayout(*view, "de");
            view->showCharacter(U'ě');
            QCOMPARE(line(*view, "TypingKeys"), u"mrtvá klávesa ˇ (AltGr+Shift+ä), pak e"_qs);
        }
        QCOMPARE(QSettings(preferencesFile(), QSettings::IniFormat).value("typing/layout").toString(), u"de"_qs);
        const auto view = shownView();
        view->showCharacter(U'ě');
        // A layout chosen by name is shown without the "Aktuální:" that entry 0 carries.
        QCOMPARE(view->findChild<QComboBox *>("TypingLayoutCombo")->currentText(), u"němčina (de)"_qs);
        QCOMPARE(line(*view, "TypingKeys"), u"mrtvá klávesa ˇ (AltGr+Shift+ä), pak e"_qs);
        bool labelled = false;
        for (const QLabel *text : view->findChildren<QLabel *>())
            labelled |= text->text() == u"Na &klávesnici němčina (de):"_qs;
        QVERIFY(labelled);

        // Back to the current layout, which is cz from init(). The choice is stored as the word
        // "current", not as an empty value.
        chooseLayout(*view, QString());
        QCOMPARE(line(*view, "TypingKeys"), u"klávesa ě"_qs);
        QCOMPARE(QSettings(preferencesFile(), QSettings::IniFormat).value("typing/layout").toString(), u"current"_qs);
    }

    // Here fr is rejected although a configured fr is accepted in
    // currentLayoutFromTheConfiguredOne(): a stored choice has to be among the combo's entries.
    void unknownChoiceMeansTheCurrentLayout_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("no such layout") << "xx";
        QTest::newRow("empty") << "";
        QTest::newRow("a layout not offered") << "fr";
        QTest::newRow("garbage") << "\x01\xff";
    }

    void unknownChoiceMeansTheCurrentLayout()
    {
        QFETCH(QString, stored);
        // Stored before the view is made, as if left by an earlier run.
        openPreferences()->setValue("typing/layout", stored);
        const auto view = shownView();
        view->showCharacter(U'ě');
        QCOMPARE(view->findChild<QComboBox *>("TypingLayoutCombo")->currentIndex(), 0);
        QCOMPARE(line(*view, "TypingKeys"), u"klávesa ě"_qs);
    }

    // Nothing is looked up for a view that is not shown; showing it answers for the last character.
    void hiddenViewWaitsUntilShown()
    {
        // Built directly, because shownView() would show it at once.
        TypingWaysView view(std::make_shared<TypingGuide>(shown_, keyboardFile_, false));
        view.showCharacter(U'č');
        view.showCharacter(U'ř');
        // An empty text also proves that the field exists, since line() would otherwise return its
        // "(no …)" text.
        QCOMPARE(line(view, "TypingKeys"), QString());
        QCOMPARE(view.findChild<QComboBox *>("TypingLayoutCombo")->count(), 0);
        view.show();
        // Read right after show(), without running the event loop, so the answer has to be there
        // when show() returns. It is for ř, the later of the two characters.
        QCOMPARE(line(view, "TypingKeys"), u"klávesa ř"_qs);
        // Eight is the current layout plus the seven that keysOnChosenLayouts() picks: cz,
        // cz(qwerty), sk, pl, hu, de and us.
        QVERIFY(view.findChild<QComboBox *>("TypingLayoutCombo")->count() >= 8);
    }

    // Each line is reached by Tab, named for screen readers, shown whole, and copied with Ctrl+C.
    void linesAreReachableWholeAndCopyable()
    {
        const auto view = shownView();
        // Tab needs a window on screen with its layout done, and so does the check of the widths.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->showCharacter(U'ď');
        QCOMPARE(view->objectName(), u"TypingWaysView"_qs);
        QCOMPARE(view->title(), u"Psaní na klávesnici"_qs);
        QCOMPARE(view->findChild<QComboBox *>("TypingLayoutCombo")->accessibleName(), u"Rozložení"_qs);
        QWidget *focus = view->findChild<QComboBox *>("TypingLayoutCombo");
        focus->setFocus();
        // Listed in the order in which Tab has to reach them; the accessible names below are
        // matched to them by index.
        const QStringList names{"TypingKeys", "TypingCompose", "TypingLinux", "TypingWindowsAnsi", "TypingWindowsOem"};
        const QStringList accessible{u"Na této klávesnici"_qs, "Compose", "Linux", "Windows",
                                     u"Windows, příkazový řádek"_qs};
        for (qsizetype i = 0; i < names.size(); ++i) {
            // Sent to whatever has the focus, so each Tab starts from the field checked in the
            // previous round, and the first from the combo.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY2(edit, qPrintable(names[i]));
            QCOMPARE(edit->objectName(), names[i]);
            QCOMPARE(edit->accessibleName(), accessible[i]);
            QVERIFY(edit->isReadOnly());
            QVERIFY(!edit->text().isEmpty());
            // The field has to be at least as wide as its text in its own font, or part of the
            // text would be scrolled out of sight.
            QVERIFY2(edit->width() >= edit->fontMetrics().horizontalAdvance(edit->text()), qPrintable(edit->text()));
            // Selecting first makes the copy take the whole line. The clipboard still holds the
            // previous field's text, so the comparison fails if this copy did not happen.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), edit->text());
        }
    }

    // The grid's tooltip gains one line, and only where the code stands for a character.
    void toolTipLine_data()
    {
        // The codes are Windows-1250: 239 is ď, 248 ř, 232 č and 132 „, while 129 is undefined and
        // expects no hint. Where the layout lacks the character, the hint turns to Compose; in the
        // row for „ the sequence is Compose, a comma, then a double quote.
        QTest::addColumn<QByteArray>("keyboardFile");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("hint");
        QTest::newRow("cz ď") << QByteArray("XKBLAYOUT=cz\n") << 239
                              << u"Na klávesnici čeština (cz): mrtvá klávesa ˇ (Shift+´), pak d"_qs;
        QTest::newRow("cz ř") << QByteArray("XKBLAYOUT=cz\n") << 248 << u"Na klávesnici čeština (cz): klávesa ř"_qs;
        QTest::newRow("us č") << QByteArray("XKBLAYOUT=us\n") << 232
                              << u"Na klávesnici angličtina, USA (us) není, s Compose: Compose, c, c"_qs;
        QTest::newRow("us „, in no table") << QByteArray("XKBLAYOUT=us\n") << 132
                                           << u"Na klávesnici angličtina, USA (us) není, s Compose: Compose, ,, \""_qs;
        QTest::newRow("undefined code") << QByteArray("XKBLAYOUT=cz\n") << 129 << QString();
    }

    void toolTipLine()
    {
        QFETCH(QByteArray, keyboardFile);
        QFETCH(int, code);
        QFETCH(QString, hint);
        writeKeyboardFile(keyboardFile);
        ShownTable shownTable(windows1250());
        GridCells cells(shownTable);
        cells.fill();
        const CellPos cell = GridCells::cellOf(static_cast<Code>(code));
        // Taken before the hint is set, as the text to which the line is added.
        const QString plain = cells.shownToolTip(cell);
        const auto guide = std::make_shared<TypingGuide>(shown_, keyboardFile_, false);
        // The lambda holds its own share of the guide, which therefore lives as long as the cells
        // keep the hint.
        cells.setTypingHint([guide](char32_t ch) { return guide->shortHint(ch); });
        // With no hint the tooltip has to equal the plain one exactly, without a trailing line
        // break.
        QCOMPARE(cells.shownToolTip(cell), hint.isEmpty() ? plain : plain + "\n" + hint);
        // The identity lines stay as they are.
        QCOMPARE(cells.toolTip(cell), cellToolTip(static_cast<Code>(code), windows1250()));
    }
};

QTEST_MAIN(TestTypingWaysView)
#include "test_typing_ways_view.moc"
