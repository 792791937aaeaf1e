#pragma once
// The character panel (Panel1) beside the grid: the field of characters to copy, the preview of the
// selected character, its details, and the sample line.
#include "catalogue/types.hpp"

#include <QFrame>

class QGroupBox;
class QLineEdit;

namespace orvenka {

class MnemonicLabel;
class TDsFancyButton;

class CharacterPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 311;

    CharacterPanel(const QString &sampleText, QWidget *parent);

    // Shows a code of the table in the preview and the details.
    void showCode(Code code);
    // The previewed character as the user sees it.
    QString previewedText() const;
    // Adds text at the end of the copy field; nothing for an empty text.
    void appendToCopyField(const QString &text);
    // Selects the whole copy field and copies it to the clipboard.
    void copyCopyField();

    MnemonicLabel *preview() const { return Label1; }
    QLineEdit *copyField() const { return Edit1; }
    QLineEdit *sampleField() const { return Edit2; }

Q_SIGNALS:
    void copyClicked(); // "Kopírovat"
    void pickClicked(); // "Vybrat tento znak"
    void valueDoubleClicked(MnemonicLabel *value);

private:
    void placeValue(MnemonicLabel *label, const QString &labelForm);

    QGroupBox *GroupBox3 = nullptr, *GroupBox4 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    TDsFancyButton *DsFancyButton3 = nullptr, *DsFancyButton4 = nullptr;
    MnemonicLabel *Label1 = nullptr;
    MnemonicLabel *Label8 = nullptr, *Label7 = nullptr, *Label9 = nullptr;
    MnemonicLabel *Label21 = nullptr, *Label22 = nullptr, *Label4 = nullptr;
    QFrame *Panel2 = nullptr;
};

} // namespace orvenka
