#include "ui/panel/character_panel.hpp"

#include "catalogue/character_details.hpp"
#include "catalogue/character_table.hpp"
#include "catalogue/code_page.hpp"
#include "catalogue/code_point_details.hpp"
#include "ui/base/error_display.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/base/unlimited_length.hpp"
#include "ui/controls/design_font.hpp"
#include "ui/controls/fancy_button.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/grid/character_identity.hpp"
#include "ui/panel/character_drag_drop.hpp"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace orvenka {

namespace {

// Where the detail values stand in their group box.
constexpr int kValueLeftEdge = 135;
constexpr int kValueRightEdge = 74;     // "Znak" and "Dec" values grow to the left from here
constexpr int kValueRightEdgeWide = 76; // and the "Hex" value from here
constexpr int kShortcutRowY = 32;
constexpr int kDetailsHeight = 67; // as designed, with the button beside the shortcut's row

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QPoint at)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->adjustSize();
    label->move(at);
    return label;
}

MnemonicLabel *makeValueLabel(QWidget *parent, const char *name, int y)
{
    auto *label = new MnemonicLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(kValueLeftEdge, y);
    return label;
}

// The design geometry, widened to the left where the caption needs more room than the design gave.
void placeKeepingRightEdge(QWidget *control, QRect design)
{
    const int width = std::max(design.width(), control->sizeHint().width());
    control->setGeometry(design.right() + 1 - width, design.y(), width, design.height());
}

// The widest shortcut or HTML reference of the table, the two values in the rows beside the button.
// Summed from the advances of their characters, each measured once: at least the width drawn, as
// kerning only narrows, and a few dozen look-ups instead of laying out 448 texts. A value of one
// character (a key typing itself) is never the widest. A control character ("Ctrl+" DEL) counts as
// wide as a W rather than being measured: asking for it sends Qt through every installed font.
int widestValueBesideTheButton(const QFontMetrics &metrics, const CodePage &page)
{
    std::map<char16_t, int> advances;
    int widest = 0;
    for (int code = kFirstCode; code <= 255; ++code) {
        for (const std::string &bytes :
             {czechKeyboardKeys(static_cast<Code>(code), page), htmlReference(static_cast<Code>(code), page)}) {
            const QString text = fromCp1250(bytes);
            if (text.size() < 2)
                continue;
            int width = 0;
            for (const QChar ch : text) {
                auto [at, added] = advances.try_emplace(ch.unicode(), 0);
                if (added)
                    at->second = metrics.horizontalAdvance(ch.category() == QChar::Other_Control ? QChar(u'W') : ch);
                width += at->second;
            }
            widest = std::max(widest, width);
        }
    }
    return widest;
}

// The height a value label takes for a line of text in its font.
int valueHeight(const QLabel *value)
{
    QLabel probe(QStringLiteral("0"));
    probe.setFont(value->font());
    return probe.sizeHint().height();
}

} // namespace

