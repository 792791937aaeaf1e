#pragma once
// Whole files in the encodings Czech, Slovak, Polish and Hungarian text arrives in: which encoding a
// file's bytes are in (and whether they are text that was misread and saved again), and the
// conversion of such a file to another encoding. Both take the file in chunks of any size and keep
// a bounded state, so a file of any length is read once, whole, in bounded memory.
#include "catalogue/czech_code_pages.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvenka {

enum class FileEncoding {
    Utf8,
    Utf16Le,
    Utf16Be,
    Windows1250,
    Iso88592,
    Ibm852,
    Keybcs2,
    MacCe,
    UsAscii,
    // Only ever a page text was misread as, never what a file is found to be in.
    Windows1252,
};

// The encodings a file may be found in and converted to, in the order a list offers them.
inline constexpr std::array<FileEncoding, 9> kFileEncodings = {
    FileEncoding::Utf8,        FileEncoding::Utf16Le,  FileEncoding::Utf16Be,
    FileEncoding::Windows1250, FileEncoding::Iso88592, FileEncoding::Ibm852,
    FileEncoding::Keybcs2,     FileEncoding::MacCe,    FileEncoding::UsAscii,
};

// The command line's names: "UTF-8", "UTF-16LE", "UTF-16BE", "windows-1250", "ISO-8859-2", "IBM852",
// "KEYBCS2", "x-mac-ce", "US-ASCII" (and "windows-1252").
std::string_view fileEncodingName(FileEncoding encoding);
// Any of those names or a common alias ("cp1250", "latin2", "cp852", "kamenicky", "utf8",
// "macce" …), in any case; nothing for an unknown name.
std::optional<FileEncoding> fileEncodingFromName(std::string_view name);

enum class Certainty {
    Sure,       // a byte order mark, plain ASCII, or no other reading comes close
    Likely,     // the best reading by a clear margin
    CannotTell, // other encodings give exactly the same text (listed in `sameText`): no harm either way
    Doubtful,   // another reading, giving a different text, reads almost as well
    NotText,    // binary data, or bytes that no encoding reads as text
};

// "sure", "likely", "cannot tell", "doubtful", "not text".
std::string_view certaintyName(Certainty certainty);

// Text written in `original`, then read as `readAs[0]` and saved as UTF-8 (and, when there is a
// second step, that UTF-8 read again as `readAs[1]` and saved again).
struct Misreading {
    FileEncoding original = FileEncoding::Utf8;
    std::vector<FileEncoding> readAs;
    friend bool operator==(const Misreading &, const Misreading &) = default;
};

struct Finding {
    FileEncoding encoding = FileEncoding::UsAscii; // what the bytes are in
    bool byteOrderMark = false;                    // UTF-8 with one; UTF-16 always has one
    std::optional<Misreading> misreading;          // the bytes hold misread text: converting mends it
    Certainty certainty = Certainty::Sure;
    // Other findings that turn the file into exactly the same text (by their description).
    std::vector<std::string> sameText;

    // The command line's answer: "UTF-8", "KEYBCS2", "UTF-8 read as windows-1250",
    // "windows-1250 read as windows-1252", "UTF-8 read as windows-1250 twice",
    // "UTF-8 read as windows-1250, then as IBM852".
    std::string name() const;
    // One line: the name and the certainty, "windows-1250 (likely)", "UTF-8 with BOM (sure)".
    std::string description() const;
};

// Feed the file in chunks, then ask once. Whatever the file's length, it keeps counts of bounded
// size: at most 21 readings (the bytes, and each page they may have been misread as, once or twice)
// of some 12 KB each, and of 200 KB more (by character) for each that stays valid UTF-8: a few
// megabytes at the very most, and some 30 KB for a file in a single-byte page.
class EncodingDetector {
public:
    // `pages` must outlive the detector.
    explicit EncodingDetector(const CodePages &pages);
    ~EncodingDetector();
    EncodingDetector(const EncodingDetector &) = delete;
    EncodingDetector &operator=(const EncodingDetector &) = delete;

    void feed(std::string_view bytes);
    Finding finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The whole of a text in memory, in one call.
Finding detectEncoding(std::string_view bytes, const CodePages &pages);

enum class LineEnds { Keep, Lf, CrLf };

struct ConversionOptions {
    FileEncoding target = FileEncoding::Utf8;
    bool byteOrderMark = false; // for UTF-8; UTF-16 is always written with one
    LineEnds lineEnds = LineEnds::Keep;
};

// A character the target encoding lacks: it is written as "?" in the output, which the caller
// therefore must not use while any is listed.
struct MissingCharacter {
    char32_t character = 0;
    std::uint64_t count = 0;
    std::uint64_t firstLine = 0; // counted from 1
    friend bool operator==(const MissingCharacter &, const MissingCharacter &) = default;
};

// Turns a file with a finding into the target encoding, undoing the misreading if there is one.
// Feed chunks of any size; each call returns the converted bytes so far (at most four bytes for
// each byte fed, plus a mark). Keeps a few bytes between calls besides its tables (some 60 KB), so a
// file of any length converts in memory bounded by the chunk the caller reads.
class StreamConverter {
public:
    // `pages` must outlive the converter. Throws std::invalid_argument for a finding of NotText.
    StreamConverter(const Finding &finding, const ConversionOptions &options, const CodePages &pages);
    ~StreamConverter();
    StreamConverter(const StreamConverter &) = delete;
    StreamConverter &operator=(const StreamConverter &) = delete;

    std::string feed(std::string_view bytes);
    // The rest: an incomplete sequence at the end becomes U+FFFD (and counts as undecodable).
    std::string finish();

    // In the order they were first met.
    const std::vector<MissingCharacter> &missing() const;
    // Bytes the finding's encoding does not read (broken UTF-8, a misreading that does not undo):
    // each gave U+FFFD.
    std::uint64_t undecodable() const;
    // Nothing missing and nothing undecodable: the output is the file's text, whole.
    bool exact() const { return missing().empty() && undecodable() == 0; }

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The whole of a text in memory, in one call.
std::string convertText(std::string_view bytes, const Finding &finding, const ConversionOptions &options,
                        const CodePages &pages, std::vector<MissingCharacter> *missing = nullptr);

} // namespace orvenka
