#include "ui/base/pictures.hpp"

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

constexpr std::array<const char *, 11> kToolbarImages = {
    ":/images/copy.svg",  ":/images/bold.svg",    ":/images/italic.svg", ":/images/underline.svg",
    ":/images/about.svg", ":/images/add.svg",     ":/images/phi.svg",    ":/images/export.svg",
    ":/images/exit.svg",  ":/images/orvenka.svg", ":/images/help.svg",
};

// Draws an SVG file itself rather than through the icon engine plugin, which would first look for
// plugins and then parse every file once just to check it, long before most of the pictures are
// shown (the menu pictures only when a menu opens).
class SvgPictureEngine : public QIconEngine {
public:
    SvgPictureEngine(QString fileName, QList<QSize> sizes) : fileName_(std::move(fileName)), sizes_(std::move(sizes)) {}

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
        const QString key =
            QStringLiteral("orvenka-svg:%1:%2x%3:%4").arg(fileName_).arg(target.width()).arg(target.height()).arg(mode);
        QPixmap pixmap;
        if (QPixmapCache::find(key, &pixmap))
            return pixmap;
        QImage image(target, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer().render(&painter);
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
    QIconEngine *clone() const override { return new SvgPictureEngine(fileName_, sizes_); }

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
    std::unique_ptr<QSvgRenderer> renderer_;
    QSize defaultSize_;
};

} // namespace

QIcon svgPicture(const QString &fileName, QList<QSize> sizes)
{
    return QIcon(new SvgPictureEngine(fileName, std::move(sizes)));
}

QIcon programIcon() { return svgPicture(QStringLiteral(":/images/orvenka.svg"), {QSize(16, 16), QSize(32, 32)}); }

QIcon toolbarImage(int index)
{
    return svgPicture(QString::fromLatin1(kToolbarImages.at(static_cast<std::size_t>(index))));
}

} // namespace orvenka