CharacterPanel::CharacterPanel(const QString &sampleText, const ShownTable &shown, QWidget *parent)
    : QFrame(parent), shown_(&shown)
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    copyGroup_ = new QGroupBox(QStringLiteral(u"Znaky ke kopírování"), this);
    copyGroup_->setObjectName(QStringLiteral("GroupBox3"));
    copyGroup_->setFixedHeight(35);
    copyField_ = new QLineEdit(copyGroup_);
    copyField_->setObjectName(QStringLiteral("Edit1"));
    copyField_->setGeometry(5, 12, 220, 21);
    removeLengthLimit(copyField_);
    copyButton_ = new FancyButton(QStringLiteral(u"Kopírovat"), QColor(0, 0, 128), copyGroup_);
    copyButton_->setObjectName(QStringLiteral("DsFancyButton3"));
    copyButton_->setToolTip(QStringLiteral(u"Kopírovat vybrané znaky do schránky"));
    placeKeepingRightEdge(copyButton_, {228, 8, 73, 25});
    connect(copyButton_, &FancyButton::clicked, this, [this] { runGuarded(this, [this] { copyCopyField(); }); });
    column->addWidget(copyGroup_);

    preview_ = new MnemonicLabel(this);
    preview_->setObjectName(QStringLiteral("Label1"));
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setAutoFillBackground(true);
    preview_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored); // a large glyph is clipped, never grows it
    // Its letters and colours come from the window's settings.
    column->addWidget(preview_, 1);
    new PreviewDragSource(preview_);
    preview_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(preview_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { Q_EMIT previewContextMenuRequested(preview_->mapToGlobal(at)); });
    dropTarget_ = new CopyFieldDropTarget(copyField_, shown);
    connect(dropTarget_, &CopyFieldDropTarget::textDropped, this, &CharacterPanel::appendToCopyField);
    connect(shown_, &ShownTable::changed, this, &CharacterPanel::showTable);

    detailsGroup_ = new QGroupBox(QStringLiteral("Znak"), this);
    detailsGroup_->setObjectName(QStringLiteral("GroupBox4"));
    makeLabel(detailsGroup_, "Label13", QStringLiteral("Znak :"), {8, 16});
    makeLabel(detailsGroup_, "Label14", QStringLiteral("Dec :"), {8, 32});
    makeLabel(detailsGroup_, "Label15", QStringLiteral("Hex :"), {8, 48});
    makeLabel(detailsGroup_, "Label16", QStringLiteral("Bin :"), {88, 16});
    makeLabel(detailsGroup_, "Label17", QStringLiteral("Zkratka :"), {88, kShortcutRowY});
    makeLabel(detailsGroup_, "Label3", QStringLiteral("HTML: "), {88, 48});
    characterValue_ = makeValueLabel(detailsGroup_, "Label8", 16);
    decimalValue_ = makeValueLabel(detailsGroup_, "Label7", 32);
    hexValue_ = makeValueLabel(detailsGroup_, "Label9", 48);
    binaryValue_ = makeValueLabel(detailsGroup_, "Label21", 16);
    shortcutValue_ = makeValueLabel(detailsGroup_, "Label22", kShortcutRowY);
    htmlValue_ = makeValueLabel(detailsGroup_, "Label4", 48);
    for (MnemonicLabel *label : {characterValue_, decimalValue_, hexValue_, binaryValue_, shortcutValue_, htmlValue_})
        connect(label, &MnemonicLabel::doubleClicked, this,
                [this, label] { runGuarded(this, [this, label] { appendToCopyField(label->displayedText()); }); });
    pickButton_ = new FancyButton(QStringLiteral("Vybrat tento znak"), QColor(0, 0, 255), detailsGroup_);
    pickButton_->setObjectName(QStringLiteral("DsFancyButton4"));
    pickButton_->setToolTip(QStringLiteral(u"Vybrat znak mezi znaky ke kopírování"));
    placePickButton();
    connect(pickButton_, &FancyButton::clicked, this, &CharacterPanel::pickClicked);
    column->addWidget(detailsGroup_);

    sampleFrame_ = new QFrame(this);
    sampleFrame_->setObjectName(QStringLiteral("Panel2"));
    sampleFrame_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    sampleFrame_->setFixedHeight(23);
    makeLabel(sampleFrame_, "Label2", QStringLiteral(u"Ukázka"), {8, 5});
    sampleField_ = new QLineEdit(sampleText, sampleFrame_);
    sampleField_->setObjectName(QStringLiteral("Edit2"));
    sampleField_->setGeometry(48, 1, 257, 21);
    sampleField_->setValidator(new Cp1250Validator(sampleField_));
    removeLengthLimit(sampleField_);
    QPalette samplePalette = sampleField_->palette();
    samplePalette.setColor(QPalette::Base, samplePalette.color(QPalette::ToolTipBase));
    samplePalette.setColor(QPalette::Text, samplePalette.color(QPalette::ToolTipText));
    sampleField_->setPalette(samplePalette);
    column->addWidget(sampleFrame_);
}

// The button stands beside the shortcut and HTML rows. Where its caption or a font wider than the
// design's would bring a value of the page under it, it stands below the shortcut's row instead, and
// the group grows by what that takes (the preview above gives the room), so that no value is ever covered.
void CharacterPanel::placePickButton()
{
    const QRect pickDesign(201, 36, 97, 25);
    placeKeepingRightEdge(pickButton_, pickDesign);
    // A Unicode view's typing ways and HTML names may take the group's whole width: the button then
    // stands below the HTML row.
    if (shown_->view().isUnicode())
        pickButton_->move(pickButton_->x(), htmlValue_->y() + valueHeight(htmlValue_));
    else if (kValueLeftEdge + widestValueBesideTheButton(shortcutValue_->fontMetrics(), page()) > pickButton_->x())
        pickButton_->move(pickButton_->x(), kShortcutRowY + valueHeight(shortcutValue_));
    detailsGroup_->setFixedHeight(kDetailsHeight + std::max(0, pickButton_->geometry().bottom() - pickDesign.bottom()));
}

