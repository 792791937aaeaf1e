#include "ui/dialogs/file_conversion_dialog.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace orvenka {

namespace {

constexpr auto kDefaultFilter = u"*.srt *.txt *.csv *.htm*";

enum Column { NameColumn, FoundColumn, CertaintyColumn, LinesColumn, StateColumn };

// The progress bar counts in KiB, so that files of many gigabytes fit its int.
constexpr int kProgressUnit = 1024;

QString czechNumber(qint64 number) { return QLocale(QLocale::Czech).toString(number); }

QString quoted(const QString &text) { return QStringLiteral(u"\u201E%1\u201C").arg(text); }

// Each character quoted, comma-separated, so that a space or a mark is seen.
QString listedCharacters(const QString &characters)
{
    QStringList listed;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const qsizetype length = characters.at(i).isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
        listed << quoted(characters.mid(i, length));
        i += length - 1;
    }
    return listed.join(QStringLiteral(", "));
}

QString linesText(qint64 lines)
{
    return lines == 1                 ? QStringLiteral(u"1 řádek")
           : lines >= 2 && lines <= 4 ? QStringLiteral(u"%1 řádky").arg(lines)
                                      : QStringLiteral(u"%1 řádků").arg(czechNumber(lines));
}

// Line breaks and tabs of a shown line made visible, so that a row stays one line.
QString shownLine(QString line)
{
    line.replace(QLatin1Char('\t'), QStringLiteral(u"\u2192"));
    line.replace(QLatin1Char('\r'), QString());
    return line;
}

// A file found in a folder by its path from that folder, one named itself by its name.
QString shownName(const QString &file, const QStringList &roots)
{
    for (const QString &root : roots) {
        const QString folder = QDir::cleanPath(root) + QLatin1Char('/');
        if (file.startsWith(folder))
            return file.mid(folder.size());
    }
    return QFileInfo(file).fileName();
}

template <typename Widget>
Widget *named(Widget *widget, const char *objectName, const QString &accessibleName, const QString &description = {})
{
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setAccessibleName(accessibleName);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
    return widget;
}

} // namespace

struct FileConversionDialog::Row {
    QString path;
    QString shown;                // as the list names it
    std::optional<FileLook> look; // none while it is being looked into
    std::optional<FileOutcome> outcome;
};

