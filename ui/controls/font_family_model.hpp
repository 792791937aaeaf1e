#pragma once
// The rows of the fonts combo: family names, and a picture of each family's kind that is worked out
// only when that picture is first drawn, because asking the font database about a family loads its
// files, and the combo asks every row for its picture when it sizes its list.
#include <QAbstractListModel>
#include <QList>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace orvenka {

enum class FontKind : std::uint8_t { Scalable, Bitmap, Symbol };

// The kind of an installed family, from the font database.
FontKind fontKindOf(const QString &family);

class FontKindCache;

class FontFamilyModel : public QAbstractListModel {
    Q_OBJECT
public:
    using Classifier = std::function<FontKind(const QString &family)>;

    explicit FontFamilyModel(QStringList families, QObject *parent = nullptr, Classifier classify = fontKindOf);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<FontKindCache> kinds_; // shared with the pictures handed out
};

// A font database name without the " [foundry]" that Qt appends when several foundries make one
// family ("Nimbus Sans [urw]"): the plain name, which the fonts list shows and users know.
QString withoutFoundry(const QString &name);

// The installed families that Windows-1250 can name, sorted by name ignoring letter case. Each is
// listed once under its plain name, which Qt draws with the best of all its foundries' fonts, where
// the font database names a family made by several foundries once per foundry ("Nimbus Sans [UKWN]").
QStringList listedFontFamilies();

// The entry of listedFontFamilies() that is `name` ignoring letter case, or an empty string; a name
// that is not installed at all is answered without listing every family.
QString listedFontFamily(const QString &name);
inline bool isListedFontFamily(const QString &name) { return !listedFontFamily(name).isEmpty(); }

// The design fonts are Windows fonts; each has metric-compatible free substitutes, first one first.
struct DesignFont {
    QString name;
    QStringList substitutes;
};
QList<DesignFont> designFonts();

// The installed family that draws text asked for in `name`: `name` itself when installed, else its
// first installed substitute (of designFonts(), else of QFont::substitutes), else `name` for Qt's own
// fallback. Fonts built on this family skip Qt's search through every installed family for a name
// that is not there.
QString drawingFamily(const QString &name);

} // namespace orvenka
