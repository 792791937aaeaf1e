#include "ui/window/main_window.hpp"

#include "catalogue/character_table.hpp"
#include "catalogue/code_page.hpp"
#include "export/html_page.hpp"
#include "fileio/file_replacement.hpp"
#include "fileio/line_reader.hpp"
#include "ui/bands/background_band.hpp"
#include "ui/bands/font_band.hpp"
#include "ui/bands/functions_band.hpp"
#include "ui/bands/preview_background_band.hpp"
#include "ui/bands/style_band.hpp"
#include "ui/base/copy_as_menu.hpp"
#include "ui/base/error_display.hpp"
#include "ui/base/menu_access_keys.hpp"
#include "ui/base/pictures.hpp"
#include "ui/base/preferences.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/controls/color_selector.hpp"
#include "ui/controls/design_font.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/controls/fonts_combo.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/controls/spin_edit.hpp"
#include "ui/controls/tcolor.hpp"
#include "ui/dialogs/about_box.hpp"
#include "ui/dialogs/character_details_window.hpp"
#include "ui/dialogs/export_file_dialog.hpp"
#include "ui/dialogs/help_window.hpp"
#include "ui/dialogs/mend_text_dialog.hpp"
#include "ui/dialogs/table_print.hpp"
#include "ui/dialogs/typing_ways_view.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_cells.hpp"
#include "ui/panel/character_panel.hpp"
#include "ui/window/accessible_names.hpp"
#include "ui/window/code_page_choice.hpp"
#include "ui/window/export_snapshot.hpp"
#include "ui/window/find_bar.hpp"
#include "ui/window/kept_menus.hpp"
#include "ui/window/window_settings.hpp"
#include "ui/window/window_sizer.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>

