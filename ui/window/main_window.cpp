#include "ui/window/main_window.hpp"

#include "catalogue/character_table.hpp"
#include "catalogue/code_page.hpp"
#include "fileio/text_file.hpp"
#include "settings/integer_conversion.hpp"
#include "settings/settings_reader.hpp"
#include "ui/bands/background_band.hpp"
#include "ui/bands/font_band.hpp"
#include "ui/bands/functions_band.hpp"
#include "ui/bands/preview_background_band.hpp"
#include "ui/bands/style_band.hpp"
#include "ui/base/error_display.hpp"
#include "ui/base/menu_access_keys.hpp"
#include "ui/base/pictures.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/controls/color_selector.hpp"
#include "ui/controls/design_font.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/controls/spin_edit.hpp"
#include "ui/controls/tcolor.hpp"
#include "ui/dialogs/about_box.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_cells.hpp"
#include "ui/panel/character_panel.hpp"
#include "ui/window/accessible_names.hpp"
#include "ui/window/window_sizing.hpp"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>

namespace orvenka {

namespace {

void setFontFamily(QWidget *target, const QString &family)
{
    QFont font = target->font();
    font.setFamily(drawingFamily(family));
    target->setFont(font);
}

void setColour(QWidget *target, QPalette::ColorRole role, TColor colour)
{
    QPalette palette = target->palette();
    palette.setColor(role, toQColor(colour));
    target->setPalette(palette);
}

void setFontStyle(QWidget *target, FontStyle style)
{
    QFont font = target->font();
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    target->setFont(font);
}

// One style member of a target's font as its band's button shows it, leaving the others as they are.
void setStyleMember(QWidget *target, const StyleBand *band, StyleBand::Member member)
{
    const bool on = band->isDown(member);
    QFont font = target->font();
    switch (member) {
    case StyleBand::Bold: font.setBold(on); break;
    case StyleBand::Italic: font.setItalic(on); break;
    case StyleBand::Underline: font.setUnderline(on); break;
    }
    target->setFont(font);
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), gridCells_(new GridCells(windows1250(), this)), launcher_(&startDetached)
{
    setObjectName(QStringLiteral("dfsGradientForm1"));
    setWindowTitle(QStringLiteral("Orvenka"));
    setFont(QFont(drawingFamily(designFontFamily()), 8));

    createActions();
    createMenus();
    createToolBars();
    createCentralArea();
    setTabOrder();
    nameBandControls(this);

    applyOpeningGeometry();

    dfsGradientFormCreate();
}

MainWindow::~MainWindow()
{
    // Handlers read sibling controls, so none may run while the controls are being destroyed
    // (a size field still being typed in reports its final number as it loses the focus).
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

template <typename Sender, typename Signal, typename Handler>
void MainWindow::connectHandler(Sender *sender, Signal signal, Handler handler)
{
    // Every handler goes through the application's error display.
    connect(sender, signal, this, [this, handler] { runGuarded(this, [this, handler] { (this->*handler)(); }); });
}

void MainWindow::createActions()
{
    auto command = [this](const char *name, int image, void (MainWindow::*handler)()) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        if (image >= 0)
            action->setIcon(toolbarImage(image));
        connectHandler(action, &QAction::triggered, handler);
        return action;
    };
    aboutCommand_ = command("Oprogramu1", 4, &MainWindow::Oprogramu1Click);
    helpCommand_ = command("Npovda1", 10, &MainWindow::SpustitNapovedu);
    quitCommand_ = command("Konec1", 8, &MainWindow::Konec1Click);
    pickCommand_ = command("Vybratznak1", 5, &MainWindow::DsFancyButton2Click);
    copyCommand_ = command("Koprovatznakydoschrnky1", 0, &MainWindow::DsFancyButton3Click);
    systemMapCommand_ = command("ZobrazitstarouWindowsmapu1", 9, &MainWindow::ZobrazitstarouWindowsmapu1Click);
    exportCommand_ = command("UloitjakoHTML1", 7, &MainWindow::HTMLExport);

    // The View items in menu order, each bound to its tool bar by number.
    struct PanelItem {
        const char *name;
        int toolBar;
        void (MainWindow::*handler)();
    };
    constexpr std::array<PanelItem, 6> panelItems = {{
        {"Panelfont1", 3, &MainWindow::Panelfont1Click},
        {"Panelseznam1", 1, &MainWindow::Panelseznam1Click},
        {"Panelnahled1", 2, &MainWindow::Panelnahled1Click},
        {"Tumikpozadseznamupsmen1", 4, &MainWindow::Tumikpozadseznamupsmen1Click},
        {"Panelpozadnahledu1", 5, &MainWindow::Panelpozadnahledu1Click},
        {"Panelfunkce1", 6, &MainWindow::Panelfunkce1Click},
    }};
    for (const PanelItem &item : panelItems) {
        QAction *action = command(item.name, -1, item.handler);
        action->setCheckable(true);
        action->setChecked(true);
        controls_.panelItems[bandIndex(item.toolBar)] = action;
    }
}

void MainWindow::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    struct Level {
        const char *name;
        QString caption;
        std::vector<std::pair<QAction *, QString>> items; // a null action is a separator
    };
    const std::vector<Level> menus = {
        {"Soubor1",
         QStringLiteral("Soubor"),
         {{aboutCommand_, QStringLiteral("O programu")},
          {helpCommand_, QStringLiteral(u"Nápověda")},
          {nullptr, {}},
          {quitCommand_, QStringLiteral("Konec")}}},
        {"Znak1",
         QStringLiteral("Znak"),
         {{pickCommand_, QStringLiteral("Vybrat znak")},
          {copyCommand_, QStringLiteral(u"Kopírovat znaky do schránky")}}},
        {"Nastaven1",
         QStringLiteral("Zobrazit"),
         {{controls_.panelItems[2], QStringLiteral("Panel font")},
          {controls_.panelItems[0], QStringLiteral(u"Panel seznam písmen")},
          {controls_.panelItems[1], QStringLiteral("Panel nahled")},
          {controls_.panelItems[3], QStringLiteral(u"Panel pozadí seznamu písmen")},
          {controls_.panelItems[4], QStringLiteral(u"Panel pozadí nahledu")},
          {controls_.panelItems[5], QStringLiteral("Panel funkce")},
          {nullptr, {}},
          {systemMapCommand_, QStringLiteral("Zobrazit starou Windows mapu")}}},
        {"Export1", QStringLiteral("Export"), {{exportCommand_, QStringLiteral(u"Uložit jako HTML")}}},
    };

