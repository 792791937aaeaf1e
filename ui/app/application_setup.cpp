#include "ui/application_setup.hpp"

#include "ui/accessible_names.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/grid_accessible.hpp"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QIconEngine>
#include <QImage>
#include <QLibraryInfo>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTranslator>

#include <functional>
#include <memory>
#include <optional>

namespace orvenka {

namespace {

// A picture that is made only when something first asks to draw or measure it.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }
    // The pictures deferred here always exist; asking must not make them.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("orvenka-deferred"); }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    QIcon &icon()
    {
        if (!icon_)
            icon_ = make_();
        return *icon_;
    }

    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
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

// The style looks its standard pictures up in the icon theme and decodes their files as soon as a
// widget asks for them. The menu bar and every tool bar ask for an extension arrow that shows only
// when they are too narrow, and the About box for its OK picture while it is still hidden; those
// are looked up when first drawn instead.
class DeferredPicturesStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton &&
            which != SP_DialogOkButton)
            return QProxyStyle::standardIcon(which, option, widget);
        // The option and the widget live only for this call; of them these pictures use the direction.
        const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
        return QIcon(new DeferredIconEngine([base = QPointer<QStyle>(baseStyle()), which, direction] {
            QStyleOption option;
            option.direction = direction;
            return base ? base->standardIcon(which, &option) : QIcon();
        }));
    }
};

void installQtCzech()
{
    // Qt's own texts (the file and colour dialogs, the standard buttons) in the program's language;
    // the program's texts are Czech already and go through no translator. Missing files leave English.
    auto *translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Orvenka"));
    QApplication::setWindowIcon(programIcon());
    QApplication::setStyle(new DeferredPicturesStyle(QApplication::style()));
    // Fonts named by a design font go to its substitutes; the program's own fonts name the drawing
    // family directly (drawingFamily), so that Qt does not search every family for a missing name.
    for (const DesignFont &design : designFonts())
        QFont::insertSubstitutions(design.name, design.substitutes);
    // Only registered here; the interfaces are made when an assistive tool first asks.
    QAccessible::installFactory(gridAccessibleFactory);
    QAccessible::installFactory(comboBoxAccessibleFactory);
    installQtCzech();
}

bool lacksDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Qt picks X11 or Wayland by these variables; with neither and no platform named, it aborts.
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

QIcon svgPicture(const QString &fileName, QList<QSize> sizes)
{
    return QIcon(new SvgPictureEngine(fileName, std::move(sizes)));
}

QIcon programIcon() { return svgPicture(QStringLiteral(":/images/orvenka.svg"), {QSize(16, 16), QSize(32, 32)}); }

} // namespace orvenka
