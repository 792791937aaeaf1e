// The character panel in another code page and back: the preview, the six values, the shortcut's
// hint and what the copy field takes all follow the page, and no value ever lies under the button.
#include "catalogue/character_table.hpp"
#include "catalogue/czech_code_pages.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/controls/design_font.hpp"
#include "ui/controls/fancy_button.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/panel/character_panel.hpp"

#include <QApplication>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QtTest>

using namespace orvenka;

namespace {

template <typename T>
T *find(const QObject *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

// Preview, Znak, Dec, Hex, Bin, Zkratka, HTML as the labels show them.
QStringList shown(const CharacterPanel &panel)
{
    QStringList texts;
    for (const char *name : {"Label1", "Label8", "Label7", "Label9", "Label21", "Label22", "Label4"})
        texts << find<MnemonicLabel>(&panel, name)->displayedText();
    return texts;
}

// Whether the copy field takes the text dragged over it and dropped, as the platform's drag brings it.
bool takesDrop(QLineEdit *field, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPoint middle = field->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(QPointF(middle), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

} // namespace

class TestCharacterPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void detailsFollowThePageAndComeBack_data()
    {
        QTest::addColumn<int>("page"); // 0 ISO-8859-2, 1 CP852, 2 Kamenický
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("inPage");
        QTest::addColumn<QString>("hint");

        // clang-format off
        QTest::newRow("CP852 200 is a box corner") << 1 << 200
            << QStringList{u"╚"_qs, u"╚"_qs, "200", "C8", "11001000", "Ctrl+Shift+U 255A", "&#9562;"}
            << u"V Linuxu: Ctrl+Shift+U, pak 255A a mezera nebo Enter"_qs;
        QTest::newRow("CP852 172 is Č, typed as in Windows-1250") << 1 << 172
            << QStringList{u"Č"_qs, u"Č"_qs, "172", "AC", "10101100", "Ctrl+Alt+0200", "&#268;"}
            << u"V Linuxu: Ctrl+Shift+U, pak 10C a mezera nebo Enter"_qs;
        QTest::newRow("Kamenický 135 is č") << 2 << 135
            << QStringList{u"č"_qs, u"č"_qs, "135", "87", "10000111", u"č"_qs, "&#269;"}
            << u"V Linuxu: Ctrl+Shift+U, pak 10D a mezera nebo Enter"_qs;
        QTest::newRow("ISO-8859-2 169 is Š") << 0 << 169
            << QStringList{u"Š"_qs, u"Š"_qs, "169", "A9", "10101001", u"Š"_qs, "&#352;"}
            << u"V Linuxu: Ctrl+Shift+U, pak 160 a mezera nebo Enter"_qs;
        QTest::newRow("Kamenický 173 is the section sign") << 2 << 173
            << QStringList{u"§"_qs, u"§"_qs, "173", "AD", "10101101", u"§"_qs, "&sect;"}
            << u"V Linuxu: Ctrl+Shift+U, pak A7 a mezera nebo Enter"_qs;
        // clang-format on
    }
    void detailsFollowThePageAndComeBack()
    {
        QFETCH(int, page);
        QFETCH(int, code);
        QFETCH(QStringList, inPage);
        QFETCH(QString, hint);
        const CodePages pages;
        const CodePage *other = std::array{&pages.iso88592(), &pages.cp852(), &pages.kamenicky()}[page];

        ShownTable shownTable;
        CharacterPanel panel(QStringLiteral("Ukázka"), shownTable, nullptr);
        panel.showCode(static_cast<Code>(code));
        const QStringList inWindows1250 = shown(panel);
        auto *shortcut = find<MnemonicLabel>(&panel, "Label22");
        const QString windows1250Hint = shortcut->toolTip();
        QVERIFY(inWindows1250 != inPage);

        shownTable.show(*other);
        QCOMPARE(shown(panel), inPage);
        QCOMPARE(panel.previewedText(), inPage.front());
        QCOMPARE(shortcut->toolTip(), hint);

        shownTable.show(windows1250());
        QCOMPARE(shown(panel), inWindows1250);
        QCOMPARE(shortcut->toolTip(), windows1250Hint);
    }

    void nothingShownStaysEmpty()
    {
        const CodePages pages;
        ShownTable shownTable;
        CharacterPanel panel(QStringLiteral("Ukázka"), shownTable, nullptr);
        shownTable.show(pages.cp852());
        QCOMPARE(shown(panel), QStringList(7));
        QCOMPARE(panel.previewedText(), QString());
    }

    // Text dropped on the copy field must be of the page the table shows now.
    void dropsFollowThePage()
    {
        const CodePages pages;
        ShownTable shownTable;
        CharacterPanel panel(QStringLiteral("Ukázka"), shownTable, nullptr);
        auto *field = panel.copyField();
        QVERIFY(!takesDrop(field, u"╚"_qs));
        QVERIFY(takesDrop(field, u"€"_qs));
        shownTable.show(pages.cp852());
        QVERIFY(takesDrop(field, u"╚Č"_qs));
        QVERIFY(!takesDrop(field, u"€"_qs));
        shownTable.show(windows1250());
        QVERIFY(!takesDrop(field, u"╚"_qs));
        QCOMPARE(field->text(), u"€╚Č"_qs);
    }

    // In every page the values beside the button stay clear of it, and the button inside its group;
    // in Windows-1250 it stands where it always has. In letters small enough for Windows-1250's values
    // to leave it beside both rows, another page's longer shortcuts move it.
    void noValueIsCoveredInAnyPage_data()
    {
        QTest::addColumn<int>("page"); // as above
        QTest::addColumn<int>("points");
        for (const int points : {8, 6}) {
            QTest::addRow("ISO-8859-2, %d points", points) << 0 << points;
            QTest::addRow("CP852, %d points", points) << 1 << points;
            QTest::addRow("Kamenický, %d points", points) << 2 << points;
        }
    }
    void noValueIsCoveredInAnyPage()
    {
        QFETCH(int, page);
        QFETCH(int, points);
        const CodePages pages;
        const CodePage *other = std::array{&pages.iso88592(), &pages.cp852(), &pages.kamenicky()}[page];
        QWidget window; // in the window's letters, as the main window has them
        window.setFont(QFont(drawingFamily(designFontFamily()), points));
        ShownTable shownTable;
        CharacterPanel panel(QStringLiteral("Ukázka"), shownTable, &window);
        panel.resize(CharacterPanel::kWidth, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *details = find<QGroupBox>(&panel, "GroupBox4");
        auto *button = find<FancyButton>(&panel, "DsFancyButton4");
        const QRect designedButton = button->geometry();
        const int designedHeight = details->height();
        if (points == 6)
            QCOMPARE(designedButton.y(), 36); // beside the shortcut's row, as designed

        shownTable.show(*other);
        const QRect inside = details->rect().adjusted(2, 2, -2, -2);
        for (int code = kFirstCode; code <= 255; ++code) {
            panel.showCode(static_cast<Code>(code));
            for (const char *name : {"Label8", "Label7", "Label9", "Label21", "Label22", "Label4"}) {
                auto *label = find<MnemonicLabel>(&panel, name);
                const QString where =
                    QStringLiteral("code %1, %2 \"%3\"").arg(code).arg(QLatin1String(name), label->text());
                QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()), qPrintable(where));
                QVERIFY2(inside.contains(label->geometry()), qPrintable(where));
                QVERIFY2(!label->geometry().intersects(button->geometry()), qPrintable(where));
            }
        }
        QVERIFY(inside.contains(button->geometry()));

        shownTable.show(windows1250());
        QCOMPARE(button->geometry(), designedButton);
        QCOMPARE(details->height(), designedHeight);
    }
};

QTEST_MAIN(TestCharacterPanel)
#include "test_character_panel.moc"
