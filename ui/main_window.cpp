#include "ui/main_window.hpp"

#include "catalogue/background_styles.hpp"
#include "catalogue/character_details.hpp"
#include "catalogue/character_table.hpp"
#include "fileio/text_file.hpp"
#include "settings/integer_conversion.hpp"
#include "ui/about_box.hpp"
#include "ui/application_setup.hpp"
#include "ui/controls/color_selector.hpp"
#include "ui/controls/fancy_button.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/controls/fonts_combo.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/controls/spin_edit.hpp"
#include "ui/controls/tcolor.hpp"
#include "ui/error_display.hpp"
#include "ui/menu_access_keys.hpp"
#include "ui/string_grid.hpp"
#include "ui/text_codec.hpp"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <limits>

namespace orvenka {

namespace {

// The shared image list: index -> picture.
constexpr std::array<const char *, 11> kToolbarImages = {
    ":/images/copy.svg",  ":/images/bold.svg",   ":/images/italic.svg", ":/images/underline.svg",
    ":/images/about.svg", ":/images/add.svg",    ":/images/phi.svg",    ":/images/export.svg",
    ":/images/exit.svg",  ":/images/orvenka.svg", ":/images/help.svg",
};

QIcon toolbarImage(int index)
{
    return svgPicture(QString::fromLatin1(kToolbarImages[static_cast<std::size_t>(index)]));
}

constexpr int kPanelWidth = 311;
constexpr int kValueRightEdgeWide = 76;
constexpr int kValueRightEdge = 74;
constexpr int kValueLeftEdge = 135;

QString cp(std::string_view bytes)
{
    return fromCp1250(bytes);
}

// A text for a file that stores Windows-1250; refusing beats storing a different character.
std::string requireCp1250(const QString &text)
{
    if (auto bytes = toCp1250(text))
        return *std::move(bytes);
    throw std::runtime_error("Text nelze zapsat v k\xF3\x64ov\xE1n\xED Windows-1250");
}

QToolButton *makeToolButton(QWidget *parent, const char *name, int image, const QString &hint, bool check)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(toolbarImage(image));
    button->setToolTip(hint);
    button->setCheckable(check);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(22, 22);
    return button;
}

QToolButton *makeCommandButton(QWidget *parent, const char *name, QAction *command, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setDefaultAction(command);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(22, 22);
    return button;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QPoint at)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->adjustSize();
    label->move(at);
    return label;
}

MnemonicLabel *makeValueLabel(QWidget *parent, const char *name, int y)
{
    auto *label = new MnemonicLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(kValueLeftEdge, y);
    return label;
}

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

// Puts a control made as a child of its tool bar onto that bar. QToolBar::addWidget would first
// take it off the bar and then put it back, and each move makes the control resolve its font and
// lay itself out again (a combo box builds its whole drop-down list for that).
class BarControl : public QWidgetAction {
public:
    BarControl(QWidget *control, QToolBar *bar) : QWidgetAction(bar), control_(control) {}

protected:
    QWidget *createWidget(QWidget *parent) override
    {
        if (handedOut_ || !control_ || parent != control_->parentWidget())
            return nullptr;
        handedOut_ = true;
        return control_;
    }
    void deleteWidget(QWidget *) override {} // the bar owns its controls

private:
    QPointer<QWidget> control_;
    bool handedOut_ = false;
};

void placeOnBar(QToolBar *bar, QWidget *control)
{
    bar->addAction(new BarControl(control, bar));
}

} // namespace

TdfsGradientForm1::TdfsGradientForm1(QWidget *parent) : QMainWindow(parent), launcher_(&startDetached)
{
    setObjectName(QStringLiteral("dfsGradientForm1"));
    setWindowTitle(QStringLiteral("Orvenka"));
    setFont(QFont(drawingFamily(QStringLiteral("MS Sans Serif")), 8));

    createActions();
    createMenus();
    createToolBars();
    createCentralArea();
    setTabOrder();

    move(259, 117);
    // The design size is the one the grid size rule gives for the design grid size.
    setOuterSize(outerSizeForGrid(SpinEdit1->Value()));

    dfsGradientFormCreate();
}

