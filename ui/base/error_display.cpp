#include "ui/base/error_display.hpp"

#include "settings/integer_conversion.hpp"
#include "ui/base/text_codec.hpp"

#include <QMessageBox>

namespace orvenka {

QString errorDisplayText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

namespace {

// The message's whole text; a NUL byte in it shows as a visible mark instead of ending it.
QString messageText(const std::exception &error)
{
    const auto *conversion = dynamic_cast<const ConversionError *>(&error);
    QString text = fromCp1250(conversion ? std::string_view(conversion->message()) : std::string_view(error.what()));
    return text.replace(QChar(0), QChar(0x2400));
}

} // namespace

void showError(QWidget *parent, const std::exception &error)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Orvenka"), errorDisplayText(messageText(error)),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorDisplay"));
    box.exec();
}

void showSavedButNotFlushed(QWidget *parent, const std::exception &error)
{
    const QString text = QStringLiteral(u"Soubor je uložen, ale jeho složku se nepodařilo zapsat na disk, takže po "
                                        u"výpadku napájení může obsahovat předchozí verzi: %1")
                             .arg(errorDisplayText(messageText(error)));
    showWarning(parent, text);
}

void showWarning(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Orvenka"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("WarningDisplay"));
    box.exec();
}

} // namespace orvenka
