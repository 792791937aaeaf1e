#include "ui/base/text_codec.hpp"

#include "catalogue/code_page.hpp"

namespace orvenka {

QString fromCp1250(std::string_view bytes) { return QString::fromStdU16String(windows1250().decode(bytes)); }

std::optional<std::string> toCp1250(const QString &text) { return windows1250().encode(text.toStdU16String()); }

QValidator::State Cp1250Validator::validate(QString &input, int &) const
{
    // Control characters would break the line-based files these texts are stored in.
    for (QChar ch : input) {
        if (ch.unicode() < 0x20)
            return Invalid;
    }
    return toCp1250(input) ? Acceptable : Invalid;
}

} // namespace orvenka
