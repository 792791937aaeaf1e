#pragma once
// A swatch button that opens a drop-down palette of the twenty standard Windows colours
// and an "&Other..." entry for the system colour dialog.
#include "catalogue/types.hpp"

#include <QAbstractButton>

#include <array>
#include <functional>
#include <optional>

namespace orvenka {

class ColorPalette;

class ColourSelector : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColourSelector(QWidget *parent = nullptr);

    TColor colour() const { return color_; }
    // Repaints and runs nothing.
    void setColour(TColor colour);

    // What a click, Enter or releasing Space does: runs boxClicked, then shows the palette
    // (the object named "TColorForm") below the button, or above it when there is no room.
    void openPalette();

    // The colour dialog the "&Other..." entry asks; tests replace it.
    using ColorDialog = std::function<std::optional<TColor>(TColor current, QWidget *parent)>;
    void setColorDialog(ColorDialog dialog);

    // A pick from the palette: sets Color and runs colourPicked only when it differs.
    void pick(TColor color);

    QSize sizeHint() const override;

Q_SIGNALS:
    void boxClicked();
    void colourPicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void askColorDialog();

    TColor color_ = 0;
    ColorDialog colorDialog_;
    ColorPalette *palette_ = nullptr; // made on first use, then reused
};

// The twenty colours of the standard Windows palette, as TColor values.
extern const std::array<TColor, 20> kStandardPalette;

} // namespace orvenka
