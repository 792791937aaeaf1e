#include "keyboard/key_labels.hpp"

#include <array>
#include <string_view>

namespace orvenka::keyboard {

namespace {

struct DeadKeyAccent {
    xkb_keysym_t keysym;
    char32_t accent;
};

// clang-format off
constexpr std::array kDeadKeyAccents = {
    DeadKeyAccent{XKB_KEY_dead_grave,       U'`'},
    DeadKeyAccent{XKB_KEY_dead_acute,       U'´'},
    DeadKeyAccent{XKB_KEY_dead_circumflex,  U'^'},
    DeadKeyAccent{XKB_KEY_dead_tilde,       U'~'},
    DeadKeyAccent{XKB_KEY_dead_macron,      U'¯'},
    DeadKeyAccent{XKB_KEY_dead_breve,       U'˘'},
    DeadKeyAccent{XKB_KEY_dead_abovedot,    U'˙'},
    DeadKeyAccent{XKB_KEY_dead_diaeresis,   U'¨'},
    DeadKeyAccent{XKB_KEY_dead_abovering,   U'˚'},
    DeadKeyAccent{XKB_KEY_dead_doubleacute, U'˝'},
    DeadKeyAccent{XKB_KEY_dead_caron,       U'ˇ'},
    DeadKeyAccent{XKB_KEY_dead_cedilla,     U'¸'},
    DeadKeyAccent{XKB_KEY_dead_ogonek,      U'˛'},
};
// clang-format on

struct NamedKey {
    xkb_keysym_t keysym;
    std::string_view name;
};

// Keys that type nothing visible, by the names a Czech user reads on them.
// clang-format off
constexpr std::array kNamedKeys = {
    NamedKey{XKB_KEY_space,        "mezera"},
    NamedKey{XKB_KEY_nobreakspace, "pevná mezera"},
    NamedKey{XKB_KEY_Return,       "Enter"},
    NamedKey{XKB_KEY_KP_Enter,     "Enter"},
    NamedKey{XKB_KEY_Tab,          "Tab"},
    NamedKey{XKB_KEY_BackSpace,    "Backspace"},
    NamedKey{XKB_KEY_Escape,       "Esc"},
    NamedKey{XKB_KEY_Delete,       "Delete"},
};
// clang-format on

constexpr std::string_view kDeadPrefix = "dead_";

std::string keysymName(xkb_keysym_t keysym)
{
    std::array<char, 64> name{};
    if (xkb_keysym_get_name(keysym, name.data(), name.size()) < 0)
        return {};
    return name.data();
}

} // namespace

std::string utf8(char32_t character)
{
    std::string text;
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | (character >> 6));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (character >> 18));
        text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
    return text;
}

bool isDeadKeysym(xkb_keysym_t keysym) { return keysymName(keysym).starts_with(kDeadPrefix); }

std::string deadKeyName(xkb_keysym_t keysym)
{
    const std::string name = keysymName(keysym);
    return name.starts_with(kDeadPrefix) ? name.substr(kDeadPrefix.size()) : name;
}

std::string keysymLabel(xkb_keysym_t keysym)
{
    if (keysym == XKB_KEY_Multi_key)
        return "Compose";
    for (const DeadKeyAccent &dead : kDeadKeyAccents)
        if (dead.keysym == keysym)
            return utf8(dead.accent);
    for (const NamedKey &named : kNamedKeys)
        if (named.keysym == keysym)
            return std::string(named.name);
    const char32_t character = xkb_keysym_to_utf32(keysym);
    // Space and controls are invisible as characters, so they go by name.
    if (character > 0x20 && character != 0x7F && !(character >= 0x80 && character < 0xA0))
        return utf8(character);
    return keysymName(keysym);
}

} // namespace orvenka::keyboard
