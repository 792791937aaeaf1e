#include "ui/window/desktop_opener.hpp"

#include "ui/base/made_on_demand.hpp"
#include "ui/dialogs/help_window.hpp"

namespace orvenka {

DesktopOpener::DesktopOpener(const Launcher &launcher, QWidget *window)
    : QObject(window), launcher_(launcher), window_(window)
{
}

void DesktopOpener::openHelp()
{
    // A second press while the desktop is still being asked waits for the same answer.
    if (asked_)
        return;
    asked_ = true;
    findDocumentLaunch(this, QStringLiteral("lumor.chm"), [this](const std::optional<Launch> &launch) {
        asked_ = false;
        if (launch && launcher_(*launch))
            return;
        madeOnDemand(helpWindow_, window_)->present();
    });
}

void DesktopOpener::openCharacterMap()
{
    if (const std::optional<Launch> launch = characterMapLaunch())
        launcher_(*launch);
}

} // namespace orvenka
