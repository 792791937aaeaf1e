#include "ui/dialogs/character_details_window.hpp"

#include "catalogue/code_page.hpp"
#include "catalogue/czech_names.hpp"
#include "ui/base/character_encodings.hpp"
#include "ui/base/copy_as_menu.hpp"
#include "ui/base/pictures.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/grid/character_identity.hpp"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <functional>

namespace orvenka {

namespace {

// A value to read and copy: read-only, reached by Tab (which selects it all), copied whole by
// Ctrl+C even when nothing is selected, and its context menu offers "Kopírovat jako" too.
class ValueField : public QLineEdit {
public:
    ValueField(std::function<void(QMenu *)> extendMenu, QWidget *parent)
        : QLineEdit(parent), extendMenu_(std::move(extendMenu))
    {
        setReadOnly(true);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Copy) && !hasSelectedText()) {
            QGuiApplication::clipboard()->setText(text());
            return;
        }
        // The Menu key reaches the field as a context menu event; Shift+F10 does not.
        if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
            const QPoint at = cursorRect().center();
            QContextMenuEvent request(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
            contextMenuEvent(&request);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent *event) override
    {
        QMenu *menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        extendMenu_(menu);
        menu->popup(event->globalPos());
    }

private:
    std::function<void(QMenu *)> extendMenu_;
};

// The window's parts above its buttons. The window asks for all their height, but where the screen
// is lower they scroll, so the buttons stay on it; never sideways: the window is as wide as they need.
class ContentArea : public QScrollArea {
public:
    explicit ContentArea(QWidget *content, QWidget *parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus); // Tab goes from value to value; the area scrolls to the one reached
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setWidget(content);
        content->installEventFilter(this);
    }

    QSize sizeHint() const override
    {
        const QSize hint = widget()->sizeHint();
        return {hint.width() + reserve(),
                widget()->hasHeightForWidth() ? widget()->heightForWidth(hint.width()) : hint.height()};
    }
    QSize minimumSizeHint() const override
    {
        return {widget()->minimumSizeHint().width() + reserve(), QScrollArea::minimumSizeHint().height()};
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The content's needs changed (a longer line, a note shown): the window's layout asks again.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            // Never lower than its parts ask at their own widths: where the window is lower, it
            // scrolls rather than squeezing wrapped lines into the width the window has to spare.
            const int natural = widget()->sizeHint().height();
            if (widget()->minimumHeight() != natural)
                widget()->setMinimumHeight(natural);
            updateGeometry();
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // Room for the scroll bar, so that it never covers the content.
    int reserve() const { return verticalScrollBar()->sizeHint().width(); }
};

QString hexByte(unsigned value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

constexpr std::array<const char *, 4> kPageFieldNames = {"KodWindows1250", "KodIso88592", "KodCp852", "KodKamenicky"};

} // namespace

CharacterDetailsWindow::CharacterDetailsWindow(const ShownTable &shown, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), shown_(&shown)
{
    setObjectName(QStringLiteral("CharacterDetailsWindow"));
    setWindowTitle(QStringLiteral("Podrobnosti o znaku"));
    setAccessibleName(windowTitle());
    setModal(false);

    auto *outer = new QVBoxLayout(this);
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("ObsahPodrobnosti"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);

    // The character large, its name and its place in the table beside it.
    auto *head = new QHBoxLayout;
    glyph_ = new QLabel(this);
    glyph_->setObjectName(QStringLiteral("VelkyZnak"));
    glyph_->setAlignment(Qt::AlignCenter);
    QFont big = glyph_->font();
    big.setPointSizeF(big.pointSizeF() * 4);
    glyph_->setFont(big);
    glyph_->setMinimumSize(QFontMetrics(big).height() * 3 / 2, QFontMetrics(big).height() * 3 / 2);
    glyph_->setFrameShape(QFrame::StyledPanel);
    glyph_->setBackgroundRole(QPalette::Base);
    glyph_->setAutoFillBackground(true);
    head->addWidget(glyph_);
    auto *identity = new QVBoxLayout;
    auto *nameLabel = new QLabel(QStringLiteral(u"Název"), this);
    identity->addWidget(nameLabel);
    name_ = addField("NazevUnicode", nameLabel->text());
    name_->setMinimumWidth(name_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 28);
    identity->addWidget(name_);
    // The code point and the Unicode name on a second line, below the Czech name.
    englishName_ = new QLabel(this);
    englishName_->setObjectName(QStringLiteral("KodANazevUnicode"));
    englishName_->setTextFormat(Qt::PlainText);
    englishName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long name is cut, not let to widen the window; the tooltip and the name's description hold it whole.
    englishName_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    identity->addWidget(englishName_);
    tableCode_ = new QLabel(this);
    tableCode_->setObjectName(QStringLiteral("KodVTabulce"));
    tableCode_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    identity->addWidget(tableCode_);
    // What the grid's font lacks of the table, beside the character, where the column has room; a line
    // a screen reader reaches by Tab too.
    fontNote_ = new QLabel(this);
    fontNote_->setObjectName(QStringLiteral("ChybejiciZnaky"));
    fontNote_->setAccessibleName(QStringLiteral(u"Znaky, které písmo tabulky nemá"));
    fontNote_->setWordWrap(true);
    fontNote_->setTextFormat(Qt::PlainText);
    fontNote_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    fontNote_->setFocusPolicy(Qt::StrongFocus);
    fontNote_->hide(); // until there is a note
    identity->addWidget(fontNote_);
    identity->addStretch();
    head->addLayout(identity, 1);
    column->addLayout(head);

    // The codes: a row per single-byte page with decimal and hexadecimal, then Unicode's forms.
    auto *codes = new QGroupBox(QStringLiteral(u"Kódy znaku"), this);
    codes->setObjectName(QStringLiteral("KodyZnaku"));
    auto *grid = new QGridLayout(codes);
    grid->addWidget(new QLabel(QStringLiteral(u"desítkově"), codes), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral(u"šestnáctkově"), codes), 0, 2);
    const std::array<QString, 4> pageNames = {QStringLiteral("Windows-1250"), QStringLiteral("ISO-8859-2"),
                                              QStringLiteral("CP852"), QStringLiteral(u"Kamenický")};
    for (std::size_t i = 0; i < pageNames.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        pageLabels_[i] = new QLabel(pageNames[i], codes);
        grid->addWidget(pageLabels_[i], row, 0);
        pageRows_[i].decimal = addField(kPageFieldNames[i], pageNames[i]);
        pageRows_[i].hexadecimal = addField((kPageFieldNames[i] + std::string("Hex")).c_str(),
                                            pageNames[i] + QStringLiteral(u" šestnáctkově"));
        grid->addWidget(pageRows_[i].decimal, row, 1);
        grid->addWidget(pageRows_[i].hexadecimal, row, 2);
    }
    const auto unicodeRow = [&](int row, const QString &label, const char *name) {
        grid->addWidget(new QLabel(label, codes), row, 0);
        QLineEdit *field = addField(name, label);
        grid->addWidget(field, row, 1, 1, 2);
        return field;
    };
    codePoint_ = unicodeRow(5, QStringLiteral("Unicode"), "KodUnicode");
    utf8_ = unicodeRow(6, QStringLiteral("UTF-8"), "KodUtf8");
    utf16_ = unicodeRow(7, QStringLiteral("UTF-16"), "KodUtf16");
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    column->addWidget(codes);

