#pragma once
// The program's pictures, drawn from its SVG files only when first shown.
#include <QIcon>
#include <QList>
#include <QSize>

namespace orvenka {

// The picture in the SVG file `fileName`, rendered at the size asked for when first drawn, each
// size once for the whole program. `sizes` are the sizes it offers when asked which it has (a window
// icon is rendered at each of them); none means any size.
QIcon svgPicture(const QString &fileName, QList<QSize> sizes = {});

// The program's icon: the key cap, offered at 16 and 32 pixels.
QIcon programIcon();

// The shared image list of the menus and tool bars: index -> picture.
QIcon toolbarImage(int index);

} // namespace orvenka
