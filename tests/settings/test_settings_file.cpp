/*
 * Checks the settings file in both directions: formatSettings() turns a snapshot into the bytes of
 * the file, and parseSettings() turns bytes into a list of applications and perhaps an error.
 * Single lines are checked first in each direction, then whole round trips, where applied() plays
 * the parsed applications onto a fresh snapshot. Because that snapshot starts with the initial
 * values, a skipped line shows up as an initial value. The last test sends the bytes through a
 * real file.
 */
#include "fileio/file_replacement.hpp"
#include "fileio/line_reader.hpp"
#include "setting_lines.hpp"
#include "settings/settings_file.hpp"
#include "tests/byte_text.hpp"
#include "tests/default_settings_file.hpp"

#include <QtTest>

#include <functional>
#include <limits>

using namespace orvenka;

using SnapshotChange = std::function<void(SettingsSnapshot &)>;
// Qt Test keeps the data columns in QVariants, which need these declarations for types of our own.
// They must stand outside any namespace.
Q_DECLARE_METATYPE(orvenka::SettingApplication)
Q_DECLARE_METATYPE(SnapshotChange)

namespace orvenka {

// Found by QCOMPARE through argument-dependent lookup, for readable failures.
char *toString(const SettingApplication &application)
{
    const QByteArray text(application.text.data(), static_cast<qsizetype>(application.text.size()));
    // An application without a row prints as "?" instead of following a null pointer.
    QByteArray description =
        application.setting ? QByteArray::fromStdString(std::string(application.setting->key)) : "?";
    // Bytes outside plain ASCII letters, digits and a few marks print as %XX, so control bytes and
    // Windows-1250 letters stay visible in a failure. Blanks and equals signs are left readable.
    description += " text=\"" + text.toPercentEncoding(" =") + "\" number=" + QByteArray::number(application.number);
    description += QByteArray(" flag=") + (application.flag ? "1" : "0");
    description += " style=";
    description += application.styleDown.bold ? "b" : "-";
    description += application.styleDown.italic ? "i" : "-";
    description += application.styleDown.underline ? "u" : "-";
    description += " panels=" + QByteArray::fromStdString(formatVisiblePanels(application.panels));
    // Qt Test releases the text with delete[], so it must come from qstrdup() and not point into
    // the local description.
    return qstrdup(description.constData());
}

} // namespace orvenka

