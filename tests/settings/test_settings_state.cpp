/*
 * Checks how single settings change a snapshot, with no file involved. The table test applies a
 * row's settings in order to a fresh state and compares it with a second fresh state changed by
 * the row's function. The remaining tests concern the fonts list that applySetting asks: what
 * happens without one, and how the wrapper from askingOncePerName remembers answers within its
 * limited room. They count the calls that reach the list behind the wrapper.
 */
#include "setting_lines.hpp"
#include "settings/settings_file.hpp"

#include <QtTest>

#include <functional>
#include <vector>

using namespace orvenka;
using namespace orvenka::testing;

using SnapshotChange = std::function<void(SettingsSnapshot &)>;
using Lines = std::vector<SettingApplication>;
// Both column types have to be declared to the meta-type system, or QTest could not store them in
// a row.
Q_DECLARE_METATYPE(SnapshotChange)
Q_DECLARE_METATYPE(Lines)

namespace {

// The fonts list of these tests: two families.
bool listed(std::string_view name) { return name == "Courier New" || name == "courier new" || name == "DejaVu Sans"; }

} // namespace

class TestSettingsState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected function names just the fields that should differ from a fresh snapshot.
    // Anything it leaves out is thereby expected to stay at its initial value.
    void linesChangeTheState_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<SnapshotChange>("expected");

        const SnapshotChange unchanged = [](SettingsSnapshot &) {};
        // The name is stored as the line spells it, not as some other entry of the list does. The
        // list of these tests compares exactly, which is why it holds both spellings.
        QTest::newRow("listed font in the file's letter case")
            << Lines{textSetting(K::Font, "courier new")}
            << SnapshotChange([](SettingsSnapshot &s) { s.fontName = "courier new"; });
        QTest::newRow("unlisted font changes nothing") << Lines{textSetting(K::Font, "No Such Font")} << unchanged;
        // A refused font does not put the initial one back; the last accepted name stays.
        QTest::newRow("unlisted font after a listed one keeps the listed one")
            << Lines{textSetting(K::Font, "DejaVu Sans"), textSetting(K::Font, "No Such Font")}
            << SnapshotChange([](SettingsSnapshot &s) { s.fontName = "DejaVu Sans"; });
        QTest::newRow("grid size below the range")
            << Lines{numberSetting(K::GridSize, 3)}
            << SnapshotChange([](SettingsSnapshot &s) { s.grid.size = kGridSizes.min; });
        QTest::newRow("grid size above the range")
            << Lines{numberSetting(K::GridSize, 40)}
            << SnapshotChange([](SettingsSnapshot &s) { s.grid.size = kGridSizes.max; });
        QTest::newRow("grid size inside the range")
            << Lines{numberSetting(K::GridSize, 12)} << SnapshotChange([](SettingsSnapshot &s) { s.grid.size = 12; });
        QTest::newRow("preview size below the range")
            << Lines{numberSetting(K::PreviewSize, -5)}
            << SnapshotChange([](SettingsSnapshot &s) { s.preview.size = kPreviewSizes.min; });
        // The largest 32-bit value has to come down to the maximum like any other number that is
        // too big.
        QTest::newRow("preview size above the range")
            << Lines{numberSetting(K::PreviewSize, std::numeric_limits<std::int32_t>::max())}
            << SnapshotChange([](SettingsSnapshot &s) { s.preview.size = kPreviewSizes.max; });
        // Style flags are joined by a logical or: {true, false, false} followed by {false, false,
        // true} gives {true, false, true}. A false in a later line does not clear a flag.
        QTest::newRow("style lines only ever set down")
            << Lines{styleSetting(K::GridStyle, true, false, false), styleSetting(K::GridStyle, false, false, true)}
            << SnapshotChange([](SettingsSnapshot &s) {
                   s.grid.style = {true, false, true};
               });
        QTest::newRow("preview style apart from the grid's")
            << Lines{styleSetting(K::PreviewStyle, false, true, false)} << SnapshotChange([](SettingsSnapshot &s) {
                   s.preview.style = {false, true, false};
               });
        // Panels are numbered from 1, so 2 and 6 set the entries at index 1 and 5. The four that
        // are not named are switched off, whatever they were.
        QTest::newRow("panels line decides all six")
            << Lines{panelsSetting({2, 6})}
            << SnapshotChange([](SettingsSnapshot &s) { s.visiblePanels = {false, true, false, false, false, true}; });
        // Colours, unlike sizes, are not forced into a range, so -1 must come through unchanged.
        QTest::newRow("colours kept as stored, negative too")
            << Lines{numberSetting(K::FirstColour, -1), numberSetting(K::PreviewBackground, 255)}
            << SnapshotChange([](SettingsSnapshot &s) {
                   s.firstColour = -1;
                   s.previewBackground = 255;
               });
        // The background style is taken as free text: no list is asked, and "Cikcak x" is kept
        // whole.
        QTest::newRow("the later of two lines wins")
            << Lines{textSetting(K::BackgroundStyle, "Sloupce"), textSetting(K::BackgroundStyle, "Cikcak x")}
            << SnapshotChange([](SettingsSnapshot &s) { s.backgroundStyle = "Cikcak x"; });
    }

    void linesChangeTheState()
    {
        QFETCH(Lines, lines);
        QFETCH(SnapshotChange, expected);

        SettingsSnapshot state;
        // One state goes through the whole row, so the effect of a line on what earlier lines left
        // is tested too.
        for (const SettingApplication &line : lines)
            applySetting(state, line, &listed);
        SettingsSnapshot wanted;
        expected(wanted);
        QVERIFY(state == wanted);
    }

    // An empty FontListed has to count as a list without fonts. The name is refused and nothing
    // else in the state moves.
    void withoutAFontsListNoFontIsTaken()
    {
        SettingsSnapshot state;
        const SettingsSnapshot before = state;
        applySetting(state, textSetting(K::Font, "Courier New"), FontListed{});
        QVERIFY(state == before);
    }

    // A file of "Font =" lines naming a few fonts in turn asks the fonts list once per name.
    void fontNamesAreLookedUpOncePerName_data()
    {
        QTest::addColumn<QStringList>("names"); // named in turn, 1,000 lines in all
        QTest::addColumn<int>("lookUps");
        QTest::newRow("one name") << QStringList{"Arial"} << 1;
        QTest::newRow("two names in turn") << QStringList{"Arial", "Tinos"} << 2;
        // With five names, 200 lines ask for each of them. This row also needs the wrapper's
        // default room to be at least five, since with less some name would be asked for again.
        QTest::newRow("five names in turn") << QStringList{"Arial", "Tinos", "Courier", "Arimo", "Cousine"} << 5;
    }
    void fontNamesAreLookedUpOncePerName()
    {
        QFETCH(QStringList, names);
        QFETCH(int, lookUps);
        int asked = 0;
        // The same wrapper must serve the whole loop, because the remembered answers live in it.
        // The counter is captured by reference and so counts the calls that get past the memory.
        const FontListed isListed = askingOncePerName([&](std::string_view name) {
            ++asked;
            return name == "Tinos";
        });
        SettingsSnapshot state;
        for (int line = 0; line < 1000; ++line)
            applySetting(state, textSetting(K::Font, names[line % names.size()].toLatin1()), isListed);
        // A refusal is remembered like an acceptance: "Arial" is never listed here and is still
        // asked for once.
        QCOMPARE(asked, lookUps);
        // The other names are refused and change nothing, so the font is Tinos exactly when the
        // row names it.
        QCOMPARE(state.fontName == "Tinos", names.contains("Tinos")); // the answers are the list's
    }

    // Ever new names: the answers stay right, and no more than the kept number are held.
    void aFileOfEverNewNamesKeepsAskingRightly()
    {
        int asked = 0;
        const FontListed isListed = askingOncePerName(
            [&](std::string_view name) {
                ++asked;
                return name.size() % 2 == 0;
            },
            4);
        // In the second round the names come back after others have taken their places. The
        // answers must be right in both rounds, whether they are remembered or asked for anew.
        for (int round = 0; round < 2; ++round) {
            for (const char *name : {"a", "bb", "ccc", "dddd", "eeeee", "ffffff"})
                QCOMPARE(isListed(name), std::string_view(name).size() % 2 == 0);
        }
        // Two rounds of six names make 12 calls, so no answer of the second round came from
        // memory. With room for all six names the count would be 6.
        QCOMPARE(asked, 12); // six names cycle through room for four
    }
};

// The runner creates no application object, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestSettingsState)
#include "test_settings_state.moc"
