#pragma once
// The Compose key's ways to a character. Debian 12's libxkbcommon cannot list a Compose table's
// entries, so the file it reads is read here to find candidates, and libxkbcommon's compose state
// confirms each (a later line may override an earlier one, a longer sequence may shadow a prefix).
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvenka::keyboard {

using KeysymSequence = std::vector<xkb_keysym_t>;

// The Compose file libxkbcommon reads for `locale` ("cs_CZ.UTF-8"): $XCOMPOSEFILE, else
// $XDG_CONFIG_HOME/XCompose (~/.config/XCompose), else ~/.XCompose, else the locale's own file
// under $XLOCALEDIR (/usr/share/X11/locale). Empty when none of them exists.
std::string composeFilePath(std::string_view locale);

// The locale's own Compose file (compose.dir after locale.alias), whether it exists or not;
// empty when the locale has none.
std::string localeComposeFilePath(std::string_view locale);

// A line of a Compose file that starts with the Compose key.
struct ComposeKeyLine {
    KeysymSequence keysyms;
    std::string text; // what the line says the sequence types, UTF-8
};

// A Compose file compiled by libxkbcommon, as applications load it (it also decides what a dead key
// followed by a key types), with the Compose key's lines read from the same file and its includes,
// indexed by the text they type. Loaded once, it answers for any number of characters.
// The file and its includes (%H, %L and %S expanded, 5 deep) are read here, only regular files and
// at most 32 MB together, lines of up to 4 KiB; an include that is not a readable regular file is
// left out. libxkbcommon compiles the text so gathered and opens no file itself.
class ComposeTable {
public:
    // Nothing when the file cannot be read or compiled.
    static std::optional<ComposeTable> load(const std::string &path, std::string_view locale);

    xkb_compose_table *get() const { return table_.get(); }

    // The sequences starting with the Compose key that type `character`, in the file's order: the
    // first 8 that libxkbcommon's compose state confirms among the first 64 the file gives for it,
    // so the cost does not grow with the file.
    std::vector<KeysymSequence> sequencesFor(char32_t character) const;

    // How many sequences the last sequencesFor() tried against the compose state.
    std::size_t lastSequencesTried() const { return lastTried_; }

private:
    struct Free {
        void operator()(xkb_compose_table *table) const { xkb_compose_table_unref(table); }
    };
    struct SequenceHash {
        std::size_t operator()(const KeysymSequence &sequence) const;
    };
    void index(std::vector<ComposeKeyLine> &lines);

    std::unique_ptr<xkb_compose_table, Free> table_;
    // Each text's sequences whose last line in the file gives that text, in the file's order.
    std::unordered_map<std::string, std::vector<KeysymSequence>> byText_;
    mutable std::size_t lastTried_ = 0;
};

// Loads the file at `path` for one question; a caller asking more keeps a ComposeTable.
std::vector<KeysymSequence> composeSequences(const std::string &path, std::string_view locale, char32_t character);

// "Compose, c, <".
std::string composeSequenceText(const KeysymSequence &sequence);

} // namespace orvenka::keyboard
