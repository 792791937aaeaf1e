#pragma once
// The keyboard layout the system is configured with, for where no live keymap can be read (Wayland,
// no X server): Debian's /etc/default/keyboard, or what `localectl status` reports. Only the first
// layout of a list counts, as it is the one a session starts with.
#include <optional>
#include <string>
#include <string_view>

namespace orvenka::keyboard {

struct LayoutName {
    std::string layout;  // "cz"
    std::string variant; // "qwerty", or empty
    friend bool operator==(const LayoutName &, const LayoutName &) = default;
    friend auto operator<=>(const LayoutName &, const LayoutName &) = default;
};

// XKBLAYOUT and XKBVARIANT of a file of shell assignments, quoted or not; nothing when the file
// cannot be read or names no layout. Only a regular file is read, and only its first 64 KiB (lines
// of up to 4 KiB): a FIFO or a device counts as missing, and nothing waits for one.
std::optional<LayoutName> layoutFromKeyboardFile(const std::string &path);

// "X11 Layout:" and "X11 Variant:" of `localectl status`'s output; nothing when it names no layout.
std::optional<LayoutName> layoutFromLocalectl(std::string_view statusOutput);

} // namespace orvenka::keyboard
