// The HTML page from any snapshot, in Windows-1250 or in UTF-8 for another page: 268 lines plus one per
// style, every cell in its row in walk order, and no blank, "<" or ">" of a cell's text left unescaped.
#include "export/html_page.hpp"

#include "catalogue/background_styles.hpp"
#include "catalogue/czech_code_pages.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "HTML page property violated: %s\n", what);
        std::abort();
    }
}

// The cell's content between its opening tag and "</TD>".
std::string_view cellContent(std::string_view line)
{
    require(line.starts_with("  <TD") && line.ends_with("</TD>"), "a cell line is not a TD element");
    const auto open = line.find('>');
    require(open != std::string_view::npos, "a TD tag is not closed");
    return line.substr(open + 1, line.size() - open - 1 - 5);
}

std::string unescaped(std::string_view content)
{
    std::string text;
    while (!content.empty()) {
        if (content.starts_with("&nbsp;")) {
            text += ' ';
            content.remove_prefix(6);
        } else if (content.starts_with("&lt;")) {
            text += '<';
            content.remove_prefix(4);
        } else if (content.starts_with("&gt;")) {
            text += '>';
            content.remove_prefix(4);
        } else {
            text += content.front();
            content.remove_prefix(1);
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    orvenka::ExportSnapshot snapshot;
    snapshot.fontName = input.ConsumeRandomLengthString(40);
    snapshot.fontSize = input.ConsumeIntegral<int>();
    snapshot.style = {input.ConsumeBool(), input.ConsumeBool(), input.ConsumeBool()};
    snapshot.letterColour = input.ConsumeIntegral<orvenka::TColor>();
    snapshot.firstColour = input.ConsumeIntegral<orvenka::TColor>();
    snapshot.secondColour = input.ConsumeIntegral<orvenka::TColor>();
    const std::size_t styleChoice = input.ConsumeIntegralInRange<std::size_t>(0, orvenka::kBackgroundStyleNames.size());
    snapshot.backgroundStyle = styleChoice < orvenka::kBackgroundStyleNames.size()
                                   ? std::string(orvenka::kBackgroundStyleNames[styleChoice])
                                   : input.ConsumeRandomLengthString(20);
    for (orvenka::ExportCell &cell : snapshot.cells) {
        cell.text = input.ConsumeRandomLengthString(4);
        cell.colour = input.ConsumeIntegral<orvenka::TColor>();
    }
    // Last, so that an input made before the choice existed still gives Windows-1250.
    if (input.ConsumeBool())
        snapshot.codePage = &orvenka::kamenicky();

    const std::vector<std::string> lines = orvenka::buildHtmlPage(snapshot);
    const std::size_t styles = snapshot.style.bold + snapshot.style.italic + snapshot.style.underline;
    require(lines.size() == 268 + styles, "the page does not have 268 lines plus one per style");
    require(lines.size() >= 268 && lines.size() <= 271, "the line count is outside 268 to 271");
    require(lines.back() == "</TABLE></BODY></HTML>", "the page does not end with the table's end");

    std::size_t at = lines.size() - 1 - static_cast<std::size_t>(orvenka::kRows * (orvenka::kColumns + 2));
    std::size_t cell = 0;
    for (int row = 0; row < orvenka::kRows; ++row) {
        require(lines[at++].starts_with(" <TR"), "a row does not start with TR");
        for (int column = 0; column < orvenka::kColumns; ++column, ++cell) {
            const std::string_view content = cellContent(lines[at++]);
            require(content.find_first_of(" <>") == std::string_view::npos, "a cell holds an unescaped character");
            const std::string &text = snapshot.cells[cell].text;
            // Only a text without "&" reads back unambiguously.
            if (text.find('&') == std::string::npos)
                require(unescaped(content) == text, "a cell's content is not its text");
        }
        require(lines[at++] == " </TR>", "a row does not end with /TR");
    }
    return 0;
}
