#include "ui/font_band.hpp"

#include "ui/controls/font_family_model.hpp"
#include "ui/controls/fonts_combo.hpp"

namespace orvenka {

FontBand::FontBand(const QString &initialFontName, QWidget *parent)
    : ToolBand(3, QStringLiteral("Font"), parent), STFontsCombo1(new TSTFontsCombo(initialFontName, this))
{
    STFontsCombo1->setObjectName(QStringLiteral("STFontsCombo1"));
    place(STFontsCombo1);
    connect(STFontsCombo1, &TSTFontsCombo::OnChange, this, &FontBand::fontChanged);
}

QString FontBand::fontName() const { return STFontsCombo1->FontName(); }

void FontBand::setFontName(const QString &name) { STFontsCombo1->setFontName(name); }

bool FontBand::lists(const QString &name) const
{
    return isListedFontFamily(name); // asks the installed families, whether or not the list is filled
}

QWidget *FontBand::focusTarget() const { return STFontsCombo1; }

} // namespace orvenka
