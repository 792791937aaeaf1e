#pragma once
// A non-editable drop-down of the installed font families, sorted by name, each with a picture of its kind.
// Typing a family's name with the combo closed selects it as typing in its list does, spaces included.
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace orvenka {

class FontsCombo : public QComboBox {
    Q_OBJECT
public:
    // FontName starts as `initialFontName`, the design value, whether or not that family is
    // installed; the combo shows it as its text, and its hint names the family that draws it.
    explicit FontsCombo(const QString &initialFontName = {}, QWidget *parent = nullptr);

    QString fontName() const { return fontName_; }
    // A listed family matching ignoring case is selected and FontName becomes `name` as given;
    // an unlisted name changes nothing. Runs no event.
    void setFontName(const QString &name);

    // Fills the list; it is filled only when first needed, because listing and sorting every
    // installed family costs start-up time that grows with the fonts installed.
    void ensureListed();

    void showPopup() override;

    // What the hint and the accessible description add about a family (which of the table's
    // characters it lacks), asked only when the hint is shown, the combo takes the focus or a
    // screen reader listens and the family has stayed for a moment (stepping through families
    // asks nothing), and then once per family until told again.
    void setFamilyNote(std::function<QString(const QString &family)> note);
    // The note may have changed (another code page): asked again when next needed.
    void forgetFamilyNote();

Q_SIGNALS:
    // Only when the user picks an entry, after FontName has become its text.
    void fontPicked();

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent *event) override;
#endif

private:
    void showFontName();
    void showScrollBarInList();
    void searchFor(const QString &text);
    // The hint and description with the family's note, unless they have it already.
    void addFamilyNote();

    QString fontName_;
    bool listed_ = false;
    std::function<QString(const QString &)> familyNote_;
    QString shownHint_; // without the note
    bool noteAdded_ = false;
    QElapsedTimer searching_; // since the last key typed into a search of the closed combo
    QTimer noteSettles_;      // a screen reader gets the note once the family stays
};

} // namespace orvenka
