#include "ui/controls/spin_edit.hpp"

#include <QLineEdit>

#include <algorithm>

namespace orvenka {

SpinEdit::SpinEdit(int minValue, int maxValue, int value, QWidget *parent) : QSpinBox(parent)
{
    setLocale(QLocale::c()); // plain digits, whatever the user's locale
    setRange(minValue, maxValue);
    setSingleStep(1);
    setKeyboardTracking(true);
    // A number short of the range, left in the field, becomes the nearest one in range, the number
    // Value already reads it as.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    QSpinBox::setValue(value);
    shownText_ = text();

    // The change event follows the field's text. Typing changes it through the editor; setting and
    // stepping change it with the editor's signals blocked and then report the new number.
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::reportTextChange);
    connect(this, &QSpinBox::textChanged, this, &SpinEdit::reportTextChange);
}

int SpinEdit::shownNumber() const
{
    bool isNumber = false;
    const int typed = locale().toInt(cleanText(), &isNumber);
    return isNumber ? std::clamp(typed, minimum(), maximum()) : minimum();
}

bool SpinEdit::event(QEvent *event)
{
    // Leaving the field, Enter or hiding it corrects the text into the range without a signal.
    const bool handled = QSpinBox::event(event);
    reportTextChange();
    return handled;
}

void SpinEdit::reportTextChange()
{
    if (lineEdit()->text() == shownText_)
        return;
    shownText_ = lineEdit()->text();
    Q_EMIT numberTextChanged();
}

} // namespace orvenka
