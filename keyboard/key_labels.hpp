#pragma once
// Names of keysyms as a person reads them on key caps and in key sequences. Texts here are UTF-8,
// because keys and Compose sequences reach far beyond any single-byte code page.
#include <xkbcommon/xkbcommon.h>

#include <string>

namespace orvenka::keyboard {

std::string utf8(char32_t character);

// The character a keysym types ("ě", "<"), the spacing accent of a dead key ("ˇ" for dead_caron),
// "Compose" for the Compose key, the Czech name of a key that types nothing visible ("mezera",
// "Enter"), otherwise the keysym's name ("Home").
std::string keysymLabel(xkb_keysym_t keysym);

bool isDeadKeysym(xkb_keysym_t keysym);
// The accent a dead key adds, as xkb names it without its prefix: "caron" for dead_caron.
std::string deadKeyName(xkb_keysym_t keysym);

} // namespace orvenka::keyboard
