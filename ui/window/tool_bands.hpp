#pragma once
// The window's six tool bands, each a typed part, with the "Zobrazit" item that shows or hides it.
// They are laid out in two rows (font, grid letters, preview letters; then the backgrounds and the
// functions) and listed in the menu in the same order; the settings file numbers them by the band's
// own number.
#include "settings/visible_panels.hpp"
#include "ui/bands/functions_band.hpp"

#include <QObject>

#include <vector>

class QAction;
class QMainWindow;
class QWidget;

namespace orvenka {

class BackgroundBand;
class FontBand;
class PreviewBackgroundBand;
class StyleBand;
class ToolBand;
struct SettingsSnapshot;

class ToolBands : public QObject {
    Q_OBJECT
public:
    // Makes the bands at their default values and puts them on `window`'s top tool bar area.
    ToolBands(const FunctionsBand::Commands &commands, QMainWindow *window);

    FontBand *const font;
    StyleBand *const gridStyle;
    StyleBand *const previewStyle;
    BackgroundBand *const background;
    PreviewBackgroundBand *const previewBackground;
    FunctionsBand *const functions;

    // The "Zobrazit" items, in the order the bands are shown, each checked while its band is chosen and
    // captioned without its access key.
    const std::vector<QAction *> &viewItems() const { return viewItems_; }

    // Which bands the items choose, by the band's number, as the settings file stores it.
    PanelVisibility chosen() const;
    // Checks the items and shows or hides the bands.
    void showChosen(const PanelVisibility &visible);

    // The bands' controls in the order Tab walks them.
    std::vector<QWidget *> focusChain() const;

Q_SIGNALS:
    // A "Zobrazit" item was triggered; its check has already changed.
    void choiceChanged();

private:
    ToolBands(const FunctionsBand::Commands &commands, QMainWindow *window, const SettingsSnapshot &initial);
    std::vector<ToolBand *> inOrder() const;

    std::vector<QAction *> viewItems_;
};

} // namespace orvenka