const CodePage &CharacterPanel::page() const { return shown_->page(); }

void CharacterPanel::showTable()
{
    placePickButton();
    if (shownCode_)
        showCode(*shownCode_);
}

void CharacterPanel::showCode(Code code)
{
    shownCode_ = code;
    if (shown_->view().isUnicode()) {
        showCodePoint(shown_->view().characterOfCode(code), shown_->view().isDefinedCode(code));
        return;
    }
    // The label form: a single "&" would be read as an access-key mark.
    preview_->setLabelText(QString(QChar(page().character(code))).replace(u'&', QStringLiteral("&&")));
    placeValue(characterValue_, preview_->labelText());
    placeValue(decimalValue_, fromCp1250(decimalText(code)));
    placeValue(hexValue_, fromCp1250(hexadecimalText(code)));
    placeValue(binaryValue_, fromCp1250(binaryText(code)));
    placeValue(shortcutValue_, fromCp1250(labelForm(czechKeyboardKeys(code, page()))));
    shortcutValue_->setToolTip(linuxTypingHint(code, page()));
    placeValue(htmlValue_, fromCp1250(labelForm(htmlReference(code, page()))));
}

void CharacterPanel::showCodePoint(char32_t ch, bool defined)
{
    const QString character = defined ? QString::fromUcs4(&ch, 1) : QString();
    preview_->setLabelText(QString(character).replace(u'&', QStringLiteral("&&")));
    placeValue(characterValue_, preview_->labelText());
    placeValue(decimalValue_, fromCp1250(codePointDecimal(ch)));
    placeValue(hexValue_, fromCp1250(codePointHex(ch)));
    placeValue(binaryValue_, fromCp1250(codePointBinary(ch)));
    placeValue(shortcutValue_, defined ? fromCp1250(labelForm(codePointTyping(ch))) : QString());
    shortcutValue_->setToolTip(defined ? QStringLiteral(u"V Linuxu: Ctrl+Shift+U, pak %1 a mezera nebo Enter")
                                             .arg(QString::fromLatin1(codePointHex(ch)).mid(2))
                                       : QString());
    placeValue(htmlValue_, defined ? fromCp1250(labelForm(codePointHtml(ch))) : QString());
}

void CharacterPanel::setOwnGlyphsOnly(bool on)
{
    // In the font's style strategy, which the preview's later fonts keep.
    QFont own = preview_->font();
    own.setStyleStrategy(QFont::StyleStrategy(on ? own.styleStrategy() | QFont::NoFontMerging
                                                 : own.styleStrategy() & ~QFont::NoFontMerging));
    preview_->setFont(own);
}

QString CharacterPanel::previewedText() const { return preview_->displayedText(); }

void CharacterPanel::placeValue(MnemonicLabel *label, const QString &labelForm)
{
    label->setLabelText(labelForm);
    label->adjustSize();
    // A value too long to grow to the left of its edge (a code point's) starts after its caption instead.
    auto rightAligned = [label](int rightEdge, const char *caption) {
        const auto *captionLabel = label->parentWidget()->findChild<QLabel *>(QString::fromLatin1(caption));
        const int leftmost = captionLabel ? captionLabel->geometry().right() + 4 : 0;
        label->move(std::max(rightEdge - label->width(), leftmost), label->y());
    };
    if (label == characterValue_)
        rightAligned(kValueRightEdge, "Label13");
    else if (label == decimalValue_)
        rightAligned(kValueRightEdge, "Label14");
    else if (label == hexValue_)
        rightAligned(kValueRightEdgeWide, "Label15");
}

void CharacterPanel::appendToCopyField(const QString &text)
{
    if (text.isEmpty())
        return;
    copyField_->setText(copyField_->text() + text);
}

void CharacterPanel::copyCopyField()
{
    copyField_->selectAll();
    copyField_->copy();
}

} // namespace orvenka
