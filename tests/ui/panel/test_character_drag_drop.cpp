// Dragging the previewed character or a grid cell out as text, and what the copy field takes when
// text is dropped on it, in the real window.
#include "catalogue/code_page.hpp"
#include "tests/made_up_code_page.hpp"
#include "tests/ui/window_fixture.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_cells.hpp"
#include "ui/panel/character_drag_drop.hpp"

#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

#include <memory>

using namespace orvenka;
using namespace orvenka::testing;

Q_DECLARE_METATYPE(orvenka::CellPos)

namespace {

struct DropResult {
    bool enterAccepted = false;
    bool dropAccepted = false;
};

// Drags `data` over the field and drops it in the middle, as the platform's drag would.
DropResult dropOn(QLineEdit *field, const QMimeData &data)
{
    const QPoint middle = field->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDragMoveEvent move(middle, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &move);
    QDropEvent drop(QPointF(middle), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    return {enter.isAccepted() && move.isAccepted(), drop.isAccepted() && drop.dropAction() == Qt::CopyAction};
}

// A page of the tests' own in which 0xF8 stands for omega rather than ř.
const CodePage &omegaPage()
{
    static const CodePage page("Pokus", "v Pokusu", testing::windows1250With({{0xF8, u'\u03C9'}}), {0x81});
    return page;
}

// A grid alone over `page`, every cell shown.
struct LoneGrid {
    explicit LoneGrid(const CodePage &page) : shown(page), cells(shown), grid(&cells)
    {
        cells.fill();
        grid.setCellSize(24);
        grid.resize(grid.sizeHint());
    }
    ShownTable shown;
    GridCells cells;
    CharacterGrid grid;
};

// The mouse moving with the left button held, as the platform reports it.
void moveHeld(QWidget *widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

class TestCharacterDragDrop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dropRules_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Czech letters appended") << u"žluťoučký kůň ŘŠČ"_qs << true;
        QTest::newRow("one ampersand kept as one") << u"&"_qs << true;
        QTest::newRow("HTML reference kept as is") << u"&amp;"_qs << true;
        QTest::newRow("euro and typographic quotes") << u"€„“"_qs << true;
        QTest::newRow("Greek omega outside Windows-1250 refused") << u"ω"_qs << false;
        QTest::newRow("y with diaeresis outside Windows-1250 refused") << u"ÿ"_qs << false;
        QTest::newRow("one foreign character refuses the whole text") << u"Čaω"_qs << false;
        QTest::newRow("a second line refused") << u"a\nb"_qs << false;
        QTest::newRow("a trailing line break refused") << u"Č\n"_qs << false;
        QTest::newRow("a tab refused") << u"a\tb"_qs << false;
        QTest::newRow("empty text refused") << QString() << false;
    }
    void dropRules()
    {
        QFETCH(QString, dropped);
        QFETCH(bool, accepted);
        QCOMPARE(acceptsDroppedText(dropped, windows1250()), accepted);

        WorkingDirectory dir;
        MainWindow window;
        auto *field = find<QLineEdit>(&window, "Edit1");
        field->setText(QStringLiteral("ab"));
        field->setCursorPosition(1);
        QMimeData data;
        data.setText(dropped);
        const DropResult result = dropOn(field, data);
        QCOMPARE(result.enterAccepted, accepted);
        QCOMPARE(result.dropAccepted, accepted);
        // Appended at the end like the add commands, wherever the caret or the drop point is.
        QCOMPARE(field->text(), accepted ? QStringLiteral("ab") + dropped : QStringLiteral("ab"));
    }

    // The copy field takes the characters of the page the table shows.
    void dropFollowsThePage_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("omega, which this page holds") << u"ω"_qs << true;
        QTest::newRow("r caron, whose code stands for omega here") << u"ř"_qs << false;
        QTest::newRow("letters both pages hold") << u"Čaj"_qs << true;
        QTest::newRow("a second line still refused") << u"ω\nω"_qs << false;
    }
    void dropFollowsThePage()
    {
        QFETCH(QString, dropped);
        QFETCH(bool, accepted);
        static const CodePage page("Pokus", "v Pokusu", testing::windows1250With({{0xF8, u'\u03C9'}}), {});
        QCOMPARE(acceptsDroppedText(dropped, page), accepted);
    }

