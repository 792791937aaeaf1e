#include "ui/background_band.hpp"

#include "catalogue/background_styles.hpp"
#include "ui/controls/color_selector.hpp"
#include "ui/text_codec.hpp"
#include "ui/unlimited_length.hpp"

#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>

namespace orvenka {

namespace {

// The design width, widened by what the longest style name lacks in the box's text field.
int styleBoxWidth(const QComboBox *box)
{
    constexpr int kDesignWidth = 93;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    option.frame = true;
    option.rect = QRect(0, 0, kDesignWidth, box->sizeHint().height());
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    const int room = field.width() - 2 * 2; // a line edit keeps two pixels clear on each side
    const QFontMetricsF metrics(box->font());
    qreal widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
    return kDesignWidth + std::max(0, static_cast<int>(std::ceil(widest)) - room);
}

} // namespace

BackgroundBand::BackgroundBand(TColor first, TColor second, const QString &style, QWidget *parent)
    : ToolBand(4, QStringLiteral(u"Pozadí seznamu"), parent)
{
    ColorSelector3 = new TColorSelector(this);
    ColorSelector3->setObjectName(QStringLiteral("ColorSelector3"));
    ColorSelector3->setToolTip(QStringLiteral(u"První barva pozadí seznamu"));
    ColorSelector4 = new TColorSelector(this);
    ColorSelector4->setObjectName(QStringLiteral("ColorSelector4"));
    ColorSelector4->setToolTip(QStringLiteral(u"Druhá barva pozadí seznamu"));
    setColours(first, second);

    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setToolTip(QStringLiteral(u"Styl pozadí seznamu"));
    ComboBox2->setEditable(true);
    // The text is exactly what the user typed or picked: no completion, and Enter adds no item.
    ComboBox2->setCompleter(nullptr);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    for (std::string_view name : kStylPozadi)
        ComboBox2->addItem(fromCp1250(name));
    ComboBox2->setFixedWidth(styleBoxWidth(ComboBox2));
    setStyleText(style);
    ComboBox2->setValidator(new Cp1250Validator(ComboBox2));
    removeLengthLimit(ComboBox2->lineEdit());

    place(ColorSelector3);
    place(ColorSelector4);
    place(ComboBox2);
    connect(ColorSelector3, &TColorSelector::OnChangeColor, this, &BackgroundBand::changed);
    connect(ColorSelector4, &TColorSelector::OnChangeColor, this, &BackgroundBand::changed);
    connect(ComboBox2, &QComboBox::activated, this, &BackgroundBand::changed);
    connect(ComboBox2->lineEdit(), &QLineEdit::textEdited, this, &BackgroundBand::changed);
}

TColor BackgroundBand::firstColour() const { return ColorSelector3->Color(); }

TColor BackgroundBand::secondColour() const { return ColorSelector4->Color(); }

void BackgroundBand::setColours(TColor first, TColor second)
{
    ColorSelector3->setColor(first);
    ColorSelector4->setColor(second);
}

QString BackgroundBand::styleText() const { return ComboBox2->currentText(); }

void BackgroundBand::setStyleText(const QString &style) { ComboBox2->setEditText(style); }

} // namespace orvenka
