#include "ui/dialogs/table_print.hpp"

#include "catalogue/character_details.hpp"
#include "keyboard/windows_alt_codes.hpp"
#include "ui/base/character_encodings.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/controls/design_font.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/grid/character_identity.hpp"
#include "ui/grid/grid_cells.hpp"
#include "ui/print/print_module.hpp"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QLibrary>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <stdexcept>

namespace orvenka {

namespace {

// Sizes on paper, in points.
constexpr qreal kTitlePoints = 14;
constexpr qreal kLinePoints = 8.5;
constexpr qreal kCodePoints = 7;
constexpr qreal kAltCodePoints = 6;
constexpr qreal kLargestCharacterPoints = 22;
constexpr qreal kCellPadding = 2;
constexpr qreal kHeadingGap = 6;

// Lengths in points become the painter's units, whatever the device's resolution.
class Units {
public:
    explicit Units(const QPainter &painter) : perPoint_(painter.device()->logicalDpiY() / 72.0) {}
    qreal operator()(qreal points) const { return points * perPoint_; }

private:
    qreal perPoint_;
};

QFont textFont(qreal points, bool bold = false)
{
    QFont font(drawingFamily(designFontFamily()));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The Alt code that types the character on Windows, whatever page the table shows: the ANSI one
// where Windows-1250 has the character, else the OEM one; none for a control character.
QString altCodeText(char32_t character, const CodePages &pages)
{
    const keyboard::WindowsAltCodes codes = keyboard::windowsAltCodes(character, pages);
    if (codes.ansi)
        return QString::fromStdString(keyboard::ansiAltCodeText(*codes.ansi));
    if (codes.oem)
        return QString::fromStdString(keyboard::oemAltCodeText(*codes.oem));
    return {};
}

QString styleWords(const QFont &font)
{
    QStringList words;
    if (font.bold())
        words << QStringLiteral(u"tučné");
    if (font.italic())
        words << QStringLiteral(u"kurzíva");
    if (font.underline())
        words << QStringLiteral(u"podtržené");
    return words.isEmpty() ? QStringLiteral(u"obyčejné") : words.join(QStringLiteral(", "));
}

QString fontLine(const GridCells &cells, const PrintedLook &look)
{
    const QFont font = cells.cellFont();
    QString name = look.fontName.isEmpty() ? font.family() : look.fontName;
    if (font.family() != name)
        name += QStringLiteral(u" (kreslí %1)").arg(font.family());
    QString line = QStringLiteral(u"Písmo: %1, %2").arg(name, styleWords(font));
    if (!look.backgroundStyle.isEmpty())
        line += QStringLiteral(u" · styl pozadí: %1").arg(look.backgroundStyle);
    return line;
}

// The heading's lines; returns where the table may begin.
qreal paintHeading(QPainter &painter, const QRectF &area, const ShownTable &shown, const GridCells &cells,
                   const PrintedLook &look, const Units &pt)
{
    const std::array<std::pair<QFont, QString>, 3> lines = {{
        {textFont(kTitlePoints, true), printedTitle(shown)},
        {textFont(kLinePoints), fontLine(cells, look)},
        {textFont(kLinePoints),
         QStringLiteral(u"V buňce: znak, pod ním vlevo kód desítkově, vpravo šestnáctkově, dole Alt kód, který ho "
                        u"ve Windows napíše (Alt+0… podle Windows-1250, jinak Alt bez nuly podle CP852).")},
    }};
    qreal y = area.top();
    painter.setPen(Qt::black);
    for (const auto &[font, text] : lines) {
        painter.setFont(font);
        const QFontMetricsF metrics = painter.fontMetrics();
        painter.drawText(QPointF(area.left(), y + metrics.ascent()), text);
        y += metrics.height();
    }
    return y + pt(kHeadingGap);
}

// A cell whose character the grid shows as the font's missing-glyph mark: a hollow box in its place.
void paintMissingGlyphBox(QPainter &painter, const QRectF &room, qreal characterHeight, const Units &pt)
{
    const QSizeF box(characterHeight * 0.45, characterHeight * 0.65);
    painter.save();
    painter.setPen(QPen(painter.pen().color(), pt(0.6)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(room.center() - QPointF(box.width() / 2, box.height() / 2), box));
    painter.restore();
}

// The character's point size: the font's whole line fits the room, so no font's ink leaves its cell.
qreal characterPoints(const QFont &cellFont, const QPaintDevice *device, qreal roomHeight)
{
    QFont probe = cellFont;
    probe.setPointSizeF(100);
    const qreal lineAt100 = QFontMetricsF(probe, device).height();
    return std::min(kLargestCharacterPoints, 100 * roomHeight / lineAt100);
}

// Where the print module may be: ORVENKA_MODULE_DIR (lib/<multiarch triplet>/orvenka) in the folder
// above the program's (installed, and in the build tree), or the program's own folder. ORVENKA_PRINT_MODULE names the
// one file to load instead, for programs that are not in either place (the tests).
QStringList printModuleCandidates()
{
    const QString named = qEnvironmentVariable("ORVENKA_PRINT_MODULE");
    if (!named.isEmpty())
        return {named};
    const QDir programs(QCoreApplication::applicationDirPath());
    const QString name = QString::fromLatin1(kPrintModuleName);
    return {QDir::cleanPath(programs.filePath(QStringLiteral("../" ORVENKA_MODULE_DIR "/") + name)),
            programs.filePath(name)};
}

[[noreturn]] void throwPrintUnavailable(const QString &detail)
{
    const QString text = QStringLiteral(u"Tisk není k dispozici: modul tisku se nepodařilo načíst");
    throw std::runtime_error(toCp1250(QStringLiteral("%1 (%2)").arg(text, detail)).value_or(*toCp1250(text)));
}

// The module's entry; a module already loaded is only looked up again.
PrintWithDialog loadPrintModule()
{
    QStringList failures;
    for (const QString &candidate : printModuleCandidates()) {
        QLibrary module(candidate);
        if (const auto entry = reinterpret_cast<PrintWithDialog>(module.resolve(kPrintModuleEntry)))
            return entry;
        failures << module.errorString();
    }
    throwPrintUnavailable(failures.join(QStringLiteral("; ")));
}

} // namespace

QString printedTitle(const ShownTable &shown)
{
    if (const TableView &view = shown.view(); view.isUnicode())
        return QStringLiteral(u"Tabulka znaků %1–%2")
            .arg(codePointText(view.start()), codePointText(view.start() + kCellCount - 1));
    return QStringLiteral(u"Tabulka znaků %1").arg(fromCp1250(shown.page().name()));
}

void paintTablePage(QPainter &painter, const QRectF &area, const ShownTable &shown, const GridCells &cells,
                    const PrintedLook &look)
{
    painter.save();
    const Units pt(painter);
    const qreal top = paintHeading(painter, area, shown, cells, look, pt);
    const qreal cellWidth = area.width() / kColumns;
    const qreal cellHeight = (area.bottom() - top) / kRows;

    const QFont codeFont = textFont(kCodePoints);
    const QFont altFont = textFont(kAltCodePoints);
    const qreal codeLine = QFontMetricsF(codeFont, painter.device()).height();
    const qreal altLine = QFontMetricsF(altFont, painter.device()).height();
    const qreal roomHeight = cellHeight - 2 * pt(kCellPadding) - codeLine - altLine;
    QFont characterFont = cells.cellFont();
    characterFont.setPointSizeF(characterPoints(characterFont, painter.device(), roomHeight));
    const qreal characterHeight = QFontMetricsF(characterFont, painter.device()).height();
    const QColor letters = look.letterColour.isValid() ? look.letterColour : QColor(Qt::black);
    const CodePages &pages = shown.codePages();
    const TableView &view = shown.view();

    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const CellPos cell{column, row};
            const QRectF box(area.left() + column * cellWidth, top + row * cellHeight, cellWidth, cellHeight);
            const QColor background = cells.colour(cell);
            painter.fillRect(box, background.isValid() ? background : QColor(Qt::white));
            painter.save();
            painter.setClipRect(box);
            painter.setPen(letters);
            const QRectF inner = box.adjusted(pt(kCellPadding), pt(kCellPadding), -pt(kCellPadding), -pt(kCellPadding));
            const QRectF room(inner.left(), inner.top(), inner.width(), roomHeight);
            if (cells.glyphSource(cell) == GlyphSource::MissingGlyphMark) {
                paintMissingGlyphBox(painter, room, characterHeight, pt);
            } else {
                painter.setFont(characterFont);
                painter.drawText(room, Qt::AlignCenter | Qt::TextSingleLine, cells.text(cell));
            }

            const Code code = view.codeAt(cell);
            const QRectF codes(inner.left(), room.bottom(), inner.width(), codeLine);
            painter.setFont(codeFont);
            if (view.isUnicode()) {
                // The code point in hexadecimal alone: its decimal would not fit beside it.
                painter.drawText(codes, Qt::AlignCenter, QString::number(view.characterAt(cell), 16).toUpper());
            } else {
                painter.drawText(codes, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(decimalText(code)));
                painter.drawText(codes, Qt::AlignRight | Qt::AlignVCenter,
                                 QString::fromStdString(hexadecimalText(code)));
            }
            if (const QString alt = altCodeText(view.characterAt(cell), pages); !alt.isEmpty()) {
                painter.setFont(altFont);
                painter.drawText(QRectF(inner.left(), codes.bottom(), inner.width(), altLine), Qt::AlignCenter, alt);
            }
            painter.restore();
        }
    }

