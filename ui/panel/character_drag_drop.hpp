#pragma once
// Drag and drop of characters: the preview hands out what it shows as text to any program, and
// the copy field takes dropped text the way its add commands do.
#include "catalogue/table_view.hpp"

#include <QObject>
#include <QPoint>
#include <QString>

class QLineEdit;
class QMimeData;

namespace orvenka {

class CodePage;
class ShownTable;
class MnemonicLabel;

// Whether dropped text may join the copy field: one line of characters of the page the table shows,
// not empty.
bool acceptsDroppedText(const QString &text, const CodePage &page);
// The same for the view shown: a Unicode view takes any line of characters.
bool acceptsDroppedText(const QString &text, const TableView &view);

// Lets the mouse drag the text a label shows (UTF-8 text/plain); the label gets its events first.
class PreviewDragSource : public QObject {
    Q_OBJECT
public:
    explicit PreviewDragSource(MnemonicLabel *label);

    // What a drag from the label carries now; nothing when the label is empty.
    QMimeData *mimeData() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MnemonicLabel *label_;
    QPoint pressedAt_;
    bool pressed_ = false;
};

// Takes the drops on a text field: acceptable text is reported through textDropped and never
// inserted by the field itself; anything else is refused, so the field stays as it was.
class CopyFieldDropTarget : public QObject {
    Q_OBJECT
public:
    // Takes the characters of the page `shown` shows at the time of the drop; it must outlive this.
    CopyFieldDropTarget(QLineEdit *field, const ShownTable &shown);

Q_SIGNALS:
    void textDropped(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const ShownTable *shown_;
};

} // namespace orvenka