namespace {

using orvenka::testing::bytes;
using orvenka::testing::view;
using namespace orvenka::testing;

// The length is passed along, so NUL bytes do not end the text early.
QByteArray toBytes(const std::string &text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

using Applications = QList<SettingApplication>;

// Qt Test compares two QLists element by element and names the first index that differs, printing
// the values through toString() above.
Applications toList(const std::vector<SettingApplication> &applications)
{
    return Applications(applications.begin(), applications.end());
}

// What the window does with the applications; every font counts as installed.
SettingsSnapshot applied(const std::vector<SettingApplication> &applications)
{
    // Settings that no application touches keep their initial values; the tests of what gets lost
    // depend on this.
    SettingsSnapshot settings;
    for (const SettingApplication &application : applications)
        applySetting(settings, application, [](std::string_view) { return true; });
    return settings;
}

// The file the program writes with its initial values, byte for byte.
const QByteArray kDefaultFile = orvenka::testing::defaultSettingsFile();

// clang-format off
const QByteArray kInitialSample = bytes("P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1" "bels\xE9 \xF3" "dy.");
// clang-format on

// The default file's applications; the empty style values are skipped by the length test.
Applications defaultApplications()
{
    // The order is that of the lines in the file, as the parser hands applications over in file
    // order.
    return {
        textSetting(K::Font, "Arial"),
        textSetting(K::Sample, kInitialSample),
        specialFontSetting(true),
        numberSetting(K::PreviewSize, 24),
        numberSetting(K::PreviewColour, 0),
        numberSetting(K::PreviewBackground, 12572863),
        numberSetting(K::GridSize, 8),
        numberSetting(K::GridColour, 0),
        numberSetting(K::FirstColour, 12572863),
        numberSetting(K::SecondColour, 10461087),
        textSetting(K::BackgroundStyle, "Cikcak"),
        panelsSetting({1, 2, 3, 4, 5, 6}),
    };
}

// Takes the text as it stands in the message, which for number settings means with ASCII letters
// already raised to capitals.
QByteArray notAnInteger(const QByteArray &text) { return "'" + text + "' is not a valid integer value"; }

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formatsTheInitialValuesByteForByte();
    void formatsEachValue_data();
    void formatsEachValue();

    void parsesLinesIntoApplications_data();
    void parsesLinesIntoApplications();
    void parsesAVeryLongLine();

    void roundTripReproducesTheSnapshot_data();
    void roundTripReproducesTheSnapshot();
    void roundTripLosesWhatTheFormatCannotHold_data();
    void roundTripLosesWhatTheFormatCannotHold();
    void savedFileReadsBack();
};

void TestSettingsFile::formatsTheInitialValuesByteForByte()
{
    QCOMPARE(toBytes(formatSettings(SettingsSnapshot{})), kDefaultFile);
}

// Each row changes one thing in the initial snapshot and names the line, counted from 1, that must
// change with it.
void TestSettingsFile::formatsEachValue_data()
{
    QTest::addColumn<SnapshotChange>("change");
    QTest::addColumn<int>("lineNumber");
    QTest::addColumn<QByteArray>("line");

    // clang-format off
    QTest::newRow("font name as it is")
        << SnapshotChange([](SettingsSnapshot &s) { s.fontName = "Times New Roman"; }) << 2
        << QByteArray("Font = Times New Roman");
    // The line is written even for an empty value, so the number of lines does not depend on the
    // settings.
    QTest::newRow("empty sample text ends with the blank")
        << SnapshotChange([](SettingsSnapshot &s) { s.sampleText.clear(); }) << 3 << QByteArray("Ukazka = ");
    // The writer does not trim: the text's own blank follows the separator's, which gives two
    // blanks after the first equals sign.
    QTest::newRow("sample text unchanged, equals sign and blanks included")
        << SnapshotChange([](SettingsSnapshot &s) { s.sampleText = " a = b "; }) << 3
        << QByteArray("Ukazka =  a = b ");
    QTest::newRow("special font off")
        << SnapshotChange([](SettingsSnapshot &s) { s.specialFont = false; }) << 4
        << QByteArray("Zobrazovat spec. znaky = Ne");
    // The style's members stand in the order bold, italic, underline.
    QTest::newRow("preview style letters in the order b i u")
        << SnapshotChange([](SettingsSnapshot &s) { s.preview.style = {true, true, true}; }) << 7
        << QByteArray("Styl pisma nahledu = biu");
    QTest::newRow("preview bold and underline")
        << SnapshotChange([](SettingsSnapshot &s) { s.preview.style = {true, false, true}; }) << 7
        << QByteArray("Styl pisma nahledu = bu");
    QTest::newRow("preview size")
        << SnapshotChange([](SettingsSnapshot &s) { s.preview.size = 128; }) << 8
        << QByteArray("Velikost pisma nahledu = 128");
    // Colours are written as signed numbers, so all bits set comes out as -1, and the limits below
    // need no other form.
    QTest::newRow("negative colour in signed decimal")
        << SnapshotChange([](SettingsSnapshot &s) { s.preview.colour = -1; }) << 9
        << QByteArray("Barva pisma nahledu = -1");
    QTest::newRow("preview background")
        << SnapshotChange([](SettingsSnapshot &s) { s.previewBackground = 255; }) << 10
        << QByteArray("Barva pozadi nahledu = 255");
    QTest::newRow("grid italic only")
        << SnapshotChange([](SettingsSnapshot &s) { s.grid.style.italic = true; }) << 13
        << QByteArray("Styl pisma seznamu = i");
    QTest::newRow("grid size")
        << SnapshotChange([](SettingsSnapshot &s) { s.grid.size = 16; }) << 14
        << QByteArray("Velikost pisma seznamu = 16");
    QTest::newRow("grid colour")
        << SnapshotChange([](SettingsSnapshot &s) { s.grid.colour = 16777215; }) << 15
        << QByteArray("Barva pisma seznamu = 16777215");
    QTest::newRow("smallest colour")
        << SnapshotChange([](SettingsSnapshot &s) { s.firstColour = std::numeric_limits<TColor>::min(); }) << 16
        << QByteArray("Prvni barva pozadi = -2147483648");
    QTest::newRow("largest colour")
        << SnapshotChange([](SettingsSnapshot &s) { s.secondColour = std::numeric_limits<TColor>::max(); }) << 17
        << QByteArray("Druha barva pozadi = 2147483647");
    // The literal is split because the d would otherwise be read as a further digit of the \xE1
    // escape.
    QTest::newRow("background style bytes unchanged")
        << SnapshotChange([](SettingsSnapshot &s) { s.backgroundStyle = "\xD8\xE1" "dky"; }) << 18
        << bytes("Styl pozadi = \xD8\xE1" "dky");
    // Elements 1, 4 and 5 are on, and the file counts from 1, hence 256: three digits, not one
    // number.
    QTest::newRow("some tool bars")
        << SnapshotChange([](SettingsSnapshot &s) { s.visiblePanels = {false, true, false, false, true, true}; })
        << 21 << QByteArray("Zapnute panely = 256");
    QTest::newRow("no tool bar ends with the blank")
        << SnapshotChange([](SettingsSnapshot &s) { s.visiblePanels = {}; }) << 21 << QByteArray("Zapnute panely = ");
    // clang-format on
}

void TestSettingsFile::formatsEachValue()
{
    QFETCH(SnapshotChange, change);
    QFETCH(int, lineNumber);
    QFETCH(QByteArray, line);

    SettingsSnapshot settings;
    change(settings);
    const QByteArray written = toBytes(formatSettings(settings));
    // Splitting at LF leaves the CR at the end of each line, so the comparisons below check the
    // line ends as well.
    QList<QByteArray> lines = kDefaultFile.split('\n');
    QList<QByteArray> writtenLines = written.split('\n');
    QCOMPARE(writtenLines.size(), 22); // 21 lines, each ending with CR LF
    QCOMPARE(writtenLines.last(), QByteArray());
    QCOMPARE(writtenLines[lineNumber - 1], line + '\r');
    // Every other line stays as with the initial values.
    lines.removeAt(lineNumber - 1);
    // Both lists lose the same line, so the rest can be compared at once and a change that spills
    // into another line is caught.
    writtenLines.removeAt(lineNumber - 1);
    QCOMPARE(writtenLines, lines);
}

// An empty error column means that none is expected. Where one is expected, the applications
// column holds what was read before the bad line.
void TestSettingsFile::parsesLinesIntoApplications_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Applications>("applications");
    QTest::addColumn<QByteArray>("error");