TdfsGradientForm1::~TdfsGradientForm1()
{
    // Handlers read sibling controls, so none may run while the controls are being destroyed
    // (a size field still being typed in reports its final number as it loses the focus).
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
}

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
        action->setChecked(true);
        panelActions_[static_cast<std::size_t>(item.toolBar - 1)] = action;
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
         {{panelActions_[2], QStringLiteral("Panel font")},
          {panelActions_[0], QStringLiteral(u"Panel seznam písmen")},
          {panelActions_[1], QStringLiteral("Panel nahled")},
          {panelActions_[3], QStringLiteral(u"Panel pozadí seznamu písmen")},
          {panelActions_[4], QStringLiteral(u"Panel pozadí nahledu")},
          {panelActions_[5], QStringLiteral("Panel funkce")},
          {nullptr, {}},
          {ZobrazitstarouWindowsmapu1, QStringLiteral("Zobrazit starou Windows mapu")}}},
        {"Export1", QStringLiteral("Export"), {{UloitjakoHTML1, QStringLiteral(u"Uložit jako HTML")}}},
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

void TdfsGradientForm1::createToolBars()
{
    auto makeBar = [this](int number, const QString &bandText) {
        auto *bar = new QToolBar(bandText, this);
        bar->setObjectName(QStringLiteral("ToolBar%1").arg(number));
        bar->setAllowedAreas(Qt::TopToolBarArea);
        bar->setFloatable(false);
        bar->setMovable(true);
        bar->setIconSize(QSize(16, 16));
        bar->layout()->setContentsMargins(0, 0, 0, 0);
        bar->layout()->setSpacing(1);
        auto *text = new QLabel(bandText, bar);
        text->setObjectName(bar->objectName() + QStringLiteral("Text"));
        text->setContentsMargins(0, 0, 2, 0);
        placeOnBar(bar, text);
        toolBars_[static_cast<std::size_t>(number - 1)] = bar;
        return bar;
    };

    QToolBar *font = makeBar(3, QStringLiteral("Font"));
    STFontsCombo1 = new TSTFontsCombo(QString::fromLatin1(kInitialFontName), font);
    STFontsCombo1->setObjectName(QStringLiteral("STFontsCombo1"));
    placeOnBar(font, STFontsCombo1);
    connectHandler(STFontsCombo1, &TSTFontsCombo::OnChange, &TdfsGradientForm1::ComboBox1Change);

    // "Seznam" and "Náhled" hold the same controls for the grid and the preview.
    struct StyleBand {
        int number;
        QString text;
        std::array<const char *, 3> buttons;
        std::array<QString, 3> hints;
        const char *spinName;
        int maxSize, size;
        QString sizeHint;
        const char *colorName;
        QString colorHint;
    };
    const std::array<StyleBand, 2> styleBands = {{
        {1,
         QStringLiteral("Seznam"),
         {"ToolButton1", "ToolButton2", "ToolButton3"},
         {QStringLiteral(u"Písmena seznamu tučně"), QStringLiteral(u"Písmena seznamu italic"),
          QStringLiteral(u"Písmena seznamu podtržené")},
         "SpinEdit1",
         16,
         8,
         QStringLiteral(u"Velikost písma v seznamu."),
         "ColorSelector1",
         QStringLiteral(u"Barva písmen seznamu")},
        {2,
         QStringLiteral(u"Náhled"),
         {"ToolButton4", "ToolButton5", "ToolButton6"},
         {QStringLiteral(u"Písmena nahledu tučně"), QStringLiteral(u"Písmena nahledu italic"),
          QStringLiteral(u"Písmena nahledu podtržené")},
         "SpinEdit2",
         128,
         24,
         QStringLiteral(u"Velikost písma v nahledu."),
         "ColorSelector2",
         QStringLiteral(u"Barva písmen nahledu")},
    }};
    for (const StyleBand &band : styleBands) {
        QToolBar *bar = makeBar(band.number, band.text);
        std::array<QToolButton *, 3> buttons{};
        for (int i = 0; i < 3; ++i) {
            buttons[static_cast<std::size_t>(i)] =
                makeToolButton(bar, band.buttons[static_cast<std::size_t>(i)], i + 1, band.hints[static_cast<std::size_t>(i)], true);
            placeOnBar(bar, buttons[static_cast<std::size_t>(i)]);
        }
        auto *spin = new TSpinEdit(8, band.maxSize, band.size, bar);
        spin->setObjectName(QString::fromLatin1(band.spinName));
        spin->setToolTip(band.sizeHint);
        spin->setFixedWidth(40);
        placeOnBar(bar, spin);
        auto *color = new TColorSelector(bar);
        color->setObjectName(QString::fromLatin1(band.colorName));
        color->setToolTip(band.colorHint);
        color->setColor(0);
        placeOnBar(bar, color);
        if (band.number == 1) {
            std::tie(ToolButton1, ToolButton2, ToolButton3) = std::tuple(buttons[0], buttons[1], buttons[2]);
            SpinEdit1 = spin;
            ColorSelector1 = color;
        } else {
            std::tie(ToolButton4, ToolButton5, ToolButton6) = std::tuple(buttons[0], buttons[1], buttons[2]);
            SpinEdit2 = spin;
            ColorSelector2 = color;
        }
    }
    connectHandler(ToolButton1, &QToolButton::clicked, &TdfsGradientForm1::ToolButton1Click);
    connectHandler(ToolButton2, &QToolButton::clicked, &TdfsGradientForm1::ToolButton2Click);
    connectHandler(ToolButton3, &QToolButton::clicked, &TdfsGradientForm1::ToolButton3Click);
    connectHandler(ToolButton4, &QToolButton::clicked, &TdfsGradientForm1::ToolButton4Click);
    connectHandler(ToolButton5, &QToolButton::clicked, &TdfsGradientForm1::ToolButton5Click);
    connectHandler(ToolButton6, &QToolButton::clicked, &TdfsGradientForm1::ToolButton6Click);
    connectHandler(SpinEdit1, &TSpinEdit::OnChange, &TdfsGradientForm1::SpinEdit1Change);
    connectHandler(SpinEdit2, &TSpinEdit::OnChange, &TdfsGradientForm1::SpinEdit2Change);
    connectHandler(ColorSelector1, &TColorSelector::OnClick, &TdfsGradientForm1::ColorSelector1Click);
    connectHandler(ColorSelector1, &TColorSelector::OnChangeColor, &TdfsGradientForm1::ColorSelector1Click);
    connectHandler(ColorSelector2, &TColorSelector::OnClick, &TdfsGradientForm1::ColorSelector2Click);
    connectHandler(ColorSelector2, &TColorSelector::OnChangeColor, &TdfsGradientForm1::ColorSelector2Click);

    addToolBar(Qt::TopToolBarArea, font);
    addToolBar(Qt::TopToolBarArea, toolBars_[0]);
    addToolBar(Qt::TopToolBarArea, toolBars_[1]);
    addToolBarBreak(Qt::TopToolBarArea);

    QToolBar *background = makeBar(4, QStringLiteral(u"Pozadí seznamu"));
    ColorSelector3 = new TColorSelector(background);
    ColorSelector3->setObjectName(QStringLiteral("ColorSelector3"));
    ColorSelector3->setToolTip(QStringLiteral(u"První barva pozadí seznamu"));
    ColorSelector3->setColor(12572863);
    ColorSelector4 = new TColorSelector(background);
    ColorSelector4->setObjectName(QStringLiteral("ColorSelector4"));
    ColorSelector4->setToolTip(QStringLiteral(u"Druhá barva pozadí seznamu"));
    ColorSelector4->setColor(10461087);
    ComboBox2 = new QComboBox(background);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setToolTip(QStringLiteral(u"Styl pozadí seznamu"));
    ComboBox2->setEditable(true);
    // The text is exactly what the user typed or picked: no completion, and Enter adds no item.
    ComboBox2->setCompleter(nullptr);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->setFixedWidth(100);
    for (std::string_view name : kStylPozadi)
        ComboBox2->addItem(cp(name));
    ComboBox2->setEditText(cp(kStylPozadi[0]));
    ComboBox2->setValidator(new Cp1250Validator(ComboBox2));
    ComboBox2->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    placeOnBar(background, ColorSelector3);
    placeOnBar(background, ColorSelector4);
    placeOnBar(background, ComboBox2);
    connectHandler(ColorSelector3, &TColorSelector::OnChangeColor, &TdfsGradientForm1::ChangeSeznamColor);
    connectHandler(ColorSelector4, &TColorSelector::OnChangeColor, &TdfsGradientForm1::ChangeSeznamColor);
    // A pick from the list and every keystroke in the text recolour the grid.
    connectHandler(ComboBox2, &QComboBox::activated, &TdfsGradientForm1::ChangeSeznamColor);
    connectHandler(ComboBox2->lineEdit(), &QLineEdit::textEdited, &TdfsGradientForm1::ChangeSeznamColor);

    QToolBar *previewBackground = makeBar(5, QStringLiteral(u"Pozadí náhledu"));
    ColorSelector5 = new TColorSelector(previewBackground);
    ColorSelector5->setObjectName(QStringLiteral("ColorSelector5"));
    ColorSelector5->setToolTip(QStringLiteral(u"Barva pozadí náhledu"));
    ColorSelector5->setColor(12572863);
    placeOnBar(previewBackground, ColorSelector5);
    connectHandler(ColorSelector5, &TColorSelector::OnChangeColor, &TdfsGradientForm1::ColorSelector5ChangeColor);

    QToolBar *functions = makeBar(6, QStringLiteral("Funkce"));
    ToolButton7 = makeCommandButton(functions, "ToolButton7", Vybratznak1,
                                    QStringLiteral(u"Vybrat znak mezi znaky ke kopírování"));
    ToolButton8 = makeCommandButton(functions, "ToolButton8", Koprovatznakydoschrnky1,
                                    QStringLiteral(u"Kopírovat vybrané znaky do schránky"));
    ToolButton13 = makeToolButton(functions, "ToolButton13", 6,
                                  QStringLiteral(u"Pro zobrazení znaku ke kopírování použít zvolený / normální font"), true);
    ToolButton13->setChecked(true);
    connectHandler(ToolButton13, &QToolButton::clicked, &TdfsGradientForm1::ToolButton13Click);
    // The help picture and command; the hint names the same command.
    ToolButton10 = makeCommandButton(functions, "ToolButton10", Npovda1, QStringLiteral(u"Nápověda"));
    ToolButton12 = makeCommandButton(functions, "ToolButton12", Oprogramu1, QStringLiteral("O programu"));
    placeOnBar(functions, ToolButton7);
    placeOnBar(functions, ToolButton8);
    placeOnBar(functions, ToolButton13);
    auto *gap = new QWidget(functions);
    gap->setFixedWidth(8);
    placeOnBar(functions, gap);
    placeOnBar(functions, ToolButton10);
    placeOnBar(functions, ToolButton12);

    addToolBar(Qt::TopToolBarArea, background);
    addToolBar(Qt::TopToolBarArea, previewBackground);
    addToolBar(Qt::TopToolBarArea, functions);
}