namespace orvenka {

namespace {

// The user's choice of "Jen znaky zvoleného písma".
constexpr QLatin1String kOwnGlyphsOnlyKey("view/ownGlyphsOnly");

// Every handler goes through the application's error display.
template <typename Sender, typename Signal, typename Handler>
void connectGuarded(Sender *sender, Signal signal, QWidget *window, Handler handler)
{
    QObject::connect(sender, signal, window, [window, handler] { runGuarded(window, handler); });
}

// An item that stands for a toggle button: it shows the button's state and clicks it, so that the button,
// the settings and all they drive follow as from a click on the button.
QAction *addToggleItem(QMenu *menu, const QString &name, const QString &text, QAbstractButton *button)
{
    QAction *item = menu->addAction(text);
    item->setObjectName(name);
    item->setCheckable(true);
    item->setChecked(button->isChecked());
    QObject::connect(item, &QAction::triggered, button, &QAbstractButton::click);
    return item;
}

// An item that runs a command shared with the menu bar and the buttons, under a letter of its own menu.
QAction *addCommandItem(QMenu *menu, const QString &name, const QString &text, QAction *command)
{
    QAction *item = menu->addAction(command->icon(), text);
    item->setObjectName(name);
    QObject::connect(item, &QAction::triggered, command, &QAction::trigger);
    return item;
}

const QStringList &styleCaptions()
{
    static const QStringList captions = {QStringLiteral(u"Tučné"), QStringLiteral(u"Kurzíva"),
                                         QStringLiteral(u"Podtržené")};
    return captions;
}

// Bold, italic and underline of one style band, the items named after the band's place ("SeznamTucne").
void addStyleItems(QMenu *menu, const StyleBand &band, const QString &place, const QStringList &texts)
{
    static const std::array<QString, 3> names = {QStringLiteral("Tucne"), QStringLiteral("Kurziva"),
                                                 QStringLiteral("Podtrzene")};
    for (std::size_t i = 0; i < names.size(); ++i)
        addToggleItem(menu, place + names[i], texts[static_cast<qsizetype>(i)], band.styleButtons()[i]);
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), shown_(new ShownTable(this)), cells_(new GridCells(*shown_, this)), launcher_(&startDetached)
{
    setObjectName(QStringLiteral("dfsGradientForm1"));
    setWindowTitle(QStringLiteral("Orvenka"));
    setFont(QFont(drawingFamily(designFontFamily()), 8));

    SettingsParts parts;
    createActions();
    createMenus();
    createToolBars(parts);
    createCentralArea(parts);
    setTabOrder();
    createFindBar();
    connectFontCoverage();
    nameBandControls(this);

    sizer_ = std::make_unique<WindowSizer>(this, grid_, panel_);
    settings_ = new WindowSettings(parts, this);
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

void MainWindow::createActions()
{
    auto command = [this](const char *name, int image, auto handler) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        if (image >= 0)
            action->setIcon(toolbarImage(image));
        connectGuarded(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return action;
    };
    aboutCommand_ = command("Oprogramu1", 4, &MainWindow::showAbout);
    helpCommand_ = command("Npovda1", 10, &MainWindow::showHelp);
    quitCommand_ = command("Konec1", 8, &MainWindow::close);
    pickCommand_ = command("Vybratznak1", 5, &MainWindow::addPreviewToCopyField);
    copyCommand_ = command("Koprovatznakydoschrnky1", 0, &MainWindow::copyCopyField);
    systemMapCommand_ = command("ZobrazitstarouWindowsmapu1", 9, &MainWindow::showSystemCharacterMap);
    exportCommand_ = command("UloitjakoHTML1", 7, &MainWindow::exportHtml);
    mendCommand_ = command("Opravitrozbittext1", -1, &MainWindow::showMendText);
    printCommand_ = command("Tisk1", -1, &MainWindow::print);
    pdfCommand_ = command("UloitjakoPDF1", -1, &MainWindow::savePdf);
    detailsCommand_ = command("Podrobnostioznaku1", -1, &MainWindow::showCharacterDetails);

    // The View items, each bound to its tool bar by number; the menu has already inverted the check.
    constexpr std::array<std::pair<const char *, int>, 6> viewItems = {{
        {"Panelfont1", 3},
        {"Panelseznam1", 1},
        {"Panelnahled1", 2},
        {"Tumikpozadseznamupsmen1", 4},
        {"Panelpozadnahledu1", 5},
        {"Panelfunkce1", 6},
    }};
    for (const auto &[name, number] : viewItems) {
        auto *item = new QAction(this);
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        item->setChecked(true);
        connectGuarded(item, &QAction::triggered, this,
                       [this, item, number = number] { settings_->setBandShown(number, item->isChecked()); });
        viewItems_[static_cast<std::size_t>(number - 1)] = item;
    }
    pageChoice_ = new CodePageChoice(this, *shown_);

    // The grid is made later; the lists fill their menus again whenever they open.
    const auto cellOf = [this](char32_t character) {
        return grid_ ? grid_->cellShowing(QString::fromUcs4(&character, 1)) : std::nullopt;
    };
    kept_ = new KeptMenus({[cellOf](char32_t character) { return cellOf(character).has_value(); },
                           [this, cellOf](char32_t character) {
                               if (const auto cell = cellOf(character))
                                   grid_->chooseCell(*cell);
                           },
                           [this](const QString &text) { panel_->appendToCopyField(text); }},
                          this);
    ownGlyphsItem_ = new QAction(this);
    ownGlyphsItem_->setObjectName(QStringLiteral("Jenznakyzvolenehopisma1"));
    ownGlyphsItem_->setCheckable(true);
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
          {copyCommand_, QStringLiteral(u"Kopírovat znaky do schránky")},
          {detailsCommand_, QStringLiteral(u"Podrobnosti o znaku…")},
          {mendCommand_, QStringLiteral(u"Opravit rozbitý text…")},
          {kept_->recentMenu()->menuAction(), QStringLiteral(u"Nedávno použité")},
          {kept_->favouritesMenu()->menuAction(), QStringLiteral(u"Oblíbené")}}},
        {"Nastaven1",
         QStringLiteral("Zobrazit"),
         {{viewItems_[2], QStringLiteral("Panel font")},
          {viewItems_[0], QStringLiteral(u"Panel seznam písmen")},
          {viewItems_[1], QStringLiteral("Panel nahled")},
          {viewItems_[3], QStringLiteral(u"Panel pozadí seznamu písmen")},
          {viewItems_[4], QStringLiteral(u"Panel pozadí nahledu")},
          {viewItems_[5], QStringLiteral("Panel funkce")},
          {nullptr, {}},
          {systemMapCommand_, QStringLiteral("Zobrazit starou Windows mapu")},
          {nullptr, {}},
          {pageChoice_->menu()->menuAction(), QStringLiteral(u"Kódová stránka")},
          {nullptr, {}},
          {ownGlyphsItem_, QStringLiteral(u"Jen znaky zvoleného písma")}}},
        {"Export1",
         QStringLiteral("Export"),
         {{exportCommand_, QStringLiteral(u"Uložit jako HTML")},
          {printCommand_, QStringLiteral(u"Tisk…")},
          {pdfCommand_, QStringLiteral(u"Uložit jako PDF…")}}},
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

void MainWindow::createToolBars(SettingsParts &p)
{
    const SettingsSnapshot initial;
    p.font = new FontBand(fromCp1250(initial.fontName), this);
    p.gridStyle = new StyleBand(gridStyleBandDesign(), initial.grid, this);
    p.previewStyle = new StyleBand(previewStyleBandDesign(), initial.preview, this);
    p.background =
        new BackgroundBand(initial.firstColour, initial.secondColour, fromCp1250(initial.backgroundStyle), this);
    p.previewBackground = new PreviewBackgroundBand(initial.previewBackground, this);
    p.functions =
        new FunctionsBand({pickCommand_, copyCommand_, helpCommand_, aboutCommand_}, initial.specialFont, this);
    p.bands = {p.gridStyle, p.previewStyle, p.font, p.background, p.previewBackground, p.functions};
    gridStyle_ = p.gridStyle;
    previewStyle_ = p.previewStyle;
    functions_ = p.functions;
    p.viewItems = viewItems_;

    // Two rows: font, grid letters, preview letters; then the backgrounds and the functions.
    for (ToolBand *band : {p.bands[2], p.bands[0], p.bands[1]})
        addToolBar(Qt::TopToolBarArea, band);
    addToolBarBreak(Qt::TopToolBarArea);
    for (ToolBand *band : {p.bands[3], p.bands[4], p.bands[5]})
        addToolBar(Qt::TopToolBarArea, band);

    tabOrder_ = {
        p.gridStyle->sizeField(),         p.gridStyle->colourSelector(), p.previewStyle->sizeField(),
        p.previewStyle->colourSelector(), p.font->focusTarget(),         p.background->firstSelector(),
        p.background->secondSelector(),   p.background->styleBox(),      p.previewBackground->colourSelector()};
}

void MainWindow::createCentralArea(SettingsParts &p)
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Another page's cells tell apart what differs from the table's own page.
    cells_->setReferencePage(&windows1250());
    cells_->fill();
    grid_ = p.grid = new CharacterGrid(cells_, central);
    p.cells = cells_;
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    row->addWidget(grid_, 1);