    const QByteArray noError;

    // clang-format off
    QTest::newRow("empty file") << QByteArray() << Applications{} << noError;
    QTest::newRow("the initial file") << kDefaultFile << defaultApplications() << noError;
    // The parser passes on sizes outside the fields' ranges; they are brought into range when
    // applied, as the round trip with sizes 3 and 40 shows.
    QTest::newRow("large grid size handed over for clamping")
        << bytes("Velikost pisma seznamu = 40\r\n") << Applications{numberSetting(K::GridSize, 40)}
        << noError;
    QTest::newRow("small grid size handed over for clamping")
        << bytes("Velikost pisma seznamu = 3\r\n") << Applications{numberSetting(K::GridSize, 3)}
        << noError;
    QTest::newRow("preview size handed over for clamping")
        << bytes("Velikost pisma nahledu = 500\r\n") << Applications{numberSetting(K::PreviewSize, 500)}
        << noError;
    QTest::newRow("no blanks around the equals sign, two digits read")
        << bytes("Velikost pisma seznamu=12\r\n") << Applications{numberSetting(K::GridSize, 12)}
        << noError;
    // The part after the equals sign needs two bytes before it is trimmed. "12" has them and "9"
    // does not, while a single character after "= " passes because the blank counts.
    QTest::newRow("no blanks around the equals sign, one digit skipped")
        << bytes("Velikost pisma seznamu=9\r\n") << Applications{} << noError;
    QTest::newRow("one-letter key skipped") << bytes("X = 1\r\n") << Applications{} << noError;
    // A skipped line yields no application at all, so the tool bars stay as they were. This
    // differs from "0" below, which is read and hides them all.
    QTest::newRow("empty tool bar set skipped") << bytes("Zapnute panely = \r\n") << Applications{} << noError;
    QTest::newRow("only the sixth tool bar")
        << bytes("Zapnute panely = 6\r\n") << Applications{panelsSetting({6})} << noError;
    // Each digit from 1 to 6 counts by itself; their order and the characters between them do not
    // matter.
    QTest::newRow("tool bar digits anywhere")
        << bytes("Zapnute panely = x3-1\r\n") << Applications{panelsSetting({1, 3})} << noError;
    QTest::newRow("no tool bar digit hides all")
        << bytes("Zapnute panely = 0\r\n") << Applications{panelsSetting({})} << noError;
    // Repeated lines are neither merged nor dropped: both sets are handed over, in file order.
    QTest::newRow("last tool bar line decides")
        << bytes("Zapnute panely = 12\r\nZapnute panely = 5\r\n")
        << Applications{panelsSetting({1, 2}), panelsSetting({5})} << noError;
    QTest::newRow("style ub")
        << bytes("Styl pisma seznamu = ub\r\n") << Applications{styleSetting(K::GridStyle, true, false, true)}
        << noError;
    QTest::newRow("style Bu")
        << bytes("Styl pisma seznamu = Bu\r\n") << Applications{styleSetting(K::GridStyle, true, false, true)}
        << noError;
    // Letters are searched for anywhere in the value: the u is in both words and the i in the
    // second, but there is no b.
    QTest::newRow("style letters inside words")
        << bytes("Styl pisma nahledu = tlusty kurziva\r\n")
        << Applications{styleSetting(K::PreviewStyle, false, true, true)} << noError;
    // A value without a known letter still gives an application, with all three styles off,
    // whereas an empty value gives none.
    QTest::newRow("style x is read but sets nothing down")
        << bytes("Styl pisma seznamu = x\r\n") << Applications{styleSetting(K::GridStyle, false, false, false)}
        << noError;
    // The second line carries only its own letter; the parser does not add the b of the first.
    QTest::newRow("style lines each set their buttons down")
        << bytes("Styl pisma nahledu = b\r\nStyl pisma nahledu = i\r\n")
        << Applications{styleSetting(K::PreviewStyle, true, false, false),
                        styleSetting(K::PreviewStyle, false, true, false)}
        << noError;
    // The word matches in small letters too, but it must be the whole value. "Ano!" and "1" below
    // count as off and raise no error.
    QTest::newRow("special font ano") << bytes("Zobrazovat spec. znaky = ano\r\n")
                                      << Applications{specialFontSetting(true)} << noError;
    QTest::newRow("special font Ano!") << bytes("Zobrazovat spec. znaky = Ano!\r\n")
                                       << Applications{specialFontSetting(false)} << noError;
    QTest::newRow("special font 1") << bytes("Zobrazovat spec. znaky = 1\r\n")
                                    << Applications{specialFontSetting(false)} << noError;
    QTest::newRow("special font key without its full stop is unknown")
        << bytes("Zobrazovat spec znaky = Ano\r\n") << Applications{} << noError;
    // Blanks are trimmed on both sides of the key and of the value, but those inside the font name
    // stay. Keys match regardless of the case of their letters.
    QTest::newRow("blanks around a small-letter key and the value")
        << bytes("   font   =   Times New Roman   \r\n")
        << Applications{textSetting(K::Font, "Times New Roman")} << noError;
    // Trimming takes blanks only, so the tab remains part of the key and no row of the table
    // matches.
    QTest::newRow("tab before the equals sign leaves the key unknown")
        << bytes("Font\t= Times New Roman\r\n") << Applications{} << noError;
    QTest::newRow("tab inside the value is kept")
        << bytes("Font = \tTimes\t\r\n") << Applications{textSetting(K::Font, "\tTimes\t")} << noError;
    // A bad number ends the reading: the font before it is kept and the sample text after it is
    // never reached. The message shows RED because number values are raised to capitals before
    // they are converted.
    QTest::newRow("a word is no colour")
        << bytes("Font = Courier\r\nBarva pisma seznamu = red\r\nUkazka = later\r\n")
        << Applications{textSetting(K::Font, "Courier")} << notAnInteger("RED");
    QTest::newRow("dollar hex colour") << bytes("Barva pisma seznamu = $FF\r\n")
                                       << Applications{numberSetting(K::GridColour, 255)} << noError;
    QTest::newRow("small-letter hex colour") << bytes("Barva pisma seznamu = 0xff\r\n")
                                             << Applications{numberSetting(K::GridColour, 255)} << noError;
    // The eight digits are taken as the bits of a signed number, so this colour is -1.
    QTest::newRow("eight hex digits give a negative colour")
        << bytes("Prvni barva pozadi = $FFFFFFFF\r\n") << Applications{numberSetting(K::FirstColour, -1)}
        << noError;
    // The number is written as a difference because 2147483648 does not fit an int, and a minus
    // sign would be applied to it only afterwards.
    QTest::newRow("smallest colour") << bytes("Druha barva pozadi = -2147483648\r\n")
                                     << Applications{numberSetting(K::SecondColour, -2147483647 - 1)} << noError;
    QTest::newRow("colour out of range") << bytes("Druha barva pozadi = 2147483648\r\n") << Applications{}
                                         << notAnInteger("2147483648");
    QTest::newRow("hex prefix without digits") << bytes("Barva pozadi nahledu = 0x\r\n") << Applications{}
                                               << notAnInteger("0X");
    // The tab survives the trimming and the conversion then refuses it, so this is an error and
    // not a skipped line.
    QTest::newRow("tab before a number is not trimmed") << bytes("Velikost pisma nahledu = \t12\r\n")
                                                        << Applications{} << notAnInteger("\t12");
    // Only ASCII letters are raised to capitals; bytes 0xE8 and 0xE1 pass through as they are.
    QTest::newRow("letters with diacritics keep their bytes in the message")
        << bytes("Barva pisma nahledu = \xE8" "erven\xE1\r\n") << Applications{}
        << notAnInteger(bytes("\xE8" "ERVEN\xE1"));
    // Text values are not raised to capitals, unlike the number values above.
    QTest::newRow("style name keeps its small letters")
        << bytes("Styl pozadi = sloupce\r\n") << Applications{textSetting(K::BackgroundStyle, "sloupce")} << noError;
    // A lone LF does not end a line. The whole file becomes one line that starts like its first
    // section line, so nothing is read and there is no error.
    QTest::newRow("file with LF line ends is one skipped line")
        << QByteArray(kDefaultFile).replace("\r\n", "\n") << Applications{} << noError;
    // The opening bracket alone decides, as the second line shows, which never closes it.
    QTest::newRow("section lines are skipped even with an equals sign")
        << bytes("[Font = Courier]\r\n[Ukazka = x\r\n") << Applications{} << noError;
    // Section names have no effect on the keys, not even an unknown one. The digits 21 give tool
    // bars 1 and 2.
    QTest::newRow("keys in any order and section, and before the first")
        << bytes("Styl pozadi = Sloupce\r\n[Panely]\r\nFont = Courier\r\n[Jine]\r\nZapnute panely = 21\r\n")
        << Applications{textSetting(K::BackgroundStyle, "Sloupce"), textSetting(K::Font, "Courier"),
                        panelsSetting({1, 2})}
        << noError;
    // The line is split at its first equals sign; later ones belong to the value, and so do its
    // inner blanks.
    QTest::newRow("sample text with blanks and equals signs")
        << bytes("Ukazka =   a = b  c==d   \r\n") << Applications{textSetting(K::Sample, "a = b  c==d")} << noError;
    QTest::newRow("one-character sample text works thanks to the blank")
        << bytes("Ukazka = x\r\n") << Applications{textSetting(K::Sample, "x")} << noError;
    QTest::newRow("line without equals sign") << bytes("Font Courier\r\n") << Applications{} << noError;
    // Splitting at the first equals sign leaves the key empty here, so the line is skipped
    // although a valid one follows.
    QTest::newRow("line starting with equals sign") << bytes("=Font = Courier\r\n") << Applications{} << noError;
    QTest::newRow("blank-only key skipped") << bytes("   = Courier\r\n") << Applications{} << noError;
    QTest::newRow("blank-only value skipped") << bytes("Font =    \r\n") << Applications{} << noError;
    QTest::newRow("blanks only on both sides skipped") << bytes("  =  \r\n") << Applications{} << noError;
    QTest::newRow("repeated key, each applied in file order")
        << bytes("Font = Courier\r\nFont = Arial\r\n")
        << Applications{textSetting(K::Font, "Courier"), textSetting(K::Font, "Arial")} << noError;
    // Reading stops at byte 0x1A wherever it stands, so the second font is never seen.
    QTest::newRow("Ctrl+Z in the middle ends the file")
        << bytes("Font = Courier\r\n\x1A" "Font = Arial\r\n") << Applications{textSetting(K::Font, "Courier")}
        << noError;
    // What stands before the byte is still read, as a last line without a line end.
    QTest::newRow("Ctrl+Z inside a value cuts it")
        << bytes("Font = Cour\x1A" "ier\r\n") << Applications{textSetting(K::Font, "Cour")} << noError;
    // The first CR ends the line and the CR LF after it ends an empty one, which is skipped. CR
    // and LF together count as one line end.
    QTest::newRow("CR CR LF gives an extra empty line")
        << bytes("Font = Courier\r\r\nUkazka = ab\r\n")
        << Applications{textSetting(K::Font, "Courier"), textSetting(K::Sample, "ab")} << noError;
    QTest::newRow("CR alone ends a line")
        << bytes("Font = Courier\rUkazka = ab\r")
        << Applications{textSetting(K::Font, "Courier"), textSetting(K::Sample, "ab")} << noError;
    // An LF that does not follow a CR is data like any other byte.
    QTest::newRow("LF inside a line belongs to the value")
        << bytes("Ukazka = a\nb\r\n") << Applications{textSetting(K::Sample, "a\nb")} << noError;
    QTest::newRow("last line without line end")
        << bytes("Font = Courier") << Applications{textSetting(K::Font, "Courier")} << noError;
    QTest::newRow("NUL bytes inside a text are kept")
        << bytes("Ukazka = a\0b\r\n") << Applications{textSetting(K::Sample, bytes("a\0b"))} << noError;
    // The converter sees the whole value with its NUL byte, not just the digits 12. The font in
    // the third line is not read, as the error ends the reading.
    QTest::newRow("NUL byte after a number keeps the whole text in the message")
        << bytes("Font = Courier\r\nVelikost pisma seznamu = 12\0px\r\nFont = Arial\r\n")
        << Applications{textSetting(K::Font, "Courier")} << bytes("'12\0PX' is not a valid integer value");
    // The mark is not removed. It spoils only the first line, and a section line is skipped with
    // or without it; in the next row it costs the first key.
    QTest::newRow("UTF-8 byte-order mark before a section line changes nothing")
        << "\xEF\xBB\xBF" + kDefaultFile << defaultApplications() << noError;
    QTest::newRow("UTF-8 byte-order mark makes the first key unknown")
        << bytes("\xEF\xBB\xBF" "Font = Courier\r\nUkazka = ab\r\n") << Applications{textSetting(K::Sample, "ab")}
        << noError;
    // clang-format on
}

