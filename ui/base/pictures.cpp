#include "ui/base/pictures.hpp"

#include "ui/controls/colour_contrast.hpp"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <array>
#include <memory>

namespace orvenka {

namespace {

struct ToolbarImage {
    const char *fileName;
    PictureInk ink;
    QRgb designed; // the one colour of a glyph's file
};

// clang-format off
constexpr std::array<ToolbarImage, 11> kToolbarImages = {{
    {":/images/copy.svg",      PictureInk::Designed,            0},
    {":/images/bold.svg",      PictureInk::ButtonText,          0xff000000},
    {":/images/italic.svg",    PictureInk::ButtonText,          0xff000000},
    {":/images/underline.svg", PictureInk::ButtonText,          0xff000000},
    {":/images/about.svg",     PictureInk::Designed,            0},
    {":/images/add.svg",       PictureInk::Designed,            0},
    {":/images/phi.svg",       PictureInk::ButtonTextWhenFaint, 0xffd40000},
    {":/images/export.svg",    PictureInk::Designed,            0},
    {":/images/exit.svg",      PictureInk::Designed,            0},
    {":/images/orvenka.svg",   PictureInk::Designed,            0},
    {":/images/help.svg",      PictureInk::Designed,            0},
}};
// clang-format on

// Draws an SVG file itself rather than through the icon engine plugin, which would first look for
// plugins and then parse every file once just to check it, long before most of the pictures are
// shown (the menu pictures only when a menu opens).
class SvgPictureEngine : public QIconEngine {
public:
    SvgPictureEngine(QString fileName, QList<QSize> sizes, PictureInk ink = PictureInk::Designed, QColor designed = {})
        : fileName_(std::move(fileName)), sizes_(std::move(sizes)), ink_(ink), designed_(designed)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap pixmap = scaledPixmap(rect.size() * scale, mode, state, scale);
        pixmap.setDevicePixelRatio(scale);
        painter->drawPixmap(rect, pixmap);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    // Every state shows the same picture; the modes other than Normal are made by the style from it.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal) override
    {
        const QSize target = fitted(size);
        if (target.isEmpty())
            return {};
        // Read at each paint, so a palette changed at run time recolours the glyph at its next paint.
        const QColor ink = pictureInk(ink_, designed_, QGuiApplication::palette());
        const QString key = QStringLiteral("orvenka-svg:%1:%2x%3:%4:%5")
                                .arg(fileName_)
                                .arg(target.width())
                                .arg(target.height())
                                .arg(mode)
                                .arg(ink.isValid() ? ink.rgba() : 0u);
        QPixmap pixmap;
        if (QPixmapCache::find(key, &pixmap))
            return pixmap;
        QImage image(target, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer().render(&painter);
        if (ink.isValid()) { // one colour, each pixel keeping its coverage
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), ink);
        }
        painter.end();
        pixmap = QPixmap::fromImage(std::move(image));
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return fitted(size); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes_; }
    // The files are the program's own resources; asking must not parse them.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("orvenka-svg"); }
    QIconEngine *clone() const override { return new SvgPictureEngine(fileName_, sizes_, ink_, designed_); }

private:
    QSvgRenderer &renderer()
    {
        if (!renderer_)
            renderer_ = std::make_unique<QSvgRenderer>(fileName_);
        return *renderer_;
    }

    // The picture's own proportions within `size`.
    QSize fitted(const QSize &size)
    {
        if (defaultSize_.isEmpty())
            defaultSize_ = renderer().defaultSize();
        return defaultSize_.isEmpty() ? QSize() : defaultSize_.scaled(size, Qt::KeepAspectRatio);
    }

    QString fileName_;
    QList<QSize> sizes_;
    PictureInk ink_;
    QColor designed_;
    std::unique_ptr<QSvgRenderer> renderer_;
    QSize defaultSize_;
};

} // namespace

QIcon svgPicture(const QString &fileName, QList<QSize> sizes)
{
    return QIcon(new SvgPictureEngine(fileName, std::move(sizes)));
}

QColor pictureInk(PictureInk ink, const QColor &designed, const QPalette &palette)
{
    switch (ink) {
    case PictureInk::Designed: return {};
    case PictureInk::ButtonText: return palette.color(QPalette::ButtonText);
    case PictureInk::ButtonTextWhenFaint:
        return readableOn(designed, palette.color(QPalette::Button), palette.color(QPalette::ButtonText),
                          kGraphicsContrast);
    }
    return {};
}

QIcon glyphPicture(const QString &fileName, PictureInk ink, const QColor &designed)
{
    return QIcon(new SvgPictureEngine(fileName, {}, ink, designed));
}

QIcon closePicture()
{
    return glyphPicture(QStringLiteral(":/images/close.svg"), PictureInk::ButtonText, QColor(Qt::black));
}

QIcon programIcon() { return svgPicture(QStringLiteral(":/images/orvenka.svg"), {QSize(16, 16), QSize(32, 32)}); }

QIcon toolbarImage(int index)
{
    const ToolbarImage &image = kToolbarImages.at(static_cast<std::size_t>(index));
    const QString fileName = QString::fromLatin1(image.fileName);
    if (image.ink == PictureInk::Designed)
        return svgPicture(fileName);
    return glyphPicture(fileName, image.ink, QColor::fromRgba(image.designed));
}

} // namespace orvenka