    // The grid's lines over the cells, as thin as the grid's on screen are against its cells.
    const QRectF table(area.left(), top, area.width(), cellHeight * kRows);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), pt(0.5)));
    for (int column = 1; column < kColumns; ++column)
        painter.drawLine(QPointF(table.left() + column * cellWidth, table.top()),
                         QPointF(table.left() + column * cellWidth, table.bottom()));
    for (int row = 1; row < kRows; ++row)
        painter.drawLine(QPointF(table.left(), table.top() + row * cellHeight),
                         QPointF(table.right(), table.top() + row * cellHeight));
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), pt(1)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(table);
    painter.restore();
}

void printTable(QPagedPaintDevice &device, const ShownTable &shown, const GridCells &cells, const PrintedLook &look)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error(toCp1250(QStringLiteral(u"Tisk se nepodařilo zahájit")).value_or("Print failed"));
    // The painter's origin is the top left of the printable area, inside the margins.
    paintTablePage(painter, QRectF(0, 0, device.width(), device.height()), shown, cells, look);
    if (!painter.end())
        throw std::runtime_error(toCp1250(QStringLiteral(u"Tisk se nepodařilo dokončit")).value_or("Print failed"));
}

QByteArray tablePdf(const ShownTable &shown, const GridCells &cells, const PrintedLook &look)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(printedTitle(shown));
        writer.setCreator(QStringLiteral("Orvenka"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter));
        printTable(writer, shown, cells, look);
    }
    return bytes;
}

bool printWithDialog(QWidget *parent, const ShownTable &shown, const GridCells &cells, const PrintedLook &look)
{
    const PrintWithDialog print = loadPrintModule();
    return print(parent, printedTitle(shown),
                 [&](QPagedPaintDevice &device) { printTable(device, shown, cells, look); });
}

} // namespace orvenka