FileConversionDialog::FileConversionDialog(const CodePages &pages, QWidget *parent)
    : QDialog(parent), pages_(&pages), closing_(std::make_shared<std::atomic<bool>>(false)),
      stopLooks_(std::make_shared<std::atomic<bool>>(false)), stopRun_(std::make_shared<std::atomic<bool>>(false))
{
    setObjectName(QStringLiteral("FileConversionDialog"));
    setWindowTitle(QStringLiteral(u"Převést soubory"));
    workers_.setMaxThreadCount(1);

    auto *filesLabel = new QLabel(QStringLiteral(u"S&oubory:"), this);
    files_ = named(new QTreeWidget(this), "ConversionFiles", QStringLiteral(u"Soubory"),
                   QStringLiteral(u"U každého souboru jeho kódování, jak je to jisté, počet řádků a stav převodu."));
    files_->setHeaderLabels({QStringLiteral(u"Soubor"), QStringLiteral(u"Kódování"), QStringLiteral(u"Jistota"),
                             QStringLiteral(u"Řádků"), QStringLiteral(u"Stav")});
    files_->setRootIsDecorated(false);
    files_->setUniformRowHeights(true);
    files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    files_->header()->setStretchLastSection(true);
    files_->setColumnWidth(NameColumn, 180);
    files_->setColumnWidth(FoundColumn, 190);
    files_->setColumnWidth(CertaintyColumn, 90);
    files_->setColumnWidth(LinesColumn, 50);
    filesLabel->setBuddy(files_);

    addFiles_ = named(new QPushButton(QStringLiteral(u"Přidat &soubory…"), this), "AddFiles",
                      QStringLiteral(u"Přidat soubory"));
    addFolder_ =
        named(new QPushButton(QStringLiteral(u"Přidat s&ložku…"), this), "AddFolder", QStringLiteral(u"Přidat složku"),
              QStringLiteral(u"Přidá soubory složky a jejích podsložek, které odpovídají filtru."));
    remove_ = named(new QPushButton(QStringLiteral(u"O&debrat"), this), "RemoveFiles",
                    QStringLiteral(u"Odebrat vybrané soubory ze seznamu"));
    for (QPushButton *button : {addFiles_, addFolder_, remove_})
        button->setAutoDefault(false);

    auto *filterLabel = new QLabel(QStringLiteral(u"&Filtr názvů ve složkách:"), this);
    filter_ = named(new QLineEdit(QString::fromUtf16(kDefaultFilter), this), "FileFilter",
                    QStringLiteral(u"Filtr názvů ve složkách"),
                    QStringLiteral(u"Vzory názvů oddělené mezerou, například *.srt *.txt."));
    filterLabel->setBuddy(filter_);

    details_ = named(new QLabel(this), "FileDetails", QStringLiteral(u"Vybraný soubor"));
    details_->setWordWrap(true);
    details_->setTextFormat(Qt::PlainText);
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto *previewLabel = new QLabel(QStringLiteral(u"&Měněné řádky vybraného souboru:"), this);
    preview_ = named(new QTreeWidget(this), "ChangedLines", QStringLiteral(u"Měněné řádky"),
                     QStringLiteral(u"Prvních několik řádků, které převod změní: jak vypadají teď a po převodu."));
    preview_->setHeaderLabels({QStringLiteral(u"Řádek"), QStringLiteral(u"Teď"), QStringLiteral(u"Po převodu")});
    preview_->setRootIsDecorated(false);
    preview_->setColumnWidth(0, 60);
    preview_->setColumnWidth(1, 300);
    previewLabel->setBuddy(preview_);

    auto *conversion = new QGroupBox(QStringLiteral(u"Převod"), this);
    auto *targetLabel = new QLabel(QStringLiteral(u"&Cílové kódování:"), conversion);
    target_ = named(new QComboBox(conversion), "TargetEncoding", QStringLiteral(u"Cílové kódování"));
    target_->addItems(conversionTargetNames());
    targetLabel->setBuddy(target_);
    byteOrderMark_ = named(new QCheckBox(QStringLiteral(u"Na začátek zapsat &BOM"), conversion), "ByteOrderMark",
                           QStringLiteral(u"Na začátek zapsat BOM"),
                           QStringLiteral(u"Značka pořadí bajtů na začátku souboru v UTF-8; bez ní je to obvyklejší."));
    auto *lineEndsLabel = new QLabel(QStringLiteral(u"&Konce řádků:"), conversion);
    lineEnds_ = named(new QComboBox(conversion), "LineEnds", QStringLiteral(u"Konce řádků"));
    lineEnds_->addItems({QStringLiteral(u"ponechat, jak jsou"), QStringLiteral(u"LF (Linux, macOS)"),
                         QStringLiteral(u"CRLF (Windows)")});
    lineEndsLabel->setBuddy(lineEnds_);
    auto *conversionLayout = new QGridLayout(conversion);
    conversionLayout->addWidget(targetLabel, 0, 0);
    conversionLayout->addWidget(target_, 0, 1);
    conversionLayout->addWidget(byteOrderMark_, 0, 2);
    conversionLayout->addWidget(lineEndsLabel, 1, 0);
    conversionLayout->addWidget(lineEnds_, 1, 1);
    conversionLayout->setColumnStretch(3, 1);

    auto *whereTo = new QGroupBox(QStringLiteral(u"Kam zapsat"), this);
    auto *beside =
        named(new QRadioButton(QStringLiteral(u"Vedle původního pod &novým jménem (titulky.utf8.srt)"), whereTo),
              "BesideOriginal", QStringLiteral(u"Vedle původního pod novým jménem"));
    auto *intoFolder = named(new QRadioButton(QStringLiteral(u"Do &jiné složky:"), whereTo), "IntoFolder",
                             QStringLiteral(u"Do jiné složky"),
                             QStringLiteral(u"Převedené soubory dostanou svá jména v této složce."));
    outputFolder_ = named(new QLineEdit(whereTo), "OutputFolder", QStringLiteral(u"Složka pro převedené soubory"));
    chooseOutputFolder_ = named(new QPushButton(QStringLiteral(u"&Vybrat…"), whereTo), "ChooseOutputFolder",
                                QStringLiteral(u"Vybrat složku pro převedené soubory"));
    chooseOutputFolder_->setAutoDefault(false);
    auto *over = named(new QRadioButton(QStringLiteral(u"Přes původní soubo&r (ten zůstane jako NÁZEV.orig)"), whereTo),
                       "OverOriginal", QStringLiteral(u"Přes původní soubor"),
                       QStringLiteral(u"Převedený soubor nahradí původní; původní se uchová s příponou .orig."));
    beside->setChecked(true);
    placement_ = new QButtonGroup(this);
    placement_->addButton(beside, int(Placement::NextToOriginal));
    placement_->addButton(intoFolder, int(Placement::IntoFolder));
    placement_->addButton(over, int(Placement::InPlace));
    auto *whereLayout = new QGridLayout(whereTo);
    whereLayout->addWidget(beside, 0, 0, 1, 3);
    whereLayout->addWidget(intoFolder, 1, 0);
    whereLayout->addWidget(outputFolder_, 1, 1);
    whereLayout->addWidget(chooseOutputFolder_, 1, 2);
    whereLayout->addWidget(over, 2, 0, 1, 3);
    overwrite_ = named(new QCheckBox(QStringLiteral(u"Př&epsat soubory, které už existují"), whereTo),
                       "OverwriteExisting", QStringLiteral(u"Přepsat soubory, které už existují"),
                       QStringLiteral(u"Bez zaškrtnutí se soubor nezapíše, když jeho převedená podoba nebo "
                                      u"záloha .orig už existuje."));
    whereLayout->addWidget(overwrite_, 3, 0, 1, 3);
    whereLayout->setColumnStretch(1, 1);

    progress_ = named(new QProgressBar(this), "ConversionProgress", QStringLiteral(u"Průběh převodu"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    status_ = named(new QLabel(this), "ConversionStatus", QStringLiteral(u"Stav"));
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText);

    convert_ = named(new QPushButton(QStringLiteral(u"&Převést"), this), "ConvertFiles", QStringLiteral(u"Převést"),
                     QStringLiteral(u"Převede soubory seznamu a zapíše je, kam je zvoleno."));
    convert_->setDefault(true);
    cancel_ =
        named(new QPushButton(QStringLiteral(u"&Zrušit"), this), "CancelConversion", QStringLiteral(u"Zrušit převod"),
              QStringLiteral(u"Zastaví převod; každý soubor zůstane buď převedený, nebo nedotčený."));
    close_ = named(new QPushButton(QStringLiteral(u"Zavří&t"), this), "CloseConversion", QStringLiteral(u"Zavřít"));
    for (QPushButton *button : {cancel_, close_})
        button->setAutoDefault(false);

    auto *listButtons = new QVBoxLayout;
    listButtons->addWidget(addFiles_);
    listButtons->addWidget(addFolder_);
    listButtons->addWidget(remove_);
    listButtons->addStretch(1);
    auto *list = new QHBoxLayout;
    list->addWidget(files_, 1);
    list->addLayout(listButtons);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filter_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    buttons->addWidget(convert_);
    buttons->addWidget(cancel_);
    buttons->addWidget(close_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filesLabel);
    layout->addLayout(list, 3);
    layout->addLayout(filterRow);
    layout->addWidget(details_);
    layout->addWidget(previewLabel);
    layout->addWidget(preview_, 2);
    layout->addWidget(conversion);
    layout->addWidget(whereTo);
    layout->addWidget(status_);
    layout->addLayout(buttons);

    const QList<QWidget *> order = {files_,
                                    addFiles_,
                                    addFolder_,
                                    remove_,
                                    filter_,
                                    preview_,
                                    target_,
                                    byteOrderMark_,
                                    lineEnds_,
                                    beside,
                                    intoFolder,
                                    outputFolder_,
                                    chooseOutputFolder_,
                                    over,
                                    overwrite_,
                                    convert_,
                                    cancel_,
                                    close_};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(addFiles_, &QPushButton::clicked, this, &FileConversionDialog::chooseFiles);
    connect(addFolder_, &QPushButton::clicked, this, &FileConversionDialog::chooseFolder);
    connect(remove_, &QPushButton::clicked, this, &FileConversionDialog::removeChosenRows);
    files_->installEventFilter(this);
    connect(chooseOutputFolder_, &QPushButton::clicked, this, &FileConversionDialog::chooseOutputFolder);
    connect(files_, &QTreeWidget::currentItemChanged, this, &FileConversionDialog::showChosenFile);
    connect(files_, &QTreeWidget::itemSelectionChanged, this, &FileConversionDialog::updateControls);
    connect(target_, &QComboBox::currentIndexChanged, this, &FileConversionDialog::lookAgain);
    connect(placement_, &QButtonGroup::idToggled, this, [this] {
        updateControls();
        showChosenFile();
    });
    connect(lineEnds_, &QComboBox::currentIndexChanged, this, &FileConversionDialog::showChosenFile);
    connect(byteOrderMark_, &QCheckBox::toggled, this, &FileConversionDialog::showChosenFile);
    connect(outputFolder_, &QLineEdit::textChanged, this, &FileConversionDialog::updateControls);
    connect(convert_, &QPushButton::clicked, this, &FileConversionDialog::convert);
    connect(cancel_, &QPushButton::clicked, this, &FileConversionDialog::cancel);
    connect(close_, &QPushButton::clicked, this, &FileConversionDialog::close);

    resize(760, 620);
    status_->setText(QStringLiteral(u"Přidejte soubory nebo složku, nebo je přetáhněte do okna programu."));
    updateControls();
}

FileConversionDialog::~FileConversionDialog()
{
    // The work may report only to a living dialog.
    closing_->store(true);
    stopLooks_->store(true);
    stopRun_->store(true);
    workers_.clear();
    workers_.waitForDone();
}

void FileConversionDialog::present()
{
    if (firstShow_) {
        // Its lists give way on a small (or enlarged) screen, so that the whole dialog stays on it.
        firstShow_ = false;
        if (const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen()) {
            const QSize room = screen->availableGeometry().size() * 9 / 10;
            resize(size().boundedTo(room).expandedTo(minimumSizeHint()));
        }
    }
    show();
    raise();
    activateWindow();
    files_->setFocus(Qt::ActiveWindowFocusReason);
}

bool FileConversionDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Delete in the list takes the chosen files off it, as Odebrat does.
    if (watched == files_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Delete) && remove_->isEnabled()) {
        removeChosenRows();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool FileConversionDialog::isBusy() const { return converting_ || pendingSearches_ > 0 || pendingLooks_ > 0; }

void FileConversionDialog::closeEvent(QCloseEvent *event)
{
    cancel();
    QDialog::closeEvent(event);
}

void FileConversionDialog::reject()
{
    // Escape stops a run first; a second one closes.
    if (converting_)
        return cancel();
    QDialog::reject();
}

void FileConversionDialog::chooseFiles()
{
    const QStringList chosen = QFileDialog::getOpenFileNames(this, QStringLiteral(u"Přidat soubory"));
    if (!chosen.isEmpty())
        addPaths(chosen);
}

void FileConversionDialog::chooseFolder()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral(u"Přidat složku"));
    if (!chosen.isEmpty())
        addPaths({chosen});
}

