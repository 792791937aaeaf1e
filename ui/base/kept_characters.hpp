#pragma once
// The characters a user keeps at hand: the recently used ones (the latest first, each once, a few
// of them) and the favourites (in the order added). Plain values: the window shows them as menus
// and keeps them among the preferences as code points, "U+00A7 U+010C", which the user may edit,
// so reading them back takes what it can and leaves the rest.
#include <QString>
#include <QVariant>

#include <cstddef>
#include <optional>
#include <vector>

namespace orvenka {

class KeptCharacters {
public:
    enum class Order {
        LatestFirst, // an added character moves to the front; the oldest goes beyond the capacity
        AsAdded,     // an added character goes to the end; a full list takes no more
    };

    KeptCharacters(Order order, std::size_t capacity) : order_(order), capacity_(capacity) {}

    const std::vector<char32_t> &characters() const { return characters_; }
    std::size_t capacity() const { return capacity_; }
    bool contains(char32_t character) const;
    bool isFull() const { return characters_.size() >= capacity_; }

    // False when the list stays as it was: a character that cannot be kept, one already at its
    // place, or a full list in the order as added.
    bool add(char32_t character);
    bool remove(char32_t character);

    // The form kept among the preferences: "U+00A7 U+010C".
    QString stored() const;
    // Replaces the list by a stored one: items "U+hex" or a single character, separated by spaces
    // or commas (a list the preferences read back as several values is joined first). Anything
    // else is skipped, a repeat is kept once, and the first items up to the capacity are taken.
    void restore(const QVariant &stored);

    // A character a menu can show and a cell can hold: a printable Unicode scalar value.
    static bool canKeep(char32_t character);
    // The one character `text` consists of, when it is one that can be kept.
    static std::optional<char32_t> singleCharacter(const QString &text);

private:
    Order order_;
    std::size_t capacity_;
    std::vector<char32_t> characters_;
};

} // namespace orvenka
