/*
 * Wraps a fonts combo in a tool bar band, passing the family name in and out and turning the
 * combo's pick into the band's own signal.
 */
#include "ui/bands/font_band.hpp"

#include "ui/controls/font_family_model.hpp"
#include "ui/controls/fonts_combo.hpp"

namespace orvenka {

FontBand::FontBand(const QString &initialFontName, QWidget *parent)
    : ToolBand(3, QStringLiteral("Font"), parent), fontsCombo_(new FontsCombo(initialFontName, this))
{
    fontsCombo_->setObjectName(QStringLiteral("STFontsCombo1"));
    place(fontsCombo_);
    // The name is read back from the combo at the moment of the pick, so the signal agrees with
    // what fontName() returns then.
    connect(fontsCombo_, &FontsCombo::fontPicked, this, [this] { Q_EMIT fontChanged(fontName()); });
}

QString FontBand::fontName() const { return fontsCombo_->fontName(); }

void FontBand::setFontName(const QString &name) { fontsCombo_->setFontName(name); }

bool FontBand::lists(const QString &name) const
{
    return isListedFontFamily(name); // asks the installed families, whether or not the list is filled
}

QWidget *FontBand::focusTarget() const { return fontsCombo_; }

} // namespace orvenka
