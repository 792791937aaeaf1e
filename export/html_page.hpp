#pragma once
// The HTML page of the table, built from a snapshot of the window: Windows-1250 lines for the table
// of Windows-1250, UTF-8 lines for the table of another code page or of a Unicode view.
#include "catalogue/background_styles.hpp"
#include "catalogue/character_table.hpp"
#include "catalogue/code_page.hpp"
#include "catalogue/table_cells.hpp"
#include "catalogue/types.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace orvenka {

struct ExportCell {
    std::string text; // the cell's character: its one byte in Windows-1250, else its UTF-8 bytes
    TColor colour = 0;
};

struct ExportSnapshot {
    std::string fontName;
    int fontSize = 8;
    FontStyle style;
    TColor letterColour = 0;
    TColor firstColour = kInitialFirstColour;
    TColor secondColour = kInitialSecondColour;
    std::string backgroundStyle;              // the style box's text
    std::array<ExportCell, kCellCount> cells; // in walk order: rows, then columns
    // The page the cells show; texts above are Windows-1250 bytes whatever it is.
    const CodePage *codePage = &windows1250();
    // The first code point of a Unicode view, whose page is written in UTF-8; nothing for a page.
    std::optional<char32_t> unicodeStart;
};

// The cells the grid shows, in walk order: each code's byte in Windows-1250, or the UTF-8 bytes of its
// character in another page, and its background colour.
std::array<ExportCell, kCellCount> exportCells(const TableCells &table, TColor first, TColor second);

// "#RRGGBB" from the low 24 bits of a TColor.
std::string htmlColour(TColor colour);

// The page's lines, without line ends: Windows-1250 for Windows-1250's table, else UTF-8.
std::vector<std::string> buildHtmlPage(const ExportSnapshot &snapshot);

} // namespace orvenka
