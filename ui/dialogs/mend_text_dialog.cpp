#include "ui/dialogs/mend_text_dialog.hpp"

#include "catalogue/text_encoding.hpp"
#include "catalogue/text_mending.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace orvenka {

namespace {

// A list row shows this much of a repair; the copy takes all of it.
constexpr qsizetype kShownLength = 400;
// Lost characters named one by one; the rest are counted.
constexpr std::size_t kLostNamed = 10;
// The longest word quoted around a lost character.
constexpr std::size_t kQuotedWord = 30;

QString qString(std::u32string_view text) { return QString::fromStdU16String(utf16FromUtf32(text)); }

QString quoted(const QString &text) { return QStringLiteral(u"\u201E%1\u201C").arg(text); }

// The word the character stands in, so the user finds it; empty when it stands alone.
QString wordAround(std::u32string_view text, std::size_t position)
{
    const auto isLetter = [&](std::size_t i) { return QChar::isLetter(text[i]); };
    std::size_t start = position;
    while (start > 0 && position - start < kQuotedWord && isLetter(start - 1))
        --start;
    std::size_t end = position + 1;
    while (end < text.size() && end - start < kQuotedWord && isLetter(end))
        ++end;
    return end - start > 1 ? qString(text.substr(start, end - start)) : QString();
}

QString lostDescription(const Repair &repair)
{
    if (repair.stillBroken)
        return QStringLiteral(u"Oprava stále vypadá rozbitě: text byl nejspíš přečten špatně víckrát.");
    if (repair.lost.empty())
        return QStringLiteral(u"Všechny znaky jsou obnoveny.");
    QStringList lines{QStringLiteral(u"Tyto znaky bajty neurčují:")};
    for (std::size_t k = 0; k < std::min(repair.lost.size(), kLostNamed); ++k) {
        const LostCharacter &character = repair.lost[k];
        QString line = QStringLiteral(u"\u2022 znak %1").arg(character.position + 1);
        if (const QString word = wordAround(repair.text, character.position); !word.isEmpty())
            line += QStringLiteral(u" ve slově ") + quoted(word);
        if (character.candidates.empty()) {
            line += QStringLiteral(u": nelze obnovit, v opravě zůstává ") + quoted(QStringLiteral(u"\uFFFD"));
        } else {
            line += QStringLiteral(u": doplněn odhad ") + quoted(qString(character.candidates.substr(0, 1)));
            if (character.candidates.size() > 1) {
                QStringList others;
                for (const char32_t other : character.candidates.substr(1))
                    others << qString(std::u32string(1, other));
                line += QStringLiteral(u" (mohl to být i %1)").arg(others.join(QStringLiteral(", ")));
            }
        }
        lines << line;
    }
    if (repair.lost.size() > kLostNamed)
        lines << QStringLiteral(u"\u2022 a další, celkem %1").arg(repair.lost.size());
    return lines.join(QLatin1Char('\n'));
}

// One line of the list: line breaks shown as a sign, a long text cut.
QString shownText(QString text)
{
    if (text.size() > kShownLength)
        text = text.left(kShownLength) + QStringLiteral(u"\u2026");
    return text.replace(QLatin1Char('\n'), QStringLiteral(u"\u21B5"));
}

QString czechNumber(qsizetype number) { return QLocale(QLocale::Czech).toString(number); }

// A text field that takes from a paste or a drop only what fits under the limit, so a huge paste
// never reaches the document; it reports what it left out.
class BoundedTextEdit : public QPlainTextEdit {
public:
    BoundedTextEdit(int limit, QWidget *parent) : QPlainTextEdit(parent), limit_(limit) {}

