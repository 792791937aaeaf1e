#pragma once
// Converting whole files: the user lists files (or folders, searched through by a name filter), sees
// for each what it is in, how sure that is, its lines and the first lines that change, chooses the
// target encoding, the line ends and where to write, and converts them with a progress bar that Cancel
// stops. Finding, looking into and converting files run away from the window's thread; a cancelled
// run leaves each file either converted or untouched. Made once and kept while the window lives.
#include "ui/dialogs/file_conversion_jobs.hpp"

#include <QDialog>
#include <QHash>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace orvenka {

class FileConversionDialog : public QDialog {
    Q_OBJECT
public:
    // Reads and writes with `pages`, which must outlive the dialog.
    explicit FileConversionDialog(const CodePages &pages, QWidget *parent = nullptr);
    ~FileConversionDialog() override;

    // Shows the dialog in front.
    void present();

    // Adds files and folders (searched through by the filter) to the list, and looks into each.
    void addPaths(const QStringList &paths);

    // Whether files are being found, looked into or converted.
    bool isBusy() const;

Q_SIGNALS:
    // The list and every file's look are complete.
    void filesLooked();
    // A conversion run ended, done or cancelled.
    void conversionFinished();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    struct Row;

    void chooseFiles();
    void chooseFolder();
    void chooseOutputFolder();
    void removeChosenRows();
    void lookAgain();
    void takeFoundFiles(const QStringList &files, const QStringList &roots);
    void startLook(const QString &path);
    void takeLook(const QString &path, const FileLook &look, int generation);
    void showChosenFile();
    void updateControls();
    void convert();
    void cancel();
    void takeOutcome(int row, const FileOutcome &outcome);
    void takeProgress(qint64 bytesOfFile);
    void finishRun();
    ConversionChoice choice() const;
    Row *rowOf(const QString &path);
    void indexRows();
    void showRow(int index);

    const CodePages *pages_;
    std::vector<Row> rows_;
    QHash<QString, std::size_t> rowIndex_;         // by path
    QThreadPool workers_;                          // one thread: finding and looking first, then converting, in order
    std::shared_ptr<std::atomic<bool>> closing_;   // stops every job when the dialog goes
    std::shared_ptr<std::atomic<bool>> stopLooks_; // stops the looks made for an earlier target
    std::shared_ptr<std::atomic<bool>> stopRun_;   // Cancel
    int generation_ = 0;                           // looks made for an earlier target are dropped
    int pendingSearches_ = 0;
    int pendingLooks_ = 0;
    bool converting_ = false;
    bool firstShow_ = true;
    qint64 totalBytes_ = 0;
    qint64 doneBytes_ = 0;

    QTreeWidget *files_ = nullptr;
    QLineEdit *filter_ = nullptr;
    QPushButton *addFiles_ = nullptr;
    QPushButton *addFolder_ = nullptr;
    QPushButton *remove_ = nullptr;
    QTreeWidget *preview_ = nullptr;
    QLabel *details_ = nullptr;
    QComboBox *target_ = nullptr;
    QCheckBox *byteOrderMark_ = nullptr;
    QCheckBox *overwrite_ = nullptr;
    QComboBox *lineEnds_ = nullptr;
    QButtonGroup *placement_ = nullptr;
    QLineEdit *outputFolder_ = nullptr;
    QPushButton *chooseOutputFolder_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QLabel *status_ = nullptr;
    QPushButton *convert_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QPushButton *close_ = nullptr;
};

} // namespace orvenka
