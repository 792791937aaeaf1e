#pragma once
// The main window: tool bands above, the grid and the character panel below. The bands, the panel
// and the grid are components that own their controls; the window's settings own the values they
// show; the window builds them, connects them, lays them out, and runs the menu commands.
#include "catalogue/character_table.hpp"
#include "settings/settings_table.hpp"
#include "ui/base/launcher.hpp"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;

namespace orvenka {

class AboutBox;
class CharacterDetailsWindow;
class CharacterGrid;
class CharacterPanel;
class CodePageChoice;
class ExportFileDialog;
class HelpWindow;
class KeptMenus;
class FindBar;
class FunctionsBand;
class GridCells;
class MendTextDialog;
class ShownTable;
class StyleBand;
class TypingGuide;
class TypingWaysView;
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

    // The context menu of a grid cell, not yet shown; each part of the window appends its items here.
    QMenu *cellContextMenu(CellPos cell);
    // The recently used and favourite characters, kept among the preferences.
    const KeptMenus &keptMenus() const { return *kept_; }
    // The preview's context menu, not yet shown: its style toggles.
    QMenu *previewContextMenu();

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
    void createFindBar();
    QWidget *firstFocusInTabOrder() const;

    // The menu commands; each runs through the application's error display.
    void showAbout();
    void showHelp();
    void showSystemCharacterMap();
    void exportHtml();
    void addPreviewToCopyField();
    void copyCopyField();
    void showMendText();
    void print();
    void savePdf();
    void showCharacterDetails();

    // The companion window, when open, shows the current cell's character.
    void showCurrentCellDetails();
    // The context menu's items for the kept characters: copy, add, favourite, the two lists.
    void addKeepingItems(QMenu *menu, CellPos cell);

    // Appends to the grid's context menu what only the tool buttons reach: the grid's style toggles, the
    // preview's in a submenu, copying the copy field and its font toggle.
    void addLookItems(QMenu *menu);
    // "Jen znaky zvoleného písma" as last chosen, and what the fonts combo and the companion window
    // tell of the characters a font lacks.
    void connectFontCoverage();
    void showOwnGlyphsOnly(bool on);

    WindowSettings *settings_ = nullptr;
    std::unique_ptr<WindowSizer> sizer_;
    ShownTable *shown_ = nullptr; // what the table shows; every reader follows it
    GridCells *cells_ = nullptr;
    CharacterGrid *grid_ = nullptr;
    CharacterPanel *panel_ = nullptr;
    FindBar *findBar_ = nullptr; // made on the first search; over the sample line while open
    StyleBand *gridStyle_ = nullptr, *previewStyle_ = nullptr;
    FunctionsBand *functions_ = nullptr;
    std::array<QWidget *, 12> tabOrder_{};

    // Commands shared by menu items and buttons.
    QAction *aboutCommand_ = nullptr, *helpCommand_ = nullptr, *quitCommand_ = nullptr;
    QAction *pickCommand_ = nullptr, *copyCommand_ = nullptr;
    QAction *systemMapCommand_ = nullptr, *exportCommand_ = nullptr;
    QAction *mendCommand_ = nullptr;
    QAction *detailsCommand_ = nullptr;
    std::array<QAction *, 6> viewItems_{}; // by the number of the tool bar each shows
    QAction *printCommand_ = nullptr, *pdfCommand_ = nullptr;
    QAction *ownGlyphsItem_ = nullptr;     // kept in the preferences
    CodePageChoice *pageChoice_ = nullptr; // the View menu's code page items
    KeptMenus *kept_ = nullptr;            // the Znak menu's last two submenus

    ExportFileDialog *exportDialog_ = nullptr; // made on first export
    MendTextDialog *mendDialog_ = nullptr;     // made when first asked for, keeps its text
    ExportFileDialog *pdfDialog_ = nullptr;    // made on first use
    HelpWindow *helpWindow_ = nullptr;         // made when first needed
    bool helpAsked_ = false;                   // the desktop is being asked how to open the help file
    AboutBox *aboutBox_ = nullptr;
    CharacterDetailsWindow *details_ = nullptr; // made when first opened
    TypingWaysView *typingView_ = nullptr;      // in details_
    std::shared_ptr<TypingGuide> typingGuide_;  // for the tooltips and the typing view; reads nothing until asked
    Launcher launcher_;
    bool closeHandled_ = false;
    bool firstShow_ = true;
};

} // namespace orvenka
