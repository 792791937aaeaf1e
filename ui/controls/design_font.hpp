#pragma once
// The family the window and its controls were designed in; the application maps it to an installed one.
#include <QString>

namespace orvenka {

inline QString designFontFamily() { return QStringLiteral("MS Sans Serif"); }

} // namespace orvenka
