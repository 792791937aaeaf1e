/*
 * Exercises a combo box of font families through its setter, keyboard, wheel and open list. Two
 * things are tracked side by side: the selected entry, spelled as in the list, and the font name,
 * which keeps the caller's spelling until the user picks. The list is filled late, by ensureListed
 * or by the first use that needs it, so several tests run both before and after filling. A spy or
 * a recording slot on fontPicked separates user picks, which are reported, from setter calls,
 * which are not. Expected entries come from the installed fonts, and some tests skip when there
 * are too few.
 */
#include "ui/controls/fonts_combo.hpp"

#include "ui/controls/font_family_model.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using orvenka::FontsCombo;

namespace {

// The ways a user can change the entry; one test body runs them all and expects the same outcome.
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
    // An empty result means that no listed family qualifies, which the setter test and the test of
    // picking again take as a reason to skip.
    return {};
}

} // namespace

class TestFontsCombo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsTheFamiliesSortedAndIsNotEditable_data();
    void listsTheFamiliesSortedAndIsNotEditable();
    void freshComboHasNoFontName();
    void unlistedNameShowsAsOrdinaryTextWithItsDrawingFamily();
    void setFontName_data();
    void setFontName();
    void userPickReportsFontPicked_data();
    void userPickReportsFontPicked();
    void pickingTheSelectedEntryAgainTakesItsText();
    void openingTheListClassifiesOnlyShownRows();
    void plainNameOfAFamilyOfSeveralFoundriesIsSelected();
    void typingANameSelectsThatFamily_data();
    void typingANameSelectsThatFamily();
    void longListHasAScrollBar_data();
    void longListHasAScrollBar();
};

void TestFontsCombo::listsTheFamiliesSortedAndIsNotEditable_data()
{
    QTest::addColumn<QString>("fontName");
    QTest::newRow("no font name") << QString();
    QTest::newRow("a listed font name") << familyWithLetters();
    QTest::newRow("an unlisted font name") << QStringLiteral("No Such Family");
}

void TestFontsCombo::listsTheFamiliesSortedAndIsNotEditable()
{
    QFETCH(QString, fontName);
    FontsCombo combo(fontName);
    QVERIFY(!combo.isEditable());
    QCOMPARE(combo.width(), 129);
    // Start-up does not list every family: until the list is needed it holds at most the shown one.
    QVERIFY2(combo.count() <= 1, qPrintable(QString::number(combo.count())));
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));

    // Opening the list is what fills it here; the count of at most one above was taken before
    // that.
    combo.showPopup();

    QCOMPARE(itemTexts(combo), orvenka::listedFontFamilies());
    // An unlisted or empty name gives an empty lookup result, which matches the empty text of a
    // combo without a selection. A listed name must stay selected although the entries around it
    // have just been added.
    QCOMPARE(combo.currentText(), orvenka::listedFontFamily(fontName));
    QCOMPARE(combo.fontName(), fontName);
}

void TestFontsCombo::freshComboHasNoFontName()
{
    FontsCombo combo;
    QCOMPARE(combo.fontName(), QString());
    QCOMPARE(combo.currentIndex(), -1);

    // The design value stands even where that family is not installed.
    FontsCombo unlisted(QStringLiteral("No Such Family"));
    QCOMPARE(unlisted.fontName(), QStringLiteral("No Such Family"));
    // The name is kept although there is no entry for it, so the font name cannot be derived from
    // the index.
    QCOMPARE(unlisted.currentIndex(), -1);

    const QString family = familyWithLetters();
    FontsCombo listed(family.toLower());
    // The two spellings part here: the font name stays in lower case as given, while the selected
    // text is the list's own.
    QCOMPARE(listed.fontName(), family.toLower());
    QCOMPARE(listed.currentText(), family);
}