    sections_ = new QVBoxLayout;
    column->addLayout(sections_);
    column->addStretch();

    auto *buttons = new QDialogButtonBox(this);
    copyAsButton_ = buttons->addButton(QStringLiteral(u"Kopírovat &jako"), QDialogButtonBox::ActionRole);
    copyAsButton_->setObjectName(QStringLiteral("KopirovatJakoTlacitko"));
    copyAsButton_->setAutoDefault(false);
    copyAsButton_->setMenu(new QMenu(copyAsButton_));
    copyAsButton_->menu()->setObjectName(QStringLiteral("KopirovatJako"));
    closeButton_ = buttons->addButton(QDialogButtonBox::Close);
    closeButton_->setObjectName(QStringLiteral("Zavrit"));
    // Where the style gives the button a picture: its ✗ is drawn dark whatever the palette, this one
    // in the button's text colour.
    if (!closeButton_->icon().isNull())
        closeButton_->setIcon(closePicture());
    closeButton_->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(new ContentArea(content, this), 1);
    outer->addWidget(buttons);

    fields_.push_back(fontNote_); // after the codes
    connect(shown_, &ShownTable::changed, this, &CharacterDetailsWindow::refresh);
    refresh();
    chainTabOrder();
}

QLineEdit *CharacterDetailsWindow::addField(const char *name, const QString &accessibleName)
{
    auto *field = new ValueField([this](QMenu *menu) { addCopyAsMenu(menu, character_, page()); }, this);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(accessibleName);
    fields_.push_back(field);
    return field;
}

const CodePage &CharacterDetailsWindow::page() const { return shown_->page(); }

void CharacterDetailsWindow::showCharacter(char32_t character, std::optional<Code> code)
{
    character_ = character;
    code_ = code;
    refresh();
}

void CharacterDetailsWindow::setFontNote(const QString &note)
{
    if (note == fontNote_->text())
        return;
    fontNote_->setText(note);
    fontNote_->setAccessibleDescription(note);
    fontNote_->setVisible(!note.isEmpty());
    if (isVisible())
        fitOnScreen();
}

QPoint placedWithin(const QRect &room, QPoint at, QSize size)
{
    return {std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())),
            std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height()))};
}

void CharacterDetailsWindow::fitOnScreen()
{
    // The sections' new texts have asked for more room in posted requests; take them in first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout *outer = layout())
        outer->activate();
    QRect room = screen() ? screen()->availableGeometry() : QRect();
    if (!area_.isEmpty())
        room = room.isEmpty() ? area_ : room & area_;
    QSize wanted = size().expandedTo(sizeHint());
    if (room.isEmpty()) {
        resize(wanted);
        return;
    }
    const QMargins margins = frameMargins();
    const QSize outer = wanted.boundedTo(room.size().shrunkBy(margins)).expandedTo(minimumSize()).grownBy(margins);
    placeFrame({placedWithin(room, frameGeometry().topLeft(), outer), outer});
}