void FileConversionDialog::chooseOutputFolder()
{
    const QString chosen =
        QFileDialog::getExistingDirectory(this, QStringLiteral(u"Složka pro převedené soubory"), outputFolder_->text());
    if (chosen.isEmpty())
        return;
    outputFolder_->setText(QDir::toNativeSeparators(chosen));
    placement_->button(int(Placement::IntoFolder))->setChecked(true);
}

void FileConversionDialog::addPaths(const QStringList &paths)
{
    if (converting_ || paths.isEmpty())
        return;
    const QString patterns = filter_->text();
    ++pendingSearches_;
    status_->setText(QStringLiteral(u"Hledají se soubory…"));
    updateControls();
    workers_.start([this, paths, patterns, closing = closing_] {
        const QStringList files = filesUnder(paths, patterns, *closing);
        if (!*closing)
            QMetaObject::invokeMethod(
                this, [this, files, paths] { takeFoundFiles(files, paths); }, Qt::QueuedConnection);
    });
}

void FileConversionDialog::takeFoundFiles(const QStringList &files, const QStringList &roots)
{
    --pendingSearches_;
    for (const QString &file : files) {
        if (rowOf(file))
            continue;
        rows_.push_back({file, shownName(file, roots), std::nullopt, std::nullopt});
        rowIndex_.insert(file, rows_.size() - 1);
        auto *item = new QTreeWidgetItem(files_);
        item->setData(NameColumn, Qt::UserRole, file);
        showRow(int(rows_.size()) - 1);
        startLook(file);
    }
    if (!files_->currentItem() && files_->topLevelItemCount() > 0)
        files_->setCurrentItem(files_->topLevelItem(0));
    if (files.isEmpty())
        status_->setText(QStringLiteral(u"Žádný soubor neodpovídá filtru."));
    updateControls();
    if (!isBusy())
        Q_EMIT filesLooked();
}

