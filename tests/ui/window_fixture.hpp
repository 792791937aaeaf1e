#pragma once
// Shared by the window tests: a fresh working directory per test (the settings file lives there),
// typed access to the window's named controls, and answering the modal boxes the window opens.
#include "ui/base/preferences.hpp"
#include "ui/controls/mnemonic_label.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/window/main_window.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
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

// The details panel's values: preview, Znak, Dec, Hex, Bin, Zkratka, HTML.
inline QStringList details(const MainWindow &window)
{
    QStringList texts;
    for (const char *name : {"Label1", "Label8", "Label7", "Label9", "Label21", "Label22", "Label4"})
        texts << find<MnemonicLabel>(&window, name)->displayedText();
    return texts;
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

// What the next save dialog showed when it was answered.
struct SaveDialogSeen {
    QString title;
    QString objectName;
    QString offered;
    QStringList filters;
    QStringList filterCaptions; // as the dialog's list of file types shows them
};

// Answers the next save dialog: chooses `file`, or cancels when it is empty.
inline std::shared_ptr<SaveDialogSeen> answerSaveDialog(const QString &file)
{
    auto seen = std::make_shared<SaveDialogSeen>();
    onNextModal<QFileDialog>([=](QFileDialog *dialog) {
        QStringList captions;
        if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
            for (int i = 0; i < types->count(); ++i)
                captions << types->itemText(i);
        }
        *seen = {dialog->windowTitle(), dialog->objectName(), dialog->selectedFiles().value(0), dialog->nameFilters(),
                 captions};
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        // As a user does: type the name and press Enter.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return);
        if (dialog->isVisible()) {
            qWarning() << "the dialog did not take" << file;
            dialog->reject();
        }
    });
    return seen;
}

// Runs the window's save command `action` in a folder holding only `existing` (with `bytes`) and
// cancels its dialog: the file keeps its bytes and nothing else is written.
inline void checkCancelledSaveWritesNothing(const char *action, const QString &existing, const QByteArray &bytes)
{
    WorkingDirectory dir;
    QVERIFY(dir.write(existing, bytes));
    MainWindow window;
    answerSaveDialog({});
    find<QAction>(&window, action)->trigger();
    QCOMPARE(dir.read(existing), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{existing});
}

// The preferences of one test in a folder of its own, the tests' shared folder again afterwards.
class OwnPreferences {
public:
    OwnPreferences() : previous_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
    }
    ~OwnPreferences() { qputenv("XDG_CONFIG_HOME", previous_); }
    OwnPreferences(const OwnPreferences &) = delete;
    OwnPreferences &operator=(const OwnPreferences &) = delete;
    // The preferences file as the user could edit it, inside the folder.
    QString file() const
    {
        const QString name = openPreferences()->fileName();
        return name.startsWith(dir_.path() + QLatin1Char('/')) ? name : QString();
    }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

} // namespace orvenka::testing