void TestSettingsFile::parsesLinesIntoApplications()
{
    QFETCH(QByteArray, file);
    QFETCH(Applications, applications);
    QFETCH(QByteArray, error);

    const SettingsReadResult result = parseSettings(view(file));
    QCOMPARE(toList(result.applications), applications);
    // The presence of an error is compared before its text, so a missing error and an unexpected
    // one both fail here.
    QCOMPARE(result.error.has_value(), !error.isEmpty());
    if (result.error)
        QCOMPARE(toBytes(*result.error), error);
}

void TestSettingsFile::parsesAVeryLongLine()
{
    // One mebibyte of a single letter: the line must be cut without an error, and its end must
    // still be found so that the font line is read.
    const QByteArray longText(1024 * 1024, 'w');
    const QByteArray key = "Ukazka = ";
    const QByteArray file = key + longText + "\r\nFont = Courier\r\n";
    const SettingsReadResult result = parseSettings(view(file));
    QVERIFY(!result.error);
    // Only the line's first bytes count; the next line is read as ever.
    const QByteArray kept = longText.left(static_cast<qsizetype>(kSettingsLineLimit) - key.size());
    // The limit counts the whole line, so the nine bytes of "Ukazka = " are taken off what the
    // text may keep. The outer parentheses stop the macro from splitting the list at its commas.
    QCOMPARE(toList(result.applications),
             (Applications{textSetting(K::Sample, kept), textSetting(K::Font, "Courier")}));
}

