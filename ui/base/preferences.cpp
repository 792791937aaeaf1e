/*
 * Keeps the preferences in memory as an ordered list of keys with their values still in the file's
 * escaped form, and a hash from key to position. The constructor fills the list from the file;
 * values are decoded at each query and encoded when set, so an untouched value goes back byte for
 * byte. A save writes the whole text through a file replacement, and only when something changed;
 * the destructor does it for a caller who did not. A failed save also leaves its text in a record
 * shared by the whole process, from which it can be taken once.
 */
#include "ui/base/preferences.hpp"

#include "fileio/file_replacement.hpp"
#include "fileio/io_error.hpp"
#include "fileio/line_reader.hpp"
#include "ui/base/error_display.hpp"
#include "ui/base/text_codec.hpp"

#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <new>
#include <utility>

#include <sys/stat.h>

namespace orvenka {

namespace {

// The run's one record of a failed save, so that the window tells it once whoever saved.
struct SaveFailureRecord {
    // Guards both fields below, since the record is shared by every Preferences object of the
    // process.
    std::mutex mutex;
    std::optional<QString> first;
    bool told = false;
};
SaveFailureRecord saveFailures;

void recordSaveFailure(const QString &text)
{
    const std::lock_guard lock(saveFailures.mutex);
    // The first failure wins, and once one has been handed out no other is recorded for the rest
    // of the run.
    if (!saveFailures.first && !saveFailures.told)
        saveFailures.first = text;
}

bool isHexDigit(char16_t ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

int hexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    // Setting bit 0x20 turns a capital into its small letter, so "F" and "f" both give 15. The
    // caller must have checked that the character is a hexadecimal digit.
    return (ch | 0x20) - 'a' + 10;
}

bool isSpace(char ch) { return ch == ' ' || ch == '\t'; }

QByteArrayView trimmed(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && isSpace(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && isSpace(bytes.back()))
        bytes.chop(1);
    return bytes;
}

// A key or section name as QSettings spells it in the file: "%XX" and "%UXXXX" escapes, "\" for "/".
QString unescapedKey(QByteArrayView key)
{
    const QString decoded = QString::fromUtf8(key);
    const qsizetype size = decoded.size();
    QString result;
    qsizetype i = 0;
    while (i < size) {
        const QChar ch = decoded.at(i);
        if (ch == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        // A "%" as the last character has nothing to escape and stands for itself.
        if (ch != u'%' || i == size - 1) {
            result += ch;
            ++i;
            continue;
        }
        // Only a capital U marks the four-digit form: "%U0159" is one character, U+0159, while
        // "%20" is a space.
        const bool wide = decoded.at(i + 1) == u'U';
        const qsizetype first = wide ? i + 2 : i + 1;
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        // The length is checked before slicing, because a slice past the end is not allowed. With
        // too few or wrong digits `ok` stays false, the "%" is kept as text and reading goes on
        // just after it; the section name "%General" depends on this.
        const ushort value = first + digits <= size ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(value);
        i = first + digits;
    }
    return result;
}

// The inverse of unescapedKey: "a b" becomes "a%20b", and U+0159 becomes "%U0159". What comes out
// is plain ASCII without "=", ";" or brackets, so a key cannot be mistaken for the file's syntax.
QByteArray escapedKey(const QString &key)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray result;
    for (const QChar qch : key) {
        const char16_t ch = qch.unicode();
        if (ch == '/') {
            result += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                   ch == '-' || ch == '.') {
            result += static_cast<char>(ch);
        } else if (ch <= 0xFF) {
            result += '%';
            result += kHex[ch / 16];
            result += kHex[ch % 16];
        } else {
            result += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                result += kHex[(ch >> shift) & 0xF];
        }
    }
    return result;
}

// `limit` is the length of the text that came from escapes or quotes; blanks before it were
// written on purpose and stay.
void chopTrailingSpaces(QString &text, qsizetype limit)
{
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
}

// Without a comma outside quotes the value is `text` and `list` stays empty; with one, `list`
// holds all the items, the last included.
struct UnescapedValue {
    QString text;
    QStringList list;
    bool isList = false;
};

// A value as QSettings reads it: quotes, backslash escapes, and "a, b" as a list.
UnescapedValue unescapedValue(QByteArrayView str)
{
    static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                           {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                           {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    UnescapedValue out;
    QString &text = out.text;
    bool inQuotes = false;
    bool quoted = false;
    const qsizetype size = str.size();
    qsizetype i = 0;
    const auto skipSpaces = [&] {
        while (i < size && isSpace(str[i]))
            ++i;
    };
    skipSpaces();
    qsizetype chopLimit = 0;
    bool chop = true; // a value ending inside an escape keeps its trailing spaces
    while (i < size) {
        const char ch = str[i];
        if (ch == '\\') {
            // A lone backslash at the very end adds nothing to the text.
            if (++i >= size) {
                chop = false;
                break;
            }
            const char code = str[i++];
            const auto *named = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                             [code](const char(&escape)[2]) { return escape[0] == code; });
            if (named != std::end(kEscapes)) {
                text += QLatin1Char((*named)[1]);
            } else if (code == 'x' || (code >= '0' && code <= '7')) {
                const bool hex = code == 'x';
                // "\x" with no hexadecimal digit after it adds nothing, and the character that
                // follows is read as ordinary text.
                if (hex && (i >= size || !isHexDigit(static_cast<unsigned char>(str[i])))) {
                    if (i >= size) {
                        chop = false;
                        break;
                    }
                    chopLimit = text.size();
                    continue;
                }
                // Takes as many digits as follow, with no fixed length, keeping the low 16 bits.
                // That is why appendEscaped also escapes a digit that comes right after a numeric
                // escape.
                char16_t value = hex ? 0 : static_cast<char16_t>(code - '0');
                while (i < size &&
                       (hex ? isHexDigit(static_cast<unsigned char>(str[i])) : str[i] >= '0' && str[i] <= '7'))
                    value = static_cast<char16_t>(hex ? (value << 4) + hexValue(str[i++])
                                                      : (value << 3) + (str[i++] - '0'));
                text += QChar(value);
                if (i >= size) {
                    chop = false;
                    break;
                }
            }
            // An escape with an unknown letter has been skipped whole by now. Moving the limit
            // here protects an escaped blank, such as "\t" at the end of a value, from the
            // chopping.
            chopLimit = text.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            // Blanks between a closing quote and the next comma belong to neither item, while
            // those inside the quotes were already taken as text.
            if (!inQuotes) {
                skipSpaces();
                chopLimit = text.size();
            }
        } else if (ch == ',' && !inQuotes) {
            // `quoted` and the limit are kept per item and start afresh after each comma. So a,
            // "b, c" gives the two items "a" and "b, c".
            if (!quoted)
                chopTrailingSpaces(text, chopLimit);
            out.isList = true;
            out.list.append(text);
            text.clear();
            quoted = false;
            ++i;
            skipSpaces();
            chopLimit = 0;
        } else {
            // Starting one past the current byte lets a comma inside quotes be taken as text and
            // guarantees progress. The run stops only at ASCII bytes, which never occur inside a
            // multi-byte UTF-8 character, so no character is split between two conversions.
            qsizetype end = i + 1;
            while (end < size && str[end] != '\\' && str[end] != '"' && str[end] != ',')
                ++end;
            text += QString::fromUtf8(str.sliced(i, end - i));
            i = end;
        }
    }
    if (chop && !quoted)
        chopTrailingSpaces(text, chopLimit);
    // What follows the last comma is an item even when empty: "a," is the list "a", "".
    if (out.isList)
        out.list.append(text);
    return out;
}

// QSettings' "@…" forms: only text and bytes mean anything to this program's readers.
QVariant variantFromText(const QString &text)
{
    if (!text.startsWith(u'@'))
        return text;
    // A doubled "@" is the escape for text that really begins with one; textOfVariant adds it.
    if (text.startsWith(QLatin1String("@@")))
        return text.sliced(1);
    if (text.endsWith(u')')) {
        // The prefix has 11 characters and the closing bracket one more: "@ByteArray(ab)" has 14,
        // so 2 are taken from position 11. Latin-1 turns each character back into one byte.
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return text.sliced(11, text.size() - 12).toLatin1();
        if (text.startsWith(QLatin1String("@String(")))
            return text.sliced(8, text.size() - 9);
        // These forms are recognised but give an invalid variant; other text starting with "@"
        // falls through and is returned as it stands.
        for (const char *form : {"@Invalid(", "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("}) {
            if (text.startsWith(QLatin1String(form)))
                return QVariant();
        }
    }
    return text;
}

QVariant decodedValue(QByteArrayView raw)
{
    const UnescapedValue value = unescapedValue(raw);
    if (!value.isList)
        return variantFromText(value.text);
    QStringList strings;
    for (const QString &item : value.list) {
        // One item in a typed form makes the whole list a list of variants, so all the items are
        // converted again from the first. Otherwise the result is a plain string list, with the
        // escaping "@" taken off where there is one.
        if (item.startsWith(u'@') && !item.startsWith(QLatin1String("@@"))) {
            QVariantList variants;
            for (const QString &each : value.list)
                variants.append(variantFromText(each));
            return variants;
        }
        strings.append(item.startsWith(u'@') ? item.sliced(1) : item);
    }
    return strings;
}

// QSettings' escaping: byte arrays and serialised values keep to ASCII, other text is UTF-8.
void appendEscaped(const QString &text, QByteArray &result)
{
    // The text of a byte array holds one character per byte, so bytes from 0x7F up are written as
    // "\x" escapes. Ordinary text beginning with such a prefix arrives with a doubled "@" and is
    // not caught here.
    const bool utf8 = !text.startsWith(QLatin1String("@ByteArray(")) && !text.startsWith(QLatin1String("@Variant("));
    const qsizetype start = result.size();
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t ch = text.at(at).unicode();
        // Outside quotes a ";" would start a comment when the file is read, and a "," would split
        // the value into a list.
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        // After a numeric escape the reader would swallow a following hexadecimal digit. The
        // character 0x1F followed by "a" is therefore written "\x1f\x61". The flag stays set, so a
        // whole run of such digits is escaped.
        if (escapeNextIfDigit && isHexDigit(ch)) {
            result += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
        case '\0':
            result += "\\0";
            escapeNextIfDigit = true;
            break;
        case '\a': result += "\\a"; break;
        case '\b': result += "\\b"; break;
        case '\f': result += "\\f"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '\t': result += "\\t"; break;
        case '\v': result += "\\v"; break;
        case '"':
        case '\\':
            result += '\\';
            result += static_cast<char>(ch);
            break;
        default:
            if (ch <= 0x1F || (ch >= 0x7F && !utf8)) {
                result += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfDigit = true;
            } else if (ch < 0x80) {
                result += static_cast<char>(ch);
            } else {
                // The two halves of a surrogate pair must be converted together, since neither
                // alone is a character UTF-8 can express.
                const bool pair =
                    QChar::isHighSurrogate(ch) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
                result += QStringView(text).sliced(at, pair ? 2 : 1).toUtf8();
                at += pair ? 1 : 0;
            }
        }
    }
    // Blanks at either end would be trimmed on reading. Only the part from `start` on is examined
    // and quoted, because `result` may already hold earlier items of a list: "a" and "b,c" give a,
    // "b,c".
    if (needsQuotes || (start < result.size() && (result.at(start) == ' ' || result.back() == ' '))) {
        result.insert(start, '"');
        result += '"';
    }
}

QString textOfVariant(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + u')';
    const QString text = value.toString();
    // Without the second "@", text such as "@String(x)" would be read back as a typed form.
    return text.startsWith(u'@') ? u'@' + text : text;
}

// A value as QSettings writes it.
QByteArray encodedValue(const QVariant &value)
{
    if (!value.isValid())
        return "@Invalid()";
    QByteArray result;
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList) {
        const QVariantList items = value.toList();
        // An empty list shares the spelling of an invalid value and reads back as one. A list of
        // one item has no comma and reads back as a single value.
        if (items.isEmpty())
            return "@Invalid()";
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i != 0)
                result += ", ";
            appendEscaped(textOfVariant(items.at(i)), result);
        }
        return result;
    }
    appendEscaped(textOfVariant(value), result);
    return result;
}

