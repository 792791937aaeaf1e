/*
 * Carries one recognised line into the snapshot by a switch over its key, each case reading the
 * one member of the application that suits it. Of repeated lines the last wins, except for styles,
 * which accumulate, and fonts that are not listed, which are passed over.
 */
#include "settings/settings_state.hpp"

#include <algorithm>

namespace orvenka {

namespace {

void setDown(FontStyle &style, const FontStyle &down)
{
    // OR keeps what is already down: bold in the snapshot and a line with only italic give both,
    // and an empty style clears nothing.
    style.bold = style.bold || down.bold;
    style.italic = style.italic || down.italic;
    style.underline = style.underline || down.underline;
}

} // namespace

void applySetting(SettingsSnapshot &state, const SettingApplication &setting, const FontListed &isListed)
{
    switch (setting.key) {
    case SettingKey::Font:
        // An empty function counts as offering no font; calling it would throw.
        if (isListed && isListed(setting.text))
            state.fontName = setting.text;
        break;
    case SettingKey::Ukazka: state.sampleText = setting.text; break;
    case SettingKey::ZobrazovatSpecZnaky: state.specialFont = setting.flag; break;
    case SettingKey::StylPismaNahledu: setDown(state.previewStyle, setting.styleDown); break;
    case SettingKey::VelikostPismaNahledu:
        // A number outside the range goes to the nearer bound: 200 becomes 128, -5 becomes 8.
        state.previewSize = std::clamp<int>(setting.number, kPreviewSizeMin, kPreviewSizeMax);
        break;
    case SettingKey::BarvaPismaNahledu: state.previewColour = setting.number; break;
    case SettingKey::BarvaPozadiNahledu: state.previewBackground = setting.number; break;
    case SettingKey::StylPismaSeznamu: setDown(state.gridStyle, setting.styleDown); break;
    case SettingKey::VelikostPismaSeznamu:
        state.gridSize = std::clamp<int>(setting.number, kGridSizeMin, kGridSizeMax);
        break;
    case SettingKey::BarvaPismaSeznamu: state.gridColour = setting.number; break;
    case SettingKey::PrvniBarvaPozadi: state.firstColour = setting.number; break;
    case SettingKey::DruhaBarvaPozadi: state.secondColour = setting.number; break;
    case SettingKey::styleName: state.backgroundStyle = setting.text; break;
    case SettingKey::formatVisiblePanels: state.visiblePanels = setting.panels; break;
    }
}

} // namespace orvenka
