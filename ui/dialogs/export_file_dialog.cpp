#include "ui/dialogs/export_file_dialog.hpp"

#include <QAbstractItemView>
#include <QCompleter>

namespace orvenka {

ExportFileDialog::ExportFileDialog(const ExportKind &kind, QWidget *parent)
    : QFileDialog(parent, QString::fromUtf16(kind.title))
{
    setObjectName(QString::fromLatin1(kind.objectName));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters({QString::fromUtf16(kind.filter), QStringLiteral(u"Všechny soubory (*)")});
    setDefaultSuffix(QString::fromLatin1(kind.suffix));
    setOption(QFileDialog::DontConfirmOverwrite);  // the file is replaced whole, or not at all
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
