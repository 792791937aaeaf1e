#include "ui/window/accessible_names.hpp"

#include "ui/controls/fonts_combo.hpp"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>

namespace orvenka {

namespace {

struct ControlName {
    const char *control; // objectName
    const char16_t *name;
};

// Controls whose hint or label Qt does not take for their name: the fonts combo's hint names the
// family that draws, and the sample line's label "Ukázka" is a separate text beside it.
constexpr ControlName kControlNames[] = {
    {"STFontsCombo1", u"Font seznamu, náhledu a ukázky"},
    {"Edit2", u"Ukázka"},
};

// What Qt's own combo box interface offers (the list, the text field of an editable box, the action
// that opens the list), with the accessible name, where the box has one, as the name.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QLineEdit *field = box()->lineEdit();
        return field && field->isVisible() && QRect(field->mapToGlobal(QPoint(0, 0)), field->size()).contains(x, y)
                   ? child(1)
                   : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        QString text;
        if (t == QAccessible::Value || (t == QAccessible::Name && box()->accessibleName().isEmpty()))
            text = shownText();
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &actionName) override
    {
        if (actionName != showMenuAction() && actionName != pressAction())
            return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }

    QString shownText() const
    {
        // The fonts combo shows its font name also before its list is filled, with no current item.
        if (const auto *fonts = qobject_cast<const FontsCombo *>(box()))
            return fonts->fontName();
        return box()->currentText();
    }
};

} // namespace

void nameBandControls(QWidget *window)
{
    for (const ControlName &entry : kControlNames) {
        if (auto *control = window->findChild<QWidget *>(QLatin1String(entry.control)))
            control->setAccessibleName(QString::fromUtf16(entry.name));
    }
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        for (QWidget *control : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->objectName() == QLatin1String("qt_toolbar_ext_button")) {
                control->setAccessibleName(QStringLiteral(u"Další ovládací prvky"));
                continue;
            }
            // Band titles name themselves; spacers and Qt's own parts of the bar are no controls.
            if (qobject_cast<QLabel *>(control) || control->metaObject() == &QWidget::staticMetaObject ||
                control->objectName().startsWith(QLatin1String("qt_")) || !control->accessibleName().isEmpty())
                continue;
            control->setAccessibleName(control->toolTip().isEmpty() ? bar->windowTitle() : control->toolTip());
        }
    }
    // The menu bar's own arrow, shown when the window is too narrow for all its menus.
    for (QMenuBar *bar : window->findChildren<QMenuBar *>()) {
        if (auto *extension = bar->findChild<QWidget *>(QStringLiteral("qt_menubar_ext_button")))
            extension->setAccessibleName(QStringLiteral(u"Další nabídky"));
    }
}

QAccessibleInterface *comboBoxAccessibleFactory(const QString &, QObject *object)
{
    // Every combo box, named or not: the interface is made at the first event, which may come
    // before the box has its name.
    auto *box = qobject_cast<QComboBox *>(object);
    return box ? new ComboBoxAccessible(box) : nullptr;
}

} // namespace orvenka
