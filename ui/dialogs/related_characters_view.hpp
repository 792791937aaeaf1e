#pragma once
// The companion window's section on Czech typography and related characters: the note Czech
// typographic practice has on the selected character, and the characters related to it (other
// case, other marks on the same letter, its parts, its look-alikes), each a button that chooses it.
#include <QGroupBox>

#include <memory>
#include <vector>

class QGridLayout;
class QLabel;
class QToolButton;

namespace orvenka {

class RelatedCharacters;

class RelatedCharactersView : public QGroupBox {
    Q_OBJECT
public:
    explicit RelatedCharactersView(QWidget *parent = nullptr);
    ~RelatedCharactersView() override;

    // The note and the related characters of `character`; the section hides when it has neither.
    void showCharacter(char32_t character);

    QString note() const;
    // The related characters' buttons, in the order shown.
    std::vector<QToolButton *> links() const;

    // What a button says to a screen reader: the character and its Czech name, "Ř, velké R s háčkem".
    static QString characterTitle(char32_t character);

Q_SIGNALS:
    void characterChosen(char32_t character);

private:
    QToolButton *link(std::size_t index);

    std::unique_ptr<RelatedCharacters> related_; // made when first shown
    QLabel *note_;
    QGridLayout *grid_;
    std::vector<QLabel *> captions_;     // one per relation
    std::vector<QToolButton *> buttons_; // reused; those beyond the shown ones are hidden
    std::vector<char32_t> characters_;   // of the shown buttons
};

} // namespace orvenka
