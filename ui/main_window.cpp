/*
 * Builds the main window and connects its tool bars, grid and character panel, so that a changed
 * control takes effect in the grid, the preview or the text fields. The controls hold the state: a
 * handler reads the present value from its band and applies it, and the settings and the export
 * work from a snapshot of the controls. Connected handlers run inside runGuarded, which shows
 * their errors. The window's size stays provisional until the window has been shown and framed or
 * activated, and closing writes the settings once.
 */
#include "ui/main_window.hpp"

#include "catalogue/character_table.hpp"
#include "fileio/file_replacement.hpp"
#include "fileio/line_reader.hpp"
#include "settings/integer_conversion.hpp"
#include "settings/settings_reader.hpp"
#include "ui/about_box.hpp"
#include "ui/accessible_names.hpp"
#include "ui/application_setup.hpp"
#include "ui/background_band.hpp"
#include "ui/character_panel.hpp"
#include "ui/controls/color_selector.hpp"
#include "ui/controls/design_font.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/controls/spin_edit.hpp"
#include "ui/controls/tcolor.hpp"
#include "ui/error_display.hpp"
#include "ui/font_band.hpp"
#include "ui/functions_band.hpp"
#include "ui/grid_model.hpp"
#include "ui/menu_access_keys.hpp"
#include "ui/preview_background_band.hpp"
#include "ui/string_grid.hpp"
#include "ui/style_band.hpp"
#include "ui/text_codec.hpp"
#include "ui/window_sizing.hpp"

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

// The font is copied, changed and set back, so size and style survive a change of family. What is
// set is the family that drawingFamily gives for the name, which need not be the name itself.
void setFontFamily(QWidget *target, const QString &family)
{
    QFont font = target->font();
    font.setFamily(drawingFamily(family));
    target->setFont(font);
}

// Replaces one role and keeps the others, so letters and background can be set independently.
// Without a colour group, setColor covers the active, inactive and disabled states alike.
void setColour(QWidget *target, QPalette::ColorRole role, TColor colour)
{
    QPalette palette = target->palette();
    palette.setColor(role, toQColor(colour));
    target->setPalette(palette);
}

// Sets all three members together, for applying a band's whole state at start; a single click goes
// through setStyleMember.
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
    // The button's state is copied and not inverted, so a repeated call changes nothing.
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

// The model exists before the body runs because createCentralArea hands it to the grid. launcher_
// starts out as startDetached and is what the help and character map commands call.
TdfsGradientForm1::TdfsGradientForm1(QWidget *parent)
    : QMainWindow(parent), gridModel_(new GridModel(this)), launcher_(&startDetached)
{
    setObjectName(QStringLiteral("dfsGradientForm1"));
    setWindowTitle(QStringLiteral("Orvenka"));
    setFont(QFont(drawingFamily(designFontFamily()), 8));

    // The order is needed: menus and the functions band take the actions made first, and
    // setTabOrder takes fields from the bands, the grid and the panel.
    createActions();
    createMenus();
    createToolBars();
    createCentralArea();
    setTabOrder();
    nameBandControls(this);

    // Works from size hints, so the bars and the central area must be in place by now.
    applyOpeningGeometry();

    // Comes last because it loads the settings into the controls and then styles and fills the
    // grid and the preview.
    dfsGradientFormCreate();
}

