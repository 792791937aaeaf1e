#pragma once
// The "Funkce" band (ToolBar6): buttons for commands shared with the menu, and the toggle that
// shows the copy field in the chosen font.
#include "ui/bands/tool_band.hpp"

namespace orvenka {

class FunctionsBand : public ToolBand {
    Q_OBJECT
public:
    struct Commands {
        QAction *pickCharacter;
        QAction *copyCharacters;
        QAction *help;
        QAction *about;
    };

    FunctionsBand(const Commands &commands, bool specialFont, QWidget *parent);

    // specialFontButton_ down: the copy field uses the chosen font.
    bool specialFont() const;
    void setSpecialFont(bool down);
    // The toggle itself, for a menu item that clicks it.
    QToolButton *specialFontButton() const { return specialFontButton_; }

Q_SIGNALS:
    void specialFontChanged(bool down);

private:
    QToolButton *specialFontButton_ = nullptr;
};

} // namespace orvenka
