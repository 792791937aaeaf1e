#pragma once
// Shared by the window tests: a fresh working directory per test (the settings file lives there),
// typed access to the window's named controls, and answering the modal boxes the window opens.
#include "ui/grid/character_grid.hpp"
#include "ui/window/main_window.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace orvenka::testing {

class WorkingDirectory {
public:
    WorkingDirectory() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~WorkingDirectory() { QDir::setCurrent(previous_); }
    QString path() const { return dir_.path(); }
    QString file(const QString &name) const { return dir_.filePath(name); }

    // False when the file could not be written whole.
    [[nodiscard]] bool write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(this->file(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    }

    QByteArray read(const QString &name) const
    {
        QFile file(this->file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QString previous_;
    QTemporaryDir dir_;
};

// Types text as key presses, one character at a time (QTest::keyClicks takes Latin-1 only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_A, QString(ch), Qt::NoModifier);
}

template <typename T>
T *find(const QObject *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

// A click on a cell of the grid, as a user selects it.
inline void selectCell(MainWindow &window, int col, int row)
{
    auto *grid = find<CharacterGrid>(&window, "StringGrid1");
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(col, row).center());
}

// The visible modal window of type T, if one is shown.
template <typename T>
T *shownModal()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *modal = qobject_cast<T *>(widget); modal && modal->isVisible() && modal->isModal())
            return modal;
    }
    return nullptr;
}

// Runs `action` on the next modal window once it is shown (polling, because exec() blocks the caller).
template <typename T = QDialog>
void onNextModal(std::function<void(T *)> action)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        if (T *modal = shownModal<T>()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

// Collects the texts of the error boxes shown while `work` runs, answering each with OK.
inline QStringList errorsShownDuring(const std::function<void()> &work)
{
    QStringList texts;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&texts] {
        if (auto *box = shownModal<QMessageBox>()) {
            texts << box->windowTitle() + QLatin1Char('|') + box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    timer.start();
    work();
    return texts;
}

} // namespace orvenka::testing