// findChildren goes down through all levels, so controls inside the bands are reached too. Only
// connections to this window are cut; those among the controls stay.
TdfsGradientForm1::~TdfsGradientForm1()
{
    // Handlers read sibling controls, so none may run while the controls are being destroyed
    // (a size field still being typed in reports its final number as it loses the focus).
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

// A signal's arguments are dropped: the handler takes none and reads the value from its control.
// Passing this as context ties the connection to the window, which is also what lets the
// destructor's disconnect(this) find it.
template <typename Sender, typename Signal, typename Handler>
void TdfsGradientForm1::connectHandler(Sender *sender, Signal signal, Handler handler)
{
    // Every handler goes through the application's error display.
    connect(sender, signal, this, [this, handler] { runGuarded(this, [this, handler] { (this->*handler)(); }); });
}

void TdfsGradientForm1::createActions()
{
    auto command = [this](const char *name, int image, void (TdfsGradientForm1::*handler)()) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        // A negative number means no icon, as for the View items below.
        if (image >= 0)
            action->setIcon(toolbarImage(image));
        connectHandler(action, &QAction::triggered, handler);
        return action;
    };
    Oprogramu1 = command("Oprogramu1", 4, &TdfsGradientForm1::Oprogramu1Click);
    Npovda1 = command("Npovda1", 10, &TdfsGradientForm1::SpustitNapovedu);
    Konec1 = command("Konec1", 8, &TdfsGradientForm1::Konec1Click);
    Vybratznak1 = command("Vybratznak1", 5, &TdfsGradientForm1::DsFancyButton2Click);
    Koprovatznakydoschrnky1 = command("Koprovatznakydoschrnky1", 0, &TdfsGradientForm1::DsFancyButton3Click);
    ZobrazitstarouWindowsmapu1 =
        command("ZobrazitstarouWindowsmapu1", 9, &TdfsGradientForm1::ZobrazitstarouWindowsmapu1Click);
    UloitjakoHTML1 = command("UloitjakoHTML1", 7, &TdfsGradientForm1::HTMLExport);

    // The View items in menu order, each bound to its tool bar by number.
    struct PanelItem {
        const char *name;
        int toolBar;
        void (TdfsGradientForm1::*handler)();
    };
    // The numbers name tool bars and do not count the lines: Panelfont1 belongs to bar 3 and is
    // stored at bandIndex(3), which createMenus reads as panelItems[2].
    constexpr std::array<PanelItem, 6> panelItems = {{
        {"Panelfont1", 3, &TdfsGradientForm1::Panelfont1Click},
        {"Panelseznam1", 1, &TdfsGradientForm1::Panelseznam1Click},
        {"Panelnahled1", 2, &TdfsGradientForm1::Panelnahled1Click},
        {"Tumikpozadseznamupsmen1", 4, &TdfsGradientForm1::Tumikpozadseznamupsmen1Click},
        {"Panelpozadnahledu1", 5, &TdfsGradientForm1::Panelpozadnahledu1Click},
        {"Panelfunkce1", 6, &TdfsGradientForm1::Panelfunkce1Click},
    }};
    for (const PanelItem &item : panelItems) {
        QAction *action = command(item.name, -1, item.handler);
        action->setCheckable(true);
        // setChecked emits toggled but not triggered, so the handler does not run here, where no
        // tool bar exists yet.
        action->setChecked(true);
        controls_.panelItems[bandIndex(item.toolBar)] = action;
    }
}

