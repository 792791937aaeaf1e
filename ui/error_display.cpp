/*
 * Turns an exception's text, read as Windows-1250 bytes, into a Qt string and shows it in a
 * critical message box that holds the caller until the user closes it.
 */
#include "ui/error_display.hpp"

#include "ui/text_codec.hpp"

#include <QMessageBox>

namespace orvenka {

QString errorDisplayText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void showError(QWidget *parent, const std::exception &error)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Orvenka"), errorDisplayText(fromCp1250(error.what())),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorDisplay"));
    box.exec();
}

} // namespace orvenka
