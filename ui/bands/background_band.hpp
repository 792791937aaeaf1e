#pragma once
// The "Pozadí seznamu" band (ToolBar4): the grid's two background colours and its style box.
#include "catalogue/types.hpp"
#include "ui/bands/tool_band.hpp"

class QComboBox;

namespace orvenka {

class ColourSelector;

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

    ColourSelector *firstSelector() const { return firstSelector_; }
    ColourSelector *secondSelector() const { return secondSelector_; }
    QComboBox *styleBox() const { return styleBox_; }

Q_SIGNALS:
    // A colour was picked, a style chosen from the list, or the style text edited.
    void changed(TColor first, TColor second, const QString &style);

private:
    ColourSelector *firstSelector_;
    ColourSelector *secondSelector_;
    QComboBox *styleBox_;
};

} // namespace orvenka
