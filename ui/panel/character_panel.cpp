#include "ui/character_panel.hpp"

#include "catalogue/character_details.hpp"
#include "catalogue/character_table.hpp"
#include "ui/character_drag_drop.hpp"
#include "ui/character_identity.hpp"
#include "ui/controls/design_font.hpp"
#include "ui/controls/fancy_button.hpp"
#include "ui/controls/font_family_model.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/text_codec.hpp"
#include "ui/unlimited_length.hpp"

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
int widestValueBesideTheButton(const QFontMetrics &metrics)
{
    std::map<char16_t, int> advances;
    int widest = 0;
    for (int code = kFirstCode; code <= 255; ++code) {
        for (const std::string &bytes : {Zkratka(static_cast<Code>(code)), HTMLKod(static_cast<Code>(code))}) {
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

CharacterPanel::CharacterPanel(const QString &sampleText, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    GroupBox3 = new QGroupBox(QStringLiteral(u"Znaky ke kopírování"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setFixedHeight(35);
    Edit1 = new QLineEdit(GroupBox3);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(5, 12, 220, 21);
    removeLengthLimit(Edit1);
    DsFancyButton3 = new TDsFancyButton(QStringLiteral(u"Kopírovat"), QColor(0, 0, 128), GroupBox3);
    DsFancyButton3->setObjectName(QStringLiteral("DsFancyButton3"));
    DsFancyButton3->setToolTip(QStringLiteral(u"Kopírovat vybrané znaky do schránky"));
    placeKeepingRightEdge(DsFancyButton3, {228, 8, 73, 25});
    connect(DsFancyButton3, &TDsFancyButton::clicked, this, &CharacterPanel::copyClicked);
    column->addWidget(GroupBox3);

    Label1 = new MnemonicLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored); // a large glyph is clipped, never grows it
    Label1->setFont(QFont(drawingFamily(designFontFamily()), 24));
    QPalette previewPalette = Label1->palette();
    previewPalette.setColor(QPalette::Window, Qt::white);
    Label1->setPalette(previewPalette);
    column->addWidget(Label1, 1);
    new PreviewDragSource(Label1);
    connect(new CopyFieldDropTarget(Edit1), &CopyFieldDropTarget::textDropped, this,
            &CharacterPanel::appendToCopyField);

    GroupBox4 = new QGroupBox(QStringLiteral("Znak"), this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    makeLabel(GroupBox4, "Label13", QStringLiteral("Znak :"), {8, 16});
    makeLabel(GroupBox4, "Label14", QStringLiteral("Dec :"), {8, 32});
    makeLabel(GroupBox4, "Label15", QStringLiteral("Hex :"), {8, 48});
    makeLabel(GroupBox4, "Label16", QStringLiteral("Bin :"), {88, 16});
    makeLabel(GroupBox4, "Label17", QStringLiteral("Zkratka :"), {88, kShortcutRowY});
    makeLabel(GroupBox4, "Label3", QStringLiteral("HTML: "), {88, 48});
    Label8 = makeValueLabel(GroupBox4, "Label8", 16);
    Label7 = makeValueLabel(GroupBox4, "Label7", 32);
    Label9 = makeValueLabel(GroupBox4, "Label9", 48);
    Label21 = makeValueLabel(GroupBox4, "Label21", 16);
    Label22 = makeValueLabel(GroupBox4, "Label22", kShortcutRowY);
    Label4 = makeValueLabel(GroupBox4, "Label4", 48);
    for (MnemonicLabel *label : {Label8, Label7, Label9, Label21, Label22, Label4})
        connect(label, &MnemonicLabel::doubleClicked, this, [this, label] { Q_EMIT valueDoubleClicked(label); });
    DsFancyButton4 = new TDsFancyButton(QStringLiteral("Vybrat tento znak"), QColor(0, 0, 255), GroupBox4);
    DsFancyButton4->setObjectName(QStringLiteral("DsFancyButton4"));
    DsFancyButton4->setToolTip(QStringLiteral(u"Vybrat znak mezi znaky ke kopírování"));
    // The button stands beside the shortcut and HTML rows. Where its caption or a font wider than the
    // design's would bring a value under it, it stands below the shortcut's row instead, and the group
    // grows by what that takes (the preview above gives the room), so that no value is ever covered.
    const QRect pickDesign(201, 36, 97, 25);
    placeKeepingRightEdge(DsFancyButton4, pickDesign);
    if (kValueLeftEdge + widestValueBesideTheButton(Label22->fontMetrics()) > DsFancyButton4->x())
        DsFancyButton4->move(DsFancyButton4->x(), kShortcutRowY + valueHeight(Label22));
    GroupBox4->setFixedHeight(kDetailsHeight + std::max(0, DsFancyButton4->geometry().bottom() - pickDesign.bottom()));
    connect(DsFancyButton4, &TDsFancyButton::clicked, this, &CharacterPanel::pickClicked);
    column->addWidget(GroupBox4);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setFixedHeight(23);
    makeLabel(Panel2, "Label2", QStringLiteral(u"Ukázka"), {8, 5});
    Edit2 = new QLineEdit(sampleText, Panel2);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(48, 1, 257, 21);
    Edit2->setValidator(new Cp1250Validator(Edit2));
    removeLengthLimit(Edit2);
    QPalette samplePalette = Edit2->palette();
    samplePalette.setColor(QPalette::Base, samplePalette.color(QPalette::ToolTipBase));
    samplePalette.setColor(QPalette::Text, samplePalette.color(QPalette::ToolTipText));
    Edit2->setPalette(samplePalette);
    column->addWidget(Panel2);
}

void CharacterPanel::showCode(Code code)
{
    Label1->setLabelText(fromCp1250(labelForm(ZnakKodu(code))));
    placeValue(Label8, Label1->labelText());
    placeValue(Label7, fromCp1250(decimalText(code)));
    placeValue(Label9, fromCp1250(hexadecimalText(code)));
    placeValue(Label21, fromCp1250(Binarne(code)));
    placeValue(Label22, fromCp1250(labelForm(Zkratka(code))));
    Label22->setToolTip(linuxTypingHint(code));
    placeValue(Label4, fromCp1250(labelForm(HTMLKod(code))));
}

QString CharacterPanel::previewedText() const { return Label1->displayedText(); }

void CharacterPanel::placeValue(MnemonicLabel *label, const QString &labelForm)
{
    label->setLabelText(labelForm);
    label->adjustSize();
    if (label == Label8 || label == Label7)
        label->move(kValueRightEdge - label->width(), label->y());
    else if (label == Label9)
        label->move(kValueRightEdgeWide - label->width(), label->y());
}

void CharacterPanel::appendToCopyField(const QString &text)
{
    if (text.isEmpty())
        return;
    Edit1->setText(Edit1->text() + text);
}

void CharacterPanel::copyCopyField()
{
    Edit1->selectAll();
    Edit1->copy();
}

} // namespace orvenka
