#pragma once
// Byte strings in tests: Windows-1250 texts and file contents, NUL bytes included.
#include <QByteArray>

#include <cstddef>
#include <string_view>

namespace orvenka::testing {

// Keeps embedded NUL bytes, which a plain QByteArray(const char *) would cut off.
template <std::size_t N>
QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

inline std::string_view view(const QByteArray &data)
{
    return {data.constData(), static_cast<std::size_t>(data.size())};
}

} // namespace orvenka::testing
