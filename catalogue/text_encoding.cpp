/*
 * Converts between code points and bytes, with UTF-16 as a side door. The overloads that take an
 * Encoding ask codePageOf for a page and go to the single-byte loop, or to the UTF-8 one when it
 * returns null. Neither direction stops at bad input: a substitute is written and its position
 * recorded, so callers learn of loss from the lists in the result and not from an error.
 */
#include "catalogue/text_encoding.hpp"

namespace orvenka {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

constexpr bool isSurrogate(char32_t ch) { return ch >= 0xD800 && ch <= 0xDFFF; }
constexpr bool isScalarValue(char32_t ch) { return ch <= 0x10FFFF && !isSurrogate(ch); }
constexpr bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

} // namespace

std::string_view encodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Windows1250: return "Windows-1250";
    case Encoding::Iso88592: return "ISO-8859-2";
    case Encoding::Cp852: return "CP852";
    case Encoding::Kamenicky: return "Kamenický";
    case Encoding::Utf8: return "UTF-8";
    }
    return {};
}

const CodePage *codePageOf(Encoding encoding, const CodePages &pages)
{
    switch (encoding) {
    case Encoding::Windows1250: return &pages.windows1250();
    case Encoding::Iso88592: return &pages.iso88592();
    case Encoding::Cp852: return &pages.cp852();
    case Encoding::Kamenicky: return &pages.kamenicky();
    case Encoding::Utf8: return nullptr;
    }
    // Reached only by a value outside the enum, which callers then treat as UTF-8, since null is
    // what selects it.
    return nullptr;
}

std::u32string utf32FromUtf16(std::u16string_view text)
{
    std::u32string result;
    // An upper bound: a surrogate pair shrinks to one code point.
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The bound on i + 1 comes before the reads of the next unit, so a high surrogate at the
        // end of the text counts as lone.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // U+1F600.
            result.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            result.push_back(isSurrogate(unit) ? kReplacement : unit);
        }
    }
    return result;
}

std::u16string utf16FromUtf32(std::u32string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    for (const char32_t ch : text) {
        if (!isScalarValue(ch)) {
            result.push_back(static_cast<char16_t>(kReplacement));
        } else if (ch >= 0x10000) {
            result.push_back(static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(ch));
        }
    }
    return result;
}

void appendUtf8(std::string &out, char32_t character)
{
    // Replacing first leaves the branches below with valid values only; U+FFFD itself takes the
    // three-byte one.
    const char32_t ch = isScalarValue(character) ? character : kReplacement;
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        // ř, U+0159, splits into 5 and 0x19, giving C5 99.
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else if (ch < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
}

std::string utf8Bytes(char32_t character)
{
    std::string bytes;
    appendUtf8(bytes, character);
    return bytes;
}

EncodedText encodeText(std::u32string_view text, const CodePage &page)
{
    EncodedText result;
    result.bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = page.byteOf(text[i]);
        // The surrogate test holds whatever the page answers, so a surrogate is listed as missing
        // in every encoding.
        if (byte && !isSurrogate(text[i])) {
            result.bytes.push_back(static_cast<char>(*byte));
        } else {
            result.bytes.push_back('?');
            result.missing.push_back(i);
        }
    }
    return result;
}

EncodedText encodeUtf8(std::u32string_view text)
{
    EncodedText result;
    result.bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Tested here because utf8Bytes would quietly write U+FFFD and the loss would go unlisted.
        if (isScalarValue(text[i])) {
            result.bytes += utf8Bytes(text[i]);
        } else {
            result.bytes.push_back('?');
            // An index into the text, not the bytes: after one ř it is 1 while the "?" stands at
            // byte 2.
            result.missing.push_back(i);
        }
    }
    return result;
}

EncodedText encodeText(std::u32string_view text, Encoding encoding, const CodePages &pages)
{
    const CodePage *page = codePageOf(encoding, pages);
    return page ? encodeText(text, *page) : encodeUtf8(text);
}

DecodedText decodeText(std::string_view bytes, const CodePage &page)
{
    DecodedText result;
    result.text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        // One character is pushed for each byte, defined or not, so offsets in the bytes and
        // indexes in the text agree.
        result.text.push_back(page.character(byte));
        if (!page.isDefined(byte))
            result.undecodable.push_back(i);
    }
    return result;
}

// A broken sequence is replaced as a whole up to the first byte that cannot continue it, which then
// starts afresh (the "maximal subpart" of Unicode's chapter 3), as browsers and ICU do.
DecodedText decodeUtf8(std::string_view bytes)
{
    DecodedText result;
    result.text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            result.text.push_back(lead);
            ++i;
            continue;
        }
        const Utf8LeadByte shape = utf8LeadByte(lead);
        std::size_t length = 1;
        // Keeps the lead byte's payload: five bits for length 2, four for 3, three for 4. C5 99
        // starts with 5, and (5 << 6) | 0x19 is U+0159. For length 0 the value is never used.
        char32_t ch = lead & (0x7F >> shape.length);
        for (; shape.length != 0 && length < static_cast<std::size_t>(shape.length) && i + length < bytes.size();
             ++length) {
            const auto next = static_cast<unsigned char>(bytes[i + length]);
            // Only the second byte has a narrowed range. ED A0 stops here, so the surrogate form
            // ED A0 80 gives three replacements, one for each byte.
            const bool fits = length == 1 ? next >= shape.secondLow && next <= shape.secondHigh : isContinuation(next);
            if (!fits)
                break;
            ch = (ch << 6) | (next & 0x3F);
        }
        // Falls short when a byte did not fit, the input ended, or the lead byte was invalid
        // (length 0).
        if (shape.length != 0 && length == static_cast<std::size_t>(shape.length)) {
            result.text.push_back(ch);
        } else {
            result.text.push_back(kReplacement);
            result.undecodable.push_back(i);
        }
        // Skips just the bytes accepted, at least one, so the loop always advances. E2 82 followed
        // by "a" gives one U+FFFD, and "a" is read next.
        i += length;
    }
    return result;
}

DecodedText decodeText(std::string_view bytes, Encoding encoding, const CodePages &pages)
{
    const CodePage *page = codePageOf(encoding, pages);
    return page ? decodeText(bytes, *page) : decodeUtf8(bytes);
}

} // namespace orvenka
