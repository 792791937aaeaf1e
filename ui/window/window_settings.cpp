#include "ui/window/window_settings.hpp"

#include "fileio/file_replacement.hpp"
#include "settings/integer_conversion.hpp"
#include "settings/settings_file.hpp"
#include "settings/settings_reader.hpp"
#include "ui/bands/background_band.hpp"
#include "ui/bands/font_band.hpp"
#include "ui/bands/functions_band.hpp"
#include "ui/bands/preview_background_band.hpp"
#include "ui/bands/style_band.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/panel/character_panel.hpp"
#include "ui/window/appliers.hpp"
#include "ui/window/tool_bands.hpp"

#include <QAction>
#include <QLineEdit>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace orvenka {

namespace {

void throwIfRefused(bool refused)
{
    // Refusing beats storing a different character.
    if (refused)
        throw std::runtime_error("Text nelze zapsat v k\xF3\x64ov\xE1n\xED Windows-1250");
}

// What a change of a setting brings to its targets; the appliers run in this order.
enum Target : unsigned {
    SampleFont = 1U << 0,
    CopyFieldFont = 1U << 1,
    PreviewLetters = 1U << 2,
    PreviewBackground = 1U << 3,
    GridLetters = 1U << 4,
    GridBackground = 1U << 5,
    GridSize = 1U << 6,
    Bands = 1U << 7,
};

// A row of the settings table joined with the control that shows it and the targets it changes.
struct Binding {
    std::string_view key; // the row's key, in the table's order
    unsigned targets;
    // Calls `changed` whenever the control may show another value.
    void (*watch)(const SettingsControls &, QObject *context, const std::function<void()> &changed);
    // The value the control shows, into the snapshot; a text the file cannot hold sets `refused`.
    void (*read)(const SettingsControls &, SettingsSnapshot &, bool &refused);
    // Shows the snapshot's value. A control already showing its value is left alone, so that typing
    // keeps its cursor; what a control reports back while being set equals the state, and changes nothing.
    void (*show)(const SettingsControls &, const SettingsSnapshot &);
};

// The bytes of a text for the file; a text the file cannot hold is remembered, and refused when the
// file is written, rather than stored as other characters.
std::string storable(const QString &text, bool &refused)
{
    std::optional<std::string> bytes = toCp1250(text);
    refused = !bytes;
    return bytes.value_or(std::string());
}

// The controls, as the bindings reach them.
FontBand *fontBand(const SettingsControls &c) { return c.bands->font; }
QLineEdit *sampleField(const SettingsControls &c) { return c.panel->sampleField(); }
FunctionsBand *functionsBand(const SettingsControls &c) { return c.bands->functions; }
StyleBand *gridBand(const SettingsControls &c) { return c.bands->gridStyle; }
StyleBand *previewBand(const SettingsControls &c) { return c.bands->previewStyle; }
PreviewBackgroundBand *previewBackgroundBand(const SettingsControls &c) { return c.bands->previewBackground; }
BackgroundBand *backgroundBand(const SettingsControls &c) { return c.bands->background; }
ToolBands *toolBands(const SettingsControls &c) { return c.bands; }

template <auto Control, auto Signal>
void watch(const SettingsControls &c, QObject *context, const std::function<void()> &changed)
{
    QObject::connect(Control(c), Signal, context, [changed] { changed(); });
}

// A text the control shows as typed or picked; shown again only where it differs, so that typing keeps
// its cursor.
template <auto Control, auto Signal, std::string SettingsSnapshot::*Member, auto Text, auto SetText>
constexpr Binding textBinding(std::string_view key, unsigned targets)
{
    return {key, targets, watch<Control, Signal>,
            [](const SettingsControls &c, SettingsSnapshot &s, bool &refused) {
                s.*Member = storable((Control(c)->*Text)(), refused);
            },
            [](const SettingsControls &c, const SettingsSnapshot &s) {
                if (const QString text = fromCp1250(s.*Member); (Control(c)->*Text)() != text)
                    (Control(c)->*SetText)(text);
            }};
}

// A value the control shows as it is.
template <auto Control, auto Signal, auto Member, auto Value, auto SetValue>
constexpr Binding valueBinding(std::string_view key, unsigned targets)
{
    return {key, targets, watch<Control, Signal>,
            [](const SettingsControls &c, SettingsSnapshot &s, bool &) { s.*Member = (Control(c)->*Value)(); },
            [](const SettingsControls &c, const SettingsSnapshot &s) { (Control(c)->*SetValue)(s.*Member); }};
}

// One of the style, size and colour of the letters a style band shows.
template <StyleBand *(*Band)(const SettingsControls &), LetterLook SettingsSnapshot::*Look, auto Field, auto Signal>
constexpr Binding lookBinding(std::string_view key, unsigned targets)
{
    return {key, targets, watch<Band, Signal>,
            [](const SettingsControls &c, SettingsSnapshot &s, bool &) { (s.*Look).*Field = Band(c)->look().*Field; },
            [](const SettingsControls &c, const SettingsSnapshot &s) {
                LetterLook shown = Band(c)->look();
                if (shown.*Field == (s.*Look).*Field)
                    return;
                shown.*Field = (s.*Look).*Field;
                Band(c)->setLook(shown);
            }};
}

// One of the two colours of the background band.
template <TColor SettingsSnapshot::*Member, bool First>
constexpr Binding backgroundColourBinding(std::string_view key)
{
    return {key, GridBackground, watch<backgroundBand, &BackgroundBand::changed>,
            [](const SettingsControls &c, SettingsSnapshot &s, bool &) {
                s.*Member = First ? c.bands->background->firstColour() : c.bands->background->secondColour();
            },
            [](const SettingsControls &c, const SettingsSnapshot &s) {
                BackgroundBand *band = c.bands->background;
                band->setColours(First ? s.*Member : band->firstColour(), First ? band->secondColour() : s.*Member);
            }};
}

// By the rows of the settings table.
constexpr std::array<Binding, kSettings.size()> kBindings{{
    textBinding<fontBand, &FontBand::fontChanged, &SettingsSnapshot::fontName, &FontBand::fontName,
                &FontBand::setFontName>("Font", SampleFont | CopyFieldFont | PreviewLetters | GridLetters),
    textBinding<sampleField, &QLineEdit::textChanged, &SettingsSnapshot::sampleText, &QLineEdit::text,
                &QLineEdit::setText>("Ukazka", 0),
    valueBinding<functionsBand, &FunctionsBand::specialFontChanged, &SettingsSnapshot::specialFont,
                 &FunctionsBand::specialFont, &FunctionsBand::setSpecialFont>("Zobrazovat spec. znaky", CopyFieldFont),
    lookBinding<previewBand, &SettingsSnapshot::preview, &LetterLook::style, &StyleBand::styleChanged>(
        "Styl pisma nahledu", PreviewLetters),
    lookBinding<previewBand, &SettingsSnapshot::preview, &LetterLook::size, &StyleBand::sizeChanged>(
        "Velikost pisma nahledu", PreviewLetters),
    lookBinding<previewBand, &SettingsSnapshot::preview, &LetterLook::colour, &StyleBand::colourChanged>(
        "Barva pisma nahledu", PreviewLetters),
    valueBinding<previewBackgroundBand, &PreviewBackgroundBand::colourChanged, &SettingsSnapshot::previewBackground,
                 &PreviewBackgroundBand::colour, &PreviewBackgroundBand::setColour>("Barva pozadi nahledu",
                                                                                    PreviewBackground),
    lookBinding<gridBand, &SettingsSnapshot::grid, &LetterLook::style, &StyleBand::styleChanged>("Styl pisma seznamu",
                                                                                                 GridLetters),
    lookBinding<gridBand, &SettingsSnapshot::grid, &LetterLook::size, &StyleBand::sizeChanged>("Velikost pisma seznamu",
                                                                                               GridLetters | GridSize),
    lookBinding<gridBand, &SettingsSnapshot::grid, &LetterLook::colour, &StyleBand::colourChanged>(
        "Barva pisma seznamu", GridLetters),
    backgroundColourBinding<&SettingsSnapshot::firstColour, true>("Prvni barva pozadi"),
    backgroundColourBinding<&SettingsSnapshot::secondColour, false>("Druha barva pozadi"),
    textBinding<backgroundBand, &BackgroundBand::changed, &SettingsSnapshot::backgroundStyle,
                &BackgroundBand::styleText, &BackgroundBand::setStyleText>("Styl pozadi", GridBackground),
    // The bands' applier checks the items.
    {"Zapnute panely", Bands, watch<toolBands, &ToolBands::choiceChanged>,
     [](const SettingsControls &c, SettingsSnapshot &s, bool &) { s.visiblePanels = c.bands->chosen(); },
     [](const SettingsControls &, const SettingsSnapshot &) {}},
}};

constexpr bool bindsEveryRowInOrder()
{
    for (std::size_t row = 0; row < kSettings.size(); ++row) {
        if (kBindings[row].key != kSettings[row].key)
            return false;
    }
    return true;
}
static_assert(bindsEveryRowInOrder(), "each row of the settings table needs its binding, in the table's order");

// Whether a row's value is the same in two snapshots. The table's accessors hand out a member to change
// it; here it is only read.
bool sameValue(const Setting &setting, const SettingsSnapshot &a, const SettingsSnapshot &b)
{
    return std::visit(
        [&](const auto &kind) {
            return kind.member(const_cast<SettingsSnapshot &>(a)) == kind.member(const_cast<SettingsSnapshot &>(b));
        },
        setting.value);
}

struct Applied {
    const SettingsControls &controls;
    const SettingsSnapshot &next;
    const QString &family; // the listed family the font name stands for
    int shownGridSize;
    WindowSettings *settings;
};

struct Applier {
    Target target;
    void (*apply)(const Applied &);
};

constexpr Applier kAppliers[] = {
    {SampleFont, [](const Applied &a) { applyFamily(a.controls.panel->sampleField(), a.family); }},
    {CopyFieldFont,
     [](const Applied &a) { applyCopyFieldFont(a.controls.panel->copyField(), a.next.specialFont, a.family); }},
    {PreviewLetters, [](const Applied &a) { applyLetterLook(a.controls.panel->preview(), a.family, a.next.preview); }},
    {PreviewBackground,
     [](const Applied &a) { applyBackground(a.controls.panel->preview(), a.next.previewBackground); }},
    {GridLetters, [](const Applied &a) { applyGridLook(a.controls.grid, a.family, a.next.grid); }},
    {GridBackground,
     [](const Applied &a) {
         applyGridBackground(a.controls.cells, a.next.backgroundStyle, a.next.firstColour, a.next.secondColour);
     }},
    // The window meets a new grid size while every band still takes its room, as the file's order has it.
    {GridSize,
     [](const Applied &a) {
         if (a.next.grid.size != a.shownGridSize)
             Q_EMIT a.settings->gridSizeChanged(a.next.grid.size);
     }},
    {Bands, [](const Applied &a) { a.controls.bands->showChosen(a.next.visiblePanels); }},
};

} // namespace

