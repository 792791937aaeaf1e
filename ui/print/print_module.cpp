// The print module: the print dialog and the printer, the program's only users of Qt's print support.
#include "ui/print/print_module.hpp"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <type_traits>

extern "C" Q_DECL_EXPORT bool orvenkaPrintWithDialog(QWidget *parent, const QString &documentName,
                                                     const std::function<void(QPagedPaintDevice &)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    paint(printer);
    return true;
}

// The program looks the entry up by name; this keeps its type and the name in step.
static_assert(std::is_same_v<decltype(&orvenkaPrintWithDialog), orvenka::PrintWithDialog>);
