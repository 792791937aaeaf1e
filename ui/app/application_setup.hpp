#pragma once
// What the application object needs before the first window: title, icon, style, font
// substitutes, accessibility interfaces and Qt's own texts in Czech; and the program's pictures,
// which are drawn from SVG files only when first shown.
#include <QIcon>
#include <QList>
#include <QSize>

namespace orvenka {

void setUpApplication();

// True where the program would look for an X11 or Wayland display and none is named, so that Qt
// would abort; asked before the application object is made.
bool lacksDisplay();

// The picture in the SVG file `fileName`, rendered at the size asked for when first drawn, each
// size once for the whole program. `sizes` are the sizes it offers when asked which it has (a window
// icon is rendered at each of them); none means any size.
QIcon svgPicture(const QString &fileName, QList<QSize> sizes = {});

// The program's icon: the key cap, offered at 16 and 32 pixels.
QIcon programIcon();

} // namespace orvenka