void TestFontsCombo::unlistedNameShowsAsOrdinaryTextWithItsDrawingFamily()
{
    // The design font: on a machine without it, its substitute draws it.
    const QString name = QStringLiteral("Arial");
    const QString drawnBy = orvenka::drawingFamily(name);
    // The tooltip and the drawing of a missing font can be seen only where the name is unlisted
    // and something else stands in for it.
    if (orvenka::isListedFontFamily(name) || drawnBy == name)
        QSKIP("needs Arial missing and one of its substitutes installed");
    FontsCombo combo(name);
    QCOMPARE(combo.toolTip(), QStringLiteral(u"Arial (kreslí %1)").arg(drawnBy));

    // Drawn exactly as a combo box whose selected entry is that name, in the ordinary text colour.
    QComboBox plain;
    // The reference combo copies the sizing of the one under test, because the images are compared
    // pixel by pixel and any difference in width would fail.
    plain.setSizeAdjustPolicy(combo.sizeAdjustPolicy());
    plain.setMinimumContentsLength(combo.minimumContentsLength());
    plain.setFixedWidth(combo.width());
    plain.addItem(name);
    // The second pass opens and closes the list first, since filling it must not change how the
    // unlisted name is drawn.
    for (bool opened : {false, true}) {
        if (opened) {
            combo.showPopup();
            combo.hidePopup();
        }
        QCOMPARE(combo.grab().toImage(), plain.grab().toImage());
    }

    // A listed family is drawn by itself.
    const QString family = familyWithLetters();
    FontsCombo listed(family);
    QCOMPARE(listed.toolTip(), family);
}

void TestFontsCombo::setFontName_data()
{
    const QString family = familyWithLetters();
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("selected"); // the entry selected afterwards
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<bool>("listFilled"); // whether the list was filled before
    for (const bool filled : {false, true}) {
        const char *when = filled ? ", list filled" : ", list not yet filled";
        // Adding the state to the row name keeps the names of the two passes apart.
        auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QLatin1String(name) + QLatin1String(when)));
        };
        row("listed name, same case") << family << family << family << filled;
        // Matching ignores case, so the list's spelling is selected, yet the font name is reported
        // exactly as passed in.
        row("listed name, upper case") << family.toUpper() << family << family.toUpper() << filled;
        row("listed name, lower case") << family.toLower() << family << family.toLower() << filled;
        // The combo starts on another entry (see the test); that entry and its FontName must stay.
        row("unlisted name") << QStringLiteral("No Such Family Here") << QString() << QString() << filled;
        row("name with a trailing space") << family + u' ' << QString() << QString() << filled;
        // An empty expected value stands for "unchanged": the test then expects the entry the
        // combo started on.
        row("empty name") << QString() << QString() << QString() << filled;
    }
}

void TestFontsCombo::setFontName()
{
    QFETCH(QString, name);
    QFETCH(QString, selected);
    QFETCH(QString, fontName);
    QFETCH(bool, listFilled);
    if (familyWithLetters().isEmpty())
        QSKIP("no installed font family with letters in its name");
    const QStringList families = orvenka::listedFontFamilies();
    if (families.size() < 2)
        QSKIP("needs two installed font families");
    // The starting entry has to differ from the family under test; otherwise a setter that did
    // nothing would pass the rows with a listed name.
    const QString other = families[0] == familyWithLetters() ? families[1] : families[0];
    FontsCombo combo;
    if (listFilled)
        combo.ensureListed();
    combo.setFontName(other);
    QCOMPARE(combo.currentText(), other);
    // The spies are attached after the starting entry is set, so they count only what the next
    // call emits.
    QSignalSpy changes(&combo, &FontsCombo::fontPicked);
    QSignalSpy indexChanges(&combo, &QComboBox::currentIndexChanged);

    combo.setFontName(name);

    QCOMPARE(combo.currentText(), selected.isEmpty() ? other : selected);
    QCOMPARE(combo.fontName(), fontName.isEmpty() ? other : fontName);
    QCOMPARE(changes.count(), 0);
    // The setter stays silent even when it moves the selection from one entry to another, so code
    // listening for user picks is not triggered by it.
    QCOMPARE(indexChanges.count(), 0);
    // Whenever the list is filled, it holds every family with that entry selected.
    combo.ensureListed();
    QCOMPARE(itemTexts(combo), families);
    QCOMPARE(combo.currentText(), selected.isEmpty() ? other : selected);
}

void TestFontsCombo::userPickReportsFontPicked_data()
{
    QTest::addColumn<PickBy>("pickBy");
    QTest::newRow("Down key on the closed combo") << PickBy::DownKey;
    QTest::newRow("Return in the open list") << PickBy::ReturnInOpenList;
    QTest::newRow("mouse wheel over the combo") << PickBy::WheelOverCombo;
}

