#pragma once
// The program's own help: a short Czech page built into the program, shown when the help file
// cannot be opened. A window of its own beside the main window, closed with Escape or its button.
#include <QDialog>

class QTextBrowser;

namespace orvenka {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    QTextBrowser *page() const { return page_; }
    // Shows the window, or brings it forward with the page at its top, the page taking the keys.
    void present();

private:
    QTextBrowser *page_;
};

} // namespace orvenka
