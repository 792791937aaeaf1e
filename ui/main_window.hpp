#pragma once
// The main window. Its state is the state of its controls: every handler reads what it needs from
// them when it runs. Handlers keep the names of their controls and events.
#include "catalogue/types.hpp"
#include "export/html_page.hpp"
#include "settings/settings_file.hpp"
#include "ui/launcher.hpp"

#include <QMainWindow>

#include <array>
#include <optional>

class QAction;
class QComboBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;

namespace orvenka {

class MnemonicLabel;
class TColorSelector;
class TDsFancyButton;
class TSTFontsCombo;
class TSpinEdit;
class TStringAlignGrid;
class TdfsGradientForm2;

class TdfsGradientForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Builds the controls with their design values, then runs the creation handler.
    explicit TdfsGradientForm1(QWidget *parent = nullptr);
    ~TdfsGradientForm1() override;

    void setAboutBox(TdfsGradientForm2 *aboutBox) { aboutBox_ = aboutBox; }
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

    void dfsGradientFormCreate();
    void dfsGradientFormClose();
    void nacti();
    void uloz();

    void StringGrid1SelectCell(int ACol, int ARow, bool &CanSelect);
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

    // Snapshots of what the settings writer and the HTML page read.
    SettingsSnapshot settingsSnapshot() const;
    ExportSnapshot exportSnapshot() const;

    // The height the tool bands take now, all visible rows together.
    int coolBarHeight() const;

    QMenu *createPopupMenu() override { return nullptr; } // the View menu alone shows and hides bands

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createToolBars();
    void createCentralArea();
    void setTabOrder();
    template <typename Sender, typename Signal, typename Handler>
    void connectHandler(Sender *sender, Signal signal, Handler handler);

    void applySetting(const SettingApplication &setting);
    void setToolBarShown(int number, bool shown);
    void toggleToolBar(int number);
    void applyCopyFieldFont();
    void setFontStyle(QWidget *target, FontStyle style);
    void fillGrid();
    void colourGrid();
    void appendToCopyField(const QString &text);
    void placeValueLabel(MnemonicLabel *label, const QString &labelForm);
    QWidget *firstFocusInTabOrder() const;
    QSize sizeShowingWholeGrid() const;
    QSize outerSizeForGrid(int v) const;
    void setOuterSize(QSize outer);

    // Band controls.
    TSTFontsCombo *STFontsCombo1 = nullptr;
    QToolButton *ToolButton1 = nullptr, *ToolButton2 = nullptr, *ToolButton3 = nullptr;
    QToolButton *ToolButton4 = nullptr, *ToolButton5 = nullptr, *ToolButton6 = nullptr;
    QToolButton *ToolButton7 = nullptr, *ToolButton8 = nullptr, *ToolButton10 = nullptr;
    QToolButton *ToolButton12 = nullptr, *ToolButton13 = nullptr;
    TSpinEdit *SpinEdit1 = nullptr, *SpinEdit2 = nullptr;
    TColorSelector *ColorSelector1 = nullptr, *ColorSelector2 = nullptr, *ColorSelector3 = nullptr;
    TColorSelector *ColorSelector4 = nullptr, *ColorSelector5 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    std::array<QToolBar *, 6> toolBars_{}; // ToolBar1..ToolBar6 by number
    std::array<QAction *, 6> panelActions_{}; // View menu items by tool bar number

    // Window regions.
    TStringAlignGrid *StringGrid1 = nullptr;
    QFrame *Panel1 = nullptr;
    QGroupBox *GroupBox3 = nullptr, *GroupBox4 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    TDsFancyButton *DsFancyButton3 = nullptr, *DsFancyButton4 = nullptr;
    MnemonicLabel *Label1 = nullptr;
    MnemonicLabel *Label8 = nullptr, *Label7 = nullptr, *Label9 = nullptr;
    MnemonicLabel *Label21 = nullptr, *Label22 = nullptr, *Label4 = nullptr;
    QFrame *Panel2 = nullptr;

    // Commands shared by menu items and buttons.
    QAction *Oprogramu1 = nullptr, *Npovda1 = nullptr, *Konec1 = nullptr;
    QAction *Vybratznak1 = nullptr, *Koprovatznakydoschrnky1 = nullptr;
    QAction *ZobrazitstarouWindowsmapu1 = nullptr, *UloitjakoHTML1 = nullptr;

    QFileDialog *SaveDialog1 = nullptr; // made on first export, kept so it offers the last name
    TdfsGradientForm2 *aboutBox_ = nullptr;
    Launcher launcher_;
    bool closeHandled_ = false;
    bool firstShow_ = true;
    std::optional<QSize> pendingOuterSize_; // applied again once the window is shown and framed
};

} // namespace orvenka