    void dropsWithoutTextAreRefused()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *field = find<QLineEdit>(&window, "Edit1");
        field->setText(QStringLiteral("ab"));
        QMimeData data;
        // A link, not a local file: local files dropped anywhere on the window go to the file conversion.
        data.setUrls({QUrl(QStringLiteral("https://example.org/x"))});
        data.setData(QStringLiteral("application/octet-stream"), "Č");
        const DropResult result = dropOn(field, data);
        QVERIFY(!result.enterAccepted);
        QVERIFY(!result.dropAccepted);
        QCOMPARE(field->text(), QStringLiteral("ab"));
    }

    void previewCarriesTheSelectedCharacterAsUtf8()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *preview = find<MnemonicLabel>(&window, "Label1");
        auto *source = preview->findChild<PreviewDragSource *>();
        QVERIFY(source);
        QCOMPARE(source->mimeData(), nullptr); // nothing selected yet, nothing to drag

        for (const auto &[col, row, text] : {std::tuple{8, 10, u"Č"_qs}, std::tuple{6, 0, u"&"_qs}}) {
            selectCell(window, col, row);
            const std::unique_ptr<QMimeData> data(source->mimeData());
            QVERIFY(data);
            QCOMPARE(data->text(), text);
            QCOMPARE(data->data(QStringLiteral("text/plain")), text.toUtf8());
        }
    }

    // A cell carries its character in the page the grid shows, as the preview carries it.
    void gridCellCarriesItsCharacter_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("C caron") << 0xC8 << u"Č"_qs;
        QTest::newRow("one ampersand") << 0x26 << u"&"_qs;
        QTest::newRow("omega where the page has it for r caron") << 0xF8 << u"ω"_qs;
        QTest::newRow("a code the page leaves undefined carries nothing") << 0x81 << QString();
    }
    void gridCellCarriesItsCharacter()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        LoneGrid lone(omegaPage());
        const std::unique_ptr<QMimeData> data(lone.grid.dragData(GridCells::cellOf(static_cast<Code>(code))));
        QCOMPARE(data != nullptr, !text.isEmpty());
        if (data) {
            QCOMPARE(data->text(), text);
            QCOMPARE(data->data(QStringLiteral("text/plain")), text.toUtf8());
        }
    }

    // Within the cells the held button selects as it always has; carried out of them beyond the drag
    // distance, it drags the pressed cell, which is then the one selected.
    void gridPressAndMove_data()
    {
        QTest::addColumn<CellPos>("pressed");
        QTest::addColumn<QPoint>("pressOffset");  // from the pressed cell's centre
        QTest::addColumn<QList<QPoint>>("moves"); // from the pressed cell's centre
        QTest::addColumn<CellPos>("selected");
        QTest::addColumn<QString>("dragged"); // empty: no drag

        const int distance = QApplication::startDragDistance();
        QTest::newRow("a move within the cell selects it")
            << CellPos{8, 10} << QPoint() << QList<QPoint>{{distance - 1, 0}} << CellPos{8, 10} << QString();
        QTest::newRow("a move across the cells selects each")
            << CellPos{8, 10} << QPoint() << QList<QPoint>{{25, 0}, {50, 0}} << CellPos{10, 10} << QString();
        QTest::newRow("out of the cells within the drag distance is no drag")
            << CellPos{15, 10} << QPoint(11, 0) << QList<QPoint>{{15, 0}} << CellPos{15, 10} << QString();
        QTest::newRow("out of the cells past another cell drags the pressed one")
            << CellPos{8, 13} << QPoint() << QList<QPoint>{{0, -25}, {0, -400}, {0, -420}} << CellPos{8, 13} << u"ω"_qs;
        QTest::newRow("out over the right edge")
            << CellPos{10, 8} << QPoint() << QList<QPoint>{{200, 0}} << CellPos{10, 8} << u"Ş"_qs;
    }
    void gridPressAndMove()
    {
        QFETCH(CellPos, pressed);
        QFETCH(QPoint, pressOffset);
        QFETCH(QList<QPoint>, moves);
        QFETCH(CellPos, selected);
        QFETCH(QString, dragged);

        LoneGrid lone(omegaPage());
        CharacterGrid &grid = lone.grid;
        const QPoint centre = grid.cellRect(pressed.column, pressed.row).center();
        QTest::mousePress(&grid, Qt::LeftButton, {}, centre + pressOffset);
        for (const QPoint move : moves)
            moveHeld(&grid, centre + move);
        QCOMPARE(grid.currentCell(), selected);

        // A drag is made as the grid's child and given up at once on this platform.
        const QList<QDrag *> drags = grid.findChildren<QDrag *>();
        QCOMPARE(drags.size(), dragged.isEmpty() ? 0 : 1);
        if (!dragged.isEmpty()) {
            QCOMPARE(drags.front()->mimeData()->text(), dragged);
            QCOMPARE(drags.front()->supportedActions(), Qt::CopyAction);
        }
    }

    void shortcutValueExplainsLinuxTyping()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *shortcut = find<MnemonicLabel>(&window, "Label22");
        QCOMPARE(shortcut->toolTip(), QString());
        selectCell(window, 8, 10); // Č
        QCOMPARE(shortcut->toolTip(), u"V Linuxu: Ctrl+Shift+U, pak 10C a mezera nebo Enter"_qs);
    }
};

QTEST_MAIN(TestCharacterDragDrop)
#include "test_character_drag_drop.moc"
