/*
 * Filters the events of two widgets to carry characters between programs as text. A left press on
 * the label followed by enough movement starts a drag of its displayed text. On the field's side,
 * enter, move and drop events all pass the same test against the table shown at that moment, and
 * only an accepted drop emits the signal that hands the text on.
 */
#include "ui/panel/character_drag_drop.hpp"

#include "catalogue/code_page.hpp"
#include "ui/base/character_drag.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/controls/mnemonic_label.hpp"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

namespace orvenka {

namespace {

const QMimeData *mimeDataOf(QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return static_cast<QDropEvent *>(event)->mimeData();
    default: return nullptr;
    }
}

// QMimeData::hasText() also says yes to a list of files or links; only real text may join the field.
bool offersPlainText(const QMimeData &data)
{
    const QStringList formats = data.formats();
    // A prefix match, so that a format with a parameter, such as "text/plain;charset=utf-8",
    // counts too.
    return std::any_of(formats.begin(), formats.end(),
                       [](const QString &format) { return format.startsWith(QLatin1String("text/plain")); });
}

} // namespace

bool acceptsDroppedText(const QString &text, const CodePage &page) { return acceptsDroppedText(text, TableView(page)); }

bool acceptsDroppedText(const QString &text, const TableView &view)
{
    if (text.isEmpty())
        return false;
    // A line break or another control character would make the field a second line.
    for (const QChar ch : text) {
        if (ch.unicode() < 0x20)
            return false;
    }
    // On a code page one character it can't encode refuses the whole text; nothing is dropped or
    // replaced.
    return view.isUnicode() || view.page().encode(text.toStdU16String()).has_value();
}

PreviewDragSource::PreviewDragSource(MnemonicLabel *label) : QObject(label), label_(label)
{
    label->installEventFilter(this);
}

QMimeData *PreviewDragSource::mimeData() const { return characterMimeData(label_->displayedText()); }

bool PreviewDragSource::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != label_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        pressed_ = mouse->button() == Qt::LeftButton;
        pressedAt_ = mouse->position().toPoint();
        break;
    }
    case QEvent::MouseButtonRelease: pressed_ = false; break;
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The distance is horizontal plus vertical: with a start distance of 10, a move by (4, 6)
        // starts a drag and (4, 5) doesn't.
        if (!pressed_ || !(mouse->buttons() & Qt::LeftButton) ||
            (mouse->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            break;
        // Cleared before the drag, so one press starts at most one, even if the label never gets
        // the release.
        pressed_ = false;
        QMimeData *data = mimeData();
        if (!data)
            break;
        dragCharacter(label_, data);
        return true;
    }
    default: break;
    }
    return false;
}

CopyFieldDropTarget::CopyFieldDropTarget(QLineEdit *field, const ShownTable &shown) : QObject(field), shown_(&shown)
{
    field->setAcceptDrops(true);
    field->installEventFilter(this);
}

bool CopyFieldDropTarget::eventFilter(QObject *, QEvent *event)
{
    const QMimeData *data = mimeDataOf(event);
    if (!data)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    const bool acceptable = offersPlainText(*data) && acceptsDroppedText(data->text(), shown_->view());
    if (!acceptable) {
        drop->ignore();
        // Refusals are consumed as well; otherwise the field would handle the event itself and
        // could take the text.
        return true;
    }
    // Forces a copy even if a move was proposed, so the source has no reason to remove its text.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (event->type() == QEvent::Drop)
        Q_EMIT textDropped(data->text());
    return true;
}

} // namespace orvenka
