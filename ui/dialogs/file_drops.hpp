#pragma once
// Files and folders dropped onto a window: taken wherever they land in it, also on the fields that take
// dropped text themselves, and reported as local paths. Other drops go on to whoever takes them.
#include <QObject>
#include <QStringList>

class QWidget;

namespace orvenka {

class FileDropTarget : public QObject {
    Q_OBJECT
public:
    // Takes the drops of local files onto `window` and onto those of its children that take drops now.
    explicit FileDropTarget(QWidget *window);

Q_SIGNALS:
    void filesDropped(const QStringList &paths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace orvenka