void TdfsGradientForm1::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    struct Level {
        const char *name;
        QString caption;
        std::vector<std::pair<QAction *, QString>> items; // a null action is a separator
    };
    // The action pointers are copied into the list, so createActions must have run before.
    const std::vector<Level> menus = {
        {"Soubor1",
         QStringLiteral("Soubor"),
         {{Oprogramu1, QStringLiteral("O programu")},
          {Npovda1, QStringLiteral(u"Nápověda")},
          {nullptr, {}},
          {Konec1, QStringLiteral("Konec")}}},
        {"Znak1",
         QStringLiteral("Znak"),
         {{Vybratznak1, QStringLiteral("Vybrat znak")},
          {Koprovatznakydoschrnky1, QStringLiteral(u"Kopírovat znaky do schránky")}}},
        {"Nastaven1",
         QStringLiteral("Zobrazit"),
         {{controls_.panelItems[2], QStringLiteral("Panel font")},
          {controls_.panelItems[0], QStringLiteral(u"Panel seznam písmen")},
          {controls_.panelItems[1], QStringLiteral("Panel nahled")},
          {controls_.panelItems[3], QStringLiteral(u"Panel pozadí seznamu písmen")},
          {controls_.panelItems[4], QStringLiteral(u"Panel pozadí nahledu")},
          {controls_.panelItems[5], QStringLiteral("Panel funkce")},
          {nullptr, {}},
          {ZobrazitstarouWindowsmapu1, QStringLiteral("Zobrazit starou Windows mapu")}}},
        {"Export1", QStringLiteral("Export"), {{UloitjakoHTML1, QStringLiteral(u"Uložit jako HTML")}}},
    };

    QStringList topCaptions;
    for (const Level &level : menus)
        topCaptions << level.caption;
    // A level's captions go through withAccessKeys in one call, and the results are used by the
    // same index as the captions.
    const QStringList topTexts = withAccessKeys(topCaptions);

    for (std::size_t m = 0; m < menus.size(); ++m) {
        QMenu *menu = bar->addMenu(topTexts[static_cast<qsizetype>(m)]);
        menu->setObjectName(QString::fromLatin1(menus[m].name));
        // A separator contributes an empty caption, so that the texts keep the same indices as the
        // items.
        QStringList captions;
        for (const auto &item : menus[m].items)
            captions << item.second;
        const QStringList texts = withAccessKeys(captions);
        for (std::size_t i = 0; i < menus[m].items.size(); ++i) {
            QAction *action = menus[m].items[i].first;
            if (!action) {
                // The first and the third menu have one separator each, which makes the two names
                // unique; a second one in either would repeat a name.
                menu->addSeparator()->setObjectName(m == 0 ? QStringLiteral("N1") : QStringLiteral("N2"));
                continue;
            }
            action->setText(texts[static_cast<qsizetype>(i)]);
            menu->addAction(action);
        }
    }
}

void TdfsGradientForm1::createToolBars()
{
    // Default settings give the bands their starting values; a settings file read later replaces
    // them through writeControls.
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
        new FunctionsBand({Vybratznak1, Koprovatznakydoschrnky1, Npovda1, Oprogramu1}, initial.specialFont, this);
    // Listed by tool bar number, so the font band, number 3, stands third. The rows on screen, set
    // up further down, follow another order.
    c.bands = {c.gridStyle, c.previewStyle, c.font, c.background, c.previewBackground, c.functions};

    // Handlers are connected only after the bands have their first values, so building a band
    // cannot run one while the grid and the panel do not exist.
    connectHandler(c.font, &FontBand::fontChanged, &TdfsGradientForm1::ComboBox1Change);
    using Handler = void (TdfsGradientForm1::*)();
    const auto connectStyle = [this](StyleBand *band, std::array<Handler, 3> handlers) {
        // The signal carries an argument and so cannot go through connectHandler; the guard is
        // added here by hand. The member's number picks the handler, so the lists below must keep
        // the order of the StyleBand::Member values.
        connect(band, &StyleBand::styleClicked, this, [this, handlers](StyleBand::Member member) {
            runGuarded(this, [this, handler = handlers[static_cast<std::size_t>(member)]] { (this->*handler)(); });
        });
    };
    connectStyle(c.gridStyle, {&TdfsGradientForm1::ToolButton1Click, &TdfsGradientForm1::ToolButton2Click,
                               &TdfsGradientForm1::ToolButton3Click});
    connectStyle(c.previewStyle, {&TdfsGradientForm1::ToolButton4Click, &TdfsGradientForm1::ToolButton5Click,
                                  &TdfsGradientForm1::ToolButton6Click});
    connectHandler(c.gridStyle, &StyleBand::sizeChanged, &TdfsGradientForm1::SpinEdit1Change);
    connectHandler(c.previewStyle, &StyleBand::sizeChanged, &TdfsGradientForm1::SpinEdit2Change);
    connectHandler(c.gridStyle, &StyleBand::colourChanged, &TdfsGradientForm1::ColorSelector1Click);
    connectHandler(c.previewStyle, &StyleBand::colourChanged, &TdfsGradientForm1::ColorSelector2Click);
    connectHandler(c.background, &BackgroundBand::changed, &TdfsGradientForm1::ChangeSeznamColor);
    connectHandler(c.previewBackground, &PreviewBackgroundBand::colourChanged,
                   &TdfsGradientForm1::ColorSelector5ChangeColor);
    connectHandler(c.functions, &FunctionsBand::specialFontClicked, &TdfsGradientForm1::ToolButton13Click);

    // Two rows: font, grid letters, preview letters; then the backgrounds and the functions.
    for (ToolBand *band : {static_cast<ToolBand *>(c.font), static_cast<ToolBand *>(c.gridStyle),
                           static_cast<ToolBand *>(c.previewStyle)})
        addToolBar(Qt::TopToolBarArea, band);
    addToolBarBreak(Qt::TopToolBarArea);
    for (ToolBand *band : {static_cast<ToolBand *>(c.background), static_cast<ToolBand *>(c.previewBackground),
                           static_cast<ToolBand *>(c.functions)})
        addToolBar(Qt::TopToolBarArea, band);
}