void TdfsGradientForm1::createCentralArea()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    StringGrid1 = new TStringAlignGrid(central);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(StringGrid1, &TStringAlignGrid::selectCell, this, [this](int ACol, int ARow, bool *CanSelect) {
        runGuarded(this, [&] { StringGrid1SelectCell(ACol, ARow, *CanSelect); });
    });
    connectHandler(StringGrid1, &TStringAlignGrid::doubleClicked, &TdfsGradientForm1::StringGrid1DblClick);
    row->addWidget(StringGrid1, 1);

    Panel1 = new QFrame(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setFixedWidth(kPanelWidth);
    row->addWidget(Panel1);
    auto *column = new QVBoxLayout(Panel1);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    GroupBox3 = new QGroupBox(QStringLiteral(u"Znaky ke kopírování"), Panel1);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setFixedHeight(35);
    Edit1 = new QLineEdit(GroupBox3);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(5, 12, 220, 21);
    Edit1->setMaxLength(std::numeric_limits<int>::max());
    DsFancyButton3 = new TDsFancyButton(QStringLiteral(u"Kopírovat"), QColor(0, 0, 128), GroupBox3);
    DsFancyButton3->setObjectName(QStringLiteral("DsFancyButton3"));
    DsFancyButton3->setToolTip(QStringLiteral(u"Kopírovat vybrané znaky do schránky"));
    DsFancyButton3->setGeometry(228, 8, 73, 25);
    connectHandler(DsFancyButton3, &TDsFancyButton::clicked, &TdfsGradientForm1::DsFancyButton3Click);
    column->addWidget(GroupBox3);

    Label1 = new MnemonicLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored); // a large glyph is clipped, never grows it
    Label1->setFont(QFont(drawingFamily(QStringLiteral("MS Sans Serif")), 24));
    QPalette previewPalette = Label1->palette();
    previewPalette.setColor(QPalette::Window, Qt::white);
    Label1->setPalette(previewPalette);
    column->addWidget(Label1, 1);

    GroupBox4 = new QGroupBox(QStringLiteral("Znak"), Panel1);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    GroupBox4->setFixedHeight(67);
    makeLabel(GroupBox4, "Label13", QStringLiteral("Znak :"), {8, 16});
    makeLabel(GroupBox4, "Label14", QStringLiteral("Dec :"), {8, 32});
    makeLabel(GroupBox4, "Label15", QStringLiteral("Hex :"), {8, 48});
    makeLabel(GroupBox4, "Label16", QStringLiteral("Bin :"), {88, 16});
    makeLabel(GroupBox4, "Label17", QStringLiteral("Zkratka :"), {88, 32});
    makeLabel(GroupBox4, "Label3", QStringLiteral("HTML: "), {88, 48});
    Label8 = makeValueLabel(GroupBox4, "Label8", 16);
    Label7 = makeValueLabel(GroupBox4, "Label7", 32);
    Label9 = makeValueLabel(GroupBox4, "Label9", 48);
    Label21 = makeValueLabel(GroupBox4, "Label21", 16);
    Label22 = makeValueLabel(GroupBox4, "Label22", 32);
    Label4 = makeValueLabel(GroupBox4, "Label4", 48);
    for (MnemonicLabel *label : {Label8, Label7, Label9, Label21, Label22, Label4})
        connect(label, &MnemonicLabel::doubleClicked, this,
                [this, label] { runGuarded(this, [this, label] { PridejKeKopirovani(label); }); });
    DsFancyButton4 = new TDsFancyButton(QStringLiteral("Vybrat tento znak"), QColor(0, 0, 255), GroupBox4);
    DsFancyButton4->setObjectName(QStringLiteral("DsFancyButton4"));
    DsFancyButton4->setToolTip(QStringLiteral(u"Vybrat znak mezi znaky ke kopírování"));
    DsFancyButton4->setGeometry(201, 36, 97, 25);
    connectHandler(DsFancyButton4, &TDsFancyButton::clicked, &TdfsGradientForm1::DsFancyButton2Click);
    column->addWidget(GroupBox4);

    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setFixedHeight(23);
    makeLabel(Panel2, "Label2", QStringLiteral(u"Ukázka"), {8, 5});
    Edit2 = new QLineEdit(cp(kInitialSampleText), Panel2);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(48, 1, 257, 21);
    Edit2->setValidator(new Cp1250Validator(Edit2));
    Edit2->setMaxLength(std::numeric_limits<int>::max());
    QPalette samplePalette = Edit2->palette();
    samplePalette.setColor(QPalette::Base, samplePalette.color(QPalette::ToolTipBase));
    samplePalette.setColor(QPalette::Text, samplePalette.color(QPalette::ToolTipText));
    Edit2->setPalette(samplePalette);
    column->addWidget(Panel2);

    setCentralWidget(central);
}

