#pragma once
// The one owner of the settings while the window lives. It holds the values "lumor.ini" stores,
// takes every change from the bands, the sample line and the View items, and brings each value to
// its target through one apply step, the same whether the value came from the file or a control.
#include "export/html_page.hpp"
#include "fileio/file_replacement.hpp"
#include "settings/settings_table.hpp"

#include <QObject>

#include <array>
#include <filesystem>
#include <optional>

class QAction;

namespace orvenka {

class BackgroundBand;
class CharacterGrid;
class CharacterPanel;
class FontBand;
class FunctionsBand;
class GridCells;
class PreviewBackgroundBand;
class StyleBand;
class ToolBand;

// The controls that show the settings and the targets they change.
struct SettingsParts {
    FontBand *font = nullptr;
    StyleBand *gridStyle = nullptr;
    StyleBand *previewStyle = nullptr;
    BackgroundBand *background = nullptr;
    PreviewBackgroundBand *previewBackground = nullptr;
    FunctionsBand *functions = nullptr;
    CharacterPanel *panel = nullptr;
    CharacterGrid *grid = nullptr;
    GridCells *cells = nullptr;
    std::array<ToolBand *, 6> bands{};    // by tool bar number - 1
    std::array<QAction *, 6> viewItems{}; // the View items, by the number of the tool bar each shows
};

class WindowSettings : public QObject {
    Q_OBJECT
public:
    // Binds the controls; nothing is applied until the file is read.
    WindowSettings(const SettingsParts &parts, QObject *parent);

    // The defaults with the file's recognised lines over them, applied. A value that does not
    // convert or a failed read is thrown once the lines before it have taken effect; after a
    // failed read (not a bad value) the file is never written over.
    void readFile(const std::filesystem::path &path);
    // Replaces the file with what the window holds now; nothing when its reading failed.
    Replacement writeFile(const std::filesystem::path &path) const;

    // What the file would store now; throws where a text has no Windows-1250 form.
    SettingsSnapshot snapshot() const;

    // Shows or hides a tool bar, as its View item does.
    void setBandShown(int number, bool shown);

Q_SIGNALS:
    // The grid's letter size has changed, so its cells have.
    void gridSizeChanged(int size);

private:
    void bindControls();
    void bindLook(StyleBand *band, LetterLook SettingsSnapshot::*look);
    // The one way in for every value: the controls show `next`, and whatever differs from what the
    // targets show now reaches them.
    void apply(const SettingsSnapshot &next);
    void showInControls(const SettingsSnapshot &next);
    template <typename Change>
    void change(Change &&change);
    // The bytes of a text for the file; a text the file cannot hold is remembered, and refused when
    // the file is written, rather than stored as other characters.
    static std::string storable(const QString &text, bool &refused);

    SettingsParts parts_;
    SettingsSnapshot state_;
    std::optional<SettingsSnapshot> applied_; // nothing before the first apply
    struct {
        bool font = false, sample = false, style = false;
    } refused_;
    bool mayWriteFile_ = true;
};

} // namespace orvenka
