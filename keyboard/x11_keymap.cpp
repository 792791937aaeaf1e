#include "keyboard/x11_keymap.hpp"

#include <xkbcommon/xkbcommon-x11.h>

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace orvenka::keyboard {

namespace {

// libxkbcommon-x11 is opened at the first reading, not linked: the dynamic loader would otherwise load
// and relocate it at every start of the program, which needs it only once the companion window or a
// tooltip tells the keys. (On X11 Qt's platform plugin has loaded it already.)
struct X11Functions {
    decltype(&xkb_x11_setup_xkb_extension) setupXkbExtension = nullptr;
    decltype(&xkb_x11_get_core_keyboard_device_id) coreKeyboardDeviceId = nullptr;
    decltype(&xkb_x11_keymap_new_from_device) keymapNewFromDevice = nullptr;
    decltype(&xkb_x11_state_new_from_device) stateNewFromDevice = nullptr;
};

template <typename Function>
bool look(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Nothing when the library is not installed; asked once. The library stays loaded.
const X11Functions *x11Functions()
{
    static const std::optional<X11Functions> functions = []() -> std::optional<X11Functions> {
        void *library = dlopen("libxkbcommon-x11.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return std::nullopt;
        X11Functions found;
        if (!look(library, "xkb_x11_setup_xkb_extension", found.setupXkbExtension) ||
            !look(library, "xkb_x11_get_core_keyboard_device_id", found.coreKeyboardDeviceId) ||
            !look(library, "xkb_x11_keymap_new_from_device", found.keymapNewFromDevice) ||
            !look(library, "xkb_x11_state_new_from_device", found.stateNewFromDevice))
            return std::nullopt;
        return found;
    }();
    return functions ? &*functions : nullptr;
}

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
    const X11Functions *x11 = x11Functions();
    if (!x11 || !x11->setupXkbExtension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                        XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return std::nullopt;
    const std::int32_t device = x11->coreKeyboardDeviceId(connection);
    if (device == -1)
        return std::nullopt;
    const std::unique_ptr<xkb_context, ContextFree> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!context)
        return std::nullopt;
    xkb_keymap *compiled = x11->keymapNewFromDevice(context.get(), connection, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!compiled)
        return std::nullopt;
    LiveKeymap live{Keymap(compiled), 0, {}};
    const std::unique_ptr<xkb_state, StateFree> state(x11->stateNewFromDevice(compiled, connection, device));
    if (state) {
        for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts(compiled); ++layout)
            if (xkb_state_layout_index_is_active(state.get(), layout, XKB_STATE_LAYOUT_EFFECTIVE) > 0)
                live.layout = layout;
    }
    if (const char *name = xkb_keymap_layout_get_name(compiled, live.layout))
        live.layoutName = name;
    return live;
}

namespace {

xkb_layout_index_t activeLayout(const X11Functions &x11, xkb_keymap *keymap, xcb_connection_t *connection,
                                std::int32_t device)
{
    const std::unique_ptr<xkb_state, StateFree> state(x11.stateNewFromDevice(keymap, connection, device));
    if (!state)
        return 0;
    for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts(keymap); ++layout)
        if (xkb_state_layout_index_is_active(state.get(), layout, XKB_STATE_LAYOUT_EFFECTIVE) > 0)
            return layout;
    return 0;
}

} // namespace

LiveKeymaps::LiveKeymaps(xcb_connection_t *connection) : connection_(connection) {}

LiveKeymaps::~LiveKeymaps()
{
    keymaps_.clear();
    if (context_)
        xkb_context_unref(context_);
}

std::string LiveKeymaps::rulesNames() const
{
    if (rulesAtom_ == XCB_ATOM_NONE)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection_, 0, root, rulesAtom_, XCB_ATOM_STRING, 0, 1024);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection_, cookie, nullptr);
    if (!reply)
        return {};
    const std::string names(static_cast<const char *>(xcb_get_property_value(reply)),
                            static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return names;
}

std::optional<LiveLayout> LiveKeymaps::current()
{
    const X11Functions *x11 = x11Functions();
    if (!x11)
        return std::nullopt;
    if (!setUp_) {
        setUp_ = true;
        if (!x11->setupXkbExtension(connection_, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
            return std::nullopt;
        device_ = x11->coreKeyboardDeviceId(connection_);
        context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        constexpr std::string_view kRulesProperty = "_XKB_RULES_NAMES";
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection_, 1, static_cast<std::uint16_t>(kRulesProperty.size()), kRulesProperty.data());
        if (xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection_, cookie, nullptr)) {
            rulesAtom_ = reply->atom;
            std::free(reply);
        }
    }
    if (device_ == -1 || !context_)
        return std::nullopt;
    const std::string names = rulesNames();
    auto found = keymaps_.find(names);
    if (found == keymaps_.end() || stale_) {
        xkb_keymap *compiled = x11->keymapNewFromDevice(context_, connection_, device_, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (!compiled)
            return std::nullopt;
        ++readings_;
        stale_ = false;
        found = keymaps_.insert_or_assign(names, Keymap(compiled)).first;
    }
    LiveLayout live{found->second.get(), activeLayout(*x11, found->second.get(), connection_, device_), {}};
    if (const char *name = xkb_keymap_layout_get_name(live.keymap, live.layout))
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