void TdfsGradientForm1::setTabOrder()
{
    const std::array<QWidget *, 12> order = {SpinEdit1,     ColorSelector1, SpinEdit2, ColorSelector2,
                                             STFontsCombo1, ColorSelector3, ColorSelector4, ComboBox2,
                                             ColorSelector5, StringGrid1,   Edit1,     Edit2};
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QWidget *TdfsGradientForm1::firstFocusInTabOrder() const
{
    // The first control whose band is shown; the grid and the fields are always shown.
    const std::array<QWidget *, 10> order = {SpinEdit1,      ColorSelector1, SpinEdit2,
                                             ColorSelector2, STFontsCombo1,  ColorSelector3,
                                             ColorSelector4, ComboBox2,      ColorSelector5,
                                             StringGrid1};
    for (QWidget *widget : order) {
        if (!widget->parentWidget()->isHidden())
            return widget;
    }
    return StringGrid1;
}

void TdfsGradientForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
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

    applyCopyFieldFont();

    for (QWidget *target : std::initializer_list<QWidget *>{Edit2, StringGrid1, Label1})
        setFontFamily(target, STFontsCombo1->FontName());

    setColour(Label1, QPalette::WindowText, ColorSelector2->Color());
    setColour(Label1, QPalette::Window, ColorSelector5->Color());
    Label1->setLabelText({});

    setColour(StringGrid1, QPalette::WindowText, ColorSelector1->Color());

    setFontStyle(Label1, {ToolButton4->isChecked(), ToolButton5->isChecked(), ToolButton6->isChecked()});
    setFontStyle(StringGrid1, {ToolButton1->isChecked(), ToolButton2->isChecked(), ToolButton3->isChecked()});

    fillGrid();
}

