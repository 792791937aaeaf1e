#pragma once
// The HTML page of the table, built as Windows-1250 lines from a snapshot of the window.
#include "catalogue/character_table.hpp"
#include "catalogue/types.hpp"

#include <array>
#include <string>
#include <vector>

namespace orvenka {

struct ExportCell {
    std::string text; // the cell's one-byte text
    TColor colour = 0;
};

struct ExportSnapshot {
    std::string fontName;
    int fontSize = 8;
    FontStyle style;
    TColor letterColour = 0;
    TColor firstColour = 12572863;
    TColor secondColour = 10461087;
    std::string backgroundStyle; // the style box's text
    std::array<ExportCell, kCellCount> cells; // in walk order: rows, then columns
};

// "#RRGGBB" from the low 24 bits of a TColor.
std::string HTMLBarva(TColor colour);

// The page's lines, without line ends.
std::vector<std::string> buildHtmlPage(const ExportSnapshot &snapshot);

} // namespace orvenka
