#pragma once
// Names for assistive tools where Qt finds none or a misleading one: an icon-only band control is
// known to a screen reader by its hint, as a sighted user knows it by its picture and tooltip, and a
// drop-down by what it chooses, not by what it shows.
class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

namespace orvenka {

// Every control on the window's tool bars without an accessible name gets its hint, or the
// band's title when it has no hint; each bar's extension button (shown only when the bar is too
// narrow for its controls) gets a name of its own, and so does the menu bar's. The fonts combo,
// and beyond the bands the sample line, are named for what they hold.
void nameBandControls(QWidget *window);

// The factory for QAccessible::installFactory: a combo box given an accessible name is known by
// that name, with its current text as the value and its hint as the description (Qt on Linux
// names every combo box by its current text, leaving its purpose to a label); one without keeps
// Qt's naming. Nothing for other objects.
QAccessibleInterface *comboBoxAccessibleFactory(const QString &className, QObject *object);

} // namespace orvenka