QString sectionOf(const QString &key)
{
    // Only the first slash divides: "a/b/c" is the name "b/c" in section "a", and a key without a
    // slash has the empty section.
    const qsizetype slash = key.indexOf(u'/');
    return slash < 0 ? QString() : key.first(slash);
}

QString nameOf(const QString &key)
{
    const qsizetype slash = key.indexOf(u'/');
    return slash < 0 ? key : key.sliced(slash + 1);
}

// The folders up to the file, made private as QSettings makes them.
void makeFolders(const std::filesystem::path &folder)
{
    if (folder.empty())
        return;
    std::filesystem::path made;
    for (const auto &part : folder) {
        made /= part;
        struct stat info {};
        if (::stat(made.c_str(), &info) == 0)
            continue;
        // Another process may create the folder between the check and this call, so an existing
        // one is no error. Other failures are thrown and end the save that asked for the folders.
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            throw ioErrorFromErrno(errno);
    }
}

} // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { read(); }

Preferences::~Preferences()
{
    // The returned text is dropped here, but save() has also recorded it for
    // takePreferencesSaveFailure.
    if (changed_)
        save();
}

void Preferences::read()
{
    // Stays empty when the file is absent, cannot be read or does not fit in memory; the object
    // then starts without entries and callers get their defaults.
    std::optional<std::string> bytes;
    try {
        // One byte beyond the bound tells whether the last line read was cut.
        bytes = readFileIfPresent(file_, kPreferencesSizeLimit + 1);
    } catch (const IoError &) {
    } catch (const std::bad_alloc &) {
    }
    if (!bytes)
        return;
    QByteArrayView data(bytes->data(), static_cast<qsizetype>(bytes->size()));
    if (bytes->size() > kPreferencesSizeLimit) {
        data = data.first(static_cast<qsizetype>(kPreferencesSizeLimit));
        // Cuts back to the last complete line. With no line end at all both searches give -1, and
        // nothing is kept.
        const qsizetype lastEnd = std::max(data.lastIndexOf('\n'), data.lastIndexOf('\r'));
        data = data.first(lastEnd + 1);
    }
    QString section;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = start;
        // Either character ends a line, so "\r\n" yields an extra empty line, which is skipped
        // below.
        while (end < data.size() && data[end] != '\n' && data[end] != '\r')
            ++end;
        const QByteArrayView line = trimmed(data.sliced(start, end - start));
        start = end + 1;
        if (line.isEmpty() || line.front() == ';' || static_cast<std::size_t>(line.size()) > kPreferencesLineLimit)
            continue;
        if (line.front() == '[') {
            // A missing "]" lets the name run to the end of the line: "[ab" and "[ab]" name the
            // same section.
            const qsizetype close = line.indexOf(']');
            const QByteArrayView name = trimmed(line.sliced(1, (close < 0 ? line.size() : close) - 1));
            const QString text = unescapedKey(name);
            // The General section, in any case, holds the keys without a slash. A section really
            // called "general" is written with a leading "%", which is taken off here; bytes()
            // makes the same distinction.
            if (text.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
                section.clear();
            else if (text.compare(QLatin1String("%general"), Qt::CaseInsensitive) == 0)
                section = text.sliced(1);
            else
                section = text;
            continue;
        }
        // The first "=" outside quotes; a ";" outside quotes starts a comment.
        qsizetype equals = -1;
        qsizetype valueEnd = line.size();
        bool inQuotes = false;
        for (qsizetype at = 0; at < line.size(); ++at) {
            const char ch = line[at];
            // The character after a backslash is skipped, so an escaped quote does not open or
            // close a quotation.
            if (ch == '\\') {
                ++at;
            } else if (ch == '"') {
                inQuotes = !inQuotes;
            } else if (!inQuotes && ch == '=' && equals < 0) {
                equals = at;
            } else if (!inQuotes && ch == ';') {
                // In "x=1;note" the "=" is at 1 and the value ends at 3, which leaves "1". A ";"
                // before the first "=" leaves `equals` at -1, and the line is ignored.
                valueEnd = at;
                break;
            }
        }
        if (equals < 0)
            continue;
        const QString name = unescapedKey(trimmed(line.first(equals)));
        if (name.isEmpty())
            continue;
        const QString key = section.isEmpty() ? name : section + u'/' + name;
        // Copied, because the view points into `bytes`, which goes away when this function
        // returns.
        const QByteArray value = trimmed(line.sliced(equals + 1, valueEnd - equals - 1)).toByteArray();
        // A key that occurs twice keeps its first place and its last value. put() does not mark a
        // change, so reading alone never causes a save.
        put(key, value);
    }
}

