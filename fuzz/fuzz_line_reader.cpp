// Line splitting of outside text files: checked against a byte-by-byte model of the line rules,
// the same lines however the data is cut into the pieces a file is read in, the start of each line
// up to a length limit far below the lines' length, and the writer's CR LF form must read back as
// the same lines.
#include "fileio/line_reader.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "line reader property violated: %s\n", what);
        std::abort();
    }
}

// One step per byte, unlike the library's search for the next CR.
std::vector<std::string> modelLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::string current;
    bool lineOpen = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\x1A')
            break;
        if (c == '\r') {
            lines.push_back(current);
            current.clear();
            lineOpen = false;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            continue;
        }
        current += c;
        lineOpen = true;
    }
    if (lineOpen)
        lines.push_back(current);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::vector<std::string> lines = orvenka::splitLines(bytes);

    std::size_t textSize = 0;
    for (const std::string &line : lines) {
        require(line.find('\r') == std::string::npos, "a line holds CR");
        require(line.find('\x1A') == std::string::npos, "a line holds 0x1A");
        textSize += line.size();
    }
    require(lines == modelLines(bytes), "lines differ from the model of the line rules");

    // Cut points taken from the data itself, so the fuzzer steers them too.
    std::vector<std::string> piecewise;
    orvenka::LineSplitter splitter([&piecewise](std::string_view line) {
        piecewise.emplace_back(line);
        return true;
    });
    std::string_view rest = bytes;
    std::size_t step = size > 0 ? data[0] % 7 + 1 : 1;
    while (!rest.empty() && splitter.feed(rest.substr(0, step))) {
        rest.remove_prefix(std::min(step, rest.size()));
        step = step * 5 % 13 + 1;
    }
    splitter.finish();
    require(piecewise == lines, "lines depend on how the data was cut into pieces");

    // A limit from the data too, mostly far below the lines' length: each line is cut to it.
    const std::size_t limit = size > 1 ? data[1] % 24 : 0;
    std::vector<std::string> limited;
    orvenka::LineSplitter limitedSplitter(
        [&limited](std::string_view line) {
            limited.emplace_back(line);
            return true;
        },
        limit);
    rest = bytes;
    step = size > 2 ? data[2] % 11 + 1 : 1;
    while (!rest.empty() && limitedSplitter.feed(rest.substr(0, step))) {
        rest.remove_prefix(std::min(step, rest.size()));
        step = step * 7 % 17 + 1;
    }
    limitedSplitter.finish();
    require(limited.size() == lines.size(), "a length limit changes the number of lines");
    for (std::size_t i = 0; i < lines.size(); ++i)
        require(limited[i] == lines[i].substr(0, limit), "a line under a length limit is not the line's start");

    const std::string joined = orvenka::joinLines(lines);
    require(joined.size() == textSize + 2 * lines.size(), "joinLines did not add exactly CR LF per line");
    const std::vector<std::string> again = orvenka::splitLines(joined);
    require(again == lines, "joinLines(splitLines(x)) reads back as other lines");
    require(orvenka::joinLines(again) == joined, "joining is not stable");
    return 0;
}
