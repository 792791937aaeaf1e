#include "ui/controls/fonts_combo.hpp"

#include "ui/controls/font_family_model.hpp"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>

using orvenka::TSTFontsCombo;

namespace {

enum class PickBy { DownKey, ReturnInOpenList, WheelOverCombo };

QStringList itemTexts(const QComboBox &combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.append(combo.itemText(i));
    return texts;
}

// A listed family whose name changes when upper-cased, so that case-insensitive matching shows.
QString familyWithLetters()
{
    for (const QString &family : orvenka::listedFontFamilies())
        if (family.toUpper() != family)
            return family;
    return {};
}

} // namespace

class TestFontsCombo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsTheFamiliesSortedAndIsNotEditable();
    void freshComboHasNoFontName();
    void setFontName_data();
    void setFontName();
    void userPickRunsOnChange_data();
    void userPickRunsOnChange();
    void pickingTheSelectedEntryAgainTakesItsText();
    void openingTheListClassifiesOnlyShownRows();
};

void TestFontsCombo::listsTheFamiliesSortedAndIsNotEditable()
{
    TSTFontsCombo combo;
    QVERIFY(!combo.isEditable());
    QCOMPARE(itemTexts(combo), orvenka::listedFontFamilies());
    QCOMPARE(combo.width(), 129);
}

void TestFontsCombo::freshComboHasNoFontName()
{
    TSTFontsCombo combo;
    QCOMPARE(combo.FontName(), QString());
    QCOMPARE(combo.currentIndex(), -1);

    // The design value stands even where that family is not installed, and shows as the text.
    TSTFontsCombo unlisted(QStringLiteral("No Such Family"));
    QCOMPARE(unlisted.FontName(), QStringLiteral("No Such Family"));
    QCOMPARE(unlisted.currentIndex(), -1);
    QCOMPARE(unlisted.placeholderText(), QStringLiteral("No Such Family"));

    const QString family = familyWithLetters();
    TSTFontsCombo listed(family.toLower());
    QCOMPARE(listed.FontName(), family.toLower());
    QCOMPARE(listed.currentText(), family);
}

void TestFontsCombo::setFontName_data()
{
    const QString family = familyWithLetters();
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("selected"); // the entry selected afterwards
    QTest::addColumn<QString>("fontName");
    QTest::newRow("listed name, same case") << family << family << family;
    QTest::newRow("listed name, upper case") << family.toUpper() << family << family.toUpper();
    QTest::newRow("listed name, lower case") << family.toLower() << family << family.toLower();
    // The combo starts on another entry with FontName "Before" (see the test); those must stay.
    QTest::newRow("unlisted name") << QStringLiteral("No Such Family Here") << QString() << QString();
    QTest::newRow("name with a trailing space") << family + u' ' << QString() << QString();
    QTest::newRow("empty name") << QString() << QString() << QString();
}

void TestFontsCombo::setFontName()
{
    QFETCH(QString, name);
    QFETCH(QString, selected);
    QFETCH(QString, fontName);
    if (familyWithLetters().isEmpty())
        QSKIP("no installed font family with letters in its name");
    TSTFontsCombo combo;
    const QString other = combo.itemText(0) == familyWithLetters() ? combo.itemText(1) : combo.itemText(0);
    if (other.isEmpty())
        QSKIP("needs two installed font families");
    combo.setFontName(other);
    QCOMPARE(combo.currentText(), other);
    QSignalSpy changes(&combo, &TSTFontsCombo::OnChange);
    QSignalSpy indexChanges(&combo, &QComboBox::currentIndexChanged);

    combo.setFontName(name);

    QCOMPARE(combo.currentText(), selected.isEmpty() ? other : selected);
    QCOMPARE(combo.FontName(), fontName.isEmpty() ? other : fontName);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(indexChanges.count(), 0);
}

void TestFontsCombo::userPickRunsOnChange_data()
{
    QTest::addColumn<PickBy>("pickBy");
    QTest::newRow("Down key on the closed combo") << PickBy::DownKey;
    QTest::newRow("Return in the open list") << PickBy::ReturnInOpenList;
    QTest::newRow("mouse wheel over the combo") << PickBy::WheelOverCombo;
}

void TestFontsCombo::userPickRunsOnChange()
{
    QFETCH(PickBy, pickBy);
    TSTFontsCombo combo;
    if (combo.count() < 3)
        QSKIP("needs three installed font families");
    combo.show();
    QVERIFY(QTest::qWaitForWindowActive(&combo));
    combo.setFontName(combo.itemText(0).toUpper());
    QStringList fontNameAtChange;
    connect(&combo, &TSTFontsCombo::OnChange, this, [&] { fontNameAtChange.append(combo.FontName()); });

    switch (pickBy) {
    case PickBy::DownKey:
        QTest::keyClick(&combo, Qt::Key_Down);
        break;
    case PickBy::ReturnInOpenList:
        combo.showPopup();
        QTest::keyClick(combo.view(), Qt::Key_Down);
        QTest::keyClick(combo.view(), Qt::Key_Return);
        QVERIFY(!combo.view()->isVisible());
        break;
    case PickBy::WheelOverCombo: {
        const QPoint centre = combo.rect().center();
        QWheelEvent wheel(centre, combo.mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&combo, &wheel);
        break;
    }
    }

    QCOMPARE(combo.currentIndex(), 1);
    QCOMPARE(fontNameAtChange, QStringList{combo.itemText(1)});
    QCOMPARE(combo.FontName(), combo.itemText(1));
}

void TestFontsCombo::pickingTheSelectedEntryAgainTakesItsText()
{
    TSTFontsCombo combo;
    const QString family = familyWithLetters();
    if (family.isEmpty())
        QSKIP("no installed font family with letters in its name");
    combo.show();
    QVERIFY(QTest::qWaitForWindowActive(&combo));
    combo.setFontName(family.toLower());
    QSignalSpy changes(&combo, &TSTFontsCombo::OnChange);

    combo.showPopup();
    QTest::keyClick(combo.view(), Qt::Key_Return);

    QCOMPARE(changes.count(), 1);
    QCOMPARE(combo.FontName(), family);
}

void TestFontsCombo::openingTheListClassifiesOnlyShownRows()
{
    // The real families are too few here to tell; the same combo over many made-up ones shows it.
    TSTFontsCombo combo;
    QStringList families;
    for (int i = 0; i < 400; ++i)
        families.append(QStringLiteral("Family %1").arg(i, 3, 10, QLatin1Char('0')));
    int classified = 0;
    combo.setModel(new orvenka::FontFamilyModel(families, &combo, [&](const QString &) {
        ++classified;
        return orvenka::FontKind::Scalable;
    }));
    combo.setCurrentIndex(200);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));

    combo.showPopup();
    QAbstractItemView *list = combo.view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    list->viewport()->repaint();

    const int firstShown = list->indexAt(QPoint(1, 1)).row();
    const QModelIndex lastShown = list->indexAt(QPoint(1, list->viewport()->height() - 1));
    const int shownRows = (lastShown.isValid() ? lastShown.row() : combo.count() - 1) - firstShown + 1;
    QVERIFY(classified > 0);
    QVERIFY2(classified <= shownRows + 1, qPrintable(QStringLiteral("%1 of %2").arg(classified).arg(shownRows)));
}

QTEST_MAIN(TestFontsCombo)
#include "test_fonts_combo.moc"
