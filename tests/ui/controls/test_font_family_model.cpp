#include "ui/controls/font_family_model.hpp"

#include "catalogue/cp1250.hpp"

#include <QFontDatabase>
#include <QIcon>
#include <QTest>

using orvenka::FontFamilyModel;
using orvenka::FontKind;

namespace {

QStringList numberedFamilies(int count)
{
    QStringList families;
    for (int i = 0; i < count; ++i)
        families.append(QStringLiteral("Family %1").arg(i, 3, 10, QLatin1Char('0')));
    return families;
}

} // namespace

class TestFontFamilyModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesNeedNoClassification();
    void pictureLooksTheKindUpWhenDrawn();
    void eachKindHasItsOwnPicture();
    void listedFamiliesAreSortedIgnoringCase();
    void listedFamiliesAreTheInstalledOnesWindows1250CanName();
};

void TestFontFamilyModel::namesNeedNoClassification()
{
    int classified = 0;
    FontFamilyModel model(numberedFamilies(500), nullptr, [&](const QString &) {
        ++classified;
        return FontKind::Scalable;
    });

    QCOMPARE(model.rowCount(), 500);
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.index(row).data().toString(), QStringLiteral("Family %1").arg(row, 3, 10, QLatin1Char('0')));
    QCOMPARE(classified, 0);
}

void TestFontFamilyModel::pictureLooksTheKindUpWhenDrawn()
{
    QStringList asked;
    FontFamilyModel model(numberedFamilies(500), nullptr, [&](const QString &family) {
        asked.append(family);
        return FontKind::Bitmap;
    });

    // What a combo does to size its list: ask every row for its picture and whether it has one.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QIcon icon = model.index(row).data(Qt::DecorationRole).value<QIcon>();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.actualSize(QSize(16, 16)), QSize(16, 16));
    }
    QVERIFY(asked.isEmpty());

    const auto draw = [&](int row) {
        return model.index(row).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
    };
    const QImage first = draw(42);
    QCOMPARE(draw(42), first);
    draw(7);

    QCOMPARE(asked, (QStringList{QStringLiteral("Family 042"), QStringLiteral("Family 007")}));
}

void TestFontFamilyModel::eachKindHasItsOwnPicture()
{
    const QStringList families{QStringLiteral("Outline"), QStringLiteral("Dots"), QStringLiteral("Signs")};
    FontFamilyModel model(families, nullptr, [](const QString &family) {
        if (family == QLatin1String("Dots"))
            return FontKind::Bitmap;
        return family == QLatin1String("Signs") ? FontKind::Symbol : FontKind::Scalable;
    });

    QList<QImage> pictures;
    for (int row = 0; row < 3; ++row) {
        const QIcon icon = model.index(row).data(Qt::DecorationRole).value<QIcon>();
        pictures.append(icon.pixmap(16, 16).toImage());
        QVERIFY(!pictures.back().isNull());
    }
    QVERIFY(pictures[0] != pictures[1]);
    QVERIFY(pictures[1] != pictures[2]);
    QVERIFY(pictures[0] != pictures[2]);
}

void TestFontFamilyModel::listedFamiliesAreSortedIgnoringCase()
{
    const QStringList families = orvenka::listedFontFamilies();
    QVERIFY(!families.isEmpty());
    for (qsizetype i = 1; i < families.size(); ++i)
        QVERIFY2(QString::compare(families[i - 1], families[i], Qt::CaseInsensitive) <= 0,
                 qPrintable(families[i - 1] + QLatin1String(" / ") + families[i]));
}

void TestFontFamilyModel::listedFamiliesAreTheInstalledOnesWindows1250CanName()
{
    QStringList expected;
    for (const QString &family : QFontDatabase::families())
        if (orvenka::encodeCp1250(family.toStdU16String()))
            expected.append(family);
    QStringList listed = orvenka::listedFontFamilies();

    for (const QString &family : listed)
        QVERIFY2(orvenka::encodeCp1250(family.toStdU16String()), qPrintable(family));
    expected.sort();
    listed.sort();
    QCOMPARE(listed, expected);
}

QTEST_MAIN(TestFontFamilyModel)
#include "test_font_family_model.moc"
