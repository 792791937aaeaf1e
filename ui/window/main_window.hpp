#pragma once
// The main window: tool bands above, the grid and the character panel below. Each region is a
// component that owns its controls; the window builds them in order, runs the creation steps, and
// routes their events to the handlers, which keep the names of their controls and events.
#include "settings/settings_file.hpp"
#include "ui/base/launcher.hpp"
#include "ui/window/settings_binding.hpp"

#include <QMainWindow>

#include <array>
#include <optional>

class QAction;
class QFileDialog;
class QMenu;

namespace orvenka {

class GridCells;
class MnemonicLabel;
class CharacterGrid;
class AboutBox;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the regions with their initial values, then runs the creation handler.
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    void setAboutBox(AboutBox *aboutBox) { aboutBox_ = aboutBox; }
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

    // What the settings file would store now.
    SettingsSnapshot settingsSnapshot() const { return readControls(controls_); }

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
    void createToolBars();
    void createCentralArea();
    void setTabOrder();
    template <typename Sender, typename Signal, typename Handler>
    void connectHandler(Sender *sender, Signal signal, Handler handler);

    // Creation, close and the settings file.
    void dfsGradientFormCreate();
    void dfsGradientFormClose();
    void nacti();
    void uloz();

    // Handlers.
    void StringGrid1SelectCell(int column, int row, bool &canSelect);
    void StringGrid1DblClick();
    void DsFancyButton2Click();
    void DsFancyButton3Click();
    void PridejKeKopirovani(MnemonicLabel *label);
    void ToolButton13Click();
    void ComboBox1Change();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void SpinEdit1Change();
    void SpinEdit2Change();
    void ColorSelector1Click();
    void ColorSelector2Click();
    void ColorSelector5ChangeColor();
    void ChangeSeznamColor();
    void Panelfont1Click();
    void Panelseznam1Click();
    void Panelnahled1Click();
    void Tumikpozadseznamupsmen1Click();
    void Panelpozadnahledu1Click();
    void Panelfunkce1Click();
    void Oprogramu1Click();
    void SpustitNapovedu();
    void ZobrazitstarouWindowsmapu1Click();
    void HTMLExport();
    void Konec1Click();

    // What the handlers share.
    QWidget *preview() const;
    void toggleToolBar(int number);
    void applyCopyFieldFont();
    void fillGrid();
    void colourGrid();
    const std::array<QWidget *, 12> &tabOrder() const { return tabOrder_; }
    QWidget *firstFocusInTabOrder() const;
    QSize sizeShowingWholeGrid() const;
    QSize outerSizeForGrid(int v) const;
    void setOuterSize(QSize outer);
    void applyOpeningGeometry();

    // First, so that they hold their values before any child is made: event() reads them from the first ChildAdded.
    // While the window opens (until it is framed, or active without a frame) its size and place are applied
    // again; the size is the grid size rule's outer size once the grid size has changed, else the design size.
    bool opening_ = true;
    std::optional<QSize> pendingOuterSize_;
    WindowControls controls_; // the bands, the character panel and the View items
    GridCells *gridCells_ = nullptr;
    CharacterGrid *grid_ = nullptr;
    std::array<QWidget *, 12> tabOrder_{};

    // Commands shared by menu items and buttons.
    QAction *aboutCommand_ = nullptr, *helpCommand_ = nullptr, *quitCommand_ = nullptr;
    QAction *pickCommand_ = nullptr, *copyCommand_ = nullptr;
    QAction *systemMapCommand_ = nullptr, *exportCommand_ = nullptr;

    QFileDialog *saveDialog_ = nullptr; // made on first export, kept so it offers the last name
    AboutBox *aboutBox_ = nullptr;
    Launcher launcher_;
    bool closeHandled_ = false;
    bool firstShow_ = true;
};

} // namespace orvenka
