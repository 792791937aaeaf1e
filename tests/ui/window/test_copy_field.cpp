// Collecting characters and detail texts in the copy field, the clipboard, the About box,
// help and the system character map, in the real window.
#include "catalogue/character_table.hpp"
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/controls/fancy_button.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/grid/character_grid.hpp"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QToolButton>

using namespace orvenka;
using namespace orvenka::testing;

namespace {

QString copyField(MainWindow &window) { return find<QLineEdit>(&window, "Edit1")->text(); }

} // namespace

class TestCopyField : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void everyAddPathAppendsOneAmpersand_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("button Vybrat tento znak") << "DsFancyButton4";
        QTest::newRow("function band button") << "ToolButton7";
        QTest::newRow("menu Vybrat znak") << "Vybratznak1";
        QTest::newRow("double click on the cell") << "grid";
        QTest::newRow("double click on the character value") << "Label8";
        QTest::newRow("Enter on the grid") << "Enter";
        QTest::newRow("Enter of the keypad on the grid") << "KeypadEnter";
        QTest::newRow("Space on the grid") << "Space";
    }
    void everyAddPathAppendsOneAmpersand()
    {
        QFETCH(QString, path);
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        selectCell(window, 6, 0);
        if (path == QLatin1String("grid")) {
            auto *grid = find<CharacterGrid>(&window, "StringGrid1");
            QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {},
                               grid->mapTo(&window, grid->cellRect(6, 0).center()));
        } else if (path == QLatin1String("Vybratznak1")) {
            find<QAction>(&window, "Vybratznak1")->trigger();
        } else if (path == QLatin1String("Enter")) {
            QTest::keyClick(find<CharacterGrid>(&window, "StringGrid1"), Qt::Key_Return);
        } else if (path == QLatin1String("KeypadEnter")) {
            QTest::keyClick(find<CharacterGrid>(&window, "StringGrid1"), Qt::Key_Enter, Qt::KeypadModifier);
        } else if (path == QLatin1String("Space")) {
            QTest::keyClick(find<CharacterGrid>(&window, "StringGrid1"), Qt::Key_Space);
        } else if (path == QLatin1String("Label8")) {
            QTest::mouseDClick(find<MnemonicLabel>(&window, "Label8"), Qt::LeftButton);
        } else {
            QTest::mouseClick(find<QWidget>(&window, qPrintable(path)), Qt::LeftButton);
        }
        QCOMPARE(copyField(window), QStringLiteral("&"));
    }

    void doubleClickedValuesAreAppendedAsShown_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("appended");
        // clang-format off
        QTest::newRow("HTML of the ampersand") << 6 << 0 << "Label4" << "&amp;";
        QTest::newRow("HTML of the space") << 0 << 0 << "Label4" << "&nbsp;";
        QTest::newRow("HTML of a") << 1 << 4 << "Label4" << "&#97;";
        QTest::newRow("HTML of C caron") << 8 << 10 << "Label4" << "&#268;";
        QTest::newRow("decimal") << 1 << 2 << "Label7" << "65";
        QTest::newRow("hexadecimal") << 1 << 2 << "Label9" << "41";
        QTest::newRow("binary") << 1 << 2 << "Label21" << "01000001";
        QTest::newRow("shortcut of the ampersand") << 6 << 0 << "Label22" << "Ctrl+Alt+C";
        QTest::newRow("shortcut of the space") << 0 << 0 << "Label22" << u"Mezerník"_qs;
        // clang-format on
    }
    void doubleClickedValuesAreAppendedAsShown()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, label);
        QFETCH(QString, appended);
        WorkingDirectory dir;
        MainWindow window;
        selectCell(window, col, row);
        QTest::mouseDClick(find<MnemonicLabel>(&window, qPrintable(label)), Qt::LeftButton);
        QCOMPARE(copyField(window), appended);
    }

    void addsAppendAtTheEndAndKeepWhatWasTyped()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *field = find<QLineEdit>(&window, "Edit1");
        find<QAction>(&window, "Vybratznak1")->trigger();
        QCOMPARE(field->text(), QString()); // nothing is selected yet

        selectCell(window, 1, 4); // a
        find<QAction>(&window, "Vybratznak1")->trigger();
        selectCell(window, 2, 4); // b
        find<QAction>(&window, "Vybratznak1")->trigger();
        QTest::mouseDClick(find<MnemonicLabel>(&window, "Label7"), Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("ab98"));

        field->setFocus();
        QTest::keyClicks(field, "xy");
        field->setCursorPosition(0);
        find<QAction>(&window, "Vybratznak1")->trigger();
        QCOMPARE(field->text(), QStringLiteral("ab98xyb"));
    }

    void copyPutsTheWholeFieldOnTheClipboard_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("button Kopírovat") << "DsFancyButton3";
        QTest::newRow("function band button") << "ToolButton8";
        QTest::newRow("menu item") << "Koprovatznakydoschrnky1";
    }
    void copyPutsTheWholeFieldOnTheClipboard()
    {
        QFETCH(QString, command);
        WorkingDirectory dir;
        MainWindow window;
        auto *field = find<QLineEdit>(&window, "Edit1");
        field->setText(u"&Č˙ ω"_qs); // the copy field takes any text
        field->setCursorPosition(1);
        for (int time = 0; time < 2; ++time) {
            QApplication::clipboard()->setText(QStringLiteral("before"));
            if (command == QLatin1String("Koprovatznakydoschrnky1"))
                find<QAction>(&window, "Koprovatznakydoschrnky1")->trigger();
            else
                QTest::mouseClick(find<QWidget>(&window, qPrintable(command)), Qt::LeftButton);
            QCOMPARE(QApplication::clipboard()->text(), u"&Č˙ ω"_qs);
            QCOMPARE(field->text(), u"&Č˙ ω"_qs);
            QCOMPARE(field->selectedText(), field->text());
        }
    }

    // The keys every program knows, on the grid: Ctrl+C copies the current character, Ctrl+V selects
    // the clipboard's first character that the table holds.
    void copyAndPasteOnTheGrid()
    {
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *grid = find<CharacterGrid>(&window, "StringGrid1");
        QClipboard *clipboard = QGuiApplication::clipboard();

        selectCell(window, 8, 13); // ř
        clipboard->setText(QStringLiteral("before"));
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral(u"ř"));
        QCOMPARE(copyField(window), QString()); // the clipboard only

        selectCell(window, 1, 6); // 129, which Windows-1250 leaves undefined
        clipboard->setText(QStringLiteral("before"));
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("before"));

        clipboard->setText(QStringLiteral(u"→ Ůdolí"));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(grid->currentCell(), cellOfCode(32)); // the space after the arrow
        clipboard->setText(QStringLiteral(u"→Ůdolí"));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(grid->currentCell(), cellOfCode(217));
        QCOMPARE(find<MnemonicLabel>(&window, "Label7")->text(), QStringLiteral("217"));
        clipboard->setText(QStringLiteral(u"→←"));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(grid->currentCell(), cellOfCode(217)); // nothing the table holds: it stays
    }

    void fancyButtonsAreMouseOnly()
    {
        WorkingDirectory dir;
        MainWindow window;
        for (const char *name : {"DsFancyButton3", "DsFancyButton4"})
            QCOMPARE(find<FancyButton>(&window, name)->focusPolicy(), Qt::NoFocus);
    }

    void sampleLineTakesOnlyWindows1250()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *sample = find<QLineEdit>(&window, "Edit2");
        sample->clear();
        typeText(sample, u"Čωa€\u4E00ř"_qs);
        QCOMPARE(sample->text(), u"Ča€ř"_qs);
    }
};

QTEST_MAIN(TestCopyField)
#include "test_copy_field.moc"