void TdfsGradientForm1::dfsGradientFormClose()
{
    uloz();
}

void TdfsGradientForm1::nacti()
{
    const std::optional<std::string> bytes = readFileIfPresent(kSettingsFileName);
    if (!bytes)
        return;
    const SettingsReadResult result = parseSettings(*bytes);
    for (const SettingApplication &setting : result.applications)
        applySetting(setting);
    if (result.error)
        throw ConversionError(*result.error);
}

void TdfsGradientForm1::applySetting(const SettingApplication &setting)
{
    auto setDown = [](std::array<QToolButton *, 3> buttons, FontStyle style) {
        // The file only ever sets style buttons down.
        const std::array<bool, 3> down = {style.bold, style.italic, style.underline};
        for (std::size_t i = 0; i < 3; ++i) {
            if (down[i])
                buttons[i]->setChecked(true);
        }
    };
    switch (setting.key) {
    case SettingKey::Font: STFontsCombo1->setFontName(cp(setting.text)); break;
    case SettingKey::Ukazka: Edit2->setText(cp(setting.text)); break;
    case SettingKey::ZobrazovatSpecZnaky: ToolButton13->setChecked(setting.flag); break;
    case SettingKey::StylPismaNahledu: setDown({ToolButton4, ToolButton5, ToolButton6}, setting.styleDown); break;
    case SettingKey::VelikostPismaNahledu: SpinEdit2->setValue(setting.number); break;
    case SettingKey::BarvaPismaNahledu: ColorSelector2->setColor(setting.number); break;
    case SettingKey::BarvaPozadiNahledu: ColorSelector5->setColor(setting.number); break;
    case SettingKey::StylPismaSeznamu: setDown({ToolButton1, ToolButton2, ToolButton3}, setting.styleDown); break;
    case SettingKey::VelikostPismaSeznamu: SpinEdit1->setValue(setting.number); break;
    case SettingKey::BarvaPismaSeznamu: ColorSelector1->setColor(setting.number); break;
    case SettingKey::PrvniBarvaPozadi: ColorSelector3->setColor(setting.number); break;
    case SettingKey::DruhaBarvaPozadi: ColorSelector4->setColor(setting.number); break;
    case SettingKey::StylPozadi: ComboBox2->setEditText(cp(setting.text)); break;
    case SettingKey::ZapnutePanely:
        for (int number = 1; number <= 6; ++number)
            setToolBarShown(number, setting.panels[static_cast<std::size_t>(number - 1)]);
        break;
    }
}