    panel_ = p.panel = new CharacterPanel(fromCp1250(SettingsSnapshot().sampleText), *shown_, central);
    row->addWidget(panel_);
    setCentralWidget(central);

    connect(grid_, &CharacterGrid::cellChosen, panel_, [this](int column, int row) {
        panel_->showCode(GridCells::codeAt({column, row}));
    });
    connectGuarded(grid_, &CharacterGrid::doubleClicked, this, [this] { addPreviewToCopyField(); });
    connect(grid_, &CharacterGrid::currentCellChanged, this, [this] { showCurrentCellDetails(); });
    typingGuide_ = std::make_shared<TypingGuide>(*shown_);
    cells_->setTypingHint([guide = typingGuide_](char32_t character) { return guide->shortHint(character); });
    connect(cells_, &GridCells::cellsChanged, this, [this] { showCurrentCellDetails(); });
    connect(grid_, &CharacterGrid::contextMenuRequested, this, [this](CellPos cell, QPoint globalPos) {
        QMenu *menu = cellContextMenu(cell);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(globalPos);
    });
    connect(grid_, &CharacterGrid::characterCopied, kept_, &KeptMenus::noteUsed);
    connect(panel_, &CharacterPanel::previewContextMenuRequested, this, [this](QPoint globalPos) {
        QMenu *menu = previewContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(globalPos);
    });
    connectGuarded(panel_, &CharacterPanel::copyClicked, this, [this] { copyCopyField(); });
    connectGuarded(panel_, &CharacterPanel::pickClicked, this, [this] { addPreviewToCopyField(); });
    connect(panel_, &CharacterPanel::valueDoubleClicked, this, [this](MnemonicLabel *value) {
        runGuarded(this, [this, value] { panel_->appendToCopyField(value->displayedText()); });
    });

