#pragma once
// The application's one error display: a handler that throws ends there, its message is shown
// in a box titled "Orvenka", and the event loop goes on.
#include <QString>

#include <exception>

class QWidget;

namespace orvenka {

// The message as shown: a full stop is added when its last character sorts after ".".
QString errorDisplayText(const QString &message);

// Shows the modal error box for a message (Windows-1250 bytes, as the lower layers raise them).
void showError(QWidget *parent, const std::exception &error);

// Tells that a file was replaced but its folder could not be flushed: a warning, as the new file
// is in place and will most likely stay.
void showSavedButNotFlushed(QWidget *parent, const std::exception &error);

// Shows a warning that needs no answer but OK: the box titled "Orvenka" with the warning icon.
void showWarning(QWidget *parent, const QString &text);

// Runs a handler; an exception leaving it is shown and goes no further.
template <typename Handler>
void runGuarded(QWidget *parent, Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        showError(parent, error);
    }
}

} // namespace orvenka
