/*
 * Works out how a character can be typed and shows the answer as read-only lines under a layout
 * box. A request for texts goes through chosenLayout(), which takes the user's pick or falls to
 * currentLayout(): the live X11 keymap first, then the keyboard file, then localectl, then "us".
 * The keymap found is handed to the TypingWays object, and its answer is worded here in Czech. The
 * view holds the guide by shared pointer, so a choice made in its box also changes the tooltip
 * hints. refresh() has to come before a new question when the system's layout may have changed,
 * because the configured layout is kept until then.
 */
#include "ui/dialogs/typing_ways_view.hpp"

#include "keyboard/key_labels.hpp"
#include "keyboard/x11_keymap.hpp"
#include "ui/base/helper_program.hpp"
#include "ui/base/preferences.hpp"
#include "ui/base/shown_table.hpp"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <array>

namespace orvenka {

namespace {

// clang-format off
constexpr std::array kOfferedLayouts = {
    OfferedLayout{"cz",         "čeština (cz)",                   "cz", "",       "Czech"},
    OfferedLayout{"cz(qwerty)", "čeština QWERTY (cz qwerty)",     "cz", "qwerty", "Czech (QWERTY)"},
    OfferedLayout{"sk",         "slovenština (sk)",               "sk", "",       "Slovak"},
    OfferedLayout{"sk(qwerty)", "slovenština QWERTY (sk qwerty)", "sk", "qwerty", "Slovak (QWERTY)"},
    OfferedLayout{"pl",         "polština (pl)",                  "pl", "",       "Polish"},
    OfferedLayout{"hu",         "maďarština (hu)",                "hu", "",       "Hungarian"},
    OfferedLayout{"de",         "němčina (de)",                   "de", "",       "German"},
    OfferedLayout{"us",         "angličtina, USA (us)",           "us", "",       "English (US)"},
    OfferedLayout{"gb",         "angličtina, Británie (gb)",      "gb", "",       "English (UK)"},
};
// clang-format on

const QString kChoiceKey = QStringLiteral("typing/layout");

// Null covers both the empty key and a key no longer in the list; callers take either as the
// layout in use.
const OfferedLayout *offeredLayout(const QString &key)
{
    for (const OfferedLayout &offered : kOfferedLayouts)
        if (key == QLatin1String(offered.key))
            return &offered;
    return nullptr;
}

QString fromUtf8(const std::string &text) { return QString::fromStdString(text); }

// The layout in use by the list's Czech label, found by xkb's name of it; a layout the list does not
// offer keeps xkb's name.
QString layoutLabel(const QString &xkbName)
{
    // For example "Czech (QWERTY)" becomes "čeština QWERTY (cz qwerty)". The match is exact, so a
    // differently worded description is shown as it came.
    for (const OfferedLayout &offered : kOfferedLayouts)
        if (xkbName == QLatin1String(offered.xkbName))
            return QString::fromUtf8(offered.label);
    return xkbName;
}

// The X server's connection Qt uses, where the window is on one; the one platform-specific look-up.
xcb_connection_t *x11Connection()
{
    // nativeInterface() gives null when Qt runs on another platform such as Wayland, and qGuiApp
    // is null before the application object exists; both end in "no connection", which sends
    // currentLayout() to the configured layout.
    if (const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->connection();
    return nullptr;
}

// Needs at least one press in `way`. With a dead key, the first press is the dead key and the last
// is the key struck after it.
QString keysText(const keyboard::KeyWay &way)
{
    using keyboard::keyPressText;
    const keyboard::KeyPress &first = way.presses.front();
    // A key pressed without a modifier gets the word "klávesa" before it, since a lone "ě" would
    // not read as an instruction; a combination such as "Shift+´" is clear by itself.
    if (way.deadKey == XKB_KEY_NoSymbol)
        return first.level == keyboard::Level::None ? QStringLiteral(u"klávesa %1").arg(fromUtf8(first.key))
                                                    : fromUtf8(keyPressText(first));
    const QString accent = fromUtf8(keyboard::keysymLabel(way.deadKey));
    const QString press = fromUtf8(keyPressText(first));
    // The press is added in brackets only when it differs from the accent. For accent "ˇ" typed by
    // "Shift+´" the result is "mrtvá klávesa ˇ (Shift+´)"; where the key is itself labelled "ˇ",
    // the brackets would only repeat it.
    const QString dead = press == accent ? QStringLiteral(u"mrtvá klávesa %1").arg(accent)
                                         : QStringLiteral(u"mrtvá klávesa %1 (%2)").arg(accent, press);
    return QStringLiteral(u"%1, pak %2").arg(dead, fromUtf8(keyPressText(way.presses.back())));
}

bool typedOnEveryLayout(const keyboard::KeysymSequence &sequence)
{
    // Keysyms below 0x7F equal their ASCII codes, so this accepts the Compose key itself and plain
    // ASCII characters. One accented or Cyrillic keysym rules the whole sequence out.
    return std::all_of(sequence.begin(), sequence.end(),
                       [](xkb_keysym_t keysym) { return keysym == XKB_KEY_Multi_key || keysym < 0x7F; });
}

// A table may list a dozen sequences for one character, some through Cyrillic keys; those that any
// keyboard types come first.
std::vector<keyboard::KeysymSequence> ordered(std::vector<keyboard::KeysymSequence> sequences)
{
    // Stable, so within both groups the table's own order stays and the first sequence shown does
    // not vary between calls.
    std::stable_partition(sequences.begin(), sequences.end(), typedOnEveryLayout);
    return sequences;
}

QString composeText(const std::vector<keyboard::KeysymSequence> &sequences)
{
    // Five sequences give the first three joined by " nebo " and then " …"; exactly three give no
    // ellipsis. Callers put the sequences through ordered() first, so the cut drops the harder
    // ones.
    constexpr std::size_t kShown = 3;
    QStringList texts;
    for (std::size_t i = 0; i < std::min(kShown, sequences.size()); ++i)
        texts << fromUtf8(keyboard::composeSequenceText(sequences[i]));
    return texts.join(QStringLiteral(u" nebo ")) + (sequences.size() > kShown ? QStringLiteral(u" …") : QString());
}

} // namespace

// The span points into a constant array with static lifetime, so it may be kept.
std::span<const OfferedLayout> offeredLayouts() { return kOfferedLayouts; }

TypingGuide::TypingGuide(const ShownTable &shown, QString keyboardFile, bool askLocalectl)
    : shown_(&shown), keyboardFile_(std::move(keyboardFile)), askLocalectl_(askLocalectl)
{
}

// Defined here because the header only declares LiveKeymaps, and the unique_ptr needs the complete
// type to delete it.
TypingGuide::~TypingGuide() = default;

keyboard::TypingWays &TypingGuide::ways()
{
    // Built on the first question, so creating the guide costs nothing. The Compose locale and the
    // code pages are read at that moment and not asked for again by later calls.
    if (!ways_)
        ways_.emplace(keyboard::composeLocale(), shown_->codePages());
    return *ways_;
}

QString TypingGuide::choice()
{
    if (!choice_) {
        const QString stored = openPreferences()->value(kChoiceKey).toString();
        // A stored value that names no offered layout, including the "current" that setChoice()
        // writes, becomes the empty key. The preferences are read once; afterwards the member
        // answers.
        choice_ = offeredLayout(stored) ? stored : QString();
    }
    return *choice_;
}

void TypingGuide::setChoice(const QString &key)
{
    choice_ = offeredLayout(key) ? key : QString();
    // The layout in use is stored as a word instead of an empty value. choice() needs no special
    // case for it, because "current" matches no offered key.
    openPreferences()->setValue(kChoiceKey, choice_->isEmpty() ? QStringLiteral("current") : *choice_);
}

void TypingGuide::refresh()
{
    // Live keymaps are refreshed in place, while the configured layout is dropped and read again
    // at the next question. localectlLayout_ stays, so there is an answer to show while localectl
    // is asked anew.
    if (live_)
        live_->refresh();
    configured_.reset();
}

TypingGuide::Layout TypingGuide::currentLayout()
{
    if (!liveTried_) {
        // Set before the attempt, so a session without an X11 connection is looked up once and not
        // at every question.
        liveTried_ = true;
        if (xcb_connection_t *connection = x11Connection())
            live_ = std::make_unique<keyboard::LiveKeymaps>(connection);
    }
    // A live keymap wins over all configuration, and it alone can carry a group other than 0. When
    // it has no current answer, the configured layout below is used for this call.
    if (live_) {
        if (const auto live = live_->current())
            return {live->keymap, live->layout, fromUtf8(live->layoutName)};
    }
    if (!configured_) {
        configured_ = keyboard::layoutFromKeyboardFile(keyboardFile_.toStdString());
        // localectl is asked only when the file names no layout. Its previous answer serves
        // meanwhile, and the new one arrives later through the callback in askLocalectl().
        if (!configured_ && askLocalectl_) {
            configured_ = localectlLayout_;
            askLocalectl();
        }
        // Nothing says otherwise, so the layout every system starts with.
        if (!configured_ || !ways().keymap(*configured_))
            configured_ = keyboard::LayoutName{"us", ""};
    }
    // The keymap can still be null if even "us" cannot be built; the name then falls back to the
    // bare layout code, so the label is not empty.
    xkb_keymap *keymap = ways().keymap(*configured_);
    const char *name = keymap ? xkb_keymap_layout_get_name(keymap, 0) : nullptr;
    return {keymap, 0, name ? QString::fromUtf8(name) : QString::fromStdString(configured_->layout)};
}

void TypingGuide::askLocalectl()
{
    // One question at a time: several texts may be wanted before the answer comes, and each would
    // otherwise start another process.
    if (localectlAsked_)
        return;
    localectlAsked_ = true;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps the output untranslated, since its text is parsed in the callback.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    // A machine without systemd answers with an error at once; a hung bus is given up after 1.5 s.
    const HelperQuestion question{QStringLiteral("localectl"), {QStringLiteral("status")}, 1500, environment};
    askHelperProgram(this, question, [this](const std::optional<QByteArray> &output) {
        localectlAsked_ = false;
        const auto layout = output ? keyboard::layoutFromLocalectl(output->toStdString()) : std::nullopt;
        // A failed call, an unreadable answer or a layout with no keymap leaves the earlier state
        // alone. An unchanged answer is not announced either, which spares the listeners a
        // pointless redraw.
        if (!layout || !ways().keymap(*layout) || layout == localectlLayout_)
            return;
        localectlLayout_ = layout;
        // Set before the signal, so a listener that asks for texts at once gets the new layout and
        // does not start another question.
        configured_ = layout;
        Q_EMIT configuredLayoutFound();
    });
}

TypingGuide::Layout TypingGuide::chosenLayout()
{
    const OfferedLayout *offered = offeredLayout(choice());
    // Only the layout in use needs its name translated from xkb's wording; an offered one brings
    // its Czech label. An offered layout is always built with group 0.
    if (!offered) {
        Layout layout = currentLayout();
        layout.name = layoutLabel(layout.name);
        return layout;
    }
    xkb_keymap *keymap = ways().keymap({offered->layout, offered->variant});
    return {keymap, 0, QString::fromUtf8(offered->label)};
}

QString TypingGuide::currentLayoutName() { return layoutLabel(currentLayout().name); }

TypingTexts TypingGuide::texts(char32_t character)
{
    const Layout layout = chosenLayout();
    const keyboard::TypingAnswer answer = ways().answer(character, layout.keymap, layout.group);
    TypingTexts texts;
    texts.layoutName = layout.name;
    texts.currentLayout = choice().isEmpty();
    texts.hasKeys = answer.keyWay.has_value();
    texts.keys = answer.keyWay ? keysText(*answer.keyWay) : QStringLiteral(u"žádná klávesa, rozložení tento znak nemá");
    if (ways().composeFile().empty())
        texts.compose = QStringLiteral(u"tabulka Compose nenalezena");
    else if (answer.composeSequences.empty())
        texts.compose = QStringLiteral(u"žádná sekvence");
    else
        texts.compose = composeText(ordered(answer.composeSequences));
    // The code point is written in upper-case hexadecimal without padding: U+010F gives "10F".
    texts.linuxKeys =
        QStringLiteral(u"Ctrl+Shift+U, %1, mezera").arg(QString::number(static_cast<uint>(character), 16).toUpper());
    texts.windowsAnsi = answer.altCodes.ansi ? fromUtf8(keyboard::ansiAltCodeText(*answer.altCodes.ansi)) +
                                                   QStringLiteral(" (Windows-1250)")
                                             : QStringLiteral(u"Windows-1250 tento znak nemá");
    texts.windowsOem = answer.altCodes.oem
                           ? fromUtf8(keyboard::oemAltCodeText(*answer.altCodes.oem)) + QStringLiteral(" (CP852)")
                           : QStringLiteral(u"CP852 tento znak nemá");
    return texts;
}

QString TypingGuide::shortHint(char32_t character)
{
    const Layout layout = chosenLayout();
    const keyboard::TypingAnswer answer = ways().answer(character, layout.keymap, layout.group);
    if (answer.keyWay)
        return QStringLiteral(u"Na klávesnici %1: %2").arg(layout.name, keysText(*answer.keyWay));
    // Reached only when the layout has no key for the character. A tooltip has room for one way,
    // so just the first of the ordered sequences is given.
    if (!answer.composeSequences.empty())
        return QStringLiteral(u"Na klávesnici %1 není, s Compose: %2")
            .arg(layout.name, fromUtf8(keyboard::composeSequenceText(ordered(answer.composeSequences).front())));
    return QStringLiteral(u"Na klávesnici %1 není").arg(layout.name);
}

TypingWaysView::TypingWaysView(std::shared_ptr<TypingGuide> guide, QWidget *parent)
    : QGroupBox(QStringLiteral(u"Psaní na klávesnici"), parent), guide_(std::move(guide))
{
    setObjectName(QStringLiteral("TypingWaysView"));
    auto *form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    layouts_ = new QComboBox(this);
    layouts_->setObjectName(QStringLiteral("TypingLayoutCombo"));
    layouts_->setAccessibleName(QStringLiteral(u"Rozložení"));
    form->addRow(QStringLiteral(u"&Rozložení:"), layouts_);

    keys_ = addLine(QStringLiteral(u"Na této &klávesnici:"), "TypingKeys", QStringLiteral(u"Na této klávesnici"),
                    &keysLabel_);
    compose_ = addLine(QStringLiteral(u"&Compose:"), "TypingCompose", QStringLiteral(u"Compose"), nullptr);
    linuxKeys_ = addLine(QStringLiteral(u"&Linux:"), "TypingLinux", QStringLiteral(u"Linux"), nullptr);
    windowsAnsi_ = addLine(QStringLiteral(u"&Windows:"), "TypingWindowsAnsi", QStringLiteral(u"Windows"), nullptr);
    windowsOem_ = addLine(QStringLiteral(u"Windows, &příkazový řádek:"), "TypingWindowsOem",
                          QStringLiteral(u"Windows, příkazový řádek"), nullptr);

    // Broken by hand, not wrapped: a wrapped label's height depends on its width, which a window's
    // layout does not take into account, so the window could squeeze it.
    auto *note = new QLabel(QStringLiteral(u"Alt držte a číslice pište na numerické klávesnici.\n"
                                           u"Alt+0… píše znak Windows-1250 v běžných programech české Windows,\n"
                                           u"Alt bez nuly znak CP852 v příkazovém řádku a v programech pro DOS."),
                            this);
    note->setObjectName(QStringLiteral("TypingWindowsNote"));
    form->addRow(note);

    // activated fires for the user's picks only, so filling the box or setting its index in code
    // does not write the preference.
    connect(layouts_, &QComboBox::activated, this, &TypingWaysView::layoutChosen);
    // A hidden view skips the update because showEvent() refreshes the texts anyway.
    connect(guide_.get(), &TypingGuide::configuredLayoutFound, this, [this] {
        if (isVisible())
            refreshTexts();
    });
}

QLineEdit *TypingWaysView::addLine(const QString &label, const char *objectName, const QString &accessibleName,
                                   QLabel **rowLabel)
{
    auto *line = new QLineEdit(this);
    line->setObjectName(QString::fromLatin1(objectName));
    line->setAccessibleName(accessibleName);
    line->setReadOnly(true);
    auto *text = new QLabel(label, this);
    text->setBuddy(line);
    if (rowLabel)
        *rowLabel = text;
    // Relies on the constructor having installed the form layout before the first call; the cast
    // is unchecked.
    static_cast<QFormLayout *>(layout())->addRow(text, line);
    return line;
}

void TypingWaysView::fillLayouts()
{
    const QString chosen = guide_->choice();
    layouts_->clear();
    layouts_->addItem(QStringLiteral(u"Aktuální: %1").arg(guide_->currentLayoutName()), QString());
    for (const OfferedLayout &offered : offeredLayouts())
        layouts_->addItem(QString::fromUtf8(offered.label), QString::fromLatin1(offered.key));
    // findData() gives -1 for a key without a row, and the maximum turns that into row 0, the
    // layout in use.
    layouts_->setCurrentIndex(std::max(0, layouts_->findData(chosen)));
    filled_ = true;
}

void TypingWaysView::layoutChosen(int index)
{
    // Row 0 carries an empty key, so picking it returns to the layout in use.
    guide_->setChoice(layouts_->itemData(index).toString());
    refreshTexts();
}

void TypingWaysView::showCharacter(char32_t character)
{
    character_ = character;
    if (isVisible())
        refreshTexts();
}

void TypingWaysView::showEvent(QShowEvent *event)
{
    QGroupBox::showEvent(event);
    // The layout may have changed while the window was away.
    guide_->refresh();
    refreshTexts();
}

void TypingWaysView::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) {
        guide_->refresh();
        update();
    }
}

