#include "ui/application_setup.hpp"

#include <QApplication>
#include <QFont>
#include <QIcon>

namespace orvenka {

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Orvenka"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/orvenka.svg")));
    // The design fonts are Windows fonts; name the metric-compatible free ones directly so that
    // no fallback search runs and the bands keep their designed widths.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
}

} // namespace orvenka
