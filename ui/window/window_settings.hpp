#pragma once
// The one owner of the settings while the window lives. It holds the values "lumor.ini" stores,
// takes every change from the bands, the sample line and the View items, and brings each value to
// its target through one apply step, the same whether the value came from the file or a control.
#include "fileio/file_replacement.hpp"
#include "settings/settings_table.hpp"

#include <QObject>

#include <array>
#include <filesystem>
#include <optional>

namespace orvenka {

class CharacterGrid;
class CharacterPanel;
class GridCells;
class ToolBands;

// The parts that show the settings and those the settings change.
struct SettingsControls {
    ToolBands *bands = nullptr;
    CharacterPanel *panel = nullptr;
    CharacterGrid *grid = nullptr;
    GridCells *cells = nullptr;
};

class WindowSettings : public QObject {
    Q_OBJECT
public:
    // Binds the controls; nothing is applied until the file is read.
    WindowSettings(const SettingsControls &controls, QObject *parent);

    // The defaults with the file's recognised lines over them, applied. A value that does not
    // convert or a failed read is thrown once the lines before it have taken effect; after a
    // failed read (not a bad value) the file is never written over.
    void readFile(const std::filesystem::path &path);
    // Replaces the file with what the window holds now; nothing when its reading failed.
    Replacement writeFile(const std::filesystem::path &path) const;

    // What the file would store now; throws where a text has no Windows-1250 form.
    SettingsSnapshot snapshot() const;

Q_SIGNALS:
    // The grid's letter size has changed, so its cells have.
    void gridSizeChanged(int size);

private:
    // A control changed the setting of row `row`: the state takes it, and it is applied when it differs.
    void takeFromControl(std::size_t row);
    // The one way in for every value: the controls show `next`, and whatever differs from what the
    // targets show now reaches them.
    void apply(const SettingsSnapshot &next);

    SettingsControls controls_;
    SettingsSnapshot state_;
    std::optional<SettingsSnapshot> applied_; // nothing before the first apply
    // By row: the control shows a text the file cannot hold; refused when the file is written, rather
    // than stored as other characters.
    std::array<bool, kSettings.size()> refused_{};
    bool mayWriteFile_ = true;
};

} // namespace orvenka