void TypingWaysView::refreshTexts()
{
    // The list is built at the first refresh, since naming the current layout may load keymaps.
    // Later only row 0 is reworded, which leaves the user's selection in place.
    if (!filled_)
        fillLayouts();
    else
        layouts_->setItemText(0, QStringLiteral(u"Aktuální: %1").arg(guide_->currentLayoutName()));
    // Before any character has been selected, the layout box is filled but the lines stay as they
    // are.
    if (!character_)
        return;
    const TypingTexts texts = guide_->texts(*character_);
    // The layout in use reads as the chosen ones do: the choice above says it is the one in use.
    keysLabel_->setText(QStringLiteral(u"Na &klávesnici %1:").arg(texts.layoutName));
    const std::array<std::pair<QLineEdit *, QString>, 5> lines = {{{keys_, texts.keys},
                                                                   {compose_, texts.compose},
                                                                   {linuxKeys_, texts.linuxKeys},
                                                                   {windowsAnsi_, texts.windowsAnsi},
                                                                   {windowsOem_, texts.windowsOem}}};
    for (const auto &[line, text] : lines) {
        line->setText(text);
        // setText() leaves the cursor at the end, which would scroll a long text away from its
        // beginning.
        line->setCursorPosition(0);
        // Wide enough for the whole text, so nothing has to be scrolled to be read; never narrower
        // again, so the window does not jump as the selection moves.
        const int wanted = line->fontMetrics().horizontalAdvance(text) + 4 * line->fontMetrics().averageCharWidth();
        line->setMinimumWidth(std::max(line->minimumWidth(), wanted));
    }
}

} // namespace orvenka