    tabOrder_[9] = grid_;
    tabOrder_[10] = panel_->copyField();
    tabOrder_[11] = panel_->sampleField();
}

void MainWindow::setTabOrder()
{
    for (std::size_t i = 1; i < tabOrder_.size(); ++i)
        QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
}

void MainWindow::createFindBar()
{
    // Made on the first Ctrl+F, so a start that never searches does not pay for it. Over the sample line,
    // which a search does not need, so the grid, the preview and the details stay in view.
    auto *find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, [this] {
        if (!findBar_)
            findBar_ = new FindBar(grid_, panel_->sampleField()->parentWidget());
        findBar_->open();
    });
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

void MainWindow::addPreviewToCopyField()
{
    const QString text = panel_->previewedText();
    panel_->appendToCopyField(text);
    kept_->noteUsed(text);
}

void MainWindow::copyCopyField() { panel_->copyCopyField(); }

QMenu *MainWindow::cellContextMenu(CellPos cell)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("NabidkaBunky"));
    const QList<uint> character = cells_->text(cell).toUcs4();
    if (!character.isEmpty())
        addCopyAsMenu(menu, char32_t(character.front()), shown_->page());
    menu->addAction(detailsCommand_);
    addKeepingItems(menu, cell);
    addLookItems(menu);
    return menu;
}

void MainWindow::addLookItems(QMenu *menu)
{
    // Adding the cell's character to the copy field is already among the kept characters' items.
    QStringList earlier;
    for (const QAction *action : menu->actions())
        earlier << action->text();
    const QStringList &styles = styleCaptions();
    const QStringList texts =
        withFreeAccessKeys(earlier, QStringList(styles)
                                        << QStringLiteral(u"Náhled") << QStringLiteral(u"Kopírovat znaky do schránky")
                                        << QStringLiteral(u"Použít zvolený font pro znaky ke kopírování"));
    menu->addSeparator();
    addStyleItems(menu, *gridStyle_, QStringLiteral("Seznam"), texts.mid(0, 3));
    QMenu *preview = menu->addMenu(texts[3]);
    preview->setObjectName(QStringLiteral("NahledStyl"));
    addStyleItems(preview, *previewStyle_, QStringLiteral("Nahled"), withAccessKeys(styles));
    menu->addSeparator();
    addCommandItem(menu, QStringLiteral("KopirovatZnakyBunky"), texts[4], copyCommand_);
    addToggleItem(menu, QStringLiteral("ZvolenyFontKopirovani"), texts[5], functions_->specialFontButton());
}

QMenu *MainWindow::previewContextMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("NabidkaNahledu"));
    addStyleItems(menu, *previewStyle_, QStringLiteral("Nahled"), withAccessKeys(styleCaptions()));
    return menu;
}

void MainWindow::addKeepingItems(QMenu *menu, CellPos cell)
{
    // An undefined code holds nothing to copy or keep; the lists are offered all the same.
    const bool defined = shown_->view().isDefinedAt(cell);
    kept_->addCellItems(menu, defined ? cells_->text(cell) : QString());
}

