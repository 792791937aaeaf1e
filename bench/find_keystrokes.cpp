// The find field over all of Unicode: types sample queries letter by letter into one index and prints
// each keystroke's time, and the resident memory the Czech names and the index add.
//   build/bench/find_keystrokes
#include "catalogue/character_search.hpp"
#include "catalogue/czech_names.hpp"
#include "catalogue/czech_names_data.hpp"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include <algorithm>
#include <array>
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
    // ICU's own data first (the Unicode names, the decompositions, the properties), which the program
    // reads for its English names anyway, so that what follows counts the Czech names and the index alone.
    const long beforeIcu = residentKiB();
    UErrorCode status = U_ZERO_ERROR;
    std::size_t englishNames = 0;
    u_enumCharNames(
        0, 0x110000,
        [](void *count, UChar32, UCharNameChoice, const char *, int32_t) -> UBool {
            ++*static_cast<std::size_t *>(count);
            return true;
        },
        &englishNames, U_UNICODE_CHAR_NAME, &status);
    const UNormalizer2 *nfd = unorm2_getNFDInstance(&status);
    for (UChar32 ch = 0; ch < 0x110000; ++ch) {
        std::array<UChar, 32> parts{};
        UErrorCode partStatus = U_ZERO_ERROR;
        englishNames += u_isUUppercase(ch) + u_isULowercase(ch) + u_isalpha(ch) +
                        (unorm2_getDecomposition(nfd, ch, parts.data(), 32, &partStatus) > 0);
    }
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
    namespace data = orvenka::names_data;
    const std::size_t tables = data::kAnnotatedCount * sizeof(data::AnnotatedCharacter) +
                               data::kEntityCount * sizeof(data::EntityName) +
                               data::kEntitiesByCharacterCount * sizeof(std::uint16_t);
    std::printf("ICU's own data read first: +%ld KiB (%zu lookups)\n", start - beforeIcu, englishNames);
    std::printf("resident memory: names tables +%ld KiB (%zu entries read; %zu bytes of rows and the text), "
                "index +%ld KiB (%zu bytes held), together +%ld KiB (limit 2048 KiB)\n",
                afterNames - start, named, tables + std::char_traits<char>::length(data::kText),
                afterIndex - afterNames, index.memoryUse(), afterIndex - start);
    return 0;
}
