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

// A Compose file compiled by libxkbcommon, as applications load it (it also decides what a dead key
// followed by a key types), with the Compose key's lines read from the same file and its includes.
// Loaded once, it answers for any number of characters.
class ComposeTable {
public:
    // Nothing when the file cannot be read or compiled.
    static std::optional<ComposeTable> load(const std::string &path, std::string_view locale);

    xkb_compose_table *get() const { return table_.get(); }

    // Every sequence starting with the Compose key that types `character`, in the file's order.
    std::vector<KeysymSequence> sequencesFor(char32_t character) const;

private:
    struct Free {
        void operator()(xkb_compose_table *table) const { xkb_compose_table_unref(table); }
    };
    struct Line {
        KeysymSequence keysyms;
        std::string text; // what the line says the sequence types, UTF-8
    };

    std::unique_ptr<xkb_compose_table, Free> table_;
    std::vector<Line> composeKeyLines_;
};

// Loads the file at `path` for one question; a caller asking more keeps a ComposeTable.
std::vector<KeysymSequence> composeSequences(const std::string &path, std::string_view locale, char32_t character);

// "Compose, c, <".
std::string composeSequenceText(const KeysymSequence &sequence);

} // namespace orvenka::keyboard