void TestFontsCombo::userPickReportsFontPicked()
{
    QFETCH(PickBy, pickBy);
    const QStringList families = orvenka::listedFontFamilies();
    if (families.size() < 3)
        QSKIP("needs three installed font families");
    FontsCombo combo;
    combo.show();
    QVERIFY(QTest::qWaitForWindowActive(&combo));
    // The list is not filled yet: every way of picking fills it first.
    combo.setFontName(families[0].toUpper());
    // Recording the name inside the slot shows that it is already updated when the signal arrives,
    // which a plain count could not show.
    QStringList fontNameAtChange;
    connect(&combo, &FontsCombo::fontPicked, this, [&] { fontNameAtChange.append(combo.fontName()); });

    switch (pickBy) {
    case PickBy::DownKey: QTest::keyClick(&combo, Qt::Key_Down); break;
    case PickBy::ReturnInOpenList:
        combo.showPopup();
        // Down only moves the highlight in the open list; Return makes the pick and closes it.
        QTest::keyClick(combo.view(), Qt::Key_Down);
        QTest::keyClick(combo.view(), Qt::Key_Return);
        QVERIFY(!combo.view()->isVisible());
        break;
    case PickBy::WheelOverCombo: {
        const QPoint centre = combo.rect().center();
        // An angle delta of -120 is one notch of a standard wheel towards the user, which moves
        // the selection one entry down.
        QWheelEvent wheel(centre, combo.mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&combo, &wheel);
        break;
    }
    }

    QCOMPARE(combo.currentIndex(), 1);
    // The one-element list checks two things at once: a single report per pick, and the new family
    // as its name.
    QCOMPARE(fontNameAtChange, QStringList{families[1]});
    QCOMPARE(combo.fontName(), families[1]);
    QCOMPARE(itemTexts(combo), families);
}

void TestFontsCombo::pickingTheSelectedEntryAgainTakesItsText()
{
    FontsCombo combo;
    const QString family = familyWithLetters();
    if (family.isEmpty())
        QSKIP("no installed font family with letters in its name");
    combo.show();
    QVERIFY(QTest::qWaitForWindowActive(&combo));
    // Selects the entry while leaving the font name in lower case, so the pick below has a
    // difference to remove.
    combo.setFontName(family.toLower());
    QSignalSpy changes(&combo, &FontsCombo::fontPicked);

    combo.showPopup();
    QTest::keyClick(combo.view(), Qt::Key_Return);

    // The index does not change when the same entry is chosen again, so a report tied to index
    // changes would be missed. The pick must still be reported, and it replaces the caller's
    // spelling with the list's.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(combo.fontName(), family);
}

void TestFontsCombo::openingTheListClassifiesOnlyShownRows()
{
    // The real families are too few here to tell; the same combo over many made-up ones shows it.
    FontsCombo combo;
    combo.ensureListed(); // so that opening keeps the made-up list
    QStringList families;
    for (int i = 0; i < 400; ++i)
        families.append(QStringLiteral("Family %1").arg(i, 3, 10, QLatin1Char('0')));
    int classified = 0;
    // The combo is the model's parent and so deletes it. The classifier counts its calls, which
    // makes the lookups visible.
    combo.setModel(new orvenka::FontFamilyModel(families, &combo, [&](const QString &) {
        ++classified;
        return orvenka::FontKind::Scalable;
    }));
    // Starting in the middle means the list opens scrolled, so work done for the rows above the
    // shown ones would be counted too.
    combo.setCurrentIndex(200);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));

    combo.showPopup();
    QAbstractItemView *list = combo.view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    // Painting at once, instead of waiting for the event loop, makes sure the shown rows have been
    // drawn before the count is read.
    list->viewport()->repaint();

    const int firstShown = list->indexAt(QPoint(1, 1)).row();
    const QModelIndex lastShown = list->indexAt(QPoint(1, list->viewport()->height() - 1));
    // An invalid index at the bottom means the rows end above it, so the last row is used instead.
    // With rows 195 to 204 showing, 204 - 195 + 1 gives 10.
    const int shownRows = (lastShown.isValid() ? lastShown.row() : combo.count() - 1) - firstShown + 1;
    QVERIFY(classified > 0);
    // One lookup beyond the shown rows is tolerated; the limit follows the height of the list and
    // not its 400 entries.
    QVERIFY2(classified <= shownRows + 1, qPrintable(QStringLiteral("%1 of %2").arg(classified).arg(shownRows)));
}

void TestFontsCombo::plainNameOfAFamilyOfSeveralFoundriesIsSelected()
{
    // The font database names Nimbus Sans once per foundry ("Nimbus Sans [UKWN]"); the list does not.
    FontsCombo combo(QStringLiteral("nimbus sans"));
    // The plain name has to be found both before the list is filled and after it, so the same
    // check is made again below.
    QCOMPARE(combo.currentText(), QStringLiteral("Nimbus Sans"));
    QCOMPARE(combo.fontName(), QStringLiteral("nimbus sans"));

    combo.ensureListed();
    QCOMPARE(combo.currentText(), QStringLiteral("Nimbus Sans"));
    QCOMPARE(itemTexts(combo).count(QStringLiteral("Nimbus Sans")), 1);
    combo.setFontName(QStringLiteral("D050000L"));
    QCOMPARE(combo.currentText(), QStringLiteral("D050000L"));
    QCOMPARE(combo.fontName(), QStringLiteral("D050000L"));
}

