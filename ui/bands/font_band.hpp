#pragma once
// The "Font" band (ToolBar3): the fonts combo whose family the grid, preview and sample use.
#include "ui/bands/tool_band.hpp"

namespace orvenka {

class FontsCombo;

class FontBand : public ToolBand {
    Q_OBJECT
public:
    FontBand(const QString &initialFontName, QWidget *parent);

    QString fontName() const;
    // An unlisted name changes nothing.
    void setFontName(const QString &name);
    // Whether the list offers this family, letter case ignored.
    bool lists(const QString &name) const;
    QWidget *focusTarget() const;
    // The combo itself, for what tells of the families it lists.
    FontsCombo *fontsCombo() const { return fontsCombo_; }

Q_SIGNALS:
    // The user picked a family.
    void fontChanged(const QString &family);

private:
    FontsCombo *fontsCombo_;
};

} // namespace orvenka
