#include "ui/dialogs/about_box.hpp"

#include "ui/base/pictures.hpp"
#include "ui/controls/colour_contrast.hpp"
#include "ui/controls/design_font.hpp"
#include "ui/controls/font_family_model.hpp"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

#include <optional>
#include <string_view>

namespace orvenka {

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kNavy = qRgb(0, 0, 128);

// The program's name is large bold type, which reads at a lower contrast than small text does; its
// red stays red on the designed light face, where it has less than the small text's ratio.
constexpr double kLargeTextContrast = 3.0;

struct LabelDesign {
    const char *name;
    QRect geometry;
    std::string_view text; // UTF-8
    int pointSize;
    bool bold;
    std::optional<QRgb> color;
    double leastContrast = kTextContrast; // below it on the face, the palette's text colour replaces `color`
};

constexpr LabelDesign kLabels[] = {
    {"Label1", {0, 8, 191, 20}, "Orvenka", 12, true, kRed, kLargeTextContrast},
    {"Label2", {128, 24, 63, 16}, "verze 1.2", 10, true, kNavy},
    {"Label3", {0, 56, 33, 13}, "e-mail :", 8, false, std::nullopt},
    {"Label4", {40, 56, 127, 13}, "info@example.org", 8, true, kNavy},
    {"Label5", {0, 72, 30, 13}, "www :", 8, false, std::nullopt},
    {"Label6", {40, 72, 177, 13}, "example.org/orvenka", 8, true, kNavy},
    {"Label7", {8, 96, 191, 16}, "© Autoři Orvenky", 10, true, kNavy},
};

struct BevelDesign {
    const char *name;
    QRect geometry;
};

constexpr BevelDesign kBevels[] = {
    {"Bevel1", {0, 48, 217, 3}},
    {"Bevel2", {1, 88, 217, 3}},
};

QFont designFont(int pointSize, bool bold)
{
    QFont font(drawingFamily(designFontFamily()), pointSize);
    font.setBold(bold);
    return font;
}

void addLabel(QWidget *parent, const LabelDesign &design)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(design.name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(QString::fromUtf8(design.text.data(), static_cast<qsizetype>(design.text.size())));
    label->setFont(designFont(design.pointSize, design.bold));
    label->setGeometry(design.geometry);
}

// A coloured label keeps its designed colour where it reads on the box's face, and takes the
// palette's text colour where it would fade into it (a dark or high-contrast palette).
void colourLabel(QLabel *label, const LabelDesign &design, const QPalette &box)
{
    if (!design.color)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, readableOn(QColor::fromRgb(*design.color), box.color(QPalette::Window),
                                                      box.color(QPalette::WindowText), design.leastContrast));
    label->setPalette(palette);
}

// The design sizes fit the texts in the design font; a wider substitute font widens the label
// instead of cutting its text off.
void fitToText(QLabel *label)
{
    const QFontMetrics metrics(label->font());
    const QSize textSize(metrics.horizontalAdvance(label->text()), metrics.height());
    label->resize(label->size().expandedTo(textSize));
}

void addBevel(QWidget *parent, const BevelDesign &design)
{
    auto *bevel = new QFrame(parent);
    bevel->setObjectName(QLatin1String(design.name));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(design.geometry);
}

} // namespace

AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dfsGradientForm2"));
    setWindowTitle(QStringLiteral("Orvenka"));
    setWindowIcon(programIcon());
    move(420, 170);
    resize(226, 180);

    for (const LabelDesign &design : kLabels)
        addLabel(this, design);
    colourLabels();
    for (const BevelDesign &design : kBevels)
        addBevel(this, design);

    auto *ok = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setFont(designFont(8, false));
    ok->setGeometry(64, 120, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::showEvent(QShowEvent *event)
{
    // Measuring loads the box's fonts, which the main window's start need not wait for.
    if (!fitted_) {
        fitted_ = true;
        for (const LabelDesign &design : kLabels)
            if (auto *label = findChild<QLabel *>(QLatin1String(design.name), Qt::FindDirectChildrenOnly))
                fitToText(label);
    }
    QDialog::showEvent(event);
}

void AboutBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        colourLabels();
    QDialog::changeEvent(event);
}

void AboutBox::colourLabels()
{
    for (const LabelDesign &design : kLabels)
        if (auto *label = findChild<QLabel *>(QLatin1String(design.name), Qt::FindDirectChildrenOnly))
            colourLabel(label, design, palette());
}

} // namespace orvenka
