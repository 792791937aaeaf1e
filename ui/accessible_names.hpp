#pragma once
// Names for assistive tools where Qt finds none: an icon-only band control is known to a screen
// reader by its hint, as a sighted user knows it by its picture and tooltip.
class QWidget;

namespace orvenka {

// Every control on the window's tool bars without an accessible name gets its hint, or the
// band's title when it has no hint.
void nameBandControls(QWidget *window);

} // namespace orvenka
