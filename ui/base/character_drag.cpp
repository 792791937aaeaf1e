#include "ui/base/character_drag.hpp"

#include <QDrag>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace orvenka {

namespace {

// The dragged character as its source shows it: its font, colours and a thin frame.
QPixmap dragPicture(const QWidget *source, const QString &text)
{
    const QFontMetrics metrics(source->font());
    const QSize size =
        metrics.boundingRect(text).size().expandedTo(QSize(metrics.height(), metrics.height())) + QSize(12, 8);
    const qreal ratio = source->devicePixelRatioF();
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(source->palette().color(QPalette::Window));
    QPainter painter(&picture);
    painter.setFont(source->font());
    painter.setPen(source->palette().color(QPalette::WindowText));
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.setPen(source->palette().color(QPalette::Mid));
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    return picture;
}

} // namespace

QMimeData *characterMimeData(const QString &text)
{
    if (text.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setText(text);
    return data;
}

void dragCharacter(QWidget *source, QMimeData *data)
{
    auto *drag = new QDrag(source);
    const QPixmap picture = dragPicture(source, data->text());
    drag->setMimeData(data);
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height()) / picture.devicePixelRatio());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

} // namespace orvenka
