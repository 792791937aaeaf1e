/*
 * Gathers what the HTML export needs into one snapshot: letters and colours from the settings,
 * cells from the shown view.
 */
#include "ui/window/export_snapshot.hpp"

#include "catalogue/background_styles.hpp"
#include "catalogue/table_cells.hpp"

namespace orvenka {

ExportSnapshot exportSnapshot(const SettingsSnapshot &settings, const TableView &view)
{
    ExportSnapshot s;
    s.fontName = settings.fontName;
    s.fontSize = settings.grid.size;
    s.style = settings.grid.style;
    s.letterColour = settings.grid.colour;
    s.firstColour = settings.firstColour;
    s.secondColour = settings.secondColour;
    s.backgroundStyle = settings.backgroundStyle;
    const TableCells cells = tableCells(view, backgroundStyleNamed(settings.backgroundStyle));
    s.cells = exportCells(cells, settings.firstColour, settings.secondColour);
    // Only a pointer is kept, so the page must stay alive as long as the snapshot is used.
    s.codePage = &view.page();
    if (view.isUnicode())
        s.unicodeStart = view.start();
    return s;
}

} // namespace orvenka
