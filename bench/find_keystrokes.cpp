// The find field over all of Unicode: types sample queries letter by letter into one index and prints
// each keystroke's time, and the resident memory the Czech names and the index add.
//   build/bench/find_keystrokes
#include "catalogue/character_search.hpp"
#include "catalogue/czech_names.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Resident set size in KiB, from the kernel's view of this process.
long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string utf8(std::u16string_view text)
{
    std::string out;
    for (const char16_t ch : text) {
        if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else if (ch < 0x800) {
            out += static_cast<char>(0xC0 | (ch >> 6));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (ch >> 12));
            out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    constexpr std::size_t kShown = 50;
    const std::u16string_view queries[] = {
        u"uvozovky",   u"šipka doprava", u"pomlčka",        u"tvrdá mezera", u"paragraf",
        u"&nbsp;",     u"stupeň",        u"krát",           u"apostrof",     u"latin small letter e",
        u"check mark", u"U+2192",        u"malé r s háčkem"};

    using orvenka::czechKeywords;
    using orvenka::czechName;
    using orvenka::htmlEntityNames;
    const long start = residentKiB();
    // Every character's Czech name, keywords and references asked once, so all the tables are read.
    std::size_t named = 0;
    for (char32_t ch = 0; ch < 0x110000; ++ch)
        named += czechName(ch).empty() ? 0 : 1 + czechKeywords(ch).size() + htmlEntityNames(ch).size();
    const long afterNames = residentKiB();

    orvenka::CharacterIndex index;
    const auto building = std::chrono::steady_clock::now();
    index.build();
    const double buildTime = millisecondsSince(building);
    const long afterIndex = residentKiB();

    std::vector<double> times;
    for (const std::u16string_view query : queries) {
        std::printf("%s:", utf8(query).c_str());
        for (std::size_t length = 1; length <= query.size(); ++length) {
            const auto keystroke = std::chrono::steady_clock::now();
            const std::size_t found = index.find(query.substr(0, length), kShown).size();
            times.push_back(millisecondsSince(keystroke));
            std::printf(" %.2f(%zu)", times.back(), found);
        }
        std::printf("\n");
    }
    std::sort(times.begin(), times.end());
    std::printf("keystrokes: %zu, median %.2f ms, slowest %.2f ms (limit 16 ms)\n", times.size(),
                times[times.size() / 2], times.back());
    std::printf("index built in %.1f ms (when the find field opens, before the first keystroke)\n", buildTime);
    std::printf("resident memory: names tables +%ld KiB (%zu entries read), index +%ld KiB (%zu bytes held), "
                "together +%ld KiB (limit 2048 KiB)\n",
                afterNames - start, named, afterIndex - afterNames, index.memoryUse(), afterIndex - start);
    return 0;
}
