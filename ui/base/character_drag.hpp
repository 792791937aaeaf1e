#pragma once
// Dragging a character out of a window part to any program: what the drag carries and how it looks.
#include <QString>

class QMimeData;
class QWidget;

namespace orvenka {

// What a drag of `text` carries: the text as UTF-8 text/plain; nothing when the text is empty.
QMimeData *characterMimeData(const QString &text);

// Drags `data` (taken over) from `source`, copy only, pictured in the source's font and colours;
// returns once it is dropped or given up.
void dragCharacter(QWidget *source, QMimeData *data);

} // namespace orvenka