void MainWindow::showCharacterDetails()
{
    const bool first = !details_;
    if (first) {
        details_ = new CharacterDetailsWindow(*shown_, this);
        typingView_ = new TypingWaysView(typingGuide_, details_);
        details_->addSection(typingView_);
    }
    showCurrentCellDetails();
    details_->show();
    if (first) {
        // Sized once its sections have their texts, which they fill when shown, within the screen's
        // available part. Beside the main window where the screen has room, else at the screen's right
        // edge, as low as it is: over the panel, never the grid, and all of it on the screen.
        details_->fitOnScreen();
        const QRect frame = frameGeometry();
        const QRect room = screen() ? screen()->availableGeometry() : QRect();
        const QSize size = details_->frameGeometry().size();
        QPoint place(frame.right() + 1, frame.top());
        if (!room.isEmpty() && !room.contains(QRect(place, size)))
            place =
                QPoint(std::max(room.left(), room.right() + 1 - size.width()),
                       std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
        details_->move(place);
    }
    details_->raise();
    details_->activateWindow();
}

void MainWindow::showCurrentCellDetails()
{
    if (!details_)
        return;
    const CellPos cell = grid_->currentCell();
    const QList<uint> character = cells_->text(cell).toUcs4();
    if (character.isEmpty())
        return;
    details_->setFontNote(
        cells_->missingCharactersNote(findChild<FontsCombo *>(QStringLiteral("STFontsCombo1"))->fontName()));
    details_->showCharacter(char32_t(character.front()), GridCells::codeAt(cell));
    typingView_->showCharacter(char32_t(character.front()));
}

void MainWindow::connectFontCoverage()
{
    // Anything but the value written for "on" (the file is the user's to edit) leaves it off.
    const bool ownOnly = openPreferences()->value(QString(kOwnGlyphsOnlyKey)).toString() == QLatin1String("true");
    ownGlyphsItem_->setChecked(ownOnly);
    showOwnGlyphsOnly(ownOnly);
    connect(ownGlyphsItem_, &QAction::toggled, this, [this](bool on) {
        showOwnGlyphsOnly(on);
        openPreferences()->setValue(QString(kOwnGlyphsOnlyKey), on);
    });

    auto *fonts = findChild<FontsCombo *>(QStringLiteral("STFontsCombo1"));
    fonts->setFamilyNote([cells = cells_](const QString &family) { return cells->missingCharactersNote(family); });
    connect(shown_, &ShownTable::changed, fonts, &FontsCombo::forgetFamilyNote);
    connect(cells_, &GridCells::glyphsChanged, this, [this] { showCurrentCellDetails(); });
}

void MainWindow::showOwnGlyphsOnly(bool on)
{
    grid_->setOwnGlyphsOnly(on);
    panel_->setOwnGlyphsOnly(on);
}

void MainWindow::showAbout()
{
    if (aboutBox_)
        aboutBox_->exec();
}

void MainWindow::showHelp()
{
    // A second press while the desktop is still being asked waits for the same answer.
    if (helpAsked_)
        return;
    helpAsked_ = true;
    // The help file where a program opens it; the built-in page where none does, or the file is missing.
    findDocumentLaunch(this, QStringLiteral("lumor.chm"), [this](const std::optional<Launch> &launch) {
        helpAsked_ = false;
        if (launch && launcher_(*launch))
            return;
        if (!helpWindow_)
            helpWindow_ = new HelpWindow(this);
        helpWindow_->present();
    });
}

void MainWindow::showSystemCharacterMap()
{
    if (const auto launch = characterMapLaunch())
        launcher_(*launch);
}

void MainWindow::showMendText()
{
    if (!mendDialog_)
        mendDialog_ = new MendTextDialog(shown_->codePages(), this);
    mendDialog_->present();
}

void MainWindow::exportHtml()
{
    if (!exportDialog_)
        exportDialog_ = new ExportFileDialog(kHtmlExport, this);
    const std::optional<QString> chosen = exportDialog_->askFileName();
    if (!chosen)
        return;
    const std::string page = joinLines(buildHtmlPage(exportSnapshot(settings_->snapshot(), shown_->view())));
    const Replacement replaced = replaceFile(std::filesystem::path(QFile::encodeName(*chosen).toStdString()), page);
    if (replaced.folderNotFlushed)
        showSavedButNotFlushed(this, *replaced.folderNotFlushed);
}

namespace {

// What the cells do not hold of the grid's look, from the window's settings.
PrintedLook printedLook(const SettingsSnapshot &settings)
{
    return {fromCp1250(settings.fontName), toQColor(settings.grid.colour), fromCp1250(settings.backgroundStyle)};
}

} // namespace

void MainWindow::print() { printWithDialog(this, *shown_, *cells_, printedLook(settings_->snapshot())); }

void MainWindow::savePdf()
{
    if (!pdfDialog_)
        pdfDialog_ = new ExportFileDialog(kPdfExport, this);
    const std::optional<QString> chosen = pdfDialog_->askFileName();
    if (!chosen)
        return;
    // The whole document first, then one replacement: a failure leaves the old file as it was.
    const QByteArray pdf = tablePdf(*shown_, *cells_, printedLook(settings_->snapshot()));
    const Replacement replaced = replaceFile(std::filesystem::path(QFile::encodeName(*chosen).toStdString()),
                                             std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    if (replaced.folderNotFlushed)
        showSavedButNotFlushed(this, *replaced.folderNotFlushed);
}

} // namespace orvenka
