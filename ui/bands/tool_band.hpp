#pragma once
// What every tool band shares: a movable top tool bar named "ToolBarN" that opens with its text,
// the shared picture list, and the small buttons the bands hold.
#include <QToolBar>

class QAction;
class QToolButton;

namespace orvenka {

class ToolBand : public QToolBar {
    Q_OBJECT
public:
    ToolBand(int number, const QString &text, QWidget *parent);

    int number() const { return number_; }

protected:
    // Puts a control made as a child of this band onto it, in order.
    void place(QWidget *control);
    // A 22 x 22 flat button that takes no focus, optionally a toggle.
    QToolButton *addToolButton(const char *name, int image, const QString &hint, bool toggle);
    // The same for a command shared with a menu item.
    QToolButton *addCommandButton(const char *name, QAction *command, const QString &hint);

private:
    int number_;
};

} // namespace orvenka
