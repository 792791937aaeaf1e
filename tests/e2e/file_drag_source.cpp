// A window that another program's files are dragged from, as from a file manager: a press and a move
// on it start a drag of the paths given on the command line, as file URLs (and as text, as file managers
// offer them too). Usage: file_drag_source X Y PATH...
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> urls) : urls_(std::move(urls)) {}

protected:
    void mousePressEvent(QMouseEvent *event) override { pressedAt_ = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || dragging_ ||
            (event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        dragging_ = true;
        auto *data = new QMimeData;
        data->setUrls(urls_);
        data->setText(urls_.value(0).toString());
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
        dragging_ = false;
    }

private:
    QList<QUrl> urls_;
    QPoint pressedAt_;
    bool dragging_ = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 4)
        return 2;
    QList<QUrl> urls;
    for (const QString &path : arguments.mid(3))
        urls << QUrl::fromLocalFile(path);
    DragSource source(urls);
    source.setWindowTitle(QStringLiteral("file drag source"));
    source.setGeometry(arguments[1].toInt(), arguments[2].toInt(), 160, 120);
    source.show();
    return application.exec();
}