void TdfsGradientForm1::createCentralArea()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    StringGrid1 = new TStringAlignGrid(gridModel_, central);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The answer goes back through the pointer, so the handler has to finish before the signal
    // returns. It does, because grid and window live in the same thread and the connection is
    // direct; capturing by reference rests on the same fact.
    connect(StringGrid1, &TStringAlignGrid::selectCell, this, [this](int ACol, int ARow, bool *CanSelect) {
        runGuarded(this, [&] { StringGrid1SelectCell(ACol, ARow, *CanSelect); });
    });
    connectHandler(StringGrid1, &TStringAlignGrid::doubleClicked, &TdfsGradientForm1::StringGrid1DblClick);
    row->addWidget(StringGrid1, 1);

    CharacterPanel *panel = controls_.panel = new CharacterPanel(fromCp1250(SettingsSnapshot().sampleText), central);
    connectHandler(panel, &CharacterPanel::copyClicked, &TdfsGradientForm1::DsFancyButton3Click);
    connectHandler(panel, &CharacterPanel::pickClicked, &TdfsGradientForm1::DsFancyButton2Click);
    connect(panel, &CharacterPanel::valueDoubleClicked, this,
            [this](MnemonicLabel *label) { runGuarded(this, [this, label] { PridejKeKopirovani(label); }); });
    row->addWidget(panel);

    setCentralWidget(central);
}

void TdfsGradientForm1::setTabOrder()
{
    const WindowControls &c = controls_;
    // The list is kept as a member because firstFocusInTabOrder walks it again when the window is
    // first shown.
    tabOrder_ = {c.gridStyle->sizeField(),
                 c.gridStyle->colourSelector(),
                 c.previewStyle->sizeField(),
                 c.previewStyle->colourSelector(),
                 c.font->focusTarget(),
                 c.background->firstSelector(),
                 c.background->secondSelector(),
                 c.background->styleBox(),
                 c.previewBackground->colourSelector(),
                 StringGrid1,
                 c.panel->copyField(),
                 c.panel->sampleField()};
    // setTabOrder links one pair at a time, so the pairs must be set from the front to form a
    // chain: 12 controls take 11 calls. Starting at 1 keeps i - 1 within the list.
    for (std::size_t i = 1; i < tabOrder_.size(); ++i)
        QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
}

QWidget *TdfsGradientForm1::firstFocusInTabOrder() const
{
    // The first control whose band is shown; the grid, which comes before the fields, is always shown.
    for (QWidget *widget : tabOrder_) {
        // The parent is asked because hiding a band does not set the hidden flag of the controls
        // inside it.
        if (!widget->parentWidget()->isHidden())
            return widget;
    }
    return StringGrid1;
}

void TdfsGradientForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show chooses a focus; a later one, as after minimising, leaves it where the
    // user had it.
    if (firstShow_) {
        firstShow_ = false;
        firstFocusInTabOrder()->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void TdfsGradientForm1::closeEvent(QCloseEvent *event)
{
    // Every close request is accepted; the settings are written once, and a failed write
    // is shown without keeping the program from ending.
    if (!closeHandled_) {
        // Set before the writing starts, so a further close request that arrives while an error is
        // being shown does not write again.
        closeHandled_ = true;
        runGuarded(this, [this] { dfsGradientFormClose(); });
    }
    event->accept();
}

void TdfsGradientForm1::dfsGradientFormCreate()
{
    // A settings file that stops with an error still leaves a usable window: the error is shown,
    // the lines before it have taken effect, and the remaining steps apply what the controls hold.
    runGuarded(this, [this] { nacti(); });

    // From here on the values are applied straight from the controls, so the window comes out
    // right whether or not loading them has run any handler.
    applyCopyFieldFont();

    MnemonicLabel *label = controls_.panel->preview();
    const QString family = controls_.font->fontName();
    for (QWidget *target : std::initializer_list<QWidget *>{controls_.panel->sampleField(), StringGrid1, label})
        setFontFamily(target, family);

    setColour(label, QPalette::WindowText, controls_.previewStyle->colour());
    setColour(label, QPalette::Window, controls_.previewBackground->colour());
    label->setLabelText({});

    setColour(StringGrid1, QPalette::WindowText, controls_.gridStyle->colour());

    setFontStyle(label, controls_.previewStyle->style());
    setFontStyle(StringGrid1, controls_.gridStyle->style());

    fillGrid();
}

void TdfsGradientForm1::dfsGradientFormClose() { uloz(); }

void TdfsGradientForm1::nacti()
{
    // The file goes line by line into a snapshot and the controls take it once at the end. A name
    // repeated line after line is looked up once, however long the file is.
    SettingsSnapshot state = readControls(controls_);
    // The starting pair says that an empty name is not listed, so empty names at the top of the
    // file are answered without a lookup.
    std::string lastName;
    bool lastListed = false;
    const SettingsFileRead read = readSettingsFile(kSettingsFileName, state, [&](std::string_view name) {
        if (name != lastName) {
            lastName = name;
            lastListed = controls_.font->lists(fromCp1250(name));
        }
        return lastListed;
    });
    // A file that could not be opened is not reported; the controls keep the values they were
    // built with.
    if (!read.opened)
        return;
    // Must come before the throws, or an error would discard the settings read up to it. Only one
    // error can be thrown, and a read error goes before a conversion error. Either one ends in the
    // runGuarded of dfsGradientFormCreate.
    writeControls(controls_, state);
    if (read.readError)
        throw *read.readError;
    if (read.conversionError)
        throw ConversionError(*read.conversionError);
}

// The text is complete before replaceFile is entered, so a failure while gathering or formatting
// the settings leaves the existing file as it was.
void TdfsGradientForm1::uloz() { replaceFile(kSettingsFileName, formatSettings(settingsSnapshot())); }

QWidget *TdfsGradientForm1::preview() const { return controls_.panel->preview(); }

void TdfsGradientForm1::fillGrid()
{
    // Both steps announce all cells themselves, so no repaint has to be asked for here.
    gridModel_->fillTexts();
    colourGrid();
}

void TdfsGradientForm1::colourGrid()
{
    // A text Windows-1250 cannot hold names no style either.
    const BackgroundBand *band = controls_.background;
    gridModel_->colourCells(toCp1250(band->styleText()).value_or(std::string()), toQColor(band->firstColour()),
                            toQColor(band->secondColour()));
}

void TdfsGradientForm1::StringGrid1SelectCell(int ACol, int ARow, bool &CanSelect)
{
    // The selection is allowed only after the panel has shown the code; if that throws, CanSelect
    // keeps the value it came with.
    controls_.panel->showCode(GridModel::codeAt({ACol, ARow}));
    CanSelect = true;
}

// Adds what the panel previews and does not ask the grid: StringGrid1SelectCell has put the chosen
// cell's character there.
void TdfsGradientForm1::StringGrid1DblClick() { controls_.panel->appendToCopyField(controls_.panel->previewedText()); }
void TdfsGradientForm1::DsFancyButton2Click() { controls_.panel->appendToCopyField(controls_.panel->previewedText()); }
void TdfsGradientForm1::PridejKeKopirovani(MnemonicLabel *label)
{
    controls_.panel->appendToCopyField(label->displayedText());
}
void TdfsGradientForm1::DsFancyButton3Click() { controls_.panel->copyCopyField(); }

void TdfsGradientForm1::applyCopyFieldFont()
{
    // The copy field uses the chosen font only while the special font is on, and the design font
    // otherwise.
    setFontFamily(controls_.panel->copyField(),
                  controls_.functions->specialFont() ? controls_.font->fontName() : designFontFamily());
}

void TdfsGradientForm1::ToolButton13Click() { applyCopyFieldFont(); }

void TdfsGradientForm1::ComboBox1Change()
{
    const QString family = controls_.font->fontName();
    for (QWidget *target : std::initializer_list<QWidget *>{StringGrid1, preview(), controls_.panel->sampleField()})
        setFontFamily(target, family);
    // With the special font off the copy field is in the design font, which a new choice of family
    // does not touch.
    if (controls_.functions->specialFont())
        applyCopyFieldFont();
}

void TdfsGradientForm1::ToolButton1Click() { setStyleMember(StringGrid1, controls_.gridStyle, StyleBand::Bold); }
void TdfsGradientForm1::ToolButton2Click() { setStyleMember(StringGrid1, controls_.gridStyle, StyleBand::Italic); }
void TdfsGradientForm1::ToolButton3Click() { setStyleMember(StringGrid1, controls_.gridStyle, StyleBand::Underline); }
void TdfsGradientForm1::ToolButton4Click() { setStyleMember(preview(), controls_.previewStyle, StyleBand::Bold); }
void TdfsGradientForm1::ToolButton5Click() { setStyleMember(preview(), controls_.previewStyle, StyleBand::Italic); }
void TdfsGradientForm1::ToolButton6Click() { setStyleMember(preview(), controls_.previewStyle, StyleBand::Underline); }

int TdfsGradientForm1::coolBarHeight() const
{
    // The bars' height is derived from where the central widget begins, so pending layout work has
    // to be done first or y() would be out of date.
    layout()->activate();
    const QWidget *menu = menuWidget();
    const int menuHeight = menu && !menu->isHidden() ? menu->height() : 0;
    // With the central widget at 110 and a menu of 24 the bars take 86. The lower bound covers a
    // layout that has not placed it yet, where 0 - 24 would give a negative height.
    return std::max(0, centralWidget()->y() - menuHeight);
}

QSize TdfsGradientForm1::sizeShowingWholeGrid() const
{
    const QSize grid = StringGrid1->sizeHint();
    const QWidget *menu = menuWidget();
    const int menuHeight = menu ? menu->sizeHint().height() : 0;
    const QWidget *panel = controls_.panel;
    // Grid and panel stand side by side, so the taller one decides the height, while their widths
    // are added below.
    const int belowBands = std::max(grid.height(), panel->minimumSizeHint().height());
    // A band wider than its design (a substituted font needs more room) widens the window rather
    // than hiding its controls; layout()'s hint is the widest of the band rows, the menu and the grid.
    const int width = std::max(grid.width() + panel->width(), layout()->sizeHint().width());
    // With a menu of 24, bars of 86 and 400 below them the height comes to 510.
    return {width, menuHeight + coolBarHeight() + belowBands};
}

void TdfsGradientForm1::SpinEdit1Change()
{
    const int v = controls_.gridStyle->size();
    QFont font = StringGrid1->font();
    font.setPointSize(v);
    StringGrid1->setFont(font);
    // The cell size is twice the point size, so 12 points give 24. outerSizeForGrid starts from
    // the same v, so the window's size rule has to be kept in step with this one.
    StringGrid1->setCellSize(2 * v);
    // The window's minimum still holds the old grid until the posted layout requests are handled,
    // and a smaller grid could not shrink the window; bring the layouts up to date first.
    centralWidget()->layout()->activate();
    // Only invalidated here: coolBarHeight(), called through outerSizeForGrid on the next line,
    // activates this layout and so measures with the new grid.
    layout()->invalidate();

    setOuterSize(outerSizeForGrid(v));
}

QSize TdfsGradientForm1::outerSizeForGrid(int v) const
{
    return outerSizeForGridSize(v, controls_.panel->width(), coolBarHeight());
}

void TdfsGradientForm1::setOuterSize(QSize outer)
{
    // The outer size the window had on the desktop it was designed for; where this platform's
    // menu bar and frame take more room, grow so that every cell stays whole.
    if (opening_)
        pendingOuterSize_ = outer;
    // resize() takes the size without the frame, so the frame's share is passed along: 816 x 639
    // around 800 x 600 makes 16 x 39. Before the window is framed that difference is not yet the
    // final one, which is why the wanted outer size is also remembered while opening_ holds.
    resize(innerSizeForOuter(outer, frameGeometry().size() - geometry().size(), sizeShowingWholeGrid()));
}

void TdfsGradientForm1::applyOpeningGeometry()
{
    // Until the grid size changes, the window keeps the client area it was designed with, whatever
    // frame the window manager gives it; after a change, the outer size of the grid size rule.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize whole = sizeShowingWholeGrid();
    const QWidget *menu = menuWidget();
    const int menuHeight = menu ? menu->sizeHint().height() : 0;
    // A size remembered by setOuterSize, for example from a grid size loaded at start, goes before
    // the design size.
    const QSize inner =
        pendingOuterSize_ ? innerSizeForOuter(*pendingOuterSize_, frame, whole) : designInnerSize(menuHeight, whole);
    resize(inner);
    // For a top-level window move() places the corner of the frame, so the size to be fitted on
    // the screen is the inner size plus the frame.
    if (const QScreen *onScreen = screen())
        move(placeOnScreen(kDesignPosition, inner + frame, onScreen->availableGeometry()));
}

bool TdfsGradientForm1::event(QEvent *event)
{
    // Before the window is shown neither its frame nor its bands' room are known, so its size and
    // place are applied again when it is shown and once more when the window manager has framed it.
    const bool handled = QMainWindow::event(event);
    const QEvent::Type type = event->type();
    // The visibility test keeps out events from construction. Once opening_ is cleared, the user's
    // own moves and resizes no longer bring the opening geometry back.
    if (opening_ && isVisible()) {
        // QSize::isEmpty() is true when either side is zero, so both must have grown: 16 x 39
        // counts as framed, while 0 x 30 does not and waits for the activation.
        const bool framed = !(frameGeometry().size() - geometry().size()).isEmpty();
        const bool settled =
            type == QEvent::WindowActivate || (framed && (type == QEvent::Move || type == QEvent::Resize));
        // Resizing and moving in there can send further events through this method while opening_
        // is still true, so a repeated call has to arrive at the same geometry.
        if (type == QEvent::Show || settled)
            applyOpeningGeometry();
        if (settled)
            opening_ = false; // framed, or active without a frame: the frame it will keep
    }
    return handled;
}

void TdfsGradientForm1::SpinEdit2Change()
{
    // Unlike the grid's size, the preview's changes only a font; the window's size is left alone.
    QFont font = preview()->font();
    font.setPointSize(controls_.previewStyle->size());
    preview()->setFont(font);
}

void TdfsGradientForm1::ColorSelector1Click()
{
    setColour(StringGrid1, QPalette::WindowText, controls_.gridStyle->colour());
}
void TdfsGradientForm1::ColorSelector2Click()
{
    setColour(preview(), QPalette::WindowText, controls_.previewStyle->colour());
}
void TdfsGradientForm1::ColorSelector5ChangeColor()
{
    setColour(preview(), QPalette::Window, controls_.previewBackground->colour());
}
void TdfsGradientForm1::ChangeSeznamColor() { colourGrid(); }

void TdfsGradientForm1::toggleToolBar(int number)
{
    // The menu has already inverted the item's check.
    setBandShown(controls_, number, controls_.panelItems[bandIndex(number)]->isChecked());
}

// These numbers repeat the panelItems table in createActions. If the two differed, a menu item
// would act on another item's check and bar.
void TdfsGradientForm1::Panelfont1Click() { toggleToolBar(3); }
void TdfsGradientForm1::Panelseznam1Click() { toggleToolBar(1); }
void TdfsGradientForm1::Panelnahled1Click() { toggleToolBar(2); }
void TdfsGradientForm1::Tumikpozadseznamupsmen1Click() { toggleToolBar(4); }
void TdfsGradientForm1::Panelpozadnahledu1Click() { toggleToolBar(5); }
void TdfsGradientForm1::Panelfunkce1Click() { toggleToolBar(6); }

void TdfsGradientForm1::Oprogramu1Click()
{
    // The box is handed in after construction, as main does; as long as there is none the command
    // does nothing.
    if (aboutBox_)
        aboutBox_->exec();
}

void TdfsGradientForm1::SpustitNapovedu()
{
    // Without a launch to run, nothing is started and no message appears; the character map
    // command below works the same way.
    if (const auto launch = openDocumentLaunch(QStringLiteral("lumor.chm")))
        launcher_(*launch);
}

void TdfsGradientForm1::ZobrazitstarouWindowsmapu1Click()
{
    if (const auto launch = characterMapLaunch())
        launcher_(*launch);
}

void TdfsGradientForm1::HTMLExport()
{
    // Created on the first export and then kept, so the folder and name last used are still there
    // the next time.
    if (!SaveDialog1) {
        SaveDialog1 = new QFileDialog(this, QStringLiteral(u"Uložit tabulku jako HTML soubor"));
        SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
        SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
        SaveDialog1->setFileMode(QFileDialog::AnyFile);
        SaveDialog1->setNameFilters(
            {QStringLiteral("HTML soubory (*.htm *.html)"), QStringLiteral(u"Všechny soubory (*)")});
        // Added only to a name typed without a suffix, so "znaky" becomes "znaky.htm".
        SaveDialog1->setDefaultSuffix(QStringLiteral("htm"));
        // With the confirmation off, choosing an existing file replaces it without a further
        // question.
        SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
        SaveDialog1->setOption(QFileDialog::HideNameFilterDetails); // the captions alone; the patterns still filter
    }
    const int result = SaveDialog1->exec();
    // Enter taken from the name completion list closes the dialog but not the list.
    for (QCompleter *completer : SaveDialog1->findChildren<QCompleter *>())
        completer->popup()->hide();
    // Tested only after the completion lists are hidden, so a cancelled dialog leaves no list on
    // screen either.
    if (result != QDialog::Accepted)
        return;
    const QStringList chosen = SaveDialog1->selectedFiles();
    if (chosen.isEmpty())
        return;
    // Remember the chosen name so the next export offers it again.
    SaveDialog1->selectFile(chosen.first());
    // The page is built in full from the controls' present values before the target file is
    // touched, so an error while building it leaves an existing file as it was.
    const std::string page = joinLines(buildHtmlPage(exportSnapshotOf(settingsSnapshot())));
    replaceFile(std::filesystem::path(QFile::encodeName(chosen.first()).toStdString()), page);
}

// Goes through closeEvent, so the settings are written just as when the window is closed by its
// frame.
void TdfsGradientForm1::Konec1Click() { close(); }

} // namespace orvenka
