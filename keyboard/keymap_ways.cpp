#include "keyboard/keymap_ways.hpp"

#include "keyboard/key_labels.hpp"

#include <array>
#include <cctype>

namespace orvenka::keyboard {

namespace {

struct ContextFree {
    void operator()(xkb_context *context) const { xkb_context_unref(context); }
};
struct ComposeStateFree {
    void operator()(xkb_compose_state *state) const { xkb_compose_state_unref(state); }
};

// One keysym that one key types at one level.
struct KeySlot {
    xkb_keysym_t keysym;
    KeyPress press;
};

int cost(Level level) { return static_cast<int>(level); }

// The cheapest of the modifier sets that select a level, counting only Shift and AltGr; levels
// that need anything else (Control, Num Lock, Caps Lock) are not offered.
std::optional<Level> levelOf(xkb_keymap *keymap, xkb_keycode_t key, xkb_layout_index_t layout, xkb_level_index_t level)
{
    const xkb_mod_mask_t shift = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
    xkb_mod_mask_t altGr = 0;
    for (const char *name : {"Mod5", "LevelThree"}) {
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
        if (index != XKB_MOD_INVALID)
            altGr |= 1u << index;
    }
    std::array<xkb_mod_mask_t, 16> masks{};
    const std::size_t count = xkb_keymap_key_get_mods_for_level(keymap, key, layout, level, masks.data(), masks.size());
    std::optional<Level> best;
    for (std::size_t i = 0; i < count; ++i) {
        const xkb_mod_mask_t mask = masks[i];
        if ((mask & ~(shift | altGr)) != 0)
            continue;
        const Level found = (mask & altGr) ? ((mask & shift) ? Level::AltGrShift : Level::AltGr)
                                           : ((mask & shift) ? Level::Shift : Level::None);
        if (!best || cost(found) < cost(*best))
            best = found;
    }
    return best;
}

// The keys of the typing block, which carry the labels people read; media and vendor keys (some
// keymaps put a euro sign on one) do not count as a way to type.
bool isTypingKey(xkb_keymap *keymap, xkb_keycode_t key)
{
    const char *name = xkb_keymap_key_get_name(keymap, key);
    if (!name)
        return false;
    const std::string_view view(name);
    if (view == "TLDE" || view == "BKSL" || view == "LSGT" || view == "SPCE")
        return true;
    return view.size() == 4 && view[0] == 'A' && std::string_view("EDCB").find(view[1]) != std::string_view::npos &&
           std::isdigit(static_cast<unsigned char>(view[2])) && std::isdigit(static_cast<unsigned char>(view[3]));
}

std::vector<KeySlot> keySlots(xkb_keymap *keymap, xkb_layout_index_t layout)
{
    std::vector<KeySlot> slots;
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap); ++key) {
        if (!isTypingKey(keymap, key) || layout >= xkb_keymap_num_layouts_for_key(keymap, key))
            continue;
        const xkb_keysym_t *baseSyms = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap, key, layout, 0, &baseSyms) != 1)
            continue;
        const std::string label = keysymLabel(baseSyms[0]);
        for (xkb_level_index_t level = 0; level < xkb_keymap_num_levels_for_key(keymap, key, layout); ++level) {
            const xkb_keysym_t *syms = nullptr;
            if (xkb_keymap_key_get_syms_by_level(keymap, key, layout, level, &syms) != 1)
                continue;
            if (const auto reached = levelOf(keymap, key, layout, level))
                slots.push_back({syms[0], {label, *reached}});
        }
    }
    return slots;
}

bool isKeypad(xkb_keysym_t keysym) { return keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_Equal; }

std::optional<KeyWay> directWay(const std::vector<KeySlot> &slots, char32_t character)
{
    const KeySlot *best = nullptr;
    for (const KeySlot &slot : slots)
        if (!isKeypad(slot.keysym) && xkb_keysym_to_utf32(slot.keysym) == character &&
            (!best || cost(slot.press.level) < cost(best->press.level)))
            best = &slot;
    if (!best)
        return std::nullopt;
    return KeyWay{{best->press}, XKB_KEY_NoSymbol};
}

bool composes(xkb_compose_state *state, xkb_keysym_t dead, xkb_keysym_t base, const std::string &wanted)
{
    xkb_compose_state_reset(state);
    xkb_compose_state_feed(state, dead);
    xkb_compose_state_feed(state, base);
    if (xkb_compose_state_get_status(state) != XKB_COMPOSE_COMPOSED)
        return false;
    std::array<char, 64> text{};
    xkb_compose_state_get_utf8(state, text.data(), text.size());
    return wanted == text.data();
}

std::optional<KeyWay> deadKeyWay(const std::vector<KeySlot> &slots, char32_t character, xkb_compose_table *table)
{
    const std::unique_ptr<xkb_compose_state, ComposeStateFree> state(
        xkb_compose_state_new(table, XKB_COMPOSE_STATE_NO_FLAGS));
    if (!state)
        return std::nullopt;
    const std::string wanted = utf8(character);
    std::optional<KeyWay> best;
    int bestCost = 0;
    for (const KeySlot &dead : slots) {
        if (!isDeadKeysym(dead.keysym))
            continue;
        for (const KeySlot &base : slots) {
            const int wayCost = cost(dead.press.level) + cost(base.press.level);
            if (isDeadKeysym(base.keysym) || (best && wayCost >= bestCost) ||
                !composes(state.get(), dead.keysym, base.keysym, wanted))
                continue;
            best = KeyWay{{dead.press, base.press}, dead.keysym};
            bestCost = wayCost;
        }
    }
    return best;
}

} // namespace

std::string keyPressText(const KeyPress &press)
{
    switch (press.level) {
    case Level::None: return press.key;
    case Level::Shift: return "Shift+" + press.key;
    case Level::AltGr: return "AltGr+" + press.key;
    case Level::AltGrShift: return "AltGr+Shift+" + press.key;
    }
    return press.key;
}

std::string keyWayText(const KeyWay &way)
{
    std::string text;
    for (const KeyPress &press : way.presses)
        text += (text.empty() ? "" : ", ") + keyPressText(press);
    return text;
}

std::optional<Keymap> Keymap::compile(std::string_view layout, std::string_view variant)
{
    const std::unique_ptr<xkb_context, ContextFree> context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context)
        return std::nullopt;
    // A layout that does not exist is an answer here, not an error to print.
    xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
    const std::string layoutName(layout);
    const std::string variantName(variant);
    const xkb_rule_names names{"evdev", "pc105", layoutName.c_str(), variantName.c_str(), ""};
    Keymap keymap;
    keymap.keymap_.reset(xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap.keymap_)
        return std::nullopt;
    return keymap;
}

std::optional<KeyWay> findKeyWay(xkb_keymap *keymap, char32_t character, xkb_compose_table *deadKeys,
                                 xkb_layout_index_t layout)
{
    const std::vector<KeySlot> slots = keySlots(keymap, layout);
    if (auto way = directWay(slots, character))
        return way;
    if (deadKeys)
        return deadKeyWay(slots, character, deadKeys);
    return std::nullopt;
}

} // namespace orvenka::keyboard