void FileConversionDialog::startLook(const QString &path)
{
    ++pendingLooks_;
    workers_.start([this, path, target = target_->currentText(), generation = generation_, stop = stopLooks_] {
        if (*stop)
            return;
        const FileLook look = lookAtFile(path, target, *pages_, *stop);
        if (!*stop)
            QMetaObject::invokeMethod(
                this, [this, path, look, generation] { takeLook(path, look, generation); }, Qt::QueuedConnection);
    });
}

void FileConversionDialog::takeLook(const QString &path, const FileLook &look, int generation)
{
    if (generation != generation_)
        return;
    --pendingLooks_;
    if (Row *row = rowOf(path)) {
        row->look = look;
        showRow(int(row - rows_.data()));
        if (files_->currentItem() && files_->currentItem()->data(NameColumn, Qt::UserRole).toString() == path)
            showChosenFile();
    }
    if (!isBusy()) {
        status_->setText(QStringLiteral(u"Soubory jsou prohlédnuté; vyberte, do čeho a kam je převést."));
        updateControls();
        Q_EMIT filesLooked();
    }
}

void FileConversionDialog::lookAgain()
{
    // What the target lacks and which lines change depend on it, so every file is looked into again.
    ++generation_;
    stopLooks_->store(true);
    stopLooks_ = std::make_shared<std::atomic<bool>>(false);
    pendingLooks_ = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].look.reset();
        rows_[i].outcome.reset();
        showRow(int(i));
        startLook(rows_[i].path);
    }
    showChosenFile();
    updateControls();
}

