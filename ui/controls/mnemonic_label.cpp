/*
 * Keeps the label form beside QLabel's own text, which holds the stripped form, and turns a left
 * double click into a signal.
 */
#include "ui/controls/mnemonic_label.hpp"

#include <QMouseEvent>

namespace orvenka {

namespace {

// "&&" shows one "&"; a lone "&" marks the next character as the access key and is not shown.
QString withoutAccessMarks(const QString &labelForm)
{
    QString shown;
    shown.reserve(labelForm.size());
    for (qsizetype i = 0; i < labelForm.size(); ++i) {
        if (labelForm[i] == u'&') {
            // Stepping past the mark and copying what follows serves both cases: "&&a" gives "&a",
            // "&Ano" gives "Ano"; a lone "&" at the end is dropped.
            ++i;
            if (i == labelForm.size())
                break;
        }
        shown.append(labelForm[i]);
    }
    return shown;
}

} // namespace

// Plain text, or QLabel would render a text that looks like markup as rich text.
MnemonicLabel::MnemonicLabel(QWidget *parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void MnemonicLabel::setLabelText(const QString &labelForm)
{
    labelText_ = labelForm;
    setText(withoutAccessMarks(labelForm));
}

QString MnemonicLabel::displayedText() const { return text(); }

void MnemonicLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    Q_EMIT doubleClicked();
}

} // namespace orvenka