// These snapshots hold nothing the format would drop: no texts that are empty or have blanks at
// their ends, no sizes out of range and at least one tool bar.
void TestSettingsFile::roundTripReproducesTheSnapshot_data()
{
    QTest::addColumn<SnapshotChange>("change");

    QTest::newRow("initial values") << SnapshotChange([](SettingsSnapshot &) {});
    // Every member differs from its initial value, so a setting that was not written or not read
    // would show up as the initial one.
    QTest::newRow("everything changed") << SnapshotChange([](SettingsSnapshot &s) {
        s.fontName = "Times New Roman";
        // The equals sign, the double blank and the brackets test that only the start of a line
        // and its first equals sign have a meaning.
        s.sampleText = "a = b  [c] \xE8\xE1ry";
        s.specialFont = false;
        s.preview.style = {true, false, true};
        s.preview.size = 128;
        s.preview.colour = 255;
        s.previewBackground = -1;
        s.grid.style = {false, true, false};
        s.grid.size = 16;
        s.grid.colour = std::numeric_limits<TColor>::min();
        s.firstColour = std::numeric_limits<TColor>::max();
        s.secondColour = 0;
        s.backgroundStyle = "P\xEDsmena a \xE8\xEDslice";
        s.visiblePanels = {true, false, true, false, false, true};
    });
    QTest::newRow("every style button down") << SnapshotChange([](SettingsSnapshot &s) {
        s.preview.style = {true, true, true};
        s.grid.style = {true, true, true};
    });
    QTest::newRow("one tool bar") << SnapshotChange(
        [](SettingsSnapshot &s) { s.visiblePanels = {false, false, false, false, false, true}; });
    // One character is enough only because the writer puts a blank after the equals sign; together
    // they pass the length test. The line "Ukazka = =" is split at its first equals sign.
    QTest::newRow("one-character texts") << SnapshotChange([](SettingsSnapshot &s) {
        s.fontName = "X";
        s.sampleText = "=";
        s.backgroundStyle = "y";
    });
}