FileConversionDialog::Row *FileConversionDialog::rowOf(const QString &path)
{
    const auto found = rowIndex_.constFind(path);
    return found == rowIndex_.cend() ? nullptr : &rows_[*found];
}

void FileConversionDialog::indexRows()
{
    rowIndex_.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rowIndex_.insert(rows_[i].path, i);
}

void FileConversionDialog::showRow(int index)
{
    const Row &row = rows_[std::size_t(index)];
    QTreeWidgetItem *item = files_->topLevelItem(index);
    item->setText(NameColumn, QDir::toNativeSeparators(row.shown));
    item->setToolTip(NameColumn, QDir::toNativeSeparators(row.path));
    if (!row.look) {
        item->setText(FoundColumn, QStringLiteral(u"zjišťuje se…"));
        return;
    }
    const FileLook &look = *row.look;
    item->setText(FoundColumn, look.error.isEmpty()
                                   ? (look.found.isEmpty() ? QStringLiteral(u"nelze určit") : look.found)
                                   : QString());
    item->setText(CertaintyColumn, look.certainty);
    item->setText(LinesColumn, look.detection ? czechNumber(qint64(look.detection->lines)) : QString());
    item->setTextAlignment(LinesColumn, Qt::AlignRight | Qt::AlignVCenter);
    QString state;
    if (row.outcome) {
        const FileOutcome &outcome = *row.outcome;
        switch (outcome.kind) {
        case FileOutcome::Kind::Written:
            state = QStringLiteral(u"převeden do %1").arg(QFileInfo(outcome.output).fileName());
            break;
        case FileOutcome::Kind::Lacking:
            state = QStringLiteral(u"nezapsán: cílové kódování nemá %1").arg(listedCharacters(outcome.lacking));
            break;
        case FileOutcome::Kind::Unreadable:
            state = QStringLiteral(u"nezapsán: %1 bajtů nelze v nalezeném kódování přečíst")
                        .arg(czechNumber(outcome.unreadable));
            break;
        case FileOutcome::Kind::Exists:
            state = QStringLiteral(u"nezapsán: %1 už existuje").arg(QFileInfo(outcome.output).fileName());
            break;
        case FileOutcome::Kind::Undecided: state = QStringLiteral(u"nezapsán: kódování není jisté"); break;
        case FileOutcome::Kind::Failed: state = QStringLiteral(u"chyba: %1").arg(outcome.message); break;
        case FileOutcome::Kind::Cancelled: state = QStringLiteral(u"nezměněn, převod zrušen"); break;
        }
    } else if (!look.error.isEmpty()) {
        state = QStringLiteral(u"nelze přečíst: %1").arg(look.error);
    } else if (!look.lacking.isEmpty()) {
        state = QStringLiteral(u"cílové kódování nemá %1").arg(listedCharacters(look.lacking));
    } else if (look.detection && !look.detection->confident) {
        state = QStringLiteral(u"kódování není jisté, nepřevede se");
    } else if (look.changes.empty()) {
        state = QStringLiteral(u"převod nic nezmění");
    }
    item->setText(StateColumn, state);
    item->setToolTip(StateColumn, state);
    item->setData(NameColumn, Qt::AccessibleDescriptionRole,
                  QStringList{item->text(FoundColumn), look.certainty,
                              linesText(look.detection ? qint64(look.detection->lines) : 0), state}
                      .join(QStringLiteral(", ")));
}

