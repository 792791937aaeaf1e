/*
 * Checks the text form of the set of visible panels, in which each shown panel is a digit. One
 * table covers the writing by formatVisiblePanels and one the reading by parseVisiblePanels, and a
 * loop sends every possible set through both.
 */
#include "settings/visible_panels.hpp"

#include <QtTest>

using namespace orvenka;

Q_DECLARE_METATYPE(orvenka::PanelVisibility)

namespace QTest {
// Lets a failed comparison print the sets. The braces make an empty set visible as "{}". QTest
// releases the text with delete[], which is what qstrdup's allocation calls for.
template <>
char *toString(const orvenka::PanelVisibility &visible)
{
    return qstrdup(("{" + orvenka::formatVisiblePanels(visible) + "}").c_str());
}
} // namespace QTest

namespace {

// Panels are numbered from 1 and stored from 0, so panels({6}) sets element 5. The numbers must
// lie between 1 and the size of the set.
PanelVisibility panels(std::initializer_list<int> numbers)
{
    PanelVisibility visible{};
    for (int number : numbers)
        visible[static_cast<std::size_t>(number - 1)] = true;
    return visible;
}

} // namespace

class TestVisiblePanels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesAscendingDigits_data();
    void writesAscendingDigits();
    void readsDigitsAnywhere_data();
    void readsDigitsAnywhere();
    void everySetSurvivesARoundTrip();
};

void TestVisiblePanels::writesAscendingDigits_data()
{
    QTest::addColumn<PanelVisibility>("visible");
    QTest::addColumn<QByteArray>("digits");

    QTest::newRow("all") << panels({1, 2, 3, 4, 5, 6}) << QByteArray("123456");
    QTest::newRow("none") << panels({}) << QByteArray("");
    QTest::newRow("only the sixth") << panels({6}) << QByteArray("6");
    QTest::newRow("gaps") << panels({1, 3, 6}) << QByteArray("136");
}

void TestVisiblePanels::writesAscendingDigits()
{
    QFETCH(PanelVisibility, visible);
    QFETCH(QByteArray, digits);
    QCOMPARE(QByteArray::fromStdString(formatVisiblePanels(visible)), digits);
}

void TestVisiblePanels::readsDigitsAnywhere_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<PanelVisibility>("visible");

    QTest::newRow("all") << QByteArray("123456") << panels({1, 2, 3, 4, 5, 6});
    QTest::newRow("empty hides all") << QByteArray("") << panels({});
    QTest::newRow("any order") << QByteArray("61") << panels({1, 6});
    QTest::newRow("repeated digits") << QByteArray("2222") << panels({2});
    // The hyphen is an ignored character and no range: 4 stays hidden.
    QTest::newRow("between other characters") << QByteArray("A3 - 5!") << panels({3, 5});
    QTest::newRow("digits of no tool bar") << QByteArray("0789") << panels({});
}

void TestVisiblePanels::readsDigitsAnywhere()
{
    QFETCH(QByteArray, text);
    QFETCH(PanelVisibility, visible);
    QCOMPARE(parseVisiblePanels(std::string_view(text.constData(), text.size())), visible);
}

void TestVisiblePanels::everySetSurvivesARoundTrip()
{
    // Six panels give 2^6 = 64 sets. For bits = 5, binary 101, elements 0 and 2 are set, which is
    // the text "13".
    for (unsigned bits = 0; bits < 64; ++bits) {
        PanelVisibility visible{};
        for (std::size_t i = 0; i < visible.size(); ++i)
            visible[i] = (bits >> i & 1u) != 0;
        QCOMPARE(parseVisiblePanels(formatVisiblePanels(visible)), visible);
    }
}

QTEST_APPLESS_MAIN(TestVisiblePanels)
#include "test_visible_panels.moc"
