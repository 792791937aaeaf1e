/*
 * Builds the band that sets the list background: two colour selectors and an editable style box
 * whose width is measured from its entries. The controls hold the state, and the getters and
 * setters work straight on them. User actions in the controls are gathered into a single changed
 * signal that carries the complete setting.
 */
#include "ui/bands/background_band.hpp"

#include "catalogue/background_styles.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/base/unlimited_length.hpp"
#include "ui/controls/color_selector.hpp"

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
    // initFrom fills in just the general widget state, so the combo box fields are set by hand.
    // The style can then work out the text field of an editable, framed box 93 pixels wide before
    // the real box has that size.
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
    // With a text field of 70 pixels, room is 66; a longest name of 80.3 pixels rounds up to 81,
    // so the box gets 93 + 15 = 108. When the names fit, max adds 0 and the design width stays.
    return kDesignWidth + std::max(0, static_cast<int>(std::ceil(widest)) - room);
}

} // namespace

BackgroundBand::BackgroundBand(TColor first, TColor second, const QString &style, QWidget *parent)
    : ToolBand(4, QStringLiteral(u"Pozadí seznamu"), parent)
{
    firstSelector_ = new ColourSelector(this);
    firstSelector_->setObjectName(QStringLiteral("ColorSelector3"));
    firstSelector_->setToolTip(QStringLiteral(u"První barva pozadí seznamu"));
    secondSelector_ = new ColourSelector(this);
    secondSelector_->setObjectName(QStringLiteral("ColorSelector4"));
    secondSelector_->setToolTip(QStringLiteral(u"Druhá barva pozadí seznamu"));
    setColours(first, second);

    styleBox_ = new QComboBox(this);
    styleBox_->setObjectName(QStringLiteral("ComboBox2"));
    styleBox_->setToolTip(QStringLiteral(u"Styl pozadí seznamu"));
    styleBox_->setEditable(true);
    // The text is exactly what the user typed or picked: no completion, and Enter adds no item.
    styleBox_->setCompleter(nullptr);
    styleBox_->setInsertPolicy(QComboBox::NoInsert);
    // The names must be in before styleBoxWidth measures them and before setStyleText: the first
    // item added to an empty box becomes current and would overwrite the edit text.
    for (std::string_view name : kBackgroundStyleNames)
        styleBox_->addItem(fromCp1250(name));
    styleBox_->setFixedWidth(styleBoxWidth(styleBox_));
    setStyleText(style);
    styleBox_->setValidator(new Cp1250Validator(styleBox_));
    removeLengthLimit(styleBox_->lineEdit());

    place(firstSelector_);
    place(secondSelector_);
    place(styleBox_);
    // The values are read when a control signals, so a report holds both colours and the style
    // text whichever of them changed. setStyleText causes no report, since Qt emits activated and
    // textEdited for user actions only.
    const auto report = [this] { Q_EMIT changed(firstColour(), secondColour(), styleText()); };
    connect(firstSelector_, &ColourSelector::colourPicked, this, report);
    connect(secondSelector_, &ColourSelector::colourPicked, this, report);
    connect(styleBox_, &QComboBox::activated, this, report);
    connect(styleBox_->lineEdit(), &QLineEdit::textEdited, this, report);
}

TColor BackgroundBand::firstColour() const { return firstSelector_->colour(); }

TColor BackgroundBand::secondColour() const { return secondSelector_->colour(); }

void BackgroundBand::setColours(TColor first, TColor second)
{
    firstSelector_->setColour(first);
    secondSelector_->setColour(second);
}

QString BackgroundBand::styleText() const { return styleBox_->currentText(); }

void BackgroundBand::setStyleText(const QString &style) { styleBox_->setEditText(style); }

} // namespace orvenka
