#pragma once
// The main window: tool bands above, the grid and the character panel below. It mounts its parts (the
// bands, the grid, the panel and each feature, which connect themselves), builds the menus from one
// table of commands, sets the tab order, and handles show and close. The window's settings own the
// values the bands show; `lumor.ini` is read when the window is made and written when it closes.
#include "catalogue/character_table.hpp"
#include "settings/settings_table.hpp"
#include "ui/base/launcher.hpp"

#include <QMainWindow>

#include <memory>
#include <vector>

class QAction;

namespace orvenka {

class AboutBox;
class CellMenus;
class CharacterGrid;
class CharacterPanel;
class CodePageChoice;
class UnicodeBrowser;
class DetailsCompanion;
class FileConversionDialog;
class FontCoverage;
class GridCells;
class DesktopOpener;
class KeptMenus;
class MendTextDialog;
class ShownTable;
class TableOutput;
class ToolBands;
class TypingGuide;
class WindowSettings;
class WindowSizer;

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

    // The context menu of a grid cell, not yet shown.
    QMenu *cellContextMenu(CellPos cell);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The commands shared by menu items, buttons and context menus, one QAction each.
    struct Commands {
        QAction *about = nullptr, *help = nullptr, *quit = nullptr;
        QAction *pick = nullptr, *copy = nullptr, *details = nullptr, *mend = nullptr, *convertFiles = nullptr;
        QAction *systemMap = nullptr;
        QAction *saveHtml = nullptr, *print = nullptr, *savePdf = nullptr;
    };
    struct MenuRow;
    static const MenuRow kMenuRows[];

    void createCommands();
    void createCentralArea();
    void createMenus();
    // The controls in the order Tab walks them.
    std::vector<QWidget *> tabOrder() const;

    void showAbout();
    void addPreviewToCopyField();
    void convertFiles(const QStringList &paths);

    Launcher launcher_;
    Commands commands_;
    ShownTable *shown_ = nullptr; // what the table shows; every reader follows it
    CodePageChoice *pageChoice_ = nullptr;
    UnicodeBrowser *unicodeBrowser_ = nullptr;
    ToolBands *bands_ = nullptr;
    GridCells *cells_ = nullptr;
    CharacterGrid *grid_ = nullptr;
    CharacterPanel *panel_ = nullptr;
    std::shared_ptr<TypingGuide> typingGuide_; // for the tooltips and the companion; reads nothing until asked
    WindowSettings *settings_ = nullptr;
    KeptMenus *kept_ = nullptr;
    DetailsCompanion *details_ = nullptr;
    CellMenus *cellMenus_ = nullptr;
    FontCoverage *fontCoverage_ = nullptr;
    DesktopOpener *desktop_ = nullptr;
    TableOutput *output_ = nullptr;
    MendTextDialog *mendDialog_ = nullptr;             // made when first asked for, keeps its text
    FileConversionDialog *conversionDialog_ = nullptr; // made when first asked for, keeps its list
    AboutBox *aboutBox_ = nullptr;
    std::unique_ptr<WindowSizer> sizer_;
    bool closeHandled_ = false;
    bool firstShow_ = true;
};

} // namespace orvenka
