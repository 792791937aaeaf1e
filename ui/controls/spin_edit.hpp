#pragma once
// A number field with MinValue, MaxValue and step 1 whose change event runs whenever its text changes.
#include <QSpinBox>

namespace orvenka {

class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    TSpinEdit(int minValue, int maxValue, int value, QWidget *parent = nullptr);

    int MinValue() const { return minimum(); }
    int MaxValue() const { return maximum(); }
    // A text that is no number reads as MinValue.
    int Value() const;
    // Brought into the range first; setting the number already shown runs nothing.
    void setValue(int value);

Q_SIGNALS:
    void OnChange();

protected:
    bool event(QEvent *event) override;

private:
    void reportTextChange();

    QString shownText_;
};

} // namespace orvenka
