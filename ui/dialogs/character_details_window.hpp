#pragma once
// A companion window the user keeps open beside the grid: the selected character large with its
// Czech name (the code point and Unicode name below it), its codes in Windows-1250, ISO-8859-2, CP852 and Kamenický,
// its code point, UTF-8 bytes and UTF-16 units. Every value is a read-only field that Tab reaches and Ctrl+C copies
// whole; "Kopírovat jako" copies the character in the forms people paste it in. Other parts of
// the window add sections of their own below the codes.
#include "catalogue/types.hpp"

#include <QDialog>

#include <array>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace orvenka {

class CodePage;
class ShownTable;

// Where a window of `size` at `at` lies wholly within `room`, as far as it fits: moved by no more than needed.
QPoint placedWithin(const QRect &room, QPoint at, QSize size);

class CharacterDetailsWindow : public QDialog {
    Q_OBJECT
public:
    // Reads the table's page (whose byte "Kopírovat jako" offers, whose row stands out) and the code
    // pages from `shown`, which must outlive the window, and follows its changes.
    explicit CharacterDetailsWindow(const ShownTable &shown, QWidget *parent = nullptr);

    // `code` is the table's code of the selected cell; nothing when the character is not from the table.
    void showCharacter(char32_t character, std::optional<Code> code);
    char32_t character() const { return character_; }

    // What the grid's font lacks of the table's characters (see missingCharactersNote), beside the
    // character; after the codes in the tab order. Hidden while empty.
    void setFontNote(const QString &note);
    QString fontNote() const;

    // As large as its content asks, within the available part of its screen, and moved onto it; the
    // content scrolls where the screen is too low. Done again when the font note changes.
    void fitOnScreen();
    // The same within `area` of the screen, and again within it when the note changes, until the
    // user moves the window elsewhere.
    void fitInto(const QRect &area);
    // What the window manager adds around the window: its title bar and borders.
    QMargins frameMargins() const;
    // The window placed so that its frame, borders and title bar included, takes `frame`, also
    // before the window manager has framed it.
    void placeFrame(const QRect &frame);

    // Appends a section below the codes, before the buttons in the tab order too.
    void addSection(QWidget *section);

    // The "Kopírovat jako" items of the shown character, appended to `menu`.
    void addCopyAsItems(QMenu *menu) const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    struct PageRow {
        QLineEdit *decimal = nullptr;
        QLineEdit *hexadecimal = nullptr;
    };

    QLineEdit *addField(const char *name, const QString &accessibleName);
    void refresh();
    void chainTabOrder();

    const CodePage &page() const;

    const ShownTable *shown_;
    QRect area_;      // where fitting keeps the window, when given
    QPoint fittedAt_; // where fitting put its frame last
    char32_t character_ = U' ';
    std::optional<Code> code_;

    QLabel *glyph_ = nullptr;
    QLineEdit *name_ = nullptr; // the Czech name, else the Unicode name
    QLabel *englishName_ = nullptr;
    QLabel *tableCode_ = nullptr;
    std::array<QLabel *, 4> pageLabels_{};
    std::array<PageRow, 4> pageRows_{};
    QLineEdit *codePoint_ = nullptr;
    QLineEdit *utf8_ = nullptr;
    QLineEdit *utf16_ = nullptr;
    QLabel *fontNote_ = nullptr;
    QVBoxLayout *sections_ = nullptr;
    std::vector<QWidget *> fields_; // in tab order
    std::vector<QWidget *> addedSections_;
    QPushButton *copyAsButton_ = nullptr;
    QPushButton *closeButton_ = nullptr;
};

} // namespace orvenka
