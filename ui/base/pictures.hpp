#pragma once
// The program's pictures, drawn from its SVG files only when first shown.
#include <QColor>
#include <QIcon>
#include <QList>
#include <QPalette>
#include <QSize>

namespace orvenka {

// The picture in the SVG file `fileName`, rendered at the size asked for when first drawn, each
// size once for the whole program. `sizes` are the sizes it offers when asked which it has (a window
// icon is rendered at each of them); none means any size.
QIcon svgPicture(const QString &fileName, QList<QSize> sizes = {});

// How a picture meets the palette. Coloured icons (copy, about, add, export, exit, help, the
// program's icon) carry their own faces and outlines and stay as drawn. A plain glyph (bold,
// italic, underline: black letters as on a key cap) is ink like a button's caption and takes the
// palette's button text. A coloured glyph (the red Φ) keeps its colour while it stands out from the
// button face as much as strokes need (3 : 1), and takes the button text where it would not.
enum class PictureInk { Designed, ButtonText, ButtonTextWhenFaint };

// The colour a one-colour picture is drawn in on `palette`; invalid for a picture drawn as designed.
// `designed` is the colour of the picture's file.
QColor pictureInk(PictureInk ink, const QColor &designed, const QPalette &palette);

// As svgPicture, one-coloured by `ink` in the application's palette of the moment it is drawn,
// so a change of palette at run time shows at the next paint.
QIcon glyphPicture(const QString &fileName, PictureInk ink, const QColor &designed);

// The ✗ of a button that closes a window, in the palette's button text.
QIcon closePicture();

// The program's icon: the key cap, offered at 16 and 32 pixels.
QIcon programIcon();

// The shared image list of the menus and tool bars: index -> picture, the glyphs among them in
// the palette's ink.
QIcon toolbarImage(int index);

} // namespace orvenka
