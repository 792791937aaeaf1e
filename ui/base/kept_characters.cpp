#include "ui/base/kept_characters.hpp"

#include <QStringList>

#include <algorithm>

namespace orvenka {

namespace {

// One stored item: "U+00A7" (any case, 1 to 6 hex digits) or the character itself.
std::optional<char32_t> parseItem(QStringView item)
{
    if (item.size() > 2 && item.first(2).compare(u"U+", Qt::CaseInsensitive) == 0) {
        const QStringView digits = item.sliced(2);
        if (digits.size() > 6)
            return std::nullopt;
        bool ok = false;
        const uint value = digits.toUInt(&ok, 16);
        if (!ok || digits.startsWith(u'+') || digits.startsWith(u'-'))
            return std::nullopt;
        return char32_t(value);
    }
    return KeptCharacters::singleCharacter(item.toString());
}

} // namespace

bool KeptCharacters::canKeep(char32_t character)
{
    return character <= 0x10FFFF && QChar::isPrint(static_cast<uint>(character));
}

std::optional<char32_t> KeptCharacters::singleCharacter(const QString &text)
{
    const QList<uint> characters = text.toUcs4();
    if (characters.size() != 1 || !canKeep(char32_t(characters.front())))
        return std::nullopt;
    return char32_t(characters.front());
}

bool KeptCharacters::contains(char32_t character) const
{
    return std::find(characters_.begin(), characters_.end(), character) != characters_.end();
}

bool KeptCharacters::add(char32_t character)
{
    if (!canKeep(character) || capacity_ == 0)
        return false;
    const auto found = std::find(characters_.begin(), characters_.end(), character);
    if (order_ == Order::AsAdded) {
        if (found != characters_.end() || isFull())
            return false;
        characters_.push_back(character);
        return true;
    }
    if (found == characters_.begin() && found != characters_.end())
        return false;
    if (found != characters_.end())
        characters_.erase(found);
    characters_.insert(characters_.begin(), character);
    if (characters_.size() > capacity_)
        characters_.resize(capacity_);
    return true;
}

bool KeptCharacters::remove(char32_t character)
{
    const auto found = std::find(characters_.begin(), characters_.end(), character);
    if (found == characters_.end())
        return false;
    characters_.erase(found);
    return true;
}

QString KeptCharacters::stored() const
{
    QStringList items;
    for (const char32_t character : characters_)
        items << QStringLiteral("U+%1").arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper();
    return items.join(QLatin1Char(' '));
}

void KeptCharacters::restore(const QVariant &stored)
{
    characters_.clear();
    // QSettings reads "a, b" back as a list of strings; any other kind of value is read as text.
    const QString text =
        stored.typeId() == QMetaType::QStringList ? stored.toStringList().join(QLatin1Char(' ')) : stored.toString();
    qsizetype start = 0;
    while (start < text.size() && characters_.size() < capacity_) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u' ' && text[end] != u',' && text[end] != u'\t' &&
               text[end] != u'\n' && text[end] != u'\r')
            ++end;
        if (end > start) {
            const auto character = parseItem(QStringView(text).sliced(start, end - start));
            if (character && canKeep(*character) && !contains(*character))
                characters_.push_back(*character);
        }
        start = end + 1;
    }
}

} // namespace orvenka
