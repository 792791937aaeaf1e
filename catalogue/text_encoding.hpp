#pragma once
// Text to bytes and back in the five encodings Czech text is found in. Text is Unicode code points
// (UTF-32); UTF-16 crosses to it through the pair below.
#include "catalogue/czech_code_pages.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvenka {

enum class Encoding { Windows1250, Iso88592, Cp852, Kamenicky, Utf8 };

inline constexpr std::array<Encoding, 5> kCzechEncodings = {Encoding::Windows1250, Encoding::Iso88592, Encoding::Cp852,
                                                            Encoding::Kamenicky, Encoding::Utf8};

// "Windows-1250", "ISO-8859-2", "CP852", "Kamenický", "UTF-8", in UTF-8.
std::string_view encodingName(Encoding encoding);
// The page of a single-byte encoding; nothing for UTF-8.
const CodePage *codePageOf(Encoding encoding, const CodePages &pages);

// A lone surrogate becomes U+FFFD.
std::u32string utf32FromUtf16(std::u16string_view text);
// A surrogate or a number beyond U+10FFFF becomes U+FFFD.
std::u16string utf16FromUtf32(std::u32string_view text);

// A character, surrogates and numbers beyond U+10FFFF included, that the encoding cannot hold is
// written as "?" and its index in the text is listed.
struct EncodedText {
    std::string bytes;
    std::vector<std::size_t> missing;
};

EncodedText encodeText(std::u32string_view text, const CodePage &page);
EncodedText encodeUtf8(std::u32string_view text);
EncodedText encodeText(std::u32string_view text, Encoding encoding, const CodePages &pages);

// A byte the page leaves undefined gives the C1 control of its number, as the page says, and is
// listed; in UTF-8 each broken sequence gives one U+FFFD and the offset of its first byte is listed.
struct DecodedText {
    std::u32string text;
    std::vector<std::size_t> undecodable;
};

DecodedText decodeText(std::string_view bytes, const CodePage &page);
DecodedText decodeUtf8(std::string_view bytes);
DecodedText decodeText(std::string_view bytes, Encoding encoding, const CodePages &pages);

// How many bytes a sequence with this lead byte has, and where its second byte must lie so that
// the sequence is neither overlong nor a surrogate nor beyond U+10FFFF (Unicode's table 3-7).
struct Utf8LeadByte {
    int length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
};

constexpr Utf8LeadByte utf8LeadByte(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF)
        return {2};
    if (byte == 0xE0)
        return {3, 0xA0, 0xBF};
    if (byte == 0xED)
        return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return {3};
    if (byte == 0xF0)
        return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3)
        return {4};
    if (byte == 0xF4)
        return {4, 0x80, 0x8F};
    return {};
}

// Appends one character's UTF-8 bytes; U+FFFD's for a surrogate or a number beyond U+10FFFF.
void appendUtf8(std::string &out, char32_t character);
// The UTF-8 bytes of one character; U+FFFD's for a surrogate or a number beyond U+10FFFF.
std::string utf8Bytes(char32_t character);

} // namespace orvenka
