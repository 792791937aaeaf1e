#include "ui/window/main_window.hpp"

#include "catalogue/code_page.hpp"
#include "ui/bands/font_band.hpp"
#include "ui/base/error_display.hpp"
#include "ui/base/made_on_demand.hpp"
#include "ui/base/menu_access_keys.hpp"
#include "ui/base/pictures.hpp"
#include "ui/base/preferences.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/controls/design_font.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/dialogs/about_box.hpp"
#include "ui/dialogs/file_conversion_dialog.hpp"
#include "ui/dialogs/file_drops.hpp"
#include "ui/dialogs/mend_text_dialog.hpp"
#include "ui/dialogs/typing_ways_view.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_cells.hpp"
#include "ui/panel/character_panel.hpp"
#include "ui/window/accessible_names.hpp"
#include "ui/window/cell_menus.hpp"
#include "ui/window/code_page_choice.hpp"
#include "ui/window/desktop_opener.hpp"
#include "ui/window/details_companion.hpp"
#include "ui/window/find_bar.hpp"
#include "ui/window/font_coverage.hpp"
#include "ui/window/kept_menus.hpp"
#include "ui/window/table_output.hpp"
#include "ui/window/tool_bands.hpp"
#include "ui/window/unicode_browser.hpp"
#include "ui/window/window_settings.hpp"
#include "ui/window/window_sizer.hpp"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace orvenka {

namespace {

// Every handler goes through the application's error display.
template <typename Sender, typename Signal, typename Handler>
void connectGuarded(Sender *sender, Signal signal, QWidget *window, Handler handler)
{
    QObject::connect(sender, signal, window, [window, handler] { runGuarded(window, handler); });
}

enum Menu { File, Character, View, Export };

// The menus of the bar, in order.
constexpr struct {
    const char *name;
    const char16_t *caption;
    const char *separatorName;
} kMenus[] = {{"Soubor1", u"Soubor", "N1"},
              {"Znak1", u"Znak", "N2"},
              {"Nastaven1", u"Zobrazit", "N2"},
              {"Export1", u"Export", "N2"}};

} // namespace

// A menu item: one of the window's commands, made here under its name and picture, or the items a part
// makes, captioned by the part unless the row gives a caption. A row with neither is a separator.
struct MainWindow::MenuRow {
    using Items = std::vector<QAction *> (*)(const MainWindow &);
    constexpr MenuRow(Menu menu) : menu(menu) {}
    constexpr MenuRow(Menu menu, const char16_t *caption, QAction *Commands::*command, const char *name, int image,
                      void (*run)(MainWindow &))
        : menu(menu), caption(caption), command(command), name(name), image(image), run(run)
    {
    }
    constexpr MenuRow(Menu menu, const char16_t *caption, Items items) : menu(menu), caption(caption), items(items) {}

    Menu menu;
    const char16_t *caption = nullptr;
    QAction *Commands::*command = nullptr;
    const char *name = nullptr;
    int image = -1;
    void (*run)(MainWindow &) = nullptr;
    Items items = nullptr;
};

