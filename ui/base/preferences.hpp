#pragma once
// The program's own preferences beyond the settings file, which keeps exactly the lines it has
// always had: kept by QSettings in the user's configuration folder (~/.config/Orvenka/orvenka.ini,
// or under $XDG_CONFIG_HOME). Every reader validates what it reads, because the file is the
// user's to edit.
#include <QSettings>

#include <memory>

namespace orvenka {

// Opened for one use; what is set is written when the object goes.
std::unique_ptr<QSettings> openPreferences();

} // namespace orvenka
