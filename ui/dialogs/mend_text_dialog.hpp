#pragma once
// Mending text that was read in the wrong encoding: the user pastes or types it, sees the likely
// repairs, the most plausible first, each named by its mistake and with the characters its bytes
// could not tell, and copies one. Made once and kept, with its text, while the window lives.
#include "catalogue/czech_code_pages.hpp"

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace orvenka {

class MendTextDialog : public QDialog {
    Q_OBJECT
public:
    // Only this many UTF-16 units of a longer text are read and mended, and the dialog says so:
    // mending runs on every change, so its cost must not grow with what is pasted. A paste or a
    // drop brings in no more than fits, and the dialog says how much it left out.
    static constexpr int kMendLimit = 20000;

    // Mends with `pages`, which must outlive the dialog.
    explicit MendTextDialog(const CodePages &pages, QWidget *parent = nullptr);

    // Shows the dialog in front, its text selected in the field for the next paste.
    void present();

private:
    void mend();
    void showChosenRepair();
    void copyChosenRepair();
    // The field's text up to the limit, and whether there was more.
    QString textToMend(bool &cut) const;

    const CodePages *pages_;
    QStringList repairTexts_;
    QStringList lostDescriptions_;
    QPlainTextEdit *input_ = nullptr;
    QListWidget *repairs_ = nullptr;
    QLabel *status_ = nullptr;
    QLabel *lost_ = nullptr;
    QPushButton *copyButton_ = nullptr;
    QPushButton *closeButton_ = nullptr;
};

} // namespace orvenka
