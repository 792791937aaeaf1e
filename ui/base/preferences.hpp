#pragma once
// The program's own preferences beyond the settings file, which keeps exactly the lines it has
// always had: ~/.config/Orvenka/orvenka.ini (or under $XDG_CONFIG_HOME), in the INI format QSettings
// writes, so a file it wrote still reads. The file is read and written by fileio's rules: only a
// plain file is read, within a bound; it is replaced whole through replaceFile. Every reader
// validates what it reads, because the file is the user's to edit.
#include <QAnyStringView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace orvenka {

// What is read of the file: longer lines are dropped, and what lies beyond the whole bound is
// neither read nor written back.
inline constexpr std::size_t kPreferencesLineLimit = 65536;
inline constexpr std::size_t kPreferencesSizeLimit = 1024 * 1024;

// The file's entries in their order, each key "section/name" ("name" alone in [General]); values
// are kept as the file spells them, so keys this program does not know are written back as read.
class Preferences {
public:
    explicit Preferences(std::filesystem::path file);
    // Saves what was changed; a failure is kept for the window to tell at its close.
    ~Preferences();
    Preferences(const Preferences &) = delete;
    Preferences &operator=(const Preferences &) = delete;

    // As QSettings reads it: a string, a list of strings for "a, b", nothing for an unknown type.
    QVariant value(QAnyStringView key, const QVariant &defaultValue = {}) const;
    // A string, a bool, a number or a list of strings, written as QSettings writes it.
    void setValue(QAnyStringView key, const QVariant &value);
    void remove(QAnyStringView key);
    QStringList allKeys() const;
    QString fileName() const;

    // Writes the file if something changed: the reason, in Czech, when it could not be saved.
    std::optional<QString> save();

private:
    struct Entry {
        QString key;
        QByteArray value;
    };
    const Entry *find(const QString &key) const;
    // The file's bytes as they would be written now.
    QByteArray bytes() const;
    // Sets an entry, a new one after the others.
    void put(const QString &key, const QByteArray &value);
    void read();

    std::filesystem::path file_;
    std::vector<Entry> entries_;
    QHash<QString, std::size_t> positions_; // of each key in entries_, so no lookup scans the file
    bool changed_ = false;
};

// The user's preferences file.
std::filesystem::path preferencesFile();

// Opened for one use; what is set is written when the object goes.
std::unique_ptr<Preferences> openPreferences();

// The first failed save of this run, as the warning tells it; given once a run, nothing after.
std::optional<QString> takePreferencesSaveFailure();

} // namespace orvenka
