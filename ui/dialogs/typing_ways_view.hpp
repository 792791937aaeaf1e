#pragma once
// How to type the selected character: on the keyboard layout in use (or one the user picks), with
// the Compose key, anywhere on Linux, and on Windows. TypingGuide answers, for the view and for the
// grid's tooltips alike, and keeps what is costly (keymaps, the Compose table) from first use on;
// TypingWaysView shows its answers in the companion window.
#include "keyboard/typing_ways.hpp"

#include <QGroupBox>
#include <QString>

#include <memory>
#include <optional>
#include <span>

class QComboBox;
class QLabel;
class QLineEdit;

namespace orvenka {

namespace keyboard {
class LiveKeymaps;
}

class ShownTable;

// A layout the user can pick instead of the current one.
struct OfferedLayout {
    const char *key;   // as the preference keeps it: "cz", "cz(qwerty)"
    const char *label; // Czech, UTF-8
    const char *layout;
    const char *variant;
    const char *xkbName; // as xkb-data describes it, "Czech (QWERTY)": how the layout in use is recognised
};

std::span<const OfferedLayout> offeredLayouts();

// The texts of one character's ways, each a line the user can copy.
struct TypingTexts {
    QString layoutName; // the layout the keys are for, by its label in the list ("čeština (cz)"); xkb's name
                        // for a layout in use that the list does not offer
    bool currentLayout = true;
    QString keys; // "klávesa ě", "mrtvá klávesa ˇ (Shift+´), pak d", or that there is none
    bool hasKeys = false;
    QString compose;     // "Compose, c, <" or that there is none
    QString linuxKeys;   // "Ctrl+Shift+U, 10F, mezera"
    QString windowsAnsi; // "Alt+0248 (Windows-1250)"
    QString windowsOem;  // "Alt+253 (CP852)"
};

class TypingGuide : public QObject {
    Q_OBJECT
public:
    // Reads nothing until first asked. `keyboardFile` is where the configured layout is read when
    // no live keymap is at hand; `askLocalectl` lets `localectl status` answer when the file does not.
    // localectl is asked without waiting: until it answers, the layout is the one it named before,
    // else "us", and configuredLayoutFound() tells when its answer changes that.
    // The Alt codes come from `shown`'s code pages; it must outlive the guide.
    explicit TypingGuide(const ShownTable &shown, QString keyboardFile = QStringLiteral("/etc/default/keyboard"),
                         bool askLocalectl = true);
    ~TypingGuide();
    TypingGuide(const TypingGuide &) = delete;
    TypingGuide &operator=(const TypingGuide &) = delete;

    // The chosen layout's key in offeredLayouts(), or empty for the one in use; kept in the
    // preferences. A key that names no offered layout means the one in use.
    QString choice();
    void setChoice(const QString &key);

    TypingTexts texts(char32_t character);
    // One line for a tooltip: the keys on the layout, else the Compose key's way.
    QString shortHint(char32_t character);
    // The name of the layout in use, as the list of layouts names it ("čeština (cz)").
    QString currentLayoutName();
    // The layout in use may have changed in a way the cheap check does not see; read it again.
    void refresh();

Q_SIGNALS:
    // localectl named a layout other than the one the answers were for.
    void configuredLayoutFound();

private:
    struct Layout {
        xkb_keymap *keymap = nullptr;
        xkb_layout_index_t group = 0;
        QString name;
    };
    Layout currentLayout();
    Layout chosenLayout();
    keyboard::TypingWays &ways();
    void askLocalectl();

    const ShownTable *shown_;
    QString keyboardFile_;
    bool askLocalectl_;
    std::optional<keyboard::TypingWays> ways_;
    std::optional<QString> choice_;
    bool liveTried_ = false;
    std::unique_ptr<keyboard::LiveKeymaps> live_;
    std::optional<keyboard::LayoutName> configured_;      // read once, until refresh()
    std::optional<keyboard::LayoutName> localectlLayout_; // its last answer
    bool localectlAsked_ = false;                         // a question to localectl is running
};

class TypingWaysView : public QGroupBox {
    Q_OBJECT
public:
    // `guide` is shared with the tooltips.
    explicit TypingWaysView(std::shared_ptr<TypingGuide> guide, QWidget *parent = nullptr);

    // Answered at once when the view is visible, else when it is next shown.
    void showCharacter(char32_t character);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refreshTexts();
    void fillLayouts();
    void layoutChosen(int index);
    QLineEdit *addLine(const QString &label, const char *objectName, const QString &accessibleName, QLabel **rowLabel);

    std::shared_ptr<TypingGuide> guide_;
    std::optional<char32_t> character_;
    bool filled_ = false;
    QComboBox *layouts_;
    QLabel *keysLabel_ = nullptr;
    QLineEdit *keys_;
    QLineEdit *compose_;
    QLineEdit *linuxKeys_;
    QLineEdit *windowsAnsi_;
    QLineEdit *windowsOem_;
};

} // namespace orvenka
