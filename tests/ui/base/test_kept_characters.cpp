// The kept characters as plain lists: the order of each kind, repeats, the capacity, and reading back
// what the preferences hold, however the user has edited it.
#include "ui/base/kept_characters.hpp"

#include <QtTest>

using namespace orvenka;

namespace {

QString shown(const KeptCharacters &list)
{
    QString text;
    for (const char32_t character : list.characters())
        text += QString::fromUcs4(&character, 1);
    return text;
}

void addAll(KeptCharacters &list, const QString &characters)
{
    for (const uint character : characters.toUcs4())
        list.add(char32_t(character));
}

} // namespace

class TestKeptCharacters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recentAreLatestFirstEachOnce_data()
    {
        QTest::addColumn<QString>("used");
        QTest::addColumn<QString>("kept");
        QTest::newRow("latest first") << u"abč"_qs << u"čba"_qs;
        QTest::newRow("a repeat moves to the front") << u"abca"_qs << u"acb"_qs;
        QTest::newRow("the same again") << u"§§§"_qs << u"§"_qs;
        // Characters no page of the table holds are kept as any other; the menu tells them apart.
        QTest::newRow("beyond the table") << u"中€𝄞"_qs << u"𝄞€中"_qs;
        QTest::newRow("controls are not kept") << u"a\u0001\n\u0085b"_qs << u"ba"_qs;
    }
    void recentAreLatestFirstEachOnce()
    {
        QFETCH(QString, used);
        QFETCH(QString, kept);
        KeptCharacters recent(KeptCharacters::Order::LatestFirst, 16);
        addAll(recent, used);
        QCOMPARE(shown(recent), kept);
    }

    void recentDropTheOldestBeyondTheCapacity()
    {
        KeptCharacters recent(KeptCharacters::Order::LatestFirst, 16);
        addAll(recent, u"ABCDEFGHIJKLMNOPQ"_qs);
        QCOMPARE(shown(recent), u"QPONMLKJIHGFEDCB"_qs);
        QVERIFY(recent.add(U'C')); // inside the list: moved, nothing dropped
        QCOMPARE(shown(recent), u"CQPONMLKJIHGFEDB"_qs);
        QVERIFY(!recent.add(U'C'));
    }

    void favouritesInTheOrderAddedUntilFull()
    {
        KeptCharacters favourites(KeptCharacters::Order::AsAdded, 3);
        QVERIFY(favourites.add(U'§'));
        QVERIFY(favourites.add(U'ř'));
        QVERIFY(!favourites.add(U'§'));
        QCOMPARE(shown(favourites), u"§ř"_qs);
        QVERIFY(favourites.add(U'€'));
        QVERIFY(favourites.isFull());
        QVERIFY(!favourites.add(U'x'));
        QCOMPARE(shown(favourites), u"§ř€"_qs);
        QVERIFY(favourites.remove(U'ř'));
        QVERIFY(!favourites.remove(U'ř'));
        QVERIFY(favourites.add(U'x'));
        QCOMPARE(shown(favourites), u"§€x"_qs);
    }

    void storedAsCodePointsAndReadBack()
    {
        KeptCharacters favourites(KeptCharacters::Order::AsAdded, 10);
        addAll(favourites, u"§ a&,𝄞"_qs);
        QCOMPARE(favourites.stored(), u"U+00A7 U+0020 U+0061 U+0026 U+002C U+1D11E"_qs);
        KeptCharacters read(KeptCharacters::Order::AsAdded, 10);
        read.restore(favourites.stored());
        QCOMPARE(read.characters(), favourites.characters());
    }

    void readsWhatItCanOfEditedOrBrokenPreferences_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("kept");
        // clang-format off
        QTest::newRow("nothing") << QVariant() << QString();
        QTest::newRow("empty") << QVariant(QString()) << QString();
        QTest::newRow("lower case, tabs and commas") << QVariant(u"u+00a7,U+0159\tU+20AC"_qs) << u"§ř€"_qs;
        QTest::newRow("read back as a list") << QVariant(QStringList{u"U+00A7"_qs, u" U+0159"_qs}) << u"§ř"_qs;
        QTest::newRow("the characters themselves") << QVariant(u"§ ř 𝄞"_qs) << u"§ř𝄞"_qs;
        QTest::newRow("repeats once") << QVariant(u"U+00A7 § U+00a7 ř"_qs) << u"§ř"_qs;
        QTest::newRow("garbage between") << QVariant(u"U+ U+XYZ §§ U+-7 U+0159 @ByteArray(x) U++41 ř"_qs) << u"ř"_qs;
        QTest::newRow("beyond Unicode") << QVariant(u"U+110000 U+FFFFFFFF U+1234567 U+0041"_qs) << u"A"_qs;
        QTest::newRow("surrogates and controls") << QVariant(u"U+D800 U+DFFF U+0000 U+000A U+0085 U+0042"_qs) << u"B"_qs;
        QTest::newRow("a number") << QVariant(42) << QString();
        QTest::newRow("bytes") << QVariant(QByteArray("U+00A7")) << u"§"_qs;
        // clang-format on
    }
    void readsWhatItCanOfEditedOrBrokenPreferences()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, kept);
        KeptCharacters favourites(KeptCharacters::Order::AsAdded, 16);
        favourites.add(U'x'); // replaced, not added to
        favourites.restore(stored);
        QCOMPARE(shown(favourites), kept);
    }

    void overLongStoredListsAreClamped()
    {
        QStringList items;
        for (uint code = 0x100; code < 0x100 + 5000; ++code)
            items << QStringLiteral("U+%1").arg(code, 4, 16, QLatin1Char('0'));
        KeptCharacters recent(KeptCharacters::Order::LatestFirst, 16);
        recent.restore(items.join(u' '));
        QCOMPARE(recent.characters().size(), std::size_t(16));
        QCOMPARE(recent.characters().front(), U'\u0100'); // the first stored is the latest used
        QCOMPARE(recent.characters().back(), U'\u010F');
    }
};

QTEST_GUILESS_MAIN(TestKeptCharacters)
#include "test_kept_characters.moc"
