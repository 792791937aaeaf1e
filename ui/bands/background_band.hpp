#pragma once
// The "Pozadí seznamu" band (ToolBar4): the grid's two background colours and its style box.
#include "catalogue/types.hpp"
#include "ui/tool_band.hpp"

class QComboBox;

namespace orvenka {

class TColorSelector;

class BackgroundBand : public ToolBand {
    Q_OBJECT
public:
    BackgroundBand(TColor first, TColor second, const QString &style, QWidget *parent);

    TColor firstColour() const;
    TColor secondColour() const;
    void setColours(TColor first, TColor second);
    // The style box's text, whatever was typed.
    QString styleText() const;
    void setStyleText(const QString &style);

    TColorSelector *firstSelector() const { return ColorSelector3; }
    TColorSelector *secondSelector() const { return ColorSelector4; }
    QComboBox *styleBox() const { return ComboBox2; }

Q_SIGNALS:
    // A colour was picked, a style chosen from the list, or the style text edited.
    void changed();

private:
    TColorSelector *ColorSelector3;
    TColorSelector *ColorSelector4;
    QComboBox *ComboBox2;
};

} // namespace orvenka