void TdfsGradientForm1::uloz()
{
    replaceFile(kSettingsFileName, formatSettings(settingsSnapshot()));
}

SettingsSnapshot TdfsGradientForm1::settingsSnapshot() const
{
    SettingsSnapshot s;
    s.fontName = requireCp1250(STFontsCombo1->FontName());
    s.sampleText = requireCp1250(Edit2->text());
    s.specialFont = ToolButton13->isChecked();
    s.previewStyle = {ToolButton4->isChecked(), ToolButton5->isChecked(), ToolButton6->isChecked()};
    s.previewSize = SpinEdit2->Value();
    s.previewColour = ColorSelector2->Color();
    s.previewBackground = ColorSelector5->Color();
    s.gridStyle = {ToolButton1->isChecked(), ToolButton2->isChecked(), ToolButton3->isChecked()};
    s.gridSize = SpinEdit1->Value();
    s.gridColour = ColorSelector1->Color();
    s.firstColour = ColorSelector3->Color();
    s.secondColour = ColorSelector4->Color();
    s.backgroundStyle = requireCp1250(ComboBox2->currentText());
    for (std::size_t i = 0; i < toolBars_.size(); ++i)
        s.visiblePanels[i] = !toolBars_[i]->isHidden();
    return s;
}

ExportSnapshot TdfsGradientForm1::exportSnapshot() const
{
    ExportSnapshot s;
    s.fontName = requireCp1250(STFontsCombo1->FontName());
    s.fontSize = SpinEdit1->Value();
    s.style = {ToolButton1->isChecked(), ToolButton2->isChecked(), ToolButton3->isChecked()};
    s.letterColour = ColorSelector1->Color();
    s.firstColour = ColorSelector3->Color();
    s.secondColour = ColorSelector4->Color();
    s.backgroundStyle = requireCp1250(ComboBox2->currentText());
    for (int i = 0; i < kCellCount; ++i) {
        const CellPos pos = cellAtWalkIndex(i);
        s.cells[static_cast<std::size_t>(i)] = {requireCp1250(StringGrid1->cell(pos.ACol, pos.ARow)),
                                                toTColor(StringGrid1->cellColor(pos.ACol, pos.ARow))};
    }
    return s;
}

void TdfsGradientForm1::fillGrid()
{
    for (int i = 0; i < kCellCount; ++i) {
        const CellPos pos = cellAtWalkIndex(i);
        StringGrid1->setCell(pos.ACol, pos.ARow, cp(ZnakKodu(KodBunky(pos.ACol, pos.ARow))));
    }
    colourGrid();
}

void TdfsGradientForm1::colourGrid()
{
    // A text Windows-1250 cannot hold names no style either.
    const std::string style = toCp1250(ComboBox2->currentText()).value_or(std::string());
    const QColor first = toQColor(ColorSelector3->Color());
    const QColor second = toQColor(ColorSelector4->Color());
    for (int i = 0; i < kCellCount; ++i) {
        const CellPos pos = cellAtWalkIndex(i);
        const bool isSecond = BarvaBunky(style, pos.ACol, pos.ARow) == BackgroundColour::Second;
        StringGrid1->setCellColor(pos.ACol, pos.ARow, isSecond ? second : first);
    }
}

