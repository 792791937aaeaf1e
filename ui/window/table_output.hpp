#pragma once
// The table taken out of the window: "Uložit jako HTML", "Tisk…" and "Uložit jako PDF…". Each file is
// written whole or not at all, and its save dialog is made on first use and remembers its folder.
#include <QObject>

class QWidget;

namespace orvenka {

class ExportFileDialog;
class GridCells;
class ShownTable;
class WindowSettings;

class TableOutput : public QObject {
    Q_OBJECT
public:
    TableOutput(const ShownTable &shown, const WindowSettings &settings, const GridCells &cells, QWidget *window);

    // Each throws what the application's error display shows.
    void saveHtml();
    void print();
    void savePdf();

private:
    const ShownTable &shown_;
    const WindowSettings &settings_;
    const GridCells &cells_;
    QWidget *window_;
    ExportFileDialog *htmlDialog_ = nullptr;
    ExportFileDialog *pdfDialog_ = nullptr;
};

} // namespace orvenka
