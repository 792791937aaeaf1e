#pragma once
// A push button with rounded corners, a wide frame and raised text, used with the mouse only.
#include <QAbstractButton>

namespace orvenka {

class TDsFancyButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TDsFancyButton(const QString &caption, const QColor &textColor, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor textColor_;
};

} // namespace orvenka
