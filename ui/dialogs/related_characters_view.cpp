#include "ui/dialogs/related_characters_view.hpp"

#include "catalogue/czech_names.hpp"
#include "catalogue/czech_typography.hpp"
#include "catalogue/related_characters.hpp"
#include "ui/grid/character_identity.hpp"

#include <QChar>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace orvenka {
namespace {

// Buttons on one line of a relation; more wrap to the next.
constexpr int kLinksPerLine = 6;

constexpr std::array<const char16_t *, 4> kCaptions = {u"Velké a malé:", u"Jiná znaménka:", u"Části:", u"Podobné:"};

QString characterText(char32_t ch) { return QString::fromUcs4(&ch, 1); }

// The mark a combining character puts on a letter, as Czech names it; nothing for other characters.
const CzechDiacritic *diacriticOf(char32_t ch)
{
    for (const CzechDiacritic &diacritic : czechDiacritics()) {
        if (diacritic.combining == ch)
            return &diacritic;
    }
    return nullptr;
}

// What a button shows: the character; a combining mark as the mark alone (ˇ for U+030C) or on a
// dotted circle; the code of a character that shows nothing.
QString linkText(char32_t ch)
{
    const auto category = QChar::category(ch);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing) {
        const CzechDiacritic *diacritic = diacriticOf(ch);
        return diacritic && diacritic->spacing[0] ? characterText(diacritic->spacing[0])
                                                  : QStringLiteral(u"\u25CC") + characterText(ch);
    }
    if (QChar::isSpace(ch) || category == QChar::Other_Format || category == QChar::Other_Control)
        return codePointText(ch);
    return characterText(ch);
}

} // namespace

QString RelatedCharactersView::characterTitle(char32_t character)
{
    const std::string czech = czechName(character);
    QString name = QString::fromStdString(czech);
    if (name.isEmpty()) {
        const CzechDiacritic *diacritic = diacriticOf(character);
        name = diacritic ? QStringLiteral(u"kombinující ") +
                               QString::fromUtf16(diacritic->names[0].data(), qsizetype(diacritic->names[0].size()))
                         : unicodeName(character);
    }
    // A mark or a space is named by its code, which its button shows or stands for.
    const QString shown =
        linkText(character) == characterText(character) ? characterText(character) : codePointText(character);
    return shown + QStringLiteral(", ") + name;
}

RelatedCharactersView::RelatedCharactersView(QWidget *parent)
    : QGroupBox(QStringLiteral(u"Typografie a příbuzné znaky"), parent)
{
    setObjectName(QStringLiteral("PribuzneZnaky"));
    auto *column = new QVBoxLayout(this);
    // Reached by Tab like the font note, so a screen reader reads it.
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("TypografickaPoznamka"));
    note_->setAccessibleName(QStringLiteral(u"Typografická poznámka"));
    note_->setWordWrap(true);
    note_->setTextFormat(Qt::PlainText);
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    note_->setFocusPolicy(Qt::StrongFocus);
    // As wide as the window is anyway; the note wraps, it never widens the window.
    note_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    note_->hide();
    column->addWidget(note_);
    grid_ = new QGridLayout;
    grid_->setColumnStretch(1, 1);
    column->addLayout(grid_);
    for (const char16_t *caption : kCaptions) {
        auto *label = new QLabel(QString::fromUtf16(caption), this);
        label->hide();
        captions_.push_back(label);
    }
    // A first line of buttons now, so the window's tab order takes them in at once.
    for (std::size_t i = 0; i < kLinksPerLine; ++i)
        link(i)->hide();
    hide();
}

RelatedCharactersView::~RelatedCharactersView() = default;

QToolButton *RelatedCharactersView::link(std::size_t index)
{
    while (buttons_.size() <= index) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("PribuznyZnak"));
        button->setFocusPolicy(Qt::StrongFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        const std::size_t slot = buttons_.size();
        connect(button, &QToolButton::clicked, this, [this, slot] {
            // The button may show another character once the choice has arrived.
            if (slot < characters_.size())
                Q_EMIT characterChosen(characters_[slot]);
        });
        // Later buttons follow the earlier ones in the tab order, before whatever came after them.
        if (!buttons_.empty())
            QWidget::setTabOrder(buttons_.back(), button);
        buttons_.push_back(button);
    }
    return buttons_[index];
}

void RelatedCharactersView::showCharacter(char32_t character)
{
    if (!related_)
        related_ = std::make_unique<RelatedCharacters>();
    const std::string_view note = czechTypographyNote(character);
    note_->setText(QString::fromUtf8(note.data(), static_cast<qsizetype>(note.size())));
    note_->setVisible(!note.empty());

    // The last lines go; their buttons and captions stay for the next character.
    while (QLayoutItem *item = grid_->takeAt(0))
        delete item;
    for (QLabel *caption : captions_)
        caption->hide();
    characters_.clear();
    int row = -1;
    int onLine = 0;
    QHBoxLayout *line = nullptr;
    std::optional<Relation> relation;
    for (const RelatedCharacter &other : related_->of(character)) {
        if (other.relation != relation || onLine == kLinksPerLine) {
            ++row;
            if (other.relation != relation) {
                relation = other.relation;
                QLabel *caption = captions_[static_cast<std::size_t>(other.relation)];
                grid_->addWidget(caption, row, 0);
                caption->show();
            }
            line = new QHBoxLayout;
            line->setSpacing(2);
            grid_->addLayout(line, row, 1, Qt::AlignLeft);
            onLine = 0;
        }
        QToolButton *button = link(characters_.size());
        const QString title = characterTitle(other.character);
        button->setText(linkText(other.character));
        button->setAccessibleName(title);
        const QString code = codePointText(other.character);
        button->setToolTip(title.startsWith(code) ? title : title + QStringLiteral(" (") + code + QLatin1Char(')'));
        button->show();
        line->addWidget(button);
        ++onLine;
        characters_.push_back(other.character);
    }
    for (std::size_t i = characters_.size(); i < buttons_.size(); ++i)
        buttons_[i]->hide();
    setVisible(!note.empty() || !characters_.empty());
}

QString RelatedCharactersView::note() const { return note_->text(); }

std::vector<QToolButton *> RelatedCharactersView::links() const
{
    return {buttons_.begin(), buttons_.begin() + static_cast<std::ptrdiff_t>(characters_.size())};
}

} // namespace orvenka