const Preferences::Entry *Preferences::find(const QString &key) const
{
    // The pointer leads into the list and may be used only until an entry is added or removed.
    const auto found = positions_.constFind(key);
    return found == positions_.constEnd() ? nullptr : &entries_[*found];
}

void Preferences::put(const QString &key, const QByteArray &value)
{
    if (const auto found = positions_.constFind(key); found != positions_.constEnd()) {
        entries_[*found].value = value;
        return;
    }
    // The size before the append is the new entry's index, so this must come before the push.
    positions_.insert(key, entries_.size());
    entries_.push_back({key, value});
}

QVariant Preferences::value(QAnyStringView key, const QVariant &defaultValue) const
{
    const Entry *found = find(key.toString());
    // The default is for an absent key only; one stored as "@Invalid()" gives an invalid variant.
    return found ? decodedValue(found->value) : defaultValue;
}

void Preferences::setValue(QAnyStringView key, const QVariant &value)
{
    const QString name = key.toString();
    if (name.isEmpty())
        return;
    const QByteArray encoded = encodedValue(value);
    // Compares the escaped forms, so setting the same value again normally costs no write. A value
    // spelled differently in the file, say with quotes it does not need, counts as changed.
    if (const Entry *found = find(name); found && found->value == encoded)
        return;
    put(name, encoded);
    changed_ = true;
}