const MainWindow::MenuRow MainWindow::kMenuRows[] = {
    {File, u"O programu", &Commands::about, "Oprogramu1", 4, [](MainWindow &w) { w.showAbout(); }},
    {File, u"Nápověda", &Commands::help, "Npovda1", 10, [](MainWindow &w) { w.desktop_->openHelp(); }},
    {File},
    {File, u"Konec", &Commands::quit, "Konec1", 8, [](MainWindow &w) { w.close(); }},
    {File},
    {File, u"Převést soubory…", &Commands::convertFiles, "Prevestsoubory1", -1,
     [](MainWindow &w) { w.convertFiles({}); }},
    {Character, u"Vybrat znak", &Commands::pick, "Vybratznak1", 5, [](MainWindow &w) { w.addPreviewToCopyField(); }},
    {Character, u"Kopírovat znaky do schránky", &Commands::copy, "Koprovatznakydoschrnky1", 0,
     [](MainWindow &w) { w.panel_->copyCopyField(); }},
    {Character, u"Podrobnosti o znaku…", &Commands::details, "Podrobnostioznaku1", -1,
     [](MainWindow &w) { w.details_->present(); }},
    {Character, u"Opravit rozbitý text…", &Commands::mend, "Opravitrozbittext1", -1,
     [](MainWindow &w) { madeOnDemand(w.mendDialog_, w.shown_->codePages(), &w)->present(); }},
    {Character, u"Nedávno použité",
     [](const MainWindow &w) { return std::vector{w.kept_->recentMenu()->menuAction()}; }},
    {Character, u"Oblíbené", [](const MainWindow &w) { return std::vector{w.kept_->favouritesMenu()->menuAction()}; }},
    {View, nullptr, [](const MainWindow &w) { return w.bands_->viewItems(); }},
    {View},
    {View, u"Zobrazit starou Windows mapu", &Commands::systemMap, "ZobrazitstarouWindowsmapu1", 9,
     [](MainWindow &w) { w.desktop_->openCharacterMap(); }},
    {View},
    {View, u"Kódová stránka", [](const MainWindow &w) { return std::vector{w.pageChoice_->menu()->menuAction()}; }},
    {View},
    {View, u"Jen znaky zvoleného písma",
     [](const MainWindow &w) { return std::vector{w.fontCoverage_->ownGlyphsItem()}; }},
    {Export, u"Uložit jako HTML", &Commands::saveHtml, "UloitjakoHTML1", 7,
     [](MainWindow &w) { w.output_->saveHtml(); }},
    {Export, u"Tisk…", &Commands::print, "Tisk1", -1, [](MainWindow &w) { w.output_->print(); }},
    {Export, u"Uložit jako PDF…", &Commands::savePdf, "UloitjakoPDF1", -1, [](MainWindow &w) { w.output_->savePdf(); }},
};

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), launcher_(&startDetached)
{
    setObjectName(QStringLiteral("dfsGradientForm1"));
    setWindowTitle(QStringLiteral("Orvenka"));
    setFont(QFont(drawingFamily(designFontFamily()), 8));
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));

    createCommands();
    shown_ = new ShownTable(this);
    pageChoice_ = new CodePageChoice(this, *shown_);
    bands_ = new ToolBands({commands_.pick, commands_.copy, commands_.help, commands_.about}, this);
    createCentralArea();
    settings_ = new WindowSettings({bands_, panel_, grid_, cells_}, this);

    // The features, each connecting itself to what it uses.
    kept_ = new KeptMenus(*shown_, *grid_, *panel_, this);
    details_ = new DetailsCompanion(*shown_, grid_, cells_, panel_->preview(), bands_->font, typingGuide_, this);
    cellMenus_ =
        new CellMenus(*shown_, grid_, panel_, cells_, *bands_, kept_, {commands_.details, commands_.copy}, this);
    fontCoverage_ = new FontCoverage(grid_, panel_, cells_, bands_->font->fontsCombo(), *shown_, this);
    desktop_ = new DesktopOpener(launcher_, this);
    output_ = new TableOutput(*shown_, *settings_, *cells_, this);
    // Over the sample line, which a search does not need, so the grid, the preview and the details stay in view.
    FindBar::addShortcut(this, grid_, panel_->sampleField()->parentWidget(), shown_);
    // The blocks' chooser lies there too, while a Unicode view is shown.
    unicodeBrowser_ = new UnicodeBrowser(*shown_, grid_, panel_->sampleField()->parentWidget());
    connect(new FileDropTarget(this), &FileDropTarget::filesDropped, this, &MainWindow::convertFiles);

    createMenus();
    const std::vector<QWidget *> order = tabOrder();
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    nameBandControls(this);

    sizer_ = std::make_unique<WindowSizer>(this, grid_, panel_);
    connect(settings_, &WindowSettings::gridSizeChanged, this, [this](int size) { sizer_->fitGridSize(size); });
    // A settings file that stops with an error still leaves a usable window: the error is shown,
    // and the lines before it have taken effect.
    runGuarded(this, [this] { settings_->readFile(kSettingsFileName); });
    panel_->preview()->setLabelText({});
    sizer_->applyOpeningGeometry();
}

