#pragma once
// Settings lines as the reader hands them over, built by hand for the settings tests.
#include "settings/settings_file.hpp"
#include "tests/byte_text.hpp"

#include <initializer_list>

namespace orvenka::testing {

inline SettingApplication textSetting(SettingKey key, const QByteArray &text)
{
    SettingApplication application;
    application.key = key;
    application.text = std::string(view(text));
    return application;
}

inline SettingApplication numberSetting(SettingKey key, std::int32_t number)
{
    SettingApplication application;
    application.key = key;
    application.number = number;
    return application;
}

inline SettingApplication specialFontSetting(bool down)
{
    SettingApplication application;
    application.key = SettingKey::ZobrazovatSpecZnaky;
    application.flag = down;
    return application;
}

inline SettingApplication styleSetting(SettingKey key, bool bold, bool italic, bool underline)
{
    SettingApplication application;
    application.key = key;
    application.styleDown = {bold, italic, underline};
    return application;
}

inline SettingApplication panelsSetting(std::initializer_list<int> numbers)
{
    SettingApplication application;
    application.key = SettingKey::formatVisiblePanels;
    for (int number : numbers)
        application.panels[static_cast<std::size_t>(number - 1)] = true;
    return application;
}

} // namespace orvenka::testing
