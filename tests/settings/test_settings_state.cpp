#include "settings/settings_state.hpp"

#include <QtTest>

#include <functional>
#include <vector>

using namespace orvenka;

using SnapshotChange = std::function<void(SettingsSnapshot &)>;
using Lines = std::vector<SettingApplication>;
Q_DECLARE_METATYPE(SnapshotChange)
Q_DECLARE_METATYPE(Lines)

namespace {

SettingApplication textLine(SettingKey key, const char *text)
{
    SettingApplication line;
    line.key = key;
    line.text = text;
    return line;
}

SettingApplication numberLine(SettingKey key, std::int32_t number)
{
    SettingApplication line;
    line.key = key;
    line.number = number;
    return line;
}

SettingApplication styleLine(SettingKey key, FontStyle down)
{
    SettingApplication line;
    line.key = key;
    line.styleDown = down;
    return line;
}

SettingApplication panelsLine(PanelVisibility panels)
{
    SettingApplication line;
    line.key = SettingKey::ZapnutePanely;
    line.panels = panels;
    return line;
}

// The fonts list of these tests: two families.
bool listed(std::string_view name)
{
    return name == "Courier New" || name == "courier new" || name == "DejaVu Sans";
}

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
            << Lines{textLine(SettingKey::Font, "courier new")}
            << SnapshotChange([](SettingsSnapshot &s) { s.fontName = "courier new"; });
        QTest::newRow("unlisted font changes nothing") << Lines{textLine(SettingKey::Font, "No Such Font")} << unchanged;
        QTest::newRow("unlisted font after a listed one keeps the listed one")
            << Lines{textLine(SettingKey::Font, "DejaVu Sans"), textLine(SettingKey::Font, "No Such Font")}
            << SnapshotChange([](SettingsSnapshot &s) { s.fontName = "DejaVu Sans"; });
        QTest::newRow("grid size below the range")
            << Lines{numberLine(SettingKey::VelikostPismaSeznamu, 3)}
            << SnapshotChange([](SettingsSnapshot &s) { s.gridSize = kGridSizeMin; });
        QTest::newRow("grid size above the range")
            << Lines{numberLine(SettingKey::VelikostPismaSeznamu, 40)}
            << SnapshotChange([](SettingsSnapshot &s) { s.gridSize = kGridSizeMax; });
        QTest::newRow("grid size inside the range")
            << Lines{numberLine(SettingKey::VelikostPismaSeznamu, 12)}
            << SnapshotChange([](SettingsSnapshot &s) { s.gridSize = 12; });
        QTest::newRow("preview size below the range")
            << Lines{numberLine(SettingKey::VelikostPismaNahledu, -5)}
            << SnapshotChange([](SettingsSnapshot &s) { s.previewSize = kPreviewSizeMin; });
        QTest::newRow("preview size above the range")
            << Lines{numberLine(SettingKey::VelikostPismaNahledu, std::numeric_limits<std::int32_t>::max())}
            << SnapshotChange([](SettingsSnapshot &s) { s.previewSize = kPreviewSizeMax; });
        QTest::newRow("style lines only ever set down")
            << Lines{styleLine(SettingKey::StylPismaSeznamu, {true, false, false}),
                     styleLine(SettingKey::StylPismaSeznamu, {false, false, true})}
            << SnapshotChange([](SettingsSnapshot &s) { s.gridStyle = {true, false, true}; });
        QTest::newRow("preview style apart from the grid's")
            << Lines{styleLine(SettingKey::StylPismaNahledu, {false, true, false})}
            << SnapshotChange([](SettingsSnapshot &s) { s.previewStyle = {false, true, false}; });
        QTest::newRow("panels line decides all six")
            << Lines{panelsLine({false, true, false, false, false, true})}
            << SnapshotChange([](SettingsSnapshot &s) { s.visiblePanels = {false, true, false, false, false, true}; });
        QTest::newRow("colours kept as stored, negative too")
            << Lines{numberLine(SettingKey::PrvniBarvaPozadi, -1), numberLine(SettingKey::BarvaPozadiNahledu, 255)}
            << SnapshotChange([](SettingsSnapshot &s) {
                   s.firstColour = -1;
                   s.previewBackground = 255;
               });
        QTest::newRow("the later of two lines wins")
            << Lines{textLine(SettingKey::StylPozadi, "Sloupce"), textLine(SettingKey::StylPozadi, "Cikcak x")}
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
        applySetting(state, textLine(SettingKey::Font, "Courier New"), FontListed{});
        QVERIFY(state == before);
    }
};

QTEST_APPLESS_MAIN(TestSettingsState)
#include "test_settings_state.moc"
