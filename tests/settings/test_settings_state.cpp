#include "setting_lines.hpp"
#include "settings/settings_state.hpp"

#include <QtTest>

#include <functional>
#include <vector>

using namespace orvenka;
using namespace orvenka::testing;

using SnapshotChange = std::function<void(SettingsSnapshot &)>;
using Lines = std::vector<SettingApplication>;
Q_DECLARE_METATYPE(SnapshotChange)
Q_DECLARE_METATYPE(Lines)

namespace {

// The fonts list of these tests: two families.
bool listed(std::string_view name) { return name == "Courier New" || name == "courier new" || name == "DejaVu Sans"; }

} // namespace

class TestSettingsState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesChangeTheState_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<SnapshotChange>("expected");

        const SnapshotChange unchanged = [](SettingsSnapshot &) {};
        QTest::newRow("listed font in the file's letter case")
            << Lines{textSetting(SettingKey::Font, "courier new")}
            << SnapshotChange([](SettingsSnapshot &s) { s.fontName = "courier new"; });
        QTest::newRow("unlisted font changes nothing")
            << Lines{textSetting(SettingKey::Font, "No Such Font")} << unchanged;
        QTest::newRow("unlisted font after a listed one keeps the listed one")
            << Lines{textSetting(SettingKey::Font, "DejaVu Sans"), textSetting(SettingKey::Font, "No Such Font")}
            << SnapshotChange([](SettingsSnapshot &s) { s.fontName = "DejaVu Sans"; });
        QTest::newRow("grid size below the range")
            << Lines{numberSetting(SettingKey::VelikostPismaSeznamu, 3)}
            << SnapshotChange([](SettingsSnapshot &s) { s.gridSize = kGridSizeMin; });
        QTest::newRow("grid size above the range")
            << Lines{numberSetting(SettingKey::VelikostPismaSeznamu, 40)}
            << SnapshotChange([](SettingsSnapshot &s) { s.gridSize = kGridSizeMax; });
        QTest::newRow("grid size inside the range") << Lines{numberSetting(SettingKey::VelikostPismaSeznamu, 12)}
                                                    << SnapshotChange([](SettingsSnapshot &s) { s.gridSize = 12; });
        QTest::newRow("preview size below the range")
            << Lines{numberSetting(SettingKey::VelikostPismaNahledu, -5)}
            << SnapshotChange([](SettingsSnapshot &s) { s.previewSize = kPreviewSizeMin; });
        QTest::newRow("preview size above the range")
            << Lines{numberSetting(SettingKey::VelikostPismaNahledu, std::numeric_limits<std::int32_t>::max())}
            << SnapshotChange([](SettingsSnapshot &s) { s.previewSize = kPreviewSizeMax; });
        QTest::newRow("style lines only ever set down")
            << Lines{styleSetting(SettingKey::StylPismaSeznamu, true, false, false),
                     styleSetting(SettingKey::StylPismaSeznamu, false, false, true)}
            << SnapshotChange([](SettingsSnapshot &s) {
                   s.gridStyle = {true, false, true};
               });
        QTest::newRow("preview style apart from the grid's")
            << Lines{styleSetting(SettingKey::StylPismaNahledu, false, true, false)}
            << SnapshotChange([](SettingsSnapshot &s) {
                   s.previewStyle = {false, true, false};
               });
        QTest::newRow("panels line decides all six")
            << Lines{panelsSetting({2, 6})}
            << SnapshotChange([](SettingsSnapshot &s) { s.visiblePanels = {false, true, false, false, false, true}; });
        QTest::newRow("colours kept as stored, negative too")
            << Lines{numberSetting(SettingKey::PrvniBarvaPozadi, -1),
                     numberSetting(SettingKey::BarvaPozadiNahledu, 255)}
            << SnapshotChange([](SettingsSnapshot &s) {
                   s.firstColour = -1;
                   s.previewBackground = 255;
               });
        QTest::newRow("the later of two lines wins")
            << Lines{textSetting(SettingKey::styleName, "Sloupce"), textSetting(SettingKey::styleName, "Cikcak x")}
            << SnapshotChange([](SettingsSnapshot &s) { s.backgroundStyle = "Cikcak x"; });
    }

    void linesChangeTheState()
    {
        QFETCH(Lines, lines);
        QFETCH(SnapshotChange, expected);

        SettingsSnapshot state;
        for (const SettingApplication &line : lines)
            applySetting(state, line, &listed);
        SettingsSnapshot wanted;
        expected(wanted);
        QVERIFY(state == wanted);
    }

    void withoutAFontsListNoFontIsTaken()
    {
        SettingsSnapshot state;
        const SettingsSnapshot before = state;
        applySetting(state, textSetting(SettingKey::Font, "Courier New"), FontListed{});
        QVERIFY(state == before);
    }
};

QTEST_APPLESS_MAIN(TestSettingsState)
#include "test_settings_state.moc"
