// The Windows-1250 table both ways: every byte string decodes and encodes back to itself, and every
// text that encodes decodes back to itself; a text that does not encode holds a character the
// table has no byte for.
#include "catalogue/code_page.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "Windows-1250 property violated: %s\n", what);
        std::abort();
    }
}

bool inTable(char16_t unit)
{
    for (int byte = 0; byte < 256; ++byte) {
        if (orvenka::windows1250().character(static_cast<std::uint8_t>(byte)) == unit)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::u16string decoded = orvenka::windows1250().decode(bytes);
    require(decoded.size() == bytes.size(), "decoding changed the length");
    const std::optional<std::string> encoded = orvenka::windows1250().encode(decoded);
    require(encoded && *encoded == bytes, "bytes do not survive decoding and encoding");

    // The same input read as UTF-16 code units.
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    bool representable = true;
    for (const char16_t unit : text)
        representable = representable && inTable(unit);
    const std::optional<std::string> fromText = orvenka::windows1250().encode(text);
    require(fromText.has_value() == representable, "encoding disagrees with the table");
    if (fromText)
        require(orvenka::windows1250().decode(*fromText) == text, "a text does not survive encoding and decoding");
    return 0;
}
