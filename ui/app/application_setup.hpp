#pragma once
// What the application object needs before the first window: title, icon, style, font
// substitutes, accessibility interfaces and Qt's own texts in Czech.

namespace orvenka {

void setUpApplication();

// True where the program would look for an X11 or Wayland display and none is named, so that Qt
// would abort; asked before the application object is made.
bool lacksDisplay();

} // namespace orvenka