void TestFontsCombo::typingANameSelectsThatFamily_data()
{
    QTest::addColumn<QStringList>("typed"); // typed in turn, with a pause longer than a search between
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("listOpen");
    QTest::newRow("DejaVu Serif") << QStringList{QStringLiteral("DejaVu Serif")} << QStringLiteral("DejaVu Serif")
                                  << false;
    QTest::newRow("Liberation Mono") << QStringList{QStringLiteral("Liberation Mono")}
                                     << QStringLiteral("Liberation Mono") << false;
    // The spaces here arrive during a running search, so they must extend the typed text and not
    // open the list.
    QTest::newRow("two spaces, several foundries")
        << QStringList{QStringLiteral("nimbus sans narrow")} << QStringLiteral("Nimbus Sans Narrow") << false;
    QTest::newRow("digits") << QStringList{QStringLiteral("D050000L")} << QStringLiteral("D050000L") << false;
    // Outside a search the space opens the list, as in any combo box.
    QTest::newRow("space after a pause") << QStringList{QStringLiteral("Liberation"), QStringLiteral(" ")}
                                         << QStringLiteral("Liberation Mono") << true;
    // No search is running at the first key, so the space opens the list and the font name stays
    // the one the combo was built with.
    QTest::newRow("space alone") << QStringList{QStringLiteral(" ")} << QStringLiteral("Arial") << true;
}

void TestFontsCombo::typingANameSelectsThatFamily()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, selected);
    QFETCH(bool, listOpen);
    FontsCombo combo(QStringLiteral("Arial"));
    combo.show();
    QVERIFY(QTest::qWaitForWindowActive(&combo));
    combo.setFocus();
    QStringList fontNameAtChange;
    connect(&combo, &FontsCombo::fontPicked, this, [&] { fontNameAtChange.append(combo.fontName()); });

    for (qsizetype i = 0; i < typed.size(); ++i) {
        // Waiting beyond the keyboard input interval ends the search, so the next key starts
        // afresh instead of extending the typed text.
        if (i > 0)
            QTest::qWait(QApplication::keyboardInputInterval() + 100);
        QTest::keyClicks(&combo, typed[i]);
    }

    QCOMPARE(combo.view()->isVisible(), listOpen);
    // With the list open only the font name is compared. The row with a lone space picks nothing,
    // so the recorded names may be empty and the checks below would not hold.
    if (listOpen) {
        QCOMPARE(combo.fontName(), selected);
        return;
    }
    QCOMPARE(combo.currentText(), selected);
    QCOMPARE(combo.fontName(), selected);
    QVERIFY(!fontNameAtChange.isEmpty());
    // Typing can pass through other families that match the first letters, each with its own
    // report, so only the last one is compared.
    QCOMPARE(fontNameAtChange.last(), selected);
}

void TestFontsCombo::longListHasAScrollBar_data()
{
    QTest::addColumn<int>("families");
    QTest::addColumn<bool>("scrollBar");
    // The row of 1,500 is far more than a screen can show at once, while three rows fit without
    // scrolling.
    QTest::newRow("1,500 families") << 1500 << true;
    QTest::newRow("3 families") << 3 << false;
}

void TestFontsCombo::longListHasAScrollBar()
{
    QFETCH(int, families);
    QFETCH(bool, scrollBar);
    FontsCombo combo;
    // Filling the real list first means that showPopup later keeps the model set below.
    combo.ensureListed();
    QStringList names;
    for (int i = 0; i < families; ++i)
        names.append(QStringLiteral("Family %1").arg(i, 4, 10, QLatin1Char('0')));
    combo.setModel(
        new orvenka::FontFamilyModel(names, &combo, [](const QString &) { return orvenka::FontKind::Scalable; }));
    combo.setCurrentIndex(families / 2);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));

    combo.showPopup();
    QAbstractItemView *list = combo.view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));

    QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // The policy is the same for both rows of data; whether the bar really appears depends on the
    // number of families.
    QCOMPARE(list->verticalScrollBar()->isVisible(), scrollBar);
}

QTEST_MAIN(TestFontsCombo)
#include "test_fonts_combo.moc"