MainWindow::~MainWindow()
{
    // Handlers read sibling controls, so none may run while the controls are being destroyed
    // (a size field still being typed in reports its final number as it loses the focus).
    delete settings_; // its connections go with it
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

SettingsSnapshot MainWindow::settingsSnapshot() const { return settings_->snapshot(); }

int MainWindow::coolBarHeight() const { return sizer_->coolBarHeight(); }

QMenu *MainWindow::cellContextMenu(CellPos cell) { return cellMenus_->cellMenu(cell); }

void MainWindow::createCommands()
{
    for (const MenuRow &row : kMenuRows) {
        if (!row.command)
            continue;
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(row.name));
        if (row.image >= 0)
            action->setIcon(toolbarImage(row.image));
        connectGuarded(action, &QAction::triggered, this, [this, run = row.run] { run(*this); });
        commands_.*row.command = action;
    }
}

void MainWindow::createMenus()
{
    std::vector<MenuOfBar> menus;
    for (const auto &menu : kMenus)
        menus.push_back({menu.name, QString::fromUtf16(menu.caption), menu.separatorName, {}, {}});
    for (const MenuRow &row : kMenuRows) {
        MenuOfBar &menu = menus[row.menu];
        const std::vector<QAction *> actions = row.command ? std::vector{commands_.*row.command}
                                               : row.items ? row.items(*this)
                                                           : std::vector<QAction *>{nullptr};
        for (QAction *action : actions) {
            menu.actions.push_back(action);
            menu.captions << (row.caption ? QString::fromUtf16(row.caption) : action ? action->text() : QString());
        }
    }
    fillMenuBar(menuBar(), menus);
}

void MainWindow::createCentralArea()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Another page's cells tell apart what differs from the table's own page.
    cells_ = new GridCells(*shown_, this);
    cells_->setReferencePage(&windows1250());
    cells_->fill();
    typingGuide_ = std::make_shared<TypingGuide>(*shown_);
    cells_->setTypingHint([guide = typingGuide_](char32_t character) { return guide->shortHint(character); });
    grid_ = new CharacterGrid(cells_, central);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    row->addWidget(grid_, 1);

    panel_ = new CharacterPanel(fromCp1250(SettingsSnapshot().sampleText), *shown_, central);
    row->addWidget(panel_);
    setCentralWidget(central);

    connect(grid_, &CharacterGrid::cellChosen, panel_, [this](int column, int row) {
        panel_->showCode(GridCells::codeAt({column, row}));
    });
    connectGuarded(grid_, &CharacterGrid::doubleClicked, this, [this] { addPreviewToCopyField(); });
    connectGuarded(panel_, &CharacterPanel::pickClicked, this, [this] { addPreviewToCopyField(); });
}

std::vector<QWidget *> MainWindow::tabOrder() const
{
    std::vector<QWidget *> order = bands_->focusChain();
    for (QWidget *field : {static_cast<QWidget *>(grid_), static_cast<QWidget *>(panel_->copyField()),
                           static_cast<QWidget *>(panel_->sampleField())})
        order.push_back(field);
    return order;
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!firstShow_)
        return;
    firstShow_ = false;
    // The first control whose band is shown; the grid, which comes before the fields, is always shown.
    for (QWidget *widget : tabOrder()) {
        if (!widget->parentWidget()->isHidden())
            return widget->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Every close request is accepted; the settings are written once, and a failed write
    // is shown without keeping the program from ending.
    if (!closeHandled_) {
        closeHandled_ = true;
        runGuarded(this, [this] {
            const Replacement replaced = settings_->writeFile(kSettingsFileName);
            if (replaced.folderNotFlushed)
                showSavedButNotFlushed(this, *replaced.folderNotFlushed);
        });
        // The kept characters and choices were saved as they changed; a failure is told here, once.
        if (const std::optional<QString> failure = takePreferencesSaveFailure())
            showWarning(this, *failure);
    }
    event->accept();
}

bool MainWindow::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    if (sizer_) // events arrive while the children are made, before the sizer is
        sizer_->windowEvent(event);
    return handled;
}

void MainWindow::showAbout()
{
    if (aboutBox_)
        aboutBox_->exec();
}

void MainWindow::convertFiles(const QStringList &paths)
{
    FileConversionDialog *dialog = madeOnDemand(conversionDialog_, shown_->codePages(), this);
    dialog->present();
    dialog->addPaths(paths);
}

void MainWindow::addPreviewToCopyField()
{
    const QString text = panel_->previewedText();
    panel_->appendToCopyField(text);
    kept_->noteUsed(text);
}

} // namespace orvenka