void TestSettingsFile::roundTripReproducesTheSnapshot()
{
    QFETCH(SnapshotChange, change);
    SettingsSnapshot settings;
    change(settings);
    // The written text is a temporary that ends with this statement, so what is used from the
    // result below must hold its own copies.
    const SettingsReadResult result = parseSettings(formatSettings(settings));
    QVERIFY(!result.error);
    QVERIFY(applied(result.applications) == settings);
}

// The second column describes the snapshot after reading, as changes to the initial values. An
// empty function therefore means that everything is back to them.
void TestSettingsFile::roundTripLosesWhatTheFormatCannotHold_data()
{
    QTest::addColumn<SnapshotChange>("change");
    QTest::addColumn<SnapshotChange>("reloaded");

    QTest::newRow("blanks around the sample text")
        << SnapshotChange([](SettingsSnapshot &s) { s.sampleText = "  padded text  "; })
        << SnapshotChange([](SettingsSnapshot &s) { s.sampleText = "padded text"; });
    QTest::newRow("blanks around the font name")
        << SnapshotChange([](SettingsSnapshot &s) { s.fontName = " Courier "; })
        << SnapshotChange([](SettingsSnapshot &s) { s.fontName = "Courier"; });
    // "Ukazka = " has a single byte after the equals sign, so the line is skipped and the initial
    // text stays.
    QTest::newRow("empty sample text comes back as the initial one")
        << SnapshotChange([](SettingsSnapshot &s) { s.sampleText.clear(); })
        << SnapshotChange([](SettingsSnapshot &) {});
    QTest::newRow("blank-only sample text comes back as the initial one")
        << SnapshotChange([](SettingsSnapshot &s) { s.sampleText = "   "; })
        << SnapshotChange([](SettingsSnapshot &) {});
    QTest::newRow("empty background style comes back as the initial one")
        << SnapshotChange([](SettingsSnapshot &s) { s.backgroundStyle.clear(); })
        << SnapshotChange([](SettingsSnapshot &) {});
    // The writer stores 3 and 40 as they are and the parser hands them over; applySetting() then
    // moves them to the nearest end of the range.
    QTest::newRow("sizes beyond the fields' ranges come back at the range's ends")
        << SnapshotChange([](SettingsSnapshot &s) {
               s.preview.size = 3;
               s.grid.size = 40;
           })
        << SnapshotChange([](SettingsSnapshot &s) {
               s.preview.size = kPreviewSizes.min;
               s.grid.size = kGridSizes.max;
           });
    // The line without digits is skipped on reading, and the initial snapshot shows all six tool
    // bars.
    QTest::newRow("no tool bar comes back as all of them")
        << SnapshotChange([](SettingsSnapshot &s) { s.visiblePanels = {}; })
        << SnapshotChange([](SettingsSnapshot &) {});
}

