#pragma once
// How each setting reaches what it changes: one small function per kind of target, called by the
// window's settings the same way at start-up and on every change. A target already showing the
// value is left alone: setting a font or palette again makes Qt resolve it again.
#include "settings/settings_table.hpp"

#include <QString>

#include <string_view>

class QLineEdit;
class QWidget;

namespace orvenka {

class CharacterGrid;
class GridCells;

// The family the target's text is drawn in.
void applyFamily(QWidget *target, const QString &family);

// Family, style, point size and letter colour of the preview, or of any target that draws its
// letters in its WindowText colour.
void applyLetterLook(QWidget *target, const QString &family, const LetterLook &look);

// The grid's letters, and its cells sized to them.
void applyGridLook(CharacterGrid *grid, const QString &family, const LetterLook &look);

// The colour behind the target's text.
void applyBackground(QWidget *target, TColor colour);

// Every cell's colour by the background rule; a style text that names no style gives the first colour.
void applyGridBackground(GridCells *cells, std::string_view styleBytes, TColor first, TColor second);

// The copy field shows the chosen family when the special font is on, else the design font.
void applyCopyFieldFont(QLineEdit *copyField, bool specialFont, const QString &family);

} // namespace orvenka
