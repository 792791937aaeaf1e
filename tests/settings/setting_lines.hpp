/*
 * Builds the SettingApplication values that the tests expect from parseSettings(). Each builder
 * starts from a default application, sets its table row and fills the one field that kind of
 * setting uses. The other fields stay at their defaults, so a comparison of whole applications
 * also catches a parser that fills a wrong field.
 */
#pragma once
// Settings lines as the reader hands them over, built by hand for the settings tests.
#include "settings/settings_file.hpp"
#include "tests/byte_text.hpp"

#include <initializer_list>

namespace orvenka::testing {

// The table's rows by what they hold.
namespace K {
// The keys are spelled as in the settings file. The address of the returned row is kept, so the
// row must live as long as the tests run.
inline const Setting *const Font = &settingNamed("Font");
inline const Setting *const Sample = &settingNamed("Ukazka");
inline const Setting *const SpecialFont = &settingNamed("Zobrazovat spec. znaky");
inline const Setting *const PreviewStyle = &settingNamed("Styl pisma nahledu");
inline const Setting *const PreviewSize = &settingNamed("Velikost pisma nahledu");
inline const Setting *const PreviewColour = &settingNamed("Barva pisma nahledu");
inline const Setting *const PreviewBackground = &settingNamed("Barva pozadi nahledu");
inline const Setting *const GridStyle = &settingNamed("Styl pisma seznamu");
inline const Setting *const GridSize = &settingNamed("Velikost pisma seznamu");
inline const Setting *const GridColour = &settingNamed("Barva pisma seznamu");
inline const Setting *const FirstColour = &settingNamed("Prvni barva pozadi");
inline const Setting *const SecondColour = &settingNamed("Druha barva pozadi");
inline const Setting *const BackgroundStyle = &settingNamed("Styl pozadi");
inline const Setting *const Panels = &settingNamed("Zapnute panely");
} // namespace K

// The bytes are copied into the application, so the QByteArray may be a temporary.
inline SettingApplication textSetting(const Setting *key, const QByteArray &text)
{
    SettingApplication application;
    application.setting = key;
    application.text = std::string(view(text));
    return application;
}

inline SettingApplication numberSetting(const Setting *key, std::int32_t number)
{
    SettingApplication application;
    application.setting = key;
    application.number = number;
    return application;
}

inline SettingApplication specialFontSetting(bool down)
{
    SettingApplication application;
    application.setting = K::SpecialFont;
    application.flag = down;
    return application;
}

inline SettingApplication styleSetting(const Setting *key, bool bold, bool italic, bool underline)
{
    SettingApplication application;
    application.setting = key;
    application.styleDown = {bold, italic, underline};
    return application;
}

// Tool bars are numbered from 1 as in the file, the array from 0: {1, 3} sets elements 0 and 2. An
// empty list leaves all of them hidden. A number must be at least 1, as 0 would turn into a huge
// index.
inline SettingApplication panelsSetting(std::initializer_list<int> numbers)
{
    SettingApplication application;
    application.setting = K::Panels;
    for (int number : numbers)
        application.panels[static_cast<std::size_t>(number - 1)] = true;
    return application;
}

} // namespace orvenka::testing
