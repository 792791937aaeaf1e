#include "ui/dialogs/help_window.hpp"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace orvenka {

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent), page_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral(u"Orvenka – nápověda"));
    setAccessibleName(QStringLiteral(u"Nápověda"));
    setModal(false);

    page_->setObjectName(QStringLiteral("HelpPage"));
    page_->setAccessibleName(QStringLiteral(u"Text nápovědy"));
    page_->setOpenLinks(true);
    page_->setOpenExternalLinks(false);
    page_->setSource(QUrl(QStringLiteral("qrc:/help/napoveda.html")));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("HelpButtons"));
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("HelpClose"));
    close->setAccessibleName(QStringLiteral(u"Zavřít nápovědu"));
    close->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(page_, 1);
    layout->addWidget(buttons);

    // Lines of a comfortable length and a good part of the page at once, in the window's own font,
    // so the size grows with the font and with the screen's scale.
    const QFontMetrics metrics(page_->font());
    resize(metrics.averageCharWidth() * 80, metrics.lineSpacing() * 32);
}

void HelpWindow::present()
{
    page_->verticalScrollBar()->setValue(0);
    show();
    raise();
    activateWindow();
    page_->setFocus(Qt::OtherFocusReason);
}

} // namespace orvenka