    QStringList topCaptions;
    for (const Level &level : menus)
        topCaptions << level.caption;
    const QStringList topTexts = withAccessKeys(topCaptions);

    for (std::size_t m = 0; m < menus.size(); ++m) {
        QMenu *menu = bar->addMenu(topTexts[static_cast<qsizetype>(m)]);
        menu->setObjectName(QString::fromLatin1(menus[m].name));
        QStringList captions;
        for (const auto &item : menus[m].items)
            captions << item.second;
        const QStringList texts = withAccessKeys(captions);
        for (std::size_t i = 0; i < menus[m].items.size(); ++i) {
            QAction *action = menus[m].items[i].first;
            if (!action) {
                menu->addSeparator()->setObjectName(m == 0 ? QStringLiteral("N1") : QStringLiteral("N2"));
                continue;
            }
            action->setText(texts[static_cast<qsizetype>(i)]);
            menu->addAction(action);
        }
    }
}

void MainWindow::createToolBars()
{
    const SettingsSnapshot initial;
    WindowControls &c = controls_;
    c.font = new FontBand(fromCp1250(initial.fontName), this);
    c.gridStyle = new StyleBand(gridStyleBandDesign(), initial.gridStyle, initial.gridSize, initial.gridColour, this);
    c.previewStyle =
        new StyleBand(previewStyleBandDesign(), initial.previewStyle, initial.previewSize, initial.previewColour, this);
    c.background =
        new BackgroundBand(initial.firstColour, initial.secondColour, fromCp1250(initial.backgroundStyle), this);
    c.previewBackground = new PreviewBackgroundBand(initial.previewBackground, this);
    c.functions =
        new FunctionsBand({pickCommand_, copyCommand_, helpCommand_, aboutCommand_}, initial.specialFont, this);
    c.bands = {c.gridStyle, c.previewStyle, c.font, c.background, c.previewBackground, c.functions};

    connectHandler(c.font, &FontBand::fontChanged, &MainWindow::ComboBox1Change);
    using Handler = void (MainWindow::*)();
    const auto connectStyle = [this](StyleBand *band, std::array<Handler, 3> handlers) {
        connect(band, &StyleBand::styleClicked, this, [this, handlers](StyleBand::Member member) {
            runGuarded(this, [this, handler = handlers[static_cast<std::size_t>(member)]] { (this->*handler)(); });
        });
    };
    connectStyle(c.gridStyle,
                 {&MainWindow::ToolButton1Click, &MainWindow::ToolButton2Click, &MainWindow::ToolButton3Click});
    connectStyle(c.previewStyle,
                 {&MainWindow::ToolButton4Click, &MainWindow::ToolButton5Click, &MainWindow::ToolButton6Click});
    connectHandler(c.gridStyle, &StyleBand::sizeChanged, &MainWindow::SpinEdit1Change);
    connectHandler(c.previewStyle, &StyleBand::sizeChanged, &MainWindow::SpinEdit2Change);
    connectHandler(c.gridStyle, &StyleBand::colourChanged, &MainWindow::ColorSelector1Click);
    connectHandler(c.previewStyle, &StyleBand::colourChanged, &MainWindow::ColorSelector2Click);
    connectHandler(c.background, &BackgroundBand::changed, &MainWindow::ChangeSeznamColor);
    connectHandler(c.previewBackground, &PreviewBackgroundBand::colourChanged, &MainWindow::ColorSelector5ChangeColor);
    connectHandler(c.functions, &FunctionsBand::specialFontClicked, &MainWindow::ToolButton13Click);

    // Two rows: font, grid letters, preview letters; then the backgrounds and the functions.
    for (ToolBand *band : {static_cast<ToolBand *>(c.font), static_cast<ToolBand *>(c.gridStyle),
                           static_cast<ToolBand *>(c.previewStyle)})
        addToolBar(Qt::TopToolBarArea, band);
    addToolBarBreak(Qt::TopToolBarArea);
    for (ToolBand *band : {static_cast<ToolBand *>(c.background), static_cast<ToolBand *>(c.previewBackground),
                           static_cast<ToolBand *>(c.functions)})
        addToolBar(Qt::TopToolBarArea, band);
}

void MainWindow::createCentralArea()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    grid_ = new CharacterGrid(gridCells_, central);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(grid_, &CharacterGrid::selectCell, this, [this](int column, int row, bool *canSelect) {
        runGuarded(this, [&] { StringGrid1SelectCell(column, row, *canSelect); });
    });
    connectHandler(grid_, &CharacterGrid::doubleClicked, &MainWindow::StringGrid1DblClick);
    row->addWidget(grid_, 1);

