#pragma once
// Every way the program knows to type one character: keys of a layout (or a dead key and a key),
// the Compose key's sequences, Windows' Alt codes. What is costly to make (a keymap compiled from
// xkb-data, the Compose table) is made on first need and kept, so that a question costs little more
// than looking it up; the code pages are the caller's, made once.
#include "keyboard/compose_sequences.hpp"
#include "keyboard/configured_layout.hpp"
#include "keyboard/keymap_ways.hpp"
#include "keyboard/windows_alt_codes.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvenka::keyboard {

struct TypingAnswer {
    std::optional<KeyWay> keyWay; // on the layout asked about; nothing when it has no key for it
    std::vector<KeysymSequence> composeSequences;
    WindowsAltCodes altCodes;
};

// The locale applications load their Compose table for: LC_ALL, else LC_CTYPE, else LANG, else "C".
std::string composeLocale();

class TypingWays {
public:
    // Nothing is read yet. The Compose file is the one libxkbcommon picks for `locale`; the Alt codes
    // come from `pages`, which must outlive this.
    TypingWays(std::string locale, const CodePages &pages);

    // Compiled from xkb-data on first need and kept; nullptr when xkb-data has no such layout.
    xkb_keymap *keymap(const LayoutName &name);

    // The ways on `layout` (a group) of `keymap`, which may be nullptr for no keyboard way.
    TypingAnswer answer(char32_t character, xkb_keymap *keymap, xkb_layout_index_t layout = 0);

    // The Compose file read, empty when there is none; reads it on first call.
    const std::string &composeFile();

private:
    const ComposeTable *composeTable();

    std::string locale_;
    bool composeLoaded_ = false;
    std::string composeFile_;
    std::optional<ComposeTable> compose_;
    std::map<LayoutName, std::optional<Keymap>> keymaps_;
    const CodePages *pages_;
};

} // namespace orvenka::keyboard
