#pragma once
// The system's iconv as a judge of the code pages that shares nothing with the program's own tables.
// glibc leaves Windows-1250's five undefined codes (129, 131, 136, 144, 152) unmapped, so it answers
// nothing there.
#include <QByteArray>
#include <QString>

#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string_view>

class IconvConverter {
public:
    IconvConverter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~IconvConverter()
    {
        if (isValid())
            iconv_close(m_cd);
    }
    IconvConverter(const IconvConverter &) = delete;
    IconvConverter &operator=(const IconvConverter &) = delete;

    bool isValid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // The whole input converted, or nothing when any part of it has no counterpart.
    std::optional<QByteArray> convert(std::string_view input)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        QByteArray output(static_cast<qsizetype>(input.size()) * 4 + 16, '\0');
        char *in = const_cast<char *>(input.data());
        std::size_t inLeft = input.size();
        char *out = output.data();
        std::size_t outLeft = static_cast<std::size_t>(output.size());
        if (iconv(m_cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
            return std::nullopt;
        output.truncate(output.size() - static_cast<qsizetype>(outLeft));
        return output;
    }

private:
    iconv_t m_cd;
};

// One byte through a converter to UTF-32LE; nothing where iconv does not map it.
inline std::optional<char32_t> iconvCharacter(IconvConverter &toUtf32, std::uint8_t byte)
{
    const char in = static_cast<char>(byte);
    const auto out = toUtf32.convert({&in, 1});
    if (!out || out->size() != 4)
        return std::nullopt;
    char32_t ch = 0;
    for (int i = 3; i >= 0; --i)
        ch = (ch << 8) | static_cast<std::uint8_t>(out->at(i));
    return ch;
}

// One byte of `charset` as iconv reads it; nothing where iconv does not map it.
inline std::optional<char32_t> iconvCharacter(const char *charset, std::uint8_t byte)
{
    IconvConverter toUtf32("UTF-32LE", charset);
    return iconvCharacter(toUtf32, byte);
}

class Cp1250Oracle {
public:
    bool isValid() const
    {
        return m_toUtf32.isValid() && m_fromUtf32.isValid() && m_toUtf8.isValid() && m_fromUtf8.isValid();
    }

    std::optional<char32_t> decode(std::uint8_t byte) { return iconvCharacter(m_toUtf32, byte); }

    std::optional<std::uint8_t> encode(char32_t ch)
    {
        const char in[4] = {static_cast<char>(ch & 0xFF), static_cast<char>((ch >> 8) & 0xFF),
                            static_cast<char>((ch >> 16) & 0xFF), static_cast<char>((ch >> 24) & 0xFF)};
        const auto out = m_fromUtf32.convert({in, 4});
        if (!out || out->size() != 1)
            return std::nullopt;
        return static_cast<std::uint8_t>(out->at(0));
    }

    std::optional<QString> decodeText(std::string_view bytes)
    {
        const auto utf8 = m_toUtf8.convert(bytes);
        if (!utf8)
            return std::nullopt;
        return QString::fromUtf8(*utf8);
    }

    std::optional<QByteArray> encodeText(const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        return m_fromUtf8.convert({utf8.constData(), static_cast<std::size_t>(utf8.size())});
    }

private:
    IconvConverter m_toUtf32{"UTF-32LE", "CP1250"};
    IconvConverter m_fromUtf32{"CP1250", "UTF-32LE"};
    IconvConverter m_toUtf8{"UTF-8", "CP1250"};
    IconvConverter m_fromUtf8{"CP1250", "UTF-8"};
};

inline constexpr std::uint8_t kUndefinedCp1250Codes[] = {129, 131, 136, 144, 152};

inline bool isUndefinedCp1250Code(int code)
{
    for (const auto undefined : kUndefinedCp1250Codes)
        if (undefined == code)
            return true;
    return false;
}
