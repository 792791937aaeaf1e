#pragma once
// How a character is typed on a keyboard layout: a key at one of its four levels, or a dead key
// followed by a key. Keymaps come from libxkbcommon, compiled from the XKB data the system ships or
// handed over already compiled (the live keymap of an X server). Texts are UTF-8.
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvenka::keyboard {

// In the order a typist reaches them: cheaper levels first.
enum class Level { None, Shift, AltGr, AltGrShift };

struct KeyPress {
    std::string key; // the key as labelled on the layout: what it types at its base level ("ě", "´")
    Level level = Level::None;
    friend bool operator==(const KeyPress &, const KeyPress &) = default;
};

struct KeyWay {
    // One press, or two when the first is a dead key.
    std::vector<KeyPress> presses;
    xkb_keysym_t deadKey = XKB_KEY_NoSymbol; // the first press's keysym when it is a dead key
};

// "ě", "Shift+ě", "AltGr+e", "AltGr+Shift+ě"; a dead key's way as "Shift+´, Shift+e".
std::string keyPressText(const KeyPress &press);
std::string keyWayText(const KeyWay &way);

// An owned keymap: compiled here from a layout's name with the evdev rules and the pc105 model, as
// the X server and Wayland compositors compile it, or taken over from elsewhere.
class Keymap {
public:
    // Nothing when xkb-data has no such layout or variant.
    static std::optional<Keymap> compile(std::string_view layout, std::string_view variant = {});
    // Takes over a keymap compiled elsewhere, such as the X server's.
    explicit Keymap(xkb_keymap *compiled) : keymap_(compiled) {}

    xkb_keymap *get() const { return keymap_.get(); }

private:
    Keymap() = default;

    struct Free {
        void operator()(xkb_keymap *keymap) const { xkb_keymap_unref(keymap); }
    };
    std::unique_ptr<xkb_keymap, Free> keymap_;
};

// The cheapest way to type `character` in `layout` (the keymap's group) of `keymap`: a key of its
// own if there is one, else a dead key and a key, which only the Compose table (the locale's, as
// applications load it) can confirm; without a table no dead-key way is tried. Nothing when the
// layout cannot type the character.
std::optional<KeyWay> findKeyWay(xkb_keymap *keymap, char32_t character, xkb_compose_table *deadKeys = nullptr,
                                 xkb_layout_index_t layout = 0);

} // namespace orvenka::keyboard
