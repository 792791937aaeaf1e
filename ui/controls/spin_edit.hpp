#pragma once
// A number field with minimum, maximum and step 1 whose change event runs whenever its text changes.
#include <QSpinBox>

namespace orvenka {

class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    SpinEdit(int minValue, int maxValue, int value, QWidget *parent = nullptr);

    // A text that is no number reads as minimum.
    int shownNumber() const;

Q_SIGNALS:
    void numberTextChanged();

protected:
    bool event(QEvent *event) override;

private:
    void reportTextChange();

    QString shownText_;
};

} // namespace orvenka
