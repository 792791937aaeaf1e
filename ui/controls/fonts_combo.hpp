#pragma once
// A non-editable drop-down of the installed font families, sorted by name, each with a picture of its kind.
#include <QComboBox>

namespace orvenka {

class TSTFontsCombo : public QComboBox {
    Q_OBJECT
public:
    // FontName starts as `initialFontName`, the design value, whether or not that family is
    // installed; an unlisted one is shown as the combo's text until the user picks an entry.
    explicit TSTFontsCombo(const QString &initialFontName = {}, QWidget *parent = nullptr);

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
