#include "ui/bands/tool_band.hpp"

#include "ui/base/pictures.hpp"

#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QToolButton>
#include <QWidgetAction>

#include <array>

namespace orvenka {

namespace {

// Puts a control made as a child of its tool bar onto that bar. QToolBar::addWidget would first
// take it off the bar and then put it back, and each move makes the control resolve its font and
// lay itself out again (a combo box builds its whole drop-down list for that).
class BarControl : public QWidgetAction {
public:
    BarControl(QWidget *control, QToolBar *bar) : QWidgetAction(bar), control_(control) {}

protected:
    QWidget *createWidget(QWidget *parent) override
    {
        if (handedOut_ || !control_ || parent != control_->parentWidget())
            return nullptr;
        handedOut_ = true;
        return control_;
    }
    void deleteWidget(QWidget *) override {} // the bar owns its controls

private:
    QPointer<QWidget> control_;
    bool handedOut_ = false;
};

QToolButton *flatButton(QWidget *parent, const char *name, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(22, 22);
    return button;
}

} // namespace

ToolBand::ToolBand(int number, const QString &text, QWidget *parent) : QToolBar(text, parent), number_(number)
{
    setObjectName(QStringLiteral("ToolBar%1").arg(number));
    setAllowedAreas(Qt::TopToolBarArea);
    setFloatable(false);
    setMovable(true);
    setIconSize(QSize(16, 16));
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(1);
    auto *label = new QLabel(text, this);
    label->setObjectName(objectName() + QStringLiteral("Text"));
    label->setContentsMargins(0, 0, 2, 0);
    place(label);
}

void ToolBand::place(QWidget *control) { addAction(new BarControl(control, this)); }

QToolButton *ToolBand::addToolButton(const char *name, int image, const QString &hint, bool toggle)
{
    QToolButton *button = flatButton(this, name, hint);
    button->setIcon(toolbarImage(image));
    button->setCheckable(toggle);
    place(button);
    return button;
}

QToolButton *ToolBand::addCommandButton(const char *name, QAction *command, const QString &hint)
{
    QToolButton *button = flatButton(this, name, hint);
    button->setDefaultAction(command);
    button->setToolTip(hint);
    place(button);
    return button;
}

} // namespace orvenka
