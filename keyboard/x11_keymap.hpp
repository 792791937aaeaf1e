#pragma once
// The keymap an X server uses now, read through libxkbcommon-x11, and the layout (group) that is
// active in it, so that an answer can say which layout it is for.
#include "keyboard/keymap_ways.hpp"

#include <xcb/xcb.h>

#include <optional>
#include <string>

namespace orvenka::keyboard {

struct LiveKeymap {
    Keymap keymap;
    xkb_layout_index_t layout = 0; // the active group
    std::string layoutName;        // as xkb-data names it, "Czech", "English (US)"; UTF-8
};

// Nothing when the server has no XKB extension.
std::optional<LiveKeymap> liveKeymap(xcb_connection_t *connection);
// Opens its own connection to `display` (nullptr: $DISPLAY) for the reading; nothing without a server.
std::optional<LiveKeymap> liveKeymap(const char *display);

} // namespace orvenka::keyboard
