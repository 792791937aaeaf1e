#pragma once
// The keymap an X server uses now, read through libxkbcommon-x11, and the layout (group) that is
// active in it, so that an answer can say which layout it is for.
#include "keyboard/keymap_ways.hpp"

#include <xcb/xcb.h>

#include <map>
#include <memory>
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

// The layout in use on a server, for a moment: valid until the next question to its LiveKeymaps.
struct LiveLayout {
    xkb_keymap *keymap = nullptr;
    xkb_layout_index_t layout = 0;
    std::string layoutName;
};

// The server's keymaps kept between questions. Reading a keymap takes milliseconds, so each
// question costs only two round trips (the rules names on the root window, which setxkbmap and the
// desktops' keyboard settings write, and the keyboard's state for the active group); a keymap is read
// when its rules names are new, and kept by them. refresh() reads it again at the next question, for
// a change that left the names as they were.
class LiveKeymaps {
public:
    // `connection` must outlive this.
    explicit LiveKeymaps(xcb_connection_t *connection);
    ~LiveKeymaps();
    LiveKeymaps(const LiveKeymaps &) = delete;
    LiveKeymaps &operator=(const LiveKeymaps &) = delete;

    // Nothing when the server has no XKB extension.
    std::optional<LiveLayout> current();
    void refresh() { stale_ = true; }
    // How many keymaps have been read from the server so far.
    int readings() const { return readings_; }

private:
    std::string rulesNames() const;

    xcb_connection_t *connection_;
    xkb_context *context_ = nullptr;
    std::int32_t device_ = -1; // set up on first use
    bool setUp_ = false;
    bool stale_ = false;
    int readings_ = 0;
    xcb_atom_t rulesAtom_ = XCB_ATOM_NONE;
    std::map<std::string, Keymap> keymaps_; // by rules names
};

} // namespace orvenka::keyboard