void TdfsGradientForm1::StringGrid1SelectCell(int ACol, int ARow, bool &CanSelect)
{
    const Code code = KodBunky(ACol, ARow);
    Label1->setLabelText(cp(labelForm(ZnakKodu(code))));
    placeValueLabel(Label8, Label1->labelText());
    placeValueLabel(Label7, cp(decimalText(code)));
    placeValueLabel(Label9, cp(hexadecimalText(code)));
    placeValueLabel(Label21, cp(Binarne(code)));
    placeValueLabel(Label22, cp(labelForm(Zkratka(code))));
    placeValueLabel(Label4, cp(labelForm(HTMLKod(code))));
    CanSelect = true;
}

void TdfsGradientForm1::placeValueLabel(MnemonicLabel *label, const QString &labelForm)
{
    label->setLabelText(labelForm);
    label->adjustSize();
    // The first three values keep their right edge and grow to the left.
    if (label == Label8 || label == Label7)
        label->move(kValueRightEdge - label->width(), label->y());
    else if (label == Label9)
        label->move(kValueRightEdgeWide - label->width(), label->y());
}

void TdfsGradientForm1::appendToCopyField(const QString &text)
{
    if (text.isEmpty())
        return;
    Edit1->setText(Edit1->text() + text);
}

void TdfsGradientForm1::StringGrid1DblClick()
{
    appendToCopyField(Label1->displayedText());
}

void TdfsGradientForm1::DsFancyButton2Click()
{
    appendToCopyField(Label1->displayedText());
}

void TdfsGradientForm1::PridejKeKopirovani(MnemonicLabel *label)
{
    appendToCopyField(label->displayedText());
}

void TdfsGradientForm1::DsFancyButton3Click()
{
    Edit1->selectAll();
    Edit1->copy();
}

void TdfsGradientForm1::applyCopyFieldFont()
{
    setFontFamily(Edit1, ToolButton13->isChecked() ? STFontsCombo1->FontName() : QStringLiteral("MS Sans Serif"));
}

void TdfsGradientForm1::ToolButton13Click()
{
    applyCopyFieldFont();
}

void TdfsGradientForm1::ComboBox1Change()
{
    for (QWidget *target : std::initializer_list<QWidget *>{StringGrid1, Label1, Edit2})
        setFontFamily(target, STFontsCombo1->FontName());
    if (ToolButton13->isChecked())
        applyCopyFieldFont();
}

void TdfsGradientForm1::setFontStyle(QWidget *target, FontStyle style)
{
    QFont font = target->font();
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    target->setFont(font);
}

namespace {
void setOneStyle(QWidget *target, void (QFont::*set)(bool), bool on)
{
    QFont font = target->font();
    (font.*set)(on);
    target->setFont(font);
}
} // namespace

void TdfsGradientForm1::ToolButton1Click() { setOneStyle(StringGrid1, &QFont::setBold, ToolButton1->isChecked()); }
void TdfsGradientForm1::ToolButton2Click() { setOneStyle(StringGrid1, &QFont::setItalic, ToolButton2->isChecked()); }
void TdfsGradientForm1::ToolButton3Click() { setOneStyle(StringGrid1, &QFont::setUnderline, ToolButton3->isChecked()); }
void TdfsGradientForm1::ToolButton4Click() { setOneStyle(Label1, &QFont::setBold, ToolButton4->isChecked()); }
void TdfsGradientForm1::ToolButton5Click() { setOneStyle(Label1, &QFont::setItalic, ToolButton5->isChecked()); }
void TdfsGradientForm1::ToolButton6Click() { setOneStyle(Label1, &QFont::setUnderline, ToolButton6->isChecked()); }

int TdfsGradientForm1::coolBarHeight() const
{
    layout()->activate();
    const QWidget *menu = menuWidget();
    const int menuHeight = menu && !menu->isHidden() ? menu->height() : 0;
    return std::max(0, centralWidget()->y() - menuHeight);
}

QSize TdfsGradientForm1::sizeShowingWholeGrid() const
{
    const QSize grid = StringGrid1->sizeHint();
    const QWidget *menu = menuWidget();
    const int menuHeight = menu ? menu->sizeHint().height() : 0;
    const int belowBands = std::max(grid.height(), Panel1->minimumSizeHint().height());
    return {grid.width() + Panel1->width(), menuHeight + coolBarHeight() + belowBands};
}

void TdfsGradientForm1::SpinEdit1Change()
{
    const int v = SpinEdit1->Value();
    QFont font = StringGrid1->font();
    font.setPointSize(v);
    StringGrid1->setFont(font);
    StringGrid1->setCellSize(2 * v);

    setOuterSize(outerSizeForGrid(v));
}

