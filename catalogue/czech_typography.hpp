#pragma once
// What Czech typographic practice says about the characters it has a rule for: a short note in Czech
// for each (quotation marks, dashes, spaces, ×, …, °, ‰ …), and the groups of characters that look
// alike but are not interchangeable (– - — −; " „ “ ”). A note on a look-alike names the character
// to use instead. The project's own table, kept small.
#include <span>
#include <string_view>

namespace orvenka {

struct TypographyNote {
    char32_t character;
    std::string_view text; // UTF-8
};

// The note on `ch` (UTF-8), empty when Czech typography has no rule about it.
std::string_view czechTypographyNote(char32_t ch);

// The group of look-alikes that holds `ch`, `ch` among them; empty when it belongs to none.
std::span<const char32_t> lookAlikes(char32_t ch);

// Every note, in the table's order.
std::span<const TypographyNote> czechTypographyNotes();

} // namespace orvenka
