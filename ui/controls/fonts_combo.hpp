#pragma once
// A non-editable drop-down of the installed font families, sorted by name, each with a picture of its kind.
#include <QComboBox>

namespace orvenka {

class TSTFontsCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TSTFontsCombo(QWidget *parent = nullptr);

    QString FontName() const { return fontName_; }
    // A listed family matching ignoring case is selected and FontName becomes `name` as given;
    // an unlisted name changes nothing. Runs no event.
    void setFontName(const QString &name);

Q_SIGNALS:
    // Only when the user picks an entry, after FontName has become its text.
    void OnChange();

private:
    QString fontName_;
};

} // namespace orvenka
