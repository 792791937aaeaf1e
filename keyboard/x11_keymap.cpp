#include "keyboard/x11_keymap.hpp"

#include <xkbcommon/xkbcommon-x11.h>

#include <memory>

namespace orvenka::keyboard {

namespace {

struct ContextFree {
    void operator()(xkb_context *context) const { xkb_context_unref(context); }
};
struct StateFree {
    void operator()(xkb_state *state) const { xkb_state_unref(state); }
};
struct ConnectionFree {
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};

} // namespace

std::optional<LiveKeymap> liveKeymap(xcb_connection_t *connection)
{
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return std::nullopt;
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device == -1)
        return std::nullopt;
    const std::unique_ptr<xkb_context, ContextFree> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!context)
        return std::nullopt;
    xkb_keymap *compiled =
        xkb_x11_keymap_new_from_device(context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!compiled)
        return std::nullopt;
    LiveKeymap live{Keymap(compiled), 0, {}};
    const std::unique_ptr<xkb_state, StateFree> state(xkb_x11_state_new_from_device(compiled, connection, device));
    if (state) {
        for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts(compiled); ++layout)
            if (xkb_state_layout_index_is_active(state.get(), layout, XKB_STATE_LAYOUT_EFFECTIVE) > 0)
                live.layout = layout;
    }
    if (const char *name = xkb_keymap_layout_get_name(compiled, live.layout))
        live.layoutName = name;
    return live;
}

std::optional<LiveKeymap> liveKeymap(const char *display)
{
    const std::unique_ptr<xcb_connection_t, ConnectionFree> connection(xcb_connect(display, nullptr));
    if (xcb_connection_has_error(connection.get()))
        return std::nullopt;
    return liveKeymap(connection.get());
}

} // namespace orvenka::keyboard
