#pragma once
// The main window: tool bands above, the grid and the character panel below. The bands, the panel
// and the grid are components that own their controls; the window's settings own the values they
// show; the window builds them, connects them, lays them out, and runs the menu commands.
#include "settings/settings_table.hpp"
#include "ui/base/launcher.hpp"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;

namespace orvenka {

class AboutBox;
class CharacterGrid;
class CharacterPanel;
class CodePageChoice;
class ExportFileDialog;
class GridCells;
class WindowSettings;
class WindowSizer;
struct SettingsParts;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and reads the settings file, showing its error if it has one.
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void setAboutBox(AboutBox *aboutBox) { aboutBox_ = aboutBox; }
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

    // What the settings file would store now.
    SettingsSnapshot settingsSnapshot() const;

    // The height the tool bands take now, all visible rows together.
    int coolBarHeight() const;

    QMenu *createPopupMenu() override { return nullptr; } // the View menu alone shows and hides bands

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Construction, in order.
    void createActions();
    void createMenus();
    void createToolBars(SettingsParts &parts);
    void createCentralArea(SettingsParts &parts);
    void setTabOrder();
    QWidget *firstFocusInTabOrder() const;

    // The menu commands; each runs through the application's error display.
    void showAbout();
    void showHelp();
    void showSystemCharacterMap();
    void exportHtml();
    void addPreviewToCopyField();
    void copyCopyField();

    WindowSettings *settings_ = nullptr;
    std::unique_ptr<WindowSizer> sizer_;
    GridCells *cells_ = nullptr;
    CharacterGrid *grid_ = nullptr;
    CharacterPanel *panel_ = nullptr;
    std::array<QWidget *, 12> tabOrder_{};

    // Commands shared by menu items and buttons.
    QAction *aboutCommand_ = nullptr, *helpCommand_ = nullptr, *quitCommand_ = nullptr;
    QAction *pickCommand_ = nullptr, *copyCommand_ = nullptr;
    QAction *systemMapCommand_ = nullptr, *exportCommand_ = nullptr;
    std::array<QAction *, 6> viewItems_{}; // by the number of the tool bar each shows
    CodePageChoice *pageChoice_ = nullptr; // the View menu's code page items

    ExportFileDialog *exportDialog_ = nullptr; // made on first export
    AboutBox *aboutBox_ = nullptr;
    Launcher launcher_;
    bool closeHandled_ = false;
    bool firstShow_ = true;
};

} // namespace orvenka