void TestSettingsFile::roundTripLosesWhatTheFormatCannotHold()
{
    QFETCH(SnapshotChange, change);
    QFETCH(SnapshotChange, reloaded);
    SettingsSnapshot settings;
    change(settings);
    // The expectation is built from a fresh snapshot, not from the changed one, so a member that
    // should have been lost cannot slip into it.
    SettingsSnapshot expected;
    reloaded(expected);
    const SettingsReadResult result = parseSettings(formatSettings(settings));
    QVERIFY(!result.error);
    QVERIFY(applied(result.applications) == expected);
}

void TestSettingsFile::savedFileReadsBack()
{
    // The directory is removed with its contents when the test function ends, also when a check
    // fails and leaves early.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // encodeName() gives the bytes the file system uses for the name, which the path then takes
    // over.
    const std::filesystem::path path = QFile::encodeName(dir.filePath(kSettingsFileName)).toStdString();

    SettingsSnapshot settings;
    settings.fontName = "Courier New";
    settings.grid.size = 12;
    // Stands in the file as the digits 1245.
    settings.visiblePanels = {true, true, false, true, true, false};
    replaceFile(path, formatSettings(settings));

    const std::optional<std::string> stored = readFileIfPresent(path);
    // An absent file gives an empty optional, which must be ruled out before the value is used
    // below.
    QVERIFY(stored);
    // The size is checked first: a line end translated on the way to the disk or back would change
    // it.
    QCOMPARE(stored->size(), formatSettings(settings).size());
    const SettingsReadResult result = parseSettings(*stored);
    QVERIFY(!result.error);
    QVERIFY(applied(result.applications) == settings);
}

// No application object is created, so the tests here must not need one, nor its event loop.
QTEST_APPLESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
