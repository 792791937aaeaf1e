#pragma once
// What the window tells of the characters a font lacks: "Jen znaky zvoleného písma" (the grid and the
// preview draw only the font's own glyphs, kept in the preferences) and the fonts combo's note of the
// table's characters each family lacks.
#include <QObject>

class QAction;

namespace orvenka {

class CharacterGrid;
class CharacterPanel;
class FontsCombo;
class GridCells;
class ShownTable;

class FontCoverage : public QObject {
    Q_OBJECT
public:
    FontCoverage(CharacterGrid *grid, CharacterPanel *panel, GridCells *cells, FontsCombo *fonts,
                 const ShownTable &shown, QObject *parent);

    // The checkable item of "Zobrazit", as last chosen.
    QAction *ownGlyphsItem() const { return ownGlyphsItem_; }

private:
    void showOwnGlyphsOnly(bool on);

    CharacterGrid *grid_;
    CharacterPanel *panel_;
    QAction *ownGlyphsItem_;
};

} // namespace orvenka