QSize TdfsGradientForm1::outerSizeForGrid(int v) const
{
    return {32 * v + 28 + Panel1->width(), 28 * v + 78 + coolBarHeight()};
}

void TdfsGradientForm1::setOuterSize(QSize outer)
{
    // The outer size the window had on the desktop it was designed for; where this platform's
    // menu bar and frame take more room, grow so that every cell stays whole.
    // Before the window is shown neither its frame nor its bands' room are known, so the size is
    // applied again when it is shown and once more when the window manager has framed it.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (!isVisible() || frame.isEmpty())
        pendingOuterSize_ = outer;
    else
        pendingOuterSize_.reset();
    resize((outer - frame).expandedTo(sizeShowingWholeGrid()));
}

bool TdfsGradientForm1::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    const QEvent::Type type = event->type();
    if (pendingOuterSize_ && isVisible()) {
        const bool framed = type != QEvent::Show && !(frameGeometry().size() - geometry().size()).isEmpty();
        if (type == QEvent::Show || (framed && (type == QEvent::Move || type == QEvent::Resize)) ||
            type == QEvent::WindowActivate) {
            setOuterSize(*pendingOuterSize_);
            if (type == QEvent::WindowActivate)
                pendingOuterSize_.reset(); // an active window has the frame it will keep
        }
    }
    return handled;
}

void TdfsGradientForm1::SpinEdit2Change()
{
    QFont font = Label1->font();
    font.setPointSize(SpinEdit2->Value());
    Label1->setFont(font);
}

void TdfsGradientForm1::ColorSelector1Click()
{
    setColour(StringGrid1, QPalette::WindowText, ColorSelector1->Color());
}

void TdfsGradientForm1::ColorSelector2Click()
{
    setColour(Label1, QPalette::WindowText, ColorSelector2->Color());
}

void TdfsGradientForm1::ColorSelector5ChangeColor()
{
    setColour(Label1, QPalette::Window, ColorSelector5->Color());
}

void TdfsGradientForm1::ChangeSeznamColor()
{
    colourGrid();
}

void TdfsGradientForm1::setToolBarShown(int number, bool shown)
{
    const auto index = static_cast<std::size_t>(number - 1);
    toolBars_[index]->setVisible(shown);
    panelActions_[index]->setChecked(shown);
}

void TdfsGradientForm1::toggleToolBar(int number)
{
    // The menu has already inverted the item's check.
    const auto index = static_cast<std::size_t>(number - 1);
    setToolBarShown(number, panelActions_[index]->isChecked());
}

void TdfsGradientForm1::Panelfont1Click() { toggleToolBar(3); }
void TdfsGradientForm1::Panelseznam1Click() { toggleToolBar(1); }
void TdfsGradientForm1::Panelnahled1Click() { toggleToolBar(2); }
void TdfsGradientForm1::Tumikpozadseznamupsmen1Click() { toggleToolBar(4); }
void TdfsGradientForm1::Panelpozadnahledu1Click() { toggleToolBar(5); }
void TdfsGradientForm1::Panelfunkce1Click() { toggleToolBar(6); }

void TdfsGradientForm1::Oprogramu1Click()
{
    if (aboutBox_)
        aboutBox_->exec();
}

void TdfsGradientForm1::SpustitNapovedu()
{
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
    if (!SaveDialog1) {
        SaveDialog1 = new QFileDialog(this, QStringLiteral(u"Uložit tabulku jako HTML soubor"));
        SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
        SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
        SaveDialog1->setFileMode(QFileDialog::AnyFile);
        SaveDialog1->setNameFilters(
            {QStringLiteral("HTML soubory (*.htm *.html)"), QStringLiteral(u"Všechny soubory (*)")});
        SaveDialog1->setDefaultSuffix(QStringLiteral("htm"));
        SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
        SaveDialog1->setOption(QFileDialog::HideNameFilterDetails); // the captions alone; the patterns still filter
    }
    const int result = SaveDialog1->exec();
    // Enter taken from the name completion list closes the dialog but not the list.
    for (QCompleter *completer : SaveDialog1->findChildren<QCompleter *>())
        completer->popup()->hide();
    if (result != QDialog::Accepted)
        return;
    const QStringList chosen = SaveDialog1->selectedFiles();
    if (chosen.isEmpty())
        return;
    // Remember the chosen name so the next export offers it again.
    SaveDialog1->selectFile(chosen.first());
    const std::string page = joinLines(buildHtmlPage(exportSnapshot()));
    replaceFile(std::filesystem::path(QFile::encodeName(chosen.first()).toStdString()), page);
}

void TdfsGradientForm1::Konec1Click()
{
    close();
}

} // namespace orvenka
