#pragma once
// The search for a character: a field over the sample line while it is open, hidden until asked
// for, so the window keeps its designed layout. What is typed marks the matching cells of the grid;
// Enter and F3 select the next match through the grid's selection handler (so the preview and the
// details follow), Shift with them the previous one, and Escape closes the bar and gives the grid the
// focus back. Matches beyond the view the table shows are listed under the field, best first (Down
// reaches the list, Enter chooses); choosing one asks the shown table for a view that holds it and
// selects its cell.
#include "catalogue/character_search.hpp"
#include "catalogue/types.hpp"

#include <QFrame>

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;

namespace orvenka {

class CharacterGrid;
class ShownTable;

class FindBar : public QFrame {
    Q_OBJECT
public:
    // Finds in the grid's cells and, beyond them, in all of Unicode, asking `shown` for a view that
    // holds a character chosen from the list; lies over `cover` (whose parent becomes the bar's) while open.
    FindBar(CharacterGrid *grid, QWidget *cover, ShownTable *shown);
    // Ctrl+F in `window` opens a bar over `cover`, made on the first press, so that a start that never
    // searches does not pay for it.
    static void addShortcut(QWidget *window, CharacterGrid *grid, QWidget *cover, ShownTable *shown);

    QLineEdit *field() const { return field_; }
    QLabel *status() const { return status_; }
    // The matches beyond the view: character, Czech name and code point, each with its code point
    // as the item's data; hidden while there are none.
    QListWidget *others() const { return others_; }

    // The most characters the list offers.
    static constexpr int kListed = 30;

    // Shows the bar with the focus in its field and the text selected, to be typed over.
    void open();
    // Hides the bar, clears the marks and gives the grid the focus.
    void dismiss();
    // Select the next or previous match after the current cell, round the table.
    void findNext() { step(true); }
    void findPrevious() { step(false); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search();
    void step(bool forward);
    void showStatus(const QString &text);
    void followCover();
    void listOthers(const std::vector<char32_t> &characters);
    void placeOthers();
    void choose(char32_t character);

    CharacterGrid *grid_;
    QWidget *cover_;
    ShownTable *shown_;
    QLineEdit *field_ = nullptr;
    QLabel *status_ = nullptr;
    QListWidget *others_ = nullptr;
    std::vector<Code> found_; // in walk order
    CharacterIndex index_;    // of all of Unicode, built when the bar first opens
};

} // namespace orvenka