    CharacterPanel *panel = controls_.panel =
        new CharacterPanel(fromCp1250(SettingsSnapshot().sampleText), gridCells_->codePage(), central);
    connectHandler(panel, &CharacterPanel::copyClicked, &MainWindow::DsFancyButton3Click);
    connectHandler(panel, &CharacterPanel::pickClicked, &MainWindow::DsFancyButton2Click);
    connect(panel, &CharacterPanel::valueDoubleClicked, this,
            [this](MnemonicLabel *label) { runGuarded(this, [this, label] { PridejKeKopirovani(label); }); });
    row->addWidget(panel);

    setCentralWidget(central);
}

void MainWindow::setTabOrder()
{
    const WindowControls &c = controls_;
    tabOrder_ = {c.gridStyle->sizeField(),
                 c.gridStyle->colourSelector(),
                 c.previewStyle->sizeField(),
                 c.previewStyle->colourSelector(),
                 c.font->focusTarget(),
                 c.background->firstSelector(),
                 c.background->secondSelector(),
                 c.background->styleBox(),
                 c.previewBackground->colourSelector(),
                 grid_,
                 c.panel->copyField(),
                 c.panel->sampleField()};
    for (std::size_t i = 1; i < tabOrder_.size(); ++i)
        QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
}

QWidget *MainWindow::firstFocusInTabOrder() const
{
    // The first control whose band is shown; the grid, which comes before the fields, is always shown.
    for (QWidget *widget : tabOrder_) {
        if (!widget->parentWidget()->isHidden())
            return widget;
    }
    return grid_;
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (firstShow_) {
        firstShow_ = false;
        firstFocusInTabOrder()->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Every close request is accepted; the settings are written once, and a failed write
    // is shown without keeping the program from ending.
    if (!closeHandled_) {
        closeHandled_ = true;
        runGuarded(this, [this] { dfsGradientFormClose(); });
    }
    event->accept();
}

void MainWindow::dfsGradientFormCreate()
{
    // A settings file that stops with an error still leaves a usable window: the error is shown,
    // the lines before it have taken effect, and the remaining steps apply what the controls hold.
    runGuarded(this, [this] { nacti(); });

    applyCopyFieldFont();

    MnemonicLabel *label = controls_.panel->preview();
    const QString family = controls_.font->fontName();
    for (QWidget *target : std::initializer_list<QWidget *>{controls_.panel->sampleField(), grid_, label})
        setFontFamily(target, family);

    setColour(label, QPalette::WindowText, controls_.previewStyle->colour());
    setColour(label, QPalette::Window, controls_.previewBackground->colour());
    label->setLabelText({});

    setColour(grid_, QPalette::WindowText, controls_.gridStyle->colour());

    setFontStyle(label, controls_.previewStyle->style());
    setFontStyle(grid_, controls_.gridStyle->style());

    fillGrid();
}

void MainWindow::dfsGradientFormClose() { uloz(); }

void MainWindow::nacti()
{
    // The file goes line by line into a snapshot and the controls take it once at the end. A name
    // repeated line after line is looked up once, however long the file is.
    SettingsSnapshot state = readControls(controls_);
    std::string lastName;
    bool lastListed = false;
    const SettingsFileRead read = readSettingsFile(kSettingsFileName, state, [&](std::string_view name) {
        if (name != lastName) {
            lastName = name;
            lastListed = controls_.font->lists(fromCp1250(name));
        }
        return lastListed;
    });
    if (!read.opened)
        return;
    writeControls(controls_, state);
    if (read.readError)
        throw *read.readError;
    if (read.conversionError)
        throw ConversionError(*read.conversionError);
}

void MainWindow::uloz() { replaceFile(kSettingsFileName, formatSettings(settingsSnapshot())); }

QWidget *MainWindow::preview() const { return controls_.panel->preview(); }

void MainWindow::fillGrid()
{
    gridCells_->fill();
    colourGrid();
}

void MainWindow::colourGrid()
{
    // A text Windows-1250 cannot hold names no style either.
    const BackgroundBand *band = controls_.background;
    gridCells_->colourCells(toCp1250(band->styleText()).value_or(std::string()), toQColor(band->firstColour()),
                            toQColor(band->secondColour()));
}

void MainWindow::StringGrid1SelectCell(int column, int row, bool &canSelect)
{
    controls_.panel->showCode(GridCells::codeAt({column, row}));
    canSelect = true;
}

void MainWindow::StringGrid1DblClick() { controls_.panel->appendToCopyField(controls_.panel->previewedText()); }
void MainWindow::DsFancyButton2Click() { controls_.panel->appendToCopyField(controls_.panel->previewedText()); }
void MainWindow::PridejKeKopirovani(MnemonicLabel *label)
{
    controls_.panel->appendToCopyField(label->displayedText());
}
void MainWindow::DsFancyButton3Click() { controls_.panel->copyCopyField(); }

void MainWindow::applyCopyFieldFont()
{
    setFontFamily(controls_.panel->copyField(),
                  controls_.functions->specialFont() ? controls_.font->fontName() : designFontFamily());
}

void MainWindow::ToolButton13Click() { applyCopyFieldFont(); }

void MainWindow::ComboBox1Change()
{
    const QString family = controls_.font->fontName();
    for (QWidget *target : std::initializer_list<QWidget *>{grid_, preview(), controls_.panel->sampleField()})
        setFontFamily(target, family);
    if (controls_.functions->specialFont())
        applyCopyFieldFont();
}

void MainWindow::ToolButton1Click() { setStyleMember(grid_, controls_.gridStyle, StyleBand::Bold); }
void MainWindow::ToolButton2Click() { setStyleMember(grid_, controls_.gridStyle, StyleBand::Italic); }
void MainWindow::ToolButton3Click() { setStyleMember(grid_, controls_.gridStyle, StyleBand::Underline); }
void MainWindow::ToolButton4Click() { setStyleMember(preview(), controls_.previewStyle, StyleBand::Bold); }
void MainWindow::ToolButton5Click() { setStyleMember(preview(), controls_.previewStyle, StyleBand::Italic); }
void MainWindow::ToolButton6Click() { setStyleMember(preview(), controls_.previewStyle, StyleBand::Underline); }

int MainWindow::coolBarHeight() const
{
    layout()->activate();
    const QWidget *menu = menuWidget();
    const int menuHeight = menu && !menu->isHidden() ? menu->height() : 0;
    return std::max(0, centralWidget()->y() - menuHeight);
}

QSize MainWindow::sizeShowingWholeGrid() const
{
    const QSize grid = grid_->sizeHint();
    const QWidget *menu = menuWidget();
    const int menuHeight = menu ? menu->sizeHint().height() : 0;
    const QWidget *panel = controls_.panel;
    const int belowBands = std::max(grid.height(), panel->minimumSizeHint().height());
    // A band wider than its design (a substituted font needs more room) widens the window rather
    // than hiding its controls; layout()'s hint is the widest of the band rows, the menu and the grid.
    const int width = std::max(grid.width() + panel->width(), layout()->sizeHint().width());
    return {width, menuHeight + coolBarHeight() + belowBands};
}

void MainWindow::SpinEdit1Change()
{
    const int v = controls_.gridStyle->size();
    QFont font = grid_->font();
    font.setPointSize(v);
    grid_->setFont(font);
    grid_->setCellSize(2 * v);
    // The window's minimum still holds the old grid until the posted layout requests are handled,
    // and a smaller grid could not shrink the window; bring the layouts up to date first.
    centralWidget()->layout()->activate();
    layout()->invalidate();

    setOuterSize(outerSizeForGrid(v));
}

QSize MainWindow::outerSizeForGrid(int v) const
{
    return outerSizeForGridSize(v, controls_.panel->width(), coolBarHeight());
}

void MainWindow::setOuterSize(QSize outer)
{
    // The outer size the window had on the desktop it was designed for; where this platform's
    // menu bar and frame take more room, grow so that every cell stays whole.
    if (opening_)
        pendingOuterSize_ = outer;
    resize(innerSizeForOuter(outer, frameGeometry().size() - geometry().size(), sizeShowingWholeGrid()));
}

void MainWindow::applyOpeningGeometry()
{
    // Until the grid size changes, the window keeps the client area it was designed with, whatever
    // frame the window manager gives it; after a change, the outer size of the grid size rule.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize whole = sizeShowingWholeGrid();
    const QWidget *menu = menuWidget();
    const int menuHeight = menu ? menu->sizeHint().height() : 0;
    const QSize inner =
        pendingOuterSize_ ? innerSizeForOuter(*pendingOuterSize_, frame, whole) : designInnerSize(menuHeight, whole);
    resize(inner);
    if (const QScreen *onScreen = screen())
        move(placeOnScreen(kDesignPosition, inner + frame, onScreen->availableGeometry()));
}

bool MainWindow::event(QEvent *event)
{
    // Before the window is shown neither its frame nor its bands' room are known, so its size and
    // place are applied again when it is shown and once more when the window manager has framed it.
    const bool handled = QMainWindow::event(event);
    const QEvent::Type type = event->type();
    if (opening_ && isVisible()) {
        const bool framed = !(frameGeometry().size() - geometry().size()).isEmpty();
        const bool settled =
            type == QEvent::WindowActivate || (framed && (type == QEvent::Move || type == QEvent::Resize));
        if (type == QEvent::Show || settled)
            applyOpeningGeometry();
        if (settled)
            opening_ = false; // framed, or active without a frame: the frame it will keep
    }
    return handled;
}

void MainWindow::SpinEdit2Change()
{
    QFont font = preview()->font();
    font.setPointSize(controls_.previewStyle->size());
    preview()->setFont(font);
}

void MainWindow::ColorSelector1Click() { setColour(grid_, QPalette::WindowText, controls_.gridStyle->colour()); }
void MainWindow::ColorSelector2Click() { setColour(preview(), QPalette::WindowText, controls_.previewStyle->colour()); }
void MainWindow::ColorSelector5ChangeColor()
{
    setColour(preview(), QPalette::Window, controls_.previewBackground->colour());
}
void MainWindow::ChangeSeznamColor() { colourGrid(); }

void MainWindow::toggleToolBar(int number)
{
    // The menu has already inverted the item's check.
    setBandShown(controls_, number, controls_.panelItems[bandIndex(number)]->isChecked());
}

void MainWindow::Panelfont1Click() { toggleToolBar(3); }
void MainWindow::Panelseznam1Click() { toggleToolBar(1); }
void MainWindow::Panelnahled1Click() { toggleToolBar(2); }
void MainWindow::Tumikpozadseznamupsmen1Click() { toggleToolBar(4); }
void MainWindow::Panelpozadnahledu1Click() { toggleToolBar(5); }
void MainWindow::Panelfunkce1Click() { toggleToolBar(6); }

void MainWindow::Oprogramu1Click()
{
    if (aboutBox_)
        aboutBox_->exec();
}

void MainWindow::SpustitNapovedu()
{
    if (const auto launch = openDocumentLaunch(QStringLiteral("lumor.chm")))
        launcher_(*launch);
}

void MainWindow::ZobrazitstarouWindowsmapu1Click()
{
    if (const auto launch = characterMapLaunch())
        launcher_(*launch);
}

void MainWindow::HTMLExport()
{
    if (!saveDialog_) {
        saveDialog_ = new QFileDialog(this, QStringLiteral(u"Uložit tabulku jako HTML soubor"));
        saveDialog_->setObjectName(QStringLiteral("SaveDialog1"));
        saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
        saveDialog_->setFileMode(QFileDialog::AnyFile);
        saveDialog_->setNameFilters(
            {QStringLiteral("HTML soubory (*.htm *.html)"), QStringLiteral(u"Všechny soubory (*)")});
        saveDialog_->setDefaultSuffix(QStringLiteral("htm"));
        saveDialog_->setOption(QFileDialog::DontConfirmOverwrite);
        saveDialog_->setOption(QFileDialog::HideNameFilterDetails); // the captions alone; the patterns still filter
    }
    const int result = saveDialog_->exec();
    // Enter taken from the name completion list closes the dialog but not the list.
    for (QCompleter *completer : saveDialog_->findChildren<QCompleter *>())
        completer->popup()->hide();
    if (result != QDialog::Accepted)
        return;
    const QStringList chosen = saveDialog_->selectedFiles();
    if (chosen.isEmpty())
        return;
    // Remember the chosen name so the next export offers it again.
    saveDialog_->selectFile(chosen.first());
    const std::string page = joinLines(buildHtmlPage(exportSnapshotOf(settingsSnapshot(), gridCells_->table())));
    replaceFile(std::filesystem::path(QFile::encodeName(chosen.first()).toStdString()), page);
}

void MainWindow::Konec1Click() { close(); }

} // namespace orvenka
