// The grid draws every cell's text as a plain drawText with the grid's font would, font fallback
// included; control characters, which it draws without the fallback search, too.
#include "catalogue/character_table.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/string_grid.hpp"
#include "ui/text_codec.hpp"

#include <QFontDatabase>
#include <QPainter>
#include <QTest>

using orvenka::TStringAlignGrid;

class TestStringGridPainting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellLooksAsDrawTextDrawsIt_data();
    void cellLooksAsDrawTextDrawsIt();
};

void TestStringGridPainting::cellLooksAsDrawTextDrawsIt_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QStringList families{orvenka::drawingFamily(QStringLiteral("Arial"))};
    for (const QString &family : {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans Mono")})
        if (orvenka::isListedFontFamily(family))
            families.append(family);
    QStringList texts{QStringLiteral("A"), QStringLiteral(u"ř"), QStringLiteral(u"€")};
    for (int code = 32; code <= 255; ++code) {
        const QString text = orvenka::fromCp1250(orvenka::ZnakKodu(orvenka::Code(code)));
        if (text.size() == 1 && text.front().category() == QChar::Other_Control)
            texts.append(text);
    }
    QVERIFY2(texts.size() >= 4, "the grid shows control characters");
    for (const QString &family : families) {
        for (const int variant : {0, 1, 2}) {
            QFont font(family, variant == 0 ? 8 : 14);
            font.setBold(variant == 1);
            font.setItalic(variant == 1);
            font.setUnderline(variant == 2);
            font.setStrikeOut(variant == 2);
            const QString style = variant == 0   ? QString()
                                  : variant == 1 ? QStringLiteral(" 14 bold italic")
                                                 : QStringLiteral(" 14 underlined struck out");
            for (const QString &text : texts)
                QTest::newRow(qPrintable(QStringLiteral("%1%2, U+%3")
                                             .arg(family, style)
                                             .arg(text.front().unicode(), 4, 16, QLatin1Char('0'))))
                    << font << text;
        }
    }
}

void TestStringGridPainting::cellLooksAsDrawTextDrawsIt()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    TStringAlignGrid grid;
    grid.setFont(font);
    grid.setCellSize(24);
    grid.resize(grid.sizeHint());
    grid.setCell(1, 0, text); // not the current cell, which is drawn highlighted

    const QRect cell = grid.cellRect(1, 0);
    QImage expected(cell.size(), QImage::Format_RGB32);
    expected.fill(grid.palette().color(QPalette::Base));
    {
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(grid.palette().color(QPalette::WindowText));
        painter.drawText(QRect(QPoint(0, 0), cell.size()).adjusted(2, 2, -2, -2),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    const QImage drawn = grid.grab(cell).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn, expected);
}

QTEST_MAIN(TestStringGridPainting)
#include "test_string_grid_painting.moc"
