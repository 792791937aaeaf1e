#include "ui/dialogs/export_file_dialog.hpp"

#include <QAbstractItemView>
#include <QCompleter>

namespace orvenka {

ExportFileDialog::ExportFileDialog(QWidget *parent)
    : QFileDialog(parent, QStringLiteral(u"Uložit tabulku jako HTML soubor"))
{
    setObjectName(QStringLiteral("SaveDialog1"));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters({QStringLiteral("HTML soubory (*.htm *.html)"), QStringLiteral(u"Všechny soubory (*)")});
    setDefaultSuffix(QStringLiteral("htm"));
    setOption(QFileDialog::DontConfirmOverwrite);
    setOption(QFileDialog::HideNameFilterDetails); // the captions alone; the patterns still filter
}

std::optional<QString> ExportFileDialog::askFileName()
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
