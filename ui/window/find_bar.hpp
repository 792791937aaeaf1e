#pragma once
// The search for a character: a field over the sample line while it is open, hidden until asked
// for, so the window keeps its designed layout. What is typed marks the matching cells of the grid;
// Enter and F3 select the next match through the grid's selection handler (so the preview and the
// details follow), Shift with them the previous one, and Escape closes the bar and gives the grid the
// focus back.
#include "catalogue/types.hpp"

#include <QFrame>

#include <vector>

class QLabel;
class QLineEdit;

namespace orvenka {

class CharacterGrid;

class FindBar : public QFrame {
    Q_OBJECT
public:
    // Finds in the grid's cells; lies over `cover` (whose parent becomes the bar's) while open.
    FindBar(CharacterGrid *grid, QWidget *cover);
    // Ctrl+F in `window` opens a bar over `cover`, made on the first press, so that a start that never
    // searches does not pay for it.
    static void addShortcut(QWidget *window, CharacterGrid *grid, QWidget *cover);

    QLineEdit *field() const { return field_; }
    QLabel *status() const { return status_; }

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

    CharacterGrid *grid_;
    QWidget *cover_;
    QLineEdit *field_ = nullptr;
    QLabel *status_ = nullptr;
    std::vector<Code> found_; // in walk order
};

} // namespace orvenka
