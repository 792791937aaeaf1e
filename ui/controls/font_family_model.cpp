#include "ui/controls/font_family_model.hpp"

#include "catalogue/code_page.hpp"
#include "ui/controls/design_font.hpp"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace orvenka {

namespace {

constexpr int kIconSize = 16;

QPixmap blankIcon()
{
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawLetterT(QPainter &painter, QPointF origin, const QColor &color)
{
    painter.fillRect(QRectF(origin, QSizeF(9, 2)), color);
    painter.fillRect(QRectF(origin + QPointF(3.5, 0), QSizeF(2, 9)), color);
}

// Two overlapping letters T: an outline font that scales smoothly.
QPixmap scalableIcon()
{
    QPixmap pixmap = blankIcon();
    QPainter painter(&pixmap);
    drawLetterT(painter, {1, 1}, QColor(128, 128, 128));
    drawLetterT(painter, {6, 6}, QColor(0, 0, 128));
    return pixmap;
}

// A blocky letter A made of square dots: a bitmap font.
QPixmap bitmapIcon()
{
    static constexpr std::array<const char *, 7> kRows = {
        ".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#",
    };
    QPixmap pixmap = blankIcon();
    QPainter painter(&pixmap);
    for (std::size_t row = 0; row < kRows.size(); ++row)
        for (int column = 0; column < 5; ++column)
            if (kRows[row][column] == '#')
                painter.fillRect(3 + 2 * column, 1 + 2 * int(row), 2, 2, QColor(128, 0, 0));
    return pixmap;
}

// A five-pointed star: a font of symbols rather than letters.
QPixmap symbolIcon()
{
    QPixmap pixmap = blankIcon();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath star;
    for (int point = 0; point < 10; ++point) {
        const double radius = point % 2 == 0 ? 7.5 : 3.0;
        const double angle = -std::numbers::pi / 2 + point * std::numbers::pi / 5;
        const QPointF corner(8 + radius * std::cos(angle), 8.5 + radius * std::sin(angle));
        point == 0 ? star.moveTo(corner) : star.lineTo(corner);
    }
    star.closeSubpath();
    painter.fillPath(star, QColor(128, 0, 128));
    return pixmap;
}

} // namespace

class FontKindCache {
public:
    QStringList families;
    FontFamilyModel::Classifier classify;
    std::vector<std::optional<FontKind>> kinds;
    std::array<QPixmap, 3> pictures;

    const QPixmap &pictureOf(int row)
    {
        std::optional<FontKind> &kind = kinds[std::size_t(row)];
        if (!kind)
            kind = classify(families[row]);
        QPixmap &picture = pictures[std::size_t(*kind)];
        if (picture.isNull())
            picture = *kind == FontKind::Scalable ? scalableIcon()
                      : *kind == FontKind::Bitmap ? bitmapIcon()
                                                  : symbolIcon();
        return picture;
    }
};

namespace {

// A row's picture that looks the kind up only when it is drawn; its size is known beforehand.
class FontKindIconEngine : public QIconEngine {
public:
    FontKindIconEngine(std::shared_ptr<FontKindCache> kinds, int row) : kinds_(std::move(kinds)), row_(row) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return QIcon(kinds_->pictureOf(row_)).pixmap(size, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return QSize(kIconSize, kIconSize).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(kIconSize, kIconSize));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(kIconSize, kIconSize)}; }

    QIconEngine *clone() const override { return new FontKindIconEngine(*this); }

private:
    std::shared_ptr<FontKindCache> kinds_;
    int row_;
};

} // namespace

FontKind fontKindOf(const QString &family)
{
    if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol))
        return FontKind::Symbol;
    return QFontDatabase::isSmoothlyScalable(family) ? FontKind::Scalable : FontKind::Bitmap;
}

FontFamilyModel::FontFamilyModel(QStringList families, QObject *parent, Classifier classify)
    : QAbstractListModel(parent), kinds_(std::make_shared<FontKindCache>())
{
    kinds_->kinds.resize(std::size_t(families.size()));
    kinds_->families = std::move(families);
    kinds_->classify = std::move(classify);
}

int FontFamilyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(kinds_->families.size());
}

QVariant FontFamilyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= kinds_->families.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return kinds_->families[index.row()];
    case Qt::DecorationRole: return QIcon(new FontKindIconEngine(kinds_, index.row()));
    default: return {};
    }
}

namespace {

// Asks the font database's sorted index, which does not list every family.
bool isInstalled(const QString &family) { return !family.isEmpty() && !QFontDatabase::styles(family).isEmpty(); }

// Each family once, under its plain name, in the database's order; only names Windows-1250 can hold.
QStringList familiesByPlainName()
{
    const QStringList names = QFontDatabase::families();
    QHash<QString, int> entries; // database entries per plain name
    for (const QString &name : names)
        ++entries[withoutFoundry(name)];
    QStringList families;
    QSet<QString> merged;
    const auto list = [&](const QString &family) {
        // The settings file keeps the name in Windows-1250.
        if (windows1250().encode(family.toStdU16String()))
            families.append(family);
    };
    for (const QString &name : names) {
        const QString plain = withoutFoundry(name);
        // A lone name that merely ends in brackets is a family of its own.
        if (entries.value(plain) < 2)
            list(name);
        else if (!merged.contains(plain)) {
            merged.insert(plain);
            list(plain);
        }
    }
    return families;
}

} // namespace

QString withoutFoundry(const QString &name)
{
    if (!name.endsWith(u']'))
        return name;
    const qsizetype bracket = name.lastIndexOf(QLatin1String(" ["));
    return bracket > 0 ? name.left(bracket) : name;
}

QStringList listedFontFamilies()
{
    QStringList families = familiesByPlainName();
    std::sort(families.begin(), families.end(), [](const QString &a, const QString &b) {
        const int ignoringCase = QString::compare(a, b, Qt::CaseInsensitive);
        return ignoringCase != 0 ? ignoringCase < 0 : a < b;
    });
    return families;
}

QString listedFontFamily(const QString &name)
{
    if (!isInstalled(name) || !windows1250().encode(name.toStdU16String()))
        return {};
    for (const QString &family : familiesByPlainName())
        if (family.compare(name, Qt::CaseInsensitive) == 0)
            return family;
    return {};
}

QList<DesignFont> designFonts()
{
    return {
        {designFontFamily(),
         {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
          QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}},
    };
}

QString drawingFamily(const QString &name)
{
    if (isInstalled(name))
        return name;
    QStringList substitutes = QFont::substitutes(name);
    for (const DesignFont &design : designFonts())
        if (design.name.compare(name, Qt::CaseInsensitive) == 0)
            substitutes = design.substitutes;
    for (const QString &substitute : substitutes)
        if (isInstalled(substitute))
            return substitute;
    return name;
}

} // namespace orvenka