void Preferences::remove(QAnyStringView key)
{
    const QString name = key.toString();
    const QString children = name + u'/';
    const auto removed = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry &entry) {
        // Removing "a" also takes "a/b" but leaves "ab"; an empty key removes everything.
        return name.isEmpty() || entry.key == name || entry.key.startsWith(children);
    });
    if (removed != entries_.end()) {
        entries_.erase(removed, entries_.end());
        // The entries after a removed one have moved up, so the positions are all built anew.
        positions_.clear();
        for (std::size_t position = 0; position < entries_.size(); ++position)
            positions_.insert(entries_[position].key, position);
        changed_ = true;
    }
}

QStringList Preferences::allKeys() const
{
    QStringList keys;
    for (const Entry &entry : entries_)
        keys.append(entry.key);
    return keys;
}

QString Preferences::fileName() const { return QFile::decodeName(file_.c_str()); }

QByteArray Preferences::bytes() const
{
    // Each section once, where its first key stood, with all its keys.
    QList<QString> sections;
    // The pointers stay good because the entries do not change while the text is built. Keys
    // "a/x", "b", "a/y" come out as section "a" with x and y, then General with b.
    QHash<QString, QList<const Entry *>> keysOf;
    for (const Entry &entry : entries_) {
        auto &keys = keysOf[sectionOf(entry.key)];
        if (keys.isEmpty())
            sections.append(sectionOf(entry.key));
        keys.append(&entry);
    }
    QByteArray out;
    for (const QString &section : sections) {
        if (!out.isEmpty())
            out += '\n';
        if (section.isEmpty())
            out += "[General]\n";
        else if (section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
            out += "[%" + section.toLatin1() + "]\n";
        else
            out += '[' + escapedKey(section) + "]\n";
        for (const Entry *entry : std::as_const(keysOf[section]))
            out += escapedKey(nameOf(entry->key)) + '=' + entry->value + '\n';
    }
    return out;
}

std::optional<QString> Preferences::save()
{
    // Nothing to write gives the same answer as a successful save.
    if (!changed_)
        return std::nullopt;
    QString reason;
    try {
        // The whole text is made before the disk is touched. The flag is cleared only after the
        // replacement has returned, since an exception from any of these steps leads to the
        // failure text below.
        const QByteArray data = bytes();
        makeFolders(file_.parent_path());
        replaceFile(file_, std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
        changed_ = false;
        return std::nullopt;
    } catch (const std::exception &error) {
        reason = fromCp1250(error.what());
    }
    // Told once; a later save of the same values would only fail again.
    changed_ = false;
    // The values stay in memory, and the next real change sets the flag and tries the file again.
    const QString text =
        QStringLiteral(u"Předvolby se nepodařilo uložit do souboru %1: %2").arg(fileName(), errorDisplayText(reason));
    recordSaveFailure(text);
    return text;
}

std::filesystem::path preferencesFile()
{
    // Where QSettings kept them, so that a user's earlier preferences are found.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(QFile::encodeName(folder + QStringLiteral("/Orvenka/orvenka.ini")).toStdString());
}

std::unique_ptr<Preferences> openPreferences() { return std::make_unique<Preferences>(preferencesFile()); }

std::optional<QString> takePreferencesSaveFailure()
{
    const std::lock_guard lock(saveFailures.mutex);
    // Set only when there is a text to hand out, so asking before any failure does not silence a
    // later one.
    if (saveFailures.first)
        saveFailures.told = true;
    return std::exchange(saveFailures.first, std::nullopt);
}

} // namespace orvenka
