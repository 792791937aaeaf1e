#include "ui/base/character_encodings.hpp"

#include "catalogue/text_encoding.hpp"
#include "ui/base/text_codec.hpp"

#include <QStringList>

namespace orvenka {

namespace {

QString hexByte(unsigned value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

} // namespace

std::array<PageCode, 4> czechPageCodes(char32_t character, const CodePages &pages)
{
    std::array<PageCode, 4> codes = {
        {{&pages.windows1250(), {}}, {&pages.iso88592(), {}}, {&pages.cp852(), {}}, {&pages.kamenicky(), {}}}};
    for (PageCode &code : codes) {
        const auto byte = code.page->byteOf(character);
        if (byte && code.page->isDefined(*byte))
            code.byte = byte;
    }
    return codes;
}

QString pageNameText(const CodePage &page) { return fromCp1250(page.name()); }

QString utf8Text(char32_t character)
{
    QStringList bytes;
    for (const char byte : utf8Bytes(character))
        bytes << hexByte(static_cast<unsigned char>(byte));
    return bytes.join(QLatin1Char(' '));
}

QString utf16Text(char32_t character)
{
    QStringList units;
    for (const char16_t unit : utf16FromUtf32(std::u32string(1, character)))
        units << QStringLiteral("%1").arg(unsigned(unit), 4, 16, QLatin1Char('0')).toUpper();
    return units.join(QLatin1Char(' '));
}

namespace {

// The pages' codes, each page but `leftOut` named (a page that lacks the character only when
// `sayLacking`), then the UTF-8 bytes.
QStringList encodingParts(char32_t character, const CodePage *leftOut, const CodePages &pages, bool sayLacking)
{
    QStringList parts;
    for (const PageCode &code : czechPageCodes(character, pages)) {
        if (code.page == leftOut || (!code.byte && !sayLacking))
            continue;
        parts << pageNameText(*code.page) + QLatin1Char(' ') +
                     (code.byte ? QString::number(*code.byte) : QStringLiteral(u"nemá"));
    }
    return parts;
}

} // namespace

QString otherEncodingsLine(char32_t character, const CodePage &tablePage, const CodePages &pages)
{
    QStringList parts = encodingParts(character, &tablePage, pages, true);
    parts << QStringLiteral("UTF-8 ") + utf8Text(character);
    return parts.join(QStringLiteral(u" · "));
}

QString holdingEncodingsLine(char32_t character, const CodePages &pages)
{
    QStringList parts = encodingParts(character, nullptr, pages, false);
    if (parts.isEmpty())
        parts << QStringLiteral(u"Žádná kódová stránka tento znak nemá");
    parts << QStringLiteral("UTF-8 ") + utf8Text(character);
    return parts.join(QStringLiteral(u" · "));
}

} // namespace orvenka