WindowSettings::WindowSettings(const SettingsControls &controls, QObject *parent) : QObject(parent), controls_(controls)
{
    for (std::size_t row = 0; row < kBindings.size(); ++row)
        kBindings[row].watch(controls_, this, [this, row] { takeFromControl(row); });
}

void WindowSettings::takeFromControl(std::size_t row)
{
    SettingsSnapshot next = state_;
    kBindings[row].read(controls_, next, refused_[row]);
    if (next != state_)
        apply(next);
}

void WindowSettings::readFile(const std::filesystem::path &path)
{
    const FontListed isListed =
        askingOncePerName([this](std::string_view name) { return controls_.bands->font->lists(fromCp1250(name)); });
    SettingsSnapshot next;
    const SettingsFileRead read = readSettingsFile(path, next, isListed);
    mayWriteFile_ = !read.mustNotBeOverwritten();
    apply(next);
    if (read.readError)
        throw *read.readError;
    if (read.outOfMemory)
        throw std::runtime_error("Out of memory");
    if (read.conversionError)
        throw ConversionError(*read.conversionError);
}

Replacement WindowSettings::writeFile(const std::filesystem::path &path) const
{
    // What was not read is not known, and is kept rather than replaced.
    if (!mayWriteFile_)
        return {};
    return replaceFile(path, formatSettings(snapshot()));
}

SettingsSnapshot WindowSettings::snapshot() const
{
    throwIfRefused(std::find(refused_.begin(), refused_.end(), true) != refused_.end());
    return state_;
}

void WindowSettings::apply(const SettingsSnapshot &next)
{
    const std::optional<SettingsSnapshot> before = applied_;
    state_ = next;
    applied_ = next;
    unsigned due = 0;
    for (std::size_t row = 0; row < kBindings.size(); ++row) {
        kBindings[row].show(controls_, next);
        if (!before || !sameValue(kSettings[row], *before, next))
            due |= kBindings[row].targets;
    }
    const QString family = controls_.bands->font->fontName();
    // The window opens sized for the default grid.
    const Applied applied{controls_, next, family, before ? before->grid.size : SettingsSnapshot().grid.size, this};
    for (const Applier &applier : kAppliers) {
        if (due & applier.target)
            applier.apply(applied);
    }
}

} // namespace orvenka