    std::function<void(qsizetype inserted, qsizetype omitted)> onCut;

protected:
    void insertFromMimeData(const QMimeData *source) override
    {
        if (!source || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        const QString text = source->text();
        const QTextCursor cursor = textCursor();
        const qsizetype kept = document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
        qsizetype room = std::max<qsizetype>(0, limit_ - kept);
        if (text.size() <= room) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        if (room > 0 && text.at(room - 1).isHighSurrogate())
            --room;
        QMimeData shortened;
        shortened.setText(text.left(room));
        QPlainTextEdit::insertFromMimeData(&shortened);
        if (onCut)
            onCut(room, text.size() - room);
    }

private:
    int limit_;
};

} // namespace

MendTextDialog::MendTextDialog(const CodePages &pages, QWidget *parent) : QDialog(parent), pages_(&pages)
{
    setObjectName(QStringLiteral("MendTextDialog"));
    setWindowTitle(QStringLiteral(u"Opravit rozbitý text"));

    auto *inputLabel = new QLabel(QStringLiteral(u"&Rozbitý text:"), this);
    auto *input = new BoundedTextEdit(kMendLimit, this);
    input->onCut = [this](qsizetype inserted, qsizetype omitted) {
        // Said after the status that the paste's own change has just set.
        status_->setText(status_->text() + QStringLiteral(u" Vloženo prvních %1 znaků, zbylých %2 vynecháno.")
                                               .arg(czechNumber(inserted), czechNumber(omitted)));
    };
    input_ = input;
    input_->setObjectName(QStringLiteral("BrokenText"));
    input_->setTabChangesFocus(true);
    input_->setAccessibleName(QStringLiteral(u"Rozbitý text"));
    input_->setAccessibleDescription(
        QStringLiteral(u"Text přečtený v nesprávném kódování; opravy se ukazují hned, jak se mění."));
    inputLabel->setBuddy(input_);

    auto *repairsLabel = new QLabel(QStringLiteral(u"&Možné opravy, nejpravděpodobnější první:"), this);
    repairs_ = new QListWidget(this);
    repairs_->setObjectName(QStringLiteral("Repairs"));
    repairs_->setWordWrap(true);
    repairs_->setSpacing(3); // each repair is two lines, its mistake and its text
    repairs_->setAccessibleName(QStringLiteral(u"Možné opravy"));
    repairs_->setAccessibleDescription(
        QStringLiteral(u"Každá oprava je pojmenována chybou, která text rozbila, a ukazuje opravený text."));
    repairsLabel->setBuddy(repairs_);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("MendStatus"));
    status_->setWordWrap(true);
    lost_ = new QLabel(this);
    lost_->setObjectName(QStringLiteral("LostCharacters"));
    lost_->setWordWrap(true);
    lost_->setTextFormat(Qt::PlainText);
    lost_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    copyButton_ = new QPushButton(QStringLiteral(u"&Kopírovat opravu"), this);
    copyButton_->setObjectName(QStringLiteral("CopyRepair"));
    copyButton_->setAccessibleName(QStringLiteral(u"Kopírovat opravu"));
    copyButton_->setAccessibleDescription(QStringLiteral(u"Vloží vybranou opravu do schránky."));
    copyButton_->setDefault(true);
    closeButton_ = new QPushButton(QStringLiteral(u"&Zavřít"), this);
    closeButton_->setObjectName(QStringLiteral("CloseMend"));
    closeButton_->setAccessibleName(QStringLiteral(u"Zavřít"));
    closeButton_->setAccessibleDescription(QStringLiteral(u"Zavře opravu rozbitého textu."));
    closeButton_->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copyButton_);
    buttons->addWidget(closeButton_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(inputLabel);
    layout->addWidget(input_, 2);
    layout->addWidget(status_);
    layout->addWidget(repairsLabel);
    layout->addWidget(repairs_, 3);
    layout->addWidget(lost_);
    layout->addLayout(buttons);

    setTabOrder(input_, repairs_);
    setTabOrder(repairs_, copyButton_);
    setTabOrder(copyButton_, closeButton_);

    connect(input_, &QPlainTextEdit::textChanged, this, &MendTextDialog::mend);
    connect(repairs_, &QListWidget::currentRowChanged, this, &MendTextDialog::showChosenRepair);
    connect(copyButton_, &QPushButton::clicked, this, &MendTextDialog::copyChosenRepair);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    resize(560, 460);
    mend();
}

void MendTextDialog::present()
{
    show();
    raise();
    activateWindow();
    input_->selectAll();
    input_->setFocus(Qt::ActiveWindowFocusReason);
}

QString MendTextDialog::textToMend(bool &cut) const
{
    // Through a cursor rather than toPlainText(): it reads only up to the limit, and keeps the
    // no-break spaces that a misread byte may have become.
    const int length = input_->document()->characterCount() - 1; // without the closing paragraph mark
    cut = length > kMendLimit;
    QTextCursor cursor(input_->document());
    cursor.setPosition(std::min(length, kMendLimit), QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    if (cut && !text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void MendTextDialog::mend()
{
    bool cut = false;
    const QString text = textToMend(cut);
    const std::vector<Repair> repairs = mendText(utf32FromUtf16(text.toStdU16String()), *pages_);

    repairs_->clear();
    repairTexts_.clear();
    lostDescriptions_.clear();
    for (const Repair &repair : repairs) {
        const QString mistake = QString::fromUtf8(repair.mistake.data(), static_cast<qsizetype>(repair.mistake.size()));
        const QString repaired = qString(repair.text);
        auto *item = new QListWidgetItem(mistake + QLatin1Char('\n') + shownText(repaired), repairs_);
        item->setData(Qt::AccessibleTextRole, mistake + QStringLiteral(": ") + repaired.left(kShownLength));
        repairTexts_ << repaired;
        lostDescriptions_ << lostDescription(repair);
        item->setData(Qt::AccessibleDescriptionRole, lostDescriptions_.back());
    }

    QString status = text.trimmed().isEmpty() ? QStringLiteral(u"Vložte nebo napište rozbitý text.")
                     : bytesAreLost(utf32FromUtf16(text.toStdU16String()))
                         ? QStringLiteral(u"Text nelze obnovit: jeho bajty se už ztratily.")
                     : repairs.empty() ? QStringLiteral(u"Text není třeba opravovat.")
                                       : QStringLiteral(u"Vyberte opravu a zkopírujte ji.");
    if (cut)
        status +=
            QStringLiteral(u" Text je dlouhý: opravuje se jen jeho prvních %1 znaků.").arg(czechNumber(kMendLimit));
    status_->setText(status);
    repairs_->setCurrentRow(repairs.empty() ? -1 : 0);
    showChosenRepair();
}

void MendTextDialog::showChosenRepair()
{
    const int row = repairs_->currentRow();
    const bool chosen = row >= 0 && row < repairTexts_.size();
    lost_->setText(chosen ? lostDescriptions_[row] : QString());
    lost_->setVisible(chosen);
    copyButton_->setEnabled(chosen);
}

void MendTextDialog::copyChosenRepair()
{
    const int row = repairs_->currentRow();
    if (row >= 0 && row < repairTexts_.size())
        QGuiApplication::clipboard()->setText(repairTexts_[row]);
}

} // namespace orvenka
