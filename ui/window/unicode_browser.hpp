#pragma once
// Moving through a Unicode view: a chooser of Unicode's blocks on a small bar over the sample line
// (shown only while a Unicode view is, made when one is first shown, so that a start in a code page
// pays nothing for it), and Page Up / Page Down and the wheel of the grid moving the view by rows,
// within and across blocks, the chooser following. The view itself stays with the ShownTable.
#include "catalogue/unicode_blocks.hpp"

#include <QObject>

#include <vector>

class QComboBox;
class QFrame;

namespace orvenka {

class CharacterGrid;
class ShownTable;

class UnicodeBrowser : public QObject {
    Q_OBJECT
public:
    // Follows `shown` and the grid's requests to move; lies over `cover` (whose parent becomes the
    // bar's) while a Unicode view is shown. All three must outlive this.
    UnicodeBrowser(ShownTable &shown, CharacterGrid *grid, QWidget *cover);

    // The blocks' chooser and its bar; null until a Unicode view is first shown.
    QComboBox *chooser() const { return chooser_; }
    QFrame *bar() const { return bar_; }
    // Moves the Unicode view by rows (negative up), within Unicode's range.
    void scroll(int rows);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void makeChooser();
    // The bar's place in the stack and whether it is enabled, by whether the cover is.
    void followCoverState();

    ShownTable *shown_;
    CharacterGrid *grid_;
    QWidget *cover_;
    QFrame *bar_ = nullptr;
    QComboBox *chooser_ = nullptr;
    std::vector<UnicodeBlock> blocks_;
};

} // namespace orvenka
