#pragma once
// The table on paper: the 224 cells of the shown table as the grid shows them (its font and style,
// letter colour and cell colours), each with its character, its code in decimal and hexadecimal and the Windows Alt
// code, under a short heading, on one page. Printing and the PDF file both paint through this.
#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace orvenka {

class GridCells;
class ShownTable;

// What the cells do not hold of the grid's look.
struct PrintedLook {
    QString fontName;        // as the user chose it; the cells' font may be a substitute drawing it
    QColor letterColour;     // of the grid's letters
    QString backgroundStyle; // the style box's text
};

// The page's title, also the PDF document's: "Tabulka znaků" and the code page's name.
QString printedTitle(const ShownTable &shown);

// Paints the heading and the table into `area`, in the painter's coordinates.
// The codes and characters come from `shown`, how they are drawn from `cells`.
void paintTablePage(QPainter &painter, const QRectF &area, const ShownTable &shown, const GridCells &cells,
                    const PrintedLook &look);

// Paints the page onto the device's first page, within its margins, in whatever size and orientation
// it has. Throws when the device cannot be painted on (a printer that cannot start the job).
void printTable(QPagedPaintDevice &device, const ShownTable &shown, const GridCells &cells, const PrintedLook &look);

// The page as a one-page A4 landscape PDF document.
QByteArray tablePdf(const ShownTable &shown, const GridCells &cells, const PrintedLook &look);

// The print dialog, then the page on the printer the user chose, through the print module, which is
// loaded here on first use. False when the user cancelled. Throws when the module cannot be loaded
// (with a text that says so) or the printer cannot print.
bool printWithDialog(QWidget *parent, const ShownTable &shown, const GridCells &cells, const PrintedLook &look);

} // namespace orvenka