ConversionChoice FileConversionDialog::choice() const
{
    ConversionChoice choice;
    choice.target = target_->currentText();
    choice.byteOrderMark = byteOrderMark_->isEnabled() && byteOrderMark_->isChecked();
    choice.lineEnds = LineEnds(lineEnds_->currentIndex());
    choice.placement = Placement(placement_->checkedId());
    choice.folder = QDir::fromNativeSeparators(outputFolder_->text().trimmed());
    choice.overwrite = overwrite_->isChecked();
    return choice;
}

void FileConversionDialog::showChosenFile()
{
    preview_->clear();
    const QTreeWidgetItem *item = files_->currentItem();
    const Row *row = item ? rowOf(item->data(NameColumn, Qt::UserRole).toString()) : nullptr;
    if (!row) {
        details_->setText(QString());
        return;
    }
    const QString name = QFileInfo(row->path).fileName();
    if (!row->look) {
        details_->setText(QStringLiteral(u"%1: zjišťuje se, v jakém je kódování…").arg(name));
        return;
    }
    const FileLook &look = *row->look;
    QStringList lines;
    if (!look.error.isEmpty()) {
        lines << QStringLiteral(u"%1 nelze přečíst: %2.").arg(name, look.error);
    } else {
        lines << QStringLiteral(u"%1: %2 (%3), %4.")
                     .arg(name, look.found.isEmpty() ? QStringLiteral(u"kódování nelze určit") : look.found,
                          look.certainty, linesText(qint64(look.detection->lines)));
        if (!look.lacking.isEmpty())
            lines << QStringLiteral(u"Kódování %1 nemá tyto znaky: %2. Soubor se nezapíše.")
                         .arg(target_->currentText(), listedCharacters(look.lacking));
        else if (!look.detection->confident)
            lines << QStringLiteral(u"Kódování není jisté, soubor se nepřevede.");
        else if (look.changes.empty())
            lines << QStringLiteral(u"Převod nezmění žádný znak.");
        if (look.detection->confident && look.lacking.isEmpty())
            lines << QStringLiteral(u"Zapíše se do %1.")
                         .arg(QDir::toNativeSeparators(plannedOutput(row->path, choice())));
    }
    if (row->outcome && row->outcome->kind == FileOutcome::Kind::Lacking)
        lines << QStringLiteral(u"Nezapsán: kódování %1 nemá tyto znaky: %2.")
                     .arg(target_->currentText(), listedCharacters(row->outcome->lacking));
    details_->setText(lines.join(QLatin1Char('\n')));
    for (const ShownChange &change : look.changes) {
        auto *line = new QTreeWidgetItem(preview_, {czechNumber(change.number), shownLine(change.before),
                                                    shownLine(change.after)});
        line->setData(0, Qt::AccessibleTextRole,
                      QStringLiteral(u"Řádek %1: teď %2, po převodu %3")
                          .arg(czechNumber(change.number), shownLine(change.before), shownLine(change.after)));
    }
}

