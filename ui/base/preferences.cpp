#include "ui/base/preferences.hpp"

namespace orvenka {

std::unique_ptr<QSettings> openPreferences()
{
    // Named here rather than through the application's names, so every caller, tests included,
    // reaches the same file.
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvenka"),
                                       QStringLiteral("orvenka"));
}

} // namespace orvenka
