/*
 * Turns the character table into an HTML page in two stages. exportCells reduces the live table to
 * text and one resolved colour per cell; buildHtmlPage later works from a snapshot holding those
 * cells and returns the page as separate lines. Both stages compare the code page with
 * Windows-1250 in the same way, so the bytes stored in the cells agree with the charset the page
 * declares. Head texts start as Windows-1250 and are converted when the page is UTF-8, whereas
 * cell texts arrive already encoded.
 */
#include "export/html_page.hpp"

#include "catalogue/background_styles.hpp"
#include "catalogue/text_encoding.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

namespace orvenka {

namespace {

// An empty optional equals no style, so an unrecognised name gives false.
bool coloursCells(std::optional<BackgroundStyle> style)
{
    return style == BackgroundStyle::ZigZag || style == BackgroundStyle::Columns ||
           style == BackgroundStyle::LettersAndDigits;
}

// Works byte by byte even on UTF-8, because the bytes of a multi-byte character are all 0x80 or
// above and cannot match these ASCII cases.
std::string cellText(const std::string &text)
{
    std::string out;
    for (const char byte : text) {
        switch (byte) {
        case ' ': out += "&nbsp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += byte;
        }
    }
    return out;
}

// Compares addresses, not contents: a copy of the Windows-1250 page would count as another page
// and be exported as UTF-8.
bool isWindows1250(const CodePage &page) { return &page == &windows1250(); }

std::string utf8FromWindows1250(std::string_view bytes)
{
    return encodeUtf8(utf32FromUtf16(windows1250().decode(bytes))).bytes;
}

// "U+2190\x96U+226F" (an en dash in Windows-1250) for the view from U+2190.
std::string unicodeRange(char32_t start)
{
    // Two "U+" numbers of at most eight digits, the dash byte and the terminator need 22 bytes.
    char text[32];
    std::snprintf(text, sizeof text, "U+%04X\x96U+%04X", static_cast<unsigned>(start),
                  static_cast<unsigned>(start + kCellCount - 1));
    return text;
}

} // namespace

std::array<ExportCell, kCellCount> exportCells(const TableCells &table, TColor first, TColor second)
{
    std::array<ExportCell, kCellCount> cells;
    const bool unicode = table.view().isUnicode();
    const bool ownBytes = !unicode && isWindows1250(table.page());
    // A Unicode view's cells that hold no character to show (unassigned, surrogates, controls) stay empty.
    auto written = [unicode](const TableCell &cell) {
        return !unicode ||
               (cell.defined && cell.character >= 0x20 && (cell.character < 0x7F || cell.character >= 0xA0));
    };
    // A Windows-1250 cell keeps its raw code byte, while any other page's cell is encoded from its
    // character; only Unicode views are filtered by written.
    std::ranges::transform(table.cells(), cells.begin(), [&](const TableCell &cell) {
        return ExportCell{ownBytes        ? byteText(cell.code)
                          : written(cell) ? utf8Bytes(cell.character)
                                          : std::string(),
                          cell.background == BackgroundColour::Second ? second : first};
    });
    return cells;
}

std::string htmlColour(TColor colour)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    // Drops the top byte, leaving red lowest and blue highest: 0x123456 gives "#563412".
    const auto value = static_cast<std::uint32_t>(colour) & 0xFFFFFFu;
    std::string text = "#";
    for (const int shift : {0, 8, 16}) { // red, green, blue
        const auto channel = (value >> shift) & 0xFFu;
        text += kDigits[channel >> 4];
        text += kDigits[channel & 0xFu];
    }
    return text;
}

// The snapshot's codePage must not be null unless unicodeStart is set, since it is dereferenced
// here and for the title.
std::vector<std::string> buildHtmlPage(const ExportSnapshot &snapshot)
{
    const std::optional<BackgroundStyle> style = backgroundStyleNamed(snapshot.backgroundStyle);
    const bool rowColours = style == BackgroundStyle::Rows;
    const bool cellColours = coloursCells(style);
    const TColor tableColour = style == BackgroundStyle::FirstColour ? snapshot.firstColour : snapshot.secondColour;

    std::vector<std::string> lines;
    lines.reserve(272);
    // Browsers know no DOS code page, so another page's table is written in UTF-8 and says which page it shows.
    const bool utf8 = snapshot.unicodeStart || !isWindows1250(*snapshot.codePage);
    lines.emplace_back("<HTML>");
    lines.emplace_back("<HEAD>");
    // Without this a browser guesses the encoding from its own locale.
    if (utf8) {
        lines.emplace_back(R"(<META http-equiv="Content-Type" content="text/html; charset=utf-8">)");
        lines.push_back(
            " <TITLE>Tabulka znak\xF9 " +
            (snapshot.unicodeStart ? unicodeRange(*snapshot.unicodeStart) : std::string(snapshot.codePage->inName())) +
            "</TITLE>");
    } else {
        lines.emplace_back(R"(<META http-equiv="Content-Type" content="text/html; charset=windows-1250">)");
        lines.emplace_back(" <TITLE>Tabulka znak\xF9</TITLE>");
    }
    lines.emplace_back("<STYLE>");
    lines.emplace_back("BODY {");
    lines.push_back("\tfont-family: " + snapshot.fontName + ";");
    lines.push_back("\tfont-size: " + std::to_string(snapshot.fontSize) + "pt;");
    if (snapshot.style.bold)
        lines.emplace_back("\tfont-weight: bold;");
    if (snapshot.style.italic)
        lines.emplace_back("\tfont-style: italic;");
    if (snapshot.style.underline)
        lines.emplace_back("\ttext-decoration: underline;");
    lines.push_back("\tcolor: " + htmlColour(snapshot.letterColour) + ";");
    lines.emplace_back("}");
    lines.emplace_back("</STYLE>");
    lines.emplace_back("</HEAD>");
    lines.emplace_back(R"(<BODY bgcolor="white">)");
    // The literal is split because the "e" after \xF8 is a hex digit and would be read as part of
    // the escape.
    lines.emplace_back("<!-- Vytvo\xF8"
                       "eno programem Orvenka verze 1.1<br> -->");
    lines.push_back(R"(<TABLE border="1" bordercolor="gray" bgcolor=)" + htmlColour(tableColour) + ">");
    // Must run after the last head text and before the first cell, or the cells would be encoded
    // twice. The title's byte F9 becomes C5 AF here.
    if (utf8) {
        // The cells are UTF-8 already; the head's texts are Windows-1250.
        for (std::string &line : lines)
            line = utf8FromWindows1250(line);
    }

    for (int row = 0; row < kRows; ++row) {
        const ExportCell *rowCells = &snapshot.cells[static_cast<std::size_t>(row * kColumns)];
        // The row takes its first cell's colour; the other cells' colours are not looked at.
        if (rowColours)
            lines.push_back(" <TR bgcolor=" + htmlColour(rowCells[0].colour) + ">");
        else
            lines.emplace_back(" <TR>");
        for (int column = 0; column < kColumns; ++column) {
            const ExportCell &cell = rowCells[column];
            // Without a colour of its own, a cell shows its row's colour or else the table's.
            if (cellColours)
                lines.push_back("  <TD bgcolor=" + htmlColour(cell.colour) + ">" + cellText(cell.text) + "</TD>");
            else
                lines.push_back("  <TD>" + cellText(cell.text) + "</TD>");
        }
        lines.emplace_back(" </TR>");
    }
    lines.emplace_back("</TABLE></BODY></HTML>");
    return lines;
}

} // namespace orvenka