void FileConversionDialog::updateControls()
{
    const bool idle = !converting_;
    const bool folderChosen =
        placement_->checkedId() != int(Placement::IntoFolder) || !outputFolder_->text().trimmed().isEmpty();
    addFiles_->setEnabled(idle);
    addFolder_->setEnabled(idle);
    remove_->setEnabled(idle && !files_->selectedItems().isEmpty());
    filter_->setEnabled(idle);
    target_->setEnabled(idle);
    byteOrderMark_->setEnabled(idle && target_->currentIndex() == 0);
    lineEnds_->setEnabled(idle);
    for (QAbstractButton *button : placement_->buttons())
        button->setEnabled(idle);
    outputFolder_->setEnabled(idle);
    chooseOutputFolder_->setEnabled(idle);
    convert_->setEnabled(!isBusy() && !rows_.empty() && folderChosen);
    cancel_->setEnabled(converting_);
}

void FileConversionDialog::removeChosenRows()
{
    for (QTreeWidgetItem *item : files_->selectedItems()) {
        const int index = files_->indexOfTopLevelItem(item);
        rows_.erase(rows_.begin() + index);
        delete item;
    }
    indexRows();
    showChosenFile();
    updateControls();
}

void FileConversionDialog::convert()
{
    if (converting_ || isBusy())
        return;
    const ConversionChoice chosen = choice();
    struct Work {
        int row;
        QString path;
        FileDetection detection;
    };
    std::vector<Work> work;
    totalBytes_ = 0;
    doneBytes_ = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row &row = rows_[i];
        row.outcome.reset();
        if (!row.look || !row.look->detection)
            continue;
        if (!row.look->detection->confident) {
            row.outcome = FileOutcome{FileOutcome::Kind::Undecided, {}, {}, {}, {}};
            showRow(int(i));
            continue;
        }
        work.push_back({int(i), row.path, *row.look->detection});
        totalBytes_ += qint64(row.look->detection->size);
    }
    converting_ = true;
    progress_->setRange(0, int(std::max<qint64>(1, totalBytes_ / kProgressUnit)));
    progress_->setValue(0);
    status_->setText(QStringLiteral(u"Převádí se…"));
    updateControls();
    cancel_->setFocus();
    stopRun_ = std::make_shared<std::atomic<bool>>(false);
    workers_.start([this, work, chosen, stop = stopRun_] {
        for (const Work &file : work) {
            const auto progress = [this](qint64 bytesRead) {
                QMetaObject::invokeMethod(
                    this, [this, bytesRead] { takeProgress(bytesRead); }, Qt::QueuedConnection);
            };
            const FileOutcome outcome = *stop
                                            ? FileOutcome{FileOutcome::Kind::Cancelled, {}, {}, {}, {}}
                                            : convertFile(file.path, file.detection, chosen, *pages_, progress, *stop);
            QMetaObject::invokeMethod(
                this,
                [this, row = file.row, outcome, size = qint64(file.detection.size)] {
                    doneBytes_ += size;
                    takeProgress(0);
                    takeOutcome(row, outcome);
                },
                Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(
            this, [this] { finishRun(); }, Qt::QueuedConnection);
    });
}

void FileConversionDialog::cancel()
{
    if (!converting_)
        return;
    stopRun_->store(true);
    status_->setText(QStringLiteral(u"Převod se ruší…"));
    cancel_->setEnabled(false);
}

void FileConversionDialog::takeProgress(qint64 bytesOfFile)
{
    progress_->setValue(int(std::min(totalBytes_, doneBytes_ + bytesOfFile) / kProgressUnit));
}

void FileConversionDialog::takeOutcome(int row, const FileOutcome &outcome)
{
    if (row < 0 || std::size_t(row) >= rows_.size())
        return;
    rows_[std::size_t(row)].outcome = outcome;
    showRow(row);
    if (files_->currentItem() == files_->topLevelItem(row))
        showChosenFile();
}

void FileConversionDialog::finishRun()
{
    const bool cancelled = stopRun_->load();
    converting_ = false;
    int written = 0, notWritten = 0;
    for (const Row &row : rows_) {
        if (!row.outcome)
            continue;
        (row.outcome->kind == FileOutcome::Kind::Written ? written : notWritten) += 1;
    }
    progress_->setValue(progress_->maximum());
    QString text = cancelled ? QStringLiteral(u"Převod zrušen. ") : QString();
    text += QStringLiteral(u"Převedeno souborů: %1, nezapsáno: %2.").arg(written).arg(notWritten);
    status_->setText(text);
    updateControls();
    Q_EMIT conversionFinished();
}

} // namespace orvenka
