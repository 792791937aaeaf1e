/*
 * Builds a tool bar band from two colour selectors and an editable combo box for the style of the
 * list background. The band keeps no copy of the values: the accessors read them from the controls
 * and the setters write them there. The constructor puts the starting values in before it connects
 * the controls to the changed signal.
 */
#include "ui/background_band.hpp"

#include "catalogue/background_styles.hpp"
#include "ui/controls/color_selector.hpp"
#include "ui/text_codec.hpp"
#include "ui/unlimited_length.hpp"

#include <QComboBox>
#include <QLineEdit>

namespace orvenka {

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
    ComboBox2->setFixedWidth(100);
    // The list is filled before setStyleText runs because the first item added to an empty combo
    // box becomes current and puts its name in the edit field, which would replace a style set
    // earlier.
    for (std::string_view name : kStylPozadi)
        ComboBox2->addItem(fromCp1250(name));
    setStyleText(style);
    ComboBox2->setValidator(new Cp1250Validator(ComboBox2));
    removeLengthLimit(ComboBox2->lineEdit());

    place(ColorSelector3);
    place(ColorSelector4);
    place(ComboBox2);
    connect(ColorSelector3, &TColorSelector::OnChangeColor, this, &BackgroundBand::changed);
    connect(ColorSelector4, &TColorSelector::OnChangeColor, this, &BackgroundBand::changed);
    // Qt emits activated and textEdited for the user's own choice or typing, so a later
    // setStyleText does not raise changed through them.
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
