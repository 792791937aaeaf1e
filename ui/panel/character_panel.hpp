#pragma once
// The character panel (Panel1) beside the grid: the field of characters to copy, the preview of the
// selected character, its details, and the sample line.
#include "catalogue/types.hpp"

#include <QFrame>

#include <optional>

class QGroupBox;
class QLineEdit;

namespace orvenka {

class CodePage;
class CopyFieldDropTarget;
class ShownTable;
class MnemonicLabel;
class FancyButton;

class CharacterPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 311;

    // Shows the characters of what `shown` shows, which must outlive the panel; when it changes, the
    // code shown, if any, is shown again, and drops take the new view's characters.
    CharacterPanel(const QString &sampleText, const ShownTable &shown, QWidget *parent);

    // Shows a code of the table in the preview and the details.
    void showCode(Code code);
    // The previewed character as the user sees it.
    QString previewedText() const;
    // Adds text at the end of the copy field; nothing for an empty text.
    void appendToCopyField(const QString &text);
    // Selects the whole copy field and copies it to the clipboard.
    void copyCopyField();

    // Whether the preview shows a character its font lacks as the font's own missing-glyph mark
    // rather than drawn by another family (as at first). Held in the preview font's style strategy,
    // so a font made from the preview's own (as the appliers make it) keeps it.
    void setOwnGlyphsOnly(bool on);

    MnemonicLabel *preview() const { return preview_; }
    QLineEdit *copyField() const { return copyField_; }
    QLineEdit *sampleField() const { return sampleField_; }

Q_SIGNALS:
    void pickClicked(); // "Vybrat tento znak"
    // The preview's context menu is asked for (a right click on it; it takes no focus).
    void previewContextMenuRequested(QPoint globalPos);

private:
    void placeValue(MnemonicLabel *label, const QString &labelForm);
    void placePickButton();
    void showTable();
    void showCodePoint(char32_t ch, bool defined);
    const CodePage &page() const;

    const ShownTable *shown_;
    std::optional<Code> shownCode_; // nothing until a code is first shown
    QGroupBox *copyGroup_ = nullptr, *detailsGroup_ = nullptr;
    QLineEdit *copyField_ = nullptr, *sampleField_ = nullptr;
    FancyButton *copyButton_ = nullptr, *pickButton_ = nullptr;
    CopyFieldDropTarget *dropTarget_ = nullptr;
    MnemonicLabel *preview_ = nullptr;
    MnemonicLabel *characterValue_ = nullptr, *decimalValue_ = nullptr, *hexValue_ = nullptr;
    MnemonicLabel *binaryValue_ = nullptr, *shortcutValue_ = nullptr, *htmlValue_ = nullptr;
    QFrame *sampleFrame_ = nullptr;
};

} // namespace orvenka