void CharacterDetailsWindow::fitInto(const QRect &area)
{
    area_ = area;
    // Its size within the area, not the larger one it had.
    placeFrame({area.topLeft(), size().grownBy(frameMargins()).boundedTo(area.size())});
    fitOnScreen();
}

void CharacterDetailsWindow::placeFrame(const QRect &frame)
{
    setGeometry(frame.marginsRemoved(frameMargins()));
    fittedAt_ = frame.topLeft();
}

QMargins CharacterDetailsWindow::frameMargins() const
{
    const auto marginsOf = [](const QWidget *window) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    };
    const QMargins own = marginsOf(this);
    // Not framed yet: as the window manager framed the main window.
    return own.isNull() && parentWidget() ? marginsOf(parentWidget()->window()) : own;
}

void CharacterDetailsWindow::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // Moved by the user: the area it was fitted into no longer holds it.
    if (event->spontaneous() && frameGeometry().topLeft() != fittedAt_)
        area_ = {};
}

QString CharacterDetailsWindow::fontNote() const { return fontNote_->text(); }

void CharacterDetailsWindow::addSection(QWidget *section)
{
    section->setParent(this);
    sections_->addWidget(section);
    addedSections_.push_back(section);
    chainTabOrder();
}

void CharacterDetailsWindow::addCopyAsItems(QMenu *menu) const { orvenka::addCopyAsItems(menu, character_, page()); }

void CharacterDetailsWindow::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("KopirovatJako"));
    menu->setTitle(QStringLiteral(u"Kopírovat jako"));
    addCopyAsItems(menu);
    menu->popup(event->globalPos());
}

void CharacterDetailsWindow::refresh()
{
    const char32_t ch = character_;
    glyph_->setText(QString::fromUcs4(&ch, 1));
    glyph_->setAccessibleName(QString::fromUcs4(&ch, 1));
    const std::string czech = czechName(ch);
    const QString english = codePointText(ch) + QLatin1Char(' ') + unicodeName(ch);
    name_->setText(czech.empty() ? unicodeName(ch) : QString::fromStdString(czech));
    name_->setAccessibleDescription(english);
    name_->setCursorPosition(0);
    englishName_->setText(english);
    englishName_->setToolTip(english);

    const bool unicode = shown_->view().isUnicode();
    if (!code_)
        tableCode_->clear();
    else if (unicode)
        tableCode_->setText(shown_->view().isDefinedCode(*code_)
                                ? QStringLiteral(u"V tabulce: Unicode, %1").arg(codePointText(ch))
                                : QStringLiteral(u"V tabulce: %1 Unicode nepřiřazuje").arg(codePointText(ch)));
    else if (!page().isDefined(*code_))
        tableCode_->setText(QStringLiteral(u"V tabulce: %1 kód %2 (%3) nedefinuje")
                                .arg(pageNameText(page()), QString::number(*code_), hexByte(*code_)));
    else
        tableCode_->setText(QStringLiteral(u"V tabulce: kód %1 (%2) %3")
                                .arg(QString::number(*code_), hexByte(*code_), fromCp1250(page().inName())));

    try {
        const std::array<PageCode, 4> codes = czechPageCodes(ch, shown_->codePages());
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const auto byte = codes[i].byte;
            pageRows_[i].decimal->setText(byte ? QString::number(*byte) : QStringLiteral(u"nemá"));
            pageRows_[i].hexadecimal->setText(byte ? hexByte(*byte) : QString());
            pageRows_[i].hexadecimal->setEnabled(byte.has_value());
            // The row of the page the table shows stands out.
            QFont font = pageLabels_[i]->font();
            font.setBold(!unicode && codes[i].page == &page());
            pageLabels_[i]->setFont(font);
        }
    } catch (const std::exception &error) {
        for (const PageRow &row : pageRows_) {
            row.decimal->setText(QString::fromLocal8Bit(error.what()));
            row.hexadecimal->clear();
        }
    }
    codePoint_->setText(codePointText(ch));
    utf8_->setText(utf8Text(ch));
    utf16_->setText(utf16Text(ch));
    for (QWidget *field : fields_)
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->setCursorPosition(0);

    QMenu *forms = copyAsButton_->menu();
    forms->clear();
    addCopyAsItems(forms);
}

void CharacterDetailsWindow::chainTabOrder()
{
    std::vector<QWidget *> chain(fields_.begin(), fields_.end());
    for (QWidget *section : addedSections_) {
        if (section->focusPolicy() & Qt::TabFocus)
            chain.push_back(section);
        for (QWidget *child : section->findChildren<QWidget *>()) {
            if (child->focusPolicy() & Qt::TabFocus)
                chain.push_back(child);
        }
    }
    chain.push_back(copyAsButton_);
    chain.push_back(closeButton_);
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace orvenka
