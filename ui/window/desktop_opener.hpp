#pragma once
// What the desktop's programs show: "Nápověda", the help file "lumor.chm" in the program the desktop
// opens it with (the built-in page, in a window of its own, where the file is missing or no program
// opens it), and the system's character map.
#include "ui/base/launcher.hpp"

#include <QObject>

class QWidget;

namespace orvenka {

class HelpWindow;

class DesktopOpener : public QObject {
    Q_OBJECT
public:
    // `launcher` starts the desktop's programs; it must outlive the opener.
    DesktopOpener(const Launcher &launcher, QWidget *window);

    void openHelp();
    // Nothing where no character map is installed.
    void openCharacterMap();

private:
    const Launcher &launcher_;
    QWidget *window_;
    HelpWindow *helpWindow_ = nullptr; // made when first needed
    bool asked_ = false;               // the desktop is being asked how to open the help file
};

} // namespace orvenka
