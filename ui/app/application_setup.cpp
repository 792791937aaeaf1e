#include "ui/app/application_setup.hpp"

#include "ui/base/pictures.hpp"

#include "ui/controls/font_family_model.hpp"
#include "ui/grid/grid_accessible.hpp"
#include "ui/window/accessible_names.hpp"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTranslator>

#include <functional>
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

} // namespace orvenka
