/*
 * Keeps one on/off choice the same in the checkable action, the grid, the panel and the
 * preferences, and supplies the fonts combo with its note about a family.
 */
#include "ui/window/font_coverage.hpp"

#include "ui/base/preferences.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/controls/fonts_combo.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_cells.hpp"
#include "ui/panel/character_panel.hpp"

#include <QAction>

namespace orvenka {

namespace {

// The user's choice of "Jen znaky zvoleného písma".
constexpr QLatin1String kOwnGlyphsOnlyKey("view/ownGlyphsOnly");

} // namespace

FontCoverage::FontCoverage(CharacterGrid *grid, CharacterPanel *panel, GridCells *cells, FontsCombo *fonts,
                           const ShownTable &shown, QObject *parent)
    : QObject(parent), grid_(grid), panel_(panel), ownGlyphsItem_(new QAction(this))
{
    ownGlyphsItem_->setObjectName(QStringLiteral("Jenznakyzvolenehopisma1"));
    ownGlyphsItem_->setCheckable(true);
    // Anything but the value written for "on" (the file is the user's to edit) leaves it off.
    const bool ownOnly = openPreferences()->value(QString(kOwnGlyphsOnlyKey)).toString() == QLatin1String("true");
    ownGlyphsItem_->setChecked(ownOnly);
    // Applied by a direct call because the handler for `toggled` is connected only below, so
    // opening the window does not write the preference back.
    showOwnGlyphsOnly(ownOnly);
    connect(ownGlyphsItem_, &QAction::toggled, this, [this](bool on) {
        showOwnGlyphsOnly(on);
        openPreferences()->setValue(QString(kOwnGlyphsOnlyKey), on);
    });

    // The combo keeps this function with a bare pointer in it, so `cells` must live as long as the
    // combo may ask for a note.
    fonts->setFamilyNote([cells](const QString &family) { return cells->missingCharactersNote(family); });
    connect(&shown, &ShownTable::changed, fonts, &FontsCombo::forgetFamilyNote);
}

void FontCoverage::showOwnGlyphsOnly(bool on)
{
    grid_->setOwnGlyphsOnly(on);
    panel_->setOwnGlyphsOnly(on);
}

} // namespace orvenka
