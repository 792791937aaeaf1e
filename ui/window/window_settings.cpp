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

#include <QAction>
#include <QLineEdit>

#include <stdexcept>

namespace orvenka {

namespace {

void throwIfRefused(bool refused)
{
    // Refusing beats storing a different character.
    if (refused)
        throw std::runtime_error("Text nelze zapsat v k\xF3\x64ov\xE1n\xED Windows-1250");
}

} // namespace

WindowSettings::WindowSettings(const SettingsParts &parts, QObject *parent) : QObject(parent), parts_(parts)
{
    bindControls();
}

std::string WindowSettings::storable(const QString &text, bool &refused)
{
    std::optional<std::string> bytes = toCp1250(text);
    refused = !bytes;
    return bytes.value_or(std::string());
}

template <typename Change>
void WindowSettings::change(Change &&change)
{
    SettingsSnapshot next = state_;
    change(next);
    if (next != state_)
        apply(next);
}

void WindowSettings::bindControls()
{
    const SettingsParts &p = parts_;
    connect(p.font, &FontBand::fontChanged, this, [this](const QString &family) {
        change([&](SettingsSnapshot &s) { s.fontName = storable(family, refused_.font); });
    });
    connect(p.panel->sampleField(), &QLineEdit::textChanged, this, [this](const QString &text) {
        change([&](SettingsSnapshot &s) { s.sampleText = storable(text, refused_.sample); });
    });
    connect(p.functions, &FunctionsBand::specialFontChanged, this,
            [this](bool down) { change([&](SettingsSnapshot &s) { s.specialFont = down; }); });
    bindLook(p.previewStyle, &SettingsSnapshot::preview);
    connect(p.previewBackground, &PreviewBackgroundBand::colourChanged, this,
            [this](TColor colour) { change([&](SettingsSnapshot &s) { s.previewBackground = colour; }); });
    bindLook(p.gridStyle, &SettingsSnapshot::grid);
    connect(p.background, &BackgroundBand::changed, this, [this](TColor first, TColor second, const QString &style) {
        change([&](SettingsSnapshot &s) {
            s.firstColour = first;
            s.secondColour = second;
            s.backgroundStyle = storable(style, refused_.style);
        });
    });
}

void WindowSettings::bindLook(StyleBand *band, LetterLook SettingsSnapshot::*look)
{
    connect(band, &StyleBand::styleChanged, this,
            [this, look](FontStyle style) { change([&](SettingsSnapshot &s) { (s.*look).style = style; }); });
    connect(band, &StyleBand::sizeChanged, this,
            [this, look](int size) { change([&](SettingsSnapshot &s) { (s.*look).size = size; }); });
    connect(band, &StyleBand::colourChanged, this,
            [this, look](TColor colour) { change([&](SettingsSnapshot &s) { (s.*look).colour = colour; }); });
}

void WindowSettings::setBandShown(int number, bool shown)
{
    change([&](SettingsSnapshot &s) { s.visiblePanels.at(static_cast<std::size_t>(number - 1)) = shown; });
}

void WindowSettings::readFile(const std::filesystem::path &path)
{
    const FontListed isListed =
        askingOncePerName([this](std::string_view name) { return parts_.font->lists(fromCp1250(name)); });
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
    throwIfRefused(refused_.font || refused_.sample || refused_.style);
    return state_;
}

void WindowSettings::showInControls(const SettingsSnapshot &s)
{
    // A control already showing its value is left alone, so that typing keeps its cursor; what the
    // controls report back while being set equals the state, and changes nothing.
    const SettingsParts &p = parts_;
    if (const QString family = fromCp1250(s.fontName); p.font->fontName() != family)
        p.font->setFontName(family);
    if (const QString sample = fromCp1250(s.sampleText); p.panel->sampleField()->text() != sample)
        p.panel->sampleField()->setText(sample);
    p.functions->setSpecialFont(s.specialFont);
    p.previewStyle->setLook(s.preview);
    p.previewBackground->setColour(s.previewBackground);
    p.gridStyle->setLook(s.grid);
    p.background->setColours(s.firstColour, s.secondColour);
    if (const QString style = fromCp1250(s.backgroundStyle); p.background->styleText() != style)
        p.background->setStyleText(style);
}

void WindowSettings::apply(const SettingsSnapshot &next)
{
    const std::optional<SettingsSnapshot> before = applied_;
    const auto changed = [&](auto member) { return !before || (*before).*member != next.*member; };
    state_ = next;
    applied_ = next;
    showInControls(next);

    const SettingsParts &p = parts_;
    const QString family = p.font->fontName(); // the listed family the name stands for
    const bool newFont = changed(&SettingsSnapshot::fontName);
    if (newFont)
        applyFamily(p.panel->sampleField(), family);
    if (newFont || changed(&SettingsSnapshot::specialFont))
        applyCopyFieldFont(p.panel->copyField(), next.specialFont, family);
    if (newFont || changed(&SettingsSnapshot::preview))
        applyLetterLook(p.panel->preview(), family, next.preview);
    if (changed(&SettingsSnapshot::previewBackground))
        applyBackground(p.panel->preview(), next.previewBackground);
    if (newFont || changed(&SettingsSnapshot::grid))
        applyGridLook(p.grid, family, next.grid);
    if (changed(&SettingsSnapshot::firstColour) || changed(&SettingsSnapshot::secondColour) ||
        changed(&SettingsSnapshot::backgroundStyle))
        applyGridBackground(p.cells, next.backgroundStyle, next.firstColour, next.secondColour);

    // The window meets a new grid size while every band still takes its room, as the file's
    // order has it; the window opens sized for the default grid.
    const int shownSize = before ? before->grid.size : SettingsSnapshot().grid.size;
    if (next.grid.size != shownSize)
        Q_EMIT gridSizeChanged(next.grid.size);
    if (changed(&SettingsSnapshot::visiblePanels)) {
        for (std::size_t i = 0; i < p.bands.size(); ++i) {
            p.bands[i]->setVisible(next.visiblePanels[i]);
            p.viewItems[i]->setChecked(next.visiblePanels[i]);
        }
    }
}

} // namespace orvenka
