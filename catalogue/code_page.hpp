#pragma once
// A single-byte code page: its name, the Unicode character of every byte, which bytes it defines,
// and the way back from a character to its byte. A byte the page leaves undefined maps to the C1
// control character of the same number, so every byte survives a round trip.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvenka {

class CodePage {
public:
    using Characters = std::array<char16_t, 256>;

    // `inName` is the name after the Czech "in" with its preposition ("ve Windows-1250"), for texts
    // such as "Kód ve Windows-1250"; both must outlive the page (literals do). Each byte in
    // `undefined` must map to the C1 control of its number.
    constexpr CodePage(std::string_view name, std::string_view inName, const Characters &characters,
                       std::initializer_list<std::uint8_t> undefined)
        : CodePage(name, inName, characters, std::span(undefined.begin(), undefined.size()))
    {
    }
    // For pages read at run time, whose undefined bytes are known only then.
    constexpr CodePage(std::string_view name, std::string_view inName, const Characters &characters,
                       std::span<const std::uint8_t> undefined)
        : name_(name), inName_(inName), characters_(characters)
    {
        defined_.fill(true);
        for (const std::uint8_t byte : undefined) {
            if (characters_[byte] != byte || byte < 0x80 || byte >= 0xA0)
                throw "an undefined byte must map to the C1 control of its number";
            defined_[byte] = false;
        }
        for (std::size_t byte = 0; byte < byBytes_.size(); ++byte)
            byBytes_[byte] = {characters_[byte], static_cast<std::uint8_t>(byte)};
        sortByCharacter();
    }

    // Windows-1250 bytes, as every text below ui/.
    constexpr std::string_view name() const { return name_; }
    constexpr std::string_view inName() const { return inName_; }

    constexpr char16_t character(std::uint8_t byte) const { return characters_[byte]; }
    constexpr bool isDefined(std::uint8_t byte) const { return defined_[byte]; }
    // The byte for a character, or nothing when the page cannot represent it. Where two bytes share
    // a character, the lower one.
    std::optional<std::uint8_t> byteOf(char32_t ch) const;

    std::u16string decode(std::string_view bytes) const;
    // Nothing when any character of the text has no byte in the page (surrogate pairs included).
    std::optional<std::string> encode(std::u16string_view text) const;

    // No two bytes share a character, so every character comes back to its own byte.
    constexpr bool hasDistinctCharacters() const
    {
        for (std::size_t i = 1; i < byBytes_.size(); ++i)
            if (byBytes_[i - 1].character == byBytes_[i].character)
                return false;
        return true;
    }

private:
    struct Entry {
        char16_t character = 0;
        std::uint8_t byte = 0;
    };

    // An insertion sort keeps the byte order among equal characters and runs at compile time.
    constexpr void sortByCharacter()
    {
        for (std::size_t i = 1; i < byBytes_.size(); ++i) {
            const Entry entry = byBytes_[i];
            std::size_t j = i;
            for (; j > 0 && byBytes_[j - 1].character > entry.character; --j)
                byBytes_[j] = byBytes_[j - 1];
            byBytes_[j] = entry;
        }
    }

    std::string_view name_;
    std::string_view inName_;
    Characters characters_;
    std::array<bool, 256> defined_{};
    std::array<Entry, 256> byBytes_{}; // sorted by character, so encoding is a binary search
};

// The table the grid shows by default, and the fixed encoding of the settings file and the page.
const CodePage &windows1250();

} // namespace orvenka
