#include "ui/dialogs/pdf_file_dialog.hpp"

#include <QAbstractItemView>
#include <QCompleter>

namespace orvenka {

PdfFileDialog::PdfFileDialog(QWidget *parent) : QFileDialog(parent, QStringLiteral(u"Uložit tabulku jako PDF soubor"))
{
    setObjectName(QStringLiteral("PdfSaveDialog"));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters({QStringLiteral("PDF soubory (*.pdf)"), QStringLiteral(u"Všechny soubory (*)")});
    setDefaultSuffix(QStringLiteral("pdf"));
    setOption(QFileDialog::DontConfirmOverwrite);  // as the HTML export: the file is replaced whole
    setOption(QFileDialog::HideNameFilterDetails); // the captions alone; the patterns still filter
}

std::optional<QString> PdfFileDialog::askFileName()
{
    const int result = exec();
    // Enter taken from the name completion list closes the dialog but not the list.
    for (QCompleter *completer : findChildren<QCompleter *>())
        completer->popup()->hide();
    if (result != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    selectFile(chosen.first()); // offered again next time
    return chosen.first();
}

} // namespace orvenka
