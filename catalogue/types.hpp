#pragma once
// Shared value types of the character map. Texts everywhere below ui/ are Windows-1250 bytes.
#include <cstdint>

namespace orvenka {

using Code = std::uint8_t;   // a character code of the table, 32 to 255
using TColor = std::int32_t; // 0x00BBGGRR, red in the low byte

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const FontStyle &, const FontStyle &) = default;
};

} // namespace orvenka
