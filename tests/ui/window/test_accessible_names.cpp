// What a screen reader says of the window's controls, read through Qt's accessibility interfaces
// on the real window: each control's name says what it is, its value what it holds, and its
// description its hint.
#include "tests/ui/window_fixture.hpp"
#include "ui/app/application_setup.hpp"
#include "ui/controls/fonts_combo.hpp"
#include "ui/window/accessible_names.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>

using namespace orvenka;
using namespace orvenka::testing;

class TestAccessibleNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpApplication(); }

    void controlsSayWhatTheyAre_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("parts"); // what Qt's own interface shows inside: a combo's list and text field
        QTest::newRow("sample line") << u"Edit2"_qs << QAccessible::EditableText << u"Ukázka"_qs
                                     << u"Příliš žluťoučký kůň úpěl ďábelsé ódy."_qs << 0;
        QTest::newRow("fonts combo") << u"STFontsCombo1"_qs << QAccessible::ComboBox
                                     << u"Font seznamu, náhledu a ukázky"_qs << u"Arial"_qs << 1;
        QTest::newRow("background style box")
            << u"ComboBox2"_qs << QAccessible::ComboBox << u"Styl pozadí seznamu"_qs << u"Cikcak"_qs << 2;
    }
    void controlsSayWhatTheyAre()
    {
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(int, parts);
        WorkingDirectory dir;
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *widget = window.findChild<QWidget *>(control);
        QVERIFY(widget);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(face);
        QCOMPARE(face->role(), role);
        QCOMPARE(face->text(QAccessible::Name), name);
        QCOMPARE(face->text(QAccessible::Value), value);
        QCOMPARE(face->text(QAccessible::Description), widget->toolTip());

        QCOMPARE(face->childCount(), parts);
        auto *box = qobject_cast<QComboBox *>(widget);
        if (!box)
            return;
        QCOMPARE(face->child(0)->object(), box->view());
        if (box->isEditable()) {
            QCOMPARE(face->child(1)->object(), box->lineEdit());
            QCOMPARE(face->child(1)->parent(), face);
            QCOMPARE(face->indexOfChild(face->child(1)), 1);
            const QPoint inField = box->lineEdit()->mapToGlobal(QPoint(2, 2));
            QCOMPARE(face->childAt(inField.x(), inField.y()), face->child(1));
        }
        // The action a screen reader offers opens the list and closes it again.
        QAccessibleActionInterface *actions = face->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(box->view()->isVisible());
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(!box->view()->isVisible());
    }

    // The fonts combo's hint names the family that draws the chosen font; it changes with the
    // choice, and the description and value with it, while the name stays.
    void fontsComboFollowsTheChoice()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *fonts = find<FontsCombo>(&window, "STFontsCombo1");
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(fonts);
        const QString before = face->text(QAccessible::Description);
        QVERIFY(!before.isEmpty());
        fonts->setFontName(u"DejaVu Serif"_qs);
        QCOMPARE(face->text(QAccessible::Name), u"Font seznamu, náhledu a ukázky"_qs);
        QCOMPARE(face->text(QAccessible::Value), u"DejaVu Serif"_qs);
        QCOMPARE(face->text(QAccessible::Description), fonts->toolTip());
        QVERIFY(face->text(QAccessible::Description) != before);
    }

    // Each bar's extension button, shown when the bar is too narrow, is a check box with a name.
    void extensionButtonsHaveNames()
    {
        WorkingDirectory dir;
        MainWindow window;
        const QList<QToolBar *> bars = window.findChildren<QToolBar *>();
        QCOMPARE(bars.size(), 6);
        for (QToolBar *bar : bars) {
            auto *extension = bar->findChild<QWidget *>(u"qt_toolbar_ext_button"_qs);
            QVERIFY(extension);
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(extension);
            QVERIFY2(!face->text(QAccessible::Name).isEmpty(), qPrintable(bar->objectName()));
            QCOMPARE(face->text(QAccessible::Name), u"Další ovládací prvky"_qs);
        }
    }

    // The menu bar's extension button, shown when the window is too narrow for all its menus, has a name.
    void menuBarExtensionButtonHasAName()
    {
        WorkingDirectory dir;
        MainWindow window;
        auto *extension = window.menuBar()->findChild<QWidget *>(u"qt_menubar_ext_button"_qs);
        QVERIFY(extension);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.menuBar()->setFixedWidth(60);
        QTRY_VERIFY(extension->isVisible());
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(extension);
        QCOMPARE(face->text(QAccessible::Name), u"Další nabídky"_qs);
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "test_accessible_names.moc"
