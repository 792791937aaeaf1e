#include "ui/controls/fonts_combo.hpp"

#include "ui/controls/font_family_model.hpp"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QSignalBlocker>
#include <QStylePainter>

namespace orvenka {

FontsCombo::FontsCombo(const QString &initialFontName, QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    // Sizing by contents would measure every family name; the window gives the width anyway.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    setFixedWidth(129);
    // Long enough to pass over families stepped through with a held arrow key.
    noteSettles_.setSingleShot(true);
    noteSettles_.setInterval(300);
    connect(&noteSettles_, &QTimer::timeout, this, &FontsCombo::addFamilyNote);

    // With rows of one height the list asks only the rows it draws for their pictures.
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setUniformItemSizes(true);
    // Until the list is needed it holds the shown name alone, if that is a listed family.
    const QString listed = listedFontFamily(initialFontName);
    setModel(new FontFamilyModel(listed.isEmpty() ? QStringList{} : QStringList{listed}, this));
    setCurrentIndex(count() - 1);
    fontName_ = initialFontName;
    showFontName();

    connect(this, &QComboBox::activated, this, [this](int index) {
        fontName_ = itemText(index);
        showFontName();
        Q_EMIT fontPicked();
    });
}

void FontsCombo::setFontName(const QString &name)
{
    if (!listed_) {
        const QString listed = listedFontFamily(name);
        if (listed.isEmpty())
            return;
        const QSignalBlocker blocker(this);
        setModel(new FontFamilyModel({listed}, this)); // the one it holds goes with it
        setCurrentIndex(0);
        fontName_ = name;
        showFontName();
        return;
    }
    const int row = findText(name, Qt::MatchFixedString); // fixed string matches ignore case
    if (row < 0)
        return;
    const QSignalBlocker blocker(this);
    setCurrentIndex(row);
    fontName_ = name;
    showFontName();
}

void FontsCombo::ensureListed()
{
    if (listed_)
        return;
    listed_ = true;
    const QSignalBlocker blocker(this);
    setModel(new FontFamilyModel(listedFontFamilies(), this)); // the one it holds goes with it
    setCurrentIndex(findText(fontName_, Qt::MatchFixedString));
}

void FontsCombo::showPopup()
{
    ensureListed();
    showScrollBarInList();
    QComboBox::showPopup();
}

void FontsCombo::showScrollBarInList()
{
    // Styles that open the list as a pop-up menu (Fusion) turn its scroll bar off and leave only
    // scrolling arrows, which take a long time through a thousand families.
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void FontsCombo::keyPressEvent(QKeyEvent *event)
{
    ensureListed(); // the keys move through the list and search it
    const QString text = event->text();
    const bool typed = !isEditable() && !text.isEmpty() && text.front().isPrint();
    if (typed && event->key() == Qt::Key_Space && searching_.isValid() &&
        searching_.elapsed() <= QApplication::keyboardInputInterval()) {
        // A space within a search belongs to the name searched for ("DejaVu Serif") rather than
        // opening the list, as in the list itself.
        searchFor(text);
        searching_.start();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
    if (typed && event->key() != Qt::Key_Space)
        searching_.start();
    else
        searching_.invalidate();
}

// The combo's own search: the list's keyboard search from the current entry, picking what it finds.
void FontsCombo::searchFor(const QString &text)
{
    QAbstractItemView *list = view();
    list->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()));
    const int before = list->currentIndex().row();
    list->keyboardSearch(text);
    const int found = list->currentIndex().row();
    if (found < 0 || found == before)
        return;
    setCurrentIndex(found);
    Q_EMIT activated(found);
    Q_EMIT textActivated(itemText(found));
}

#if QT_CONFIG(wheelevent)
void FontsCombo::wheelEvent(QWheelEvent *event)
{
    ensureListed();
    QComboBox::wheelEvent(event);
}
#endif

// The text is FontName in the ordinary colour, also when no listed family has that name.
void FontsCombo::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = fontName_;
    if (currentIndex() < 0)
        option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void FontsCombo::showFontName()
{
    const QString drawnBy = drawingFamily(fontName_);
    shownHint_ = drawnBy.compare(fontName_, Qt::CaseInsensitive) == 0
                     ? fontName_
                     : QStringLiteral(u"%1 (kreslí %2)").arg(fontName_, drawnBy);
    setToolTip(shownHint_);
    noteAdded_ = false;
    // A screen reader reads the description once the name stays; else it waits until asked.
    if (QAccessible::isActive())
        noteSettles_.start();
    update();
}

void FontsCombo::setFamilyNote(std::function<QString(const QString &)> note)
{
    familyNote_ = std::move(note);
    forgetFamilyNote();
}

void FontsCombo::forgetFamilyNote()
{
    setToolTip(shownHint_);
    setAccessibleDescription({});
    noteAdded_ = false;
    if (QAccessible::isActive())
        noteSettles_.start();
}

void FontsCombo::addFamilyNote()
{
    if (noteAdded_ || !familyNote_)
        return;
    noteAdded_ = true;
    const QString note = familyNote_(fontName_);
    setToolTip(note.isEmpty() ? shownHint_ : shownHint_ + QLatin1Char('\n') + note);
    setAccessibleDescription(note);
}

bool FontsCombo::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip)
        addFamilyNote();
    return QComboBox::event(event);
}

void FontsCombo::focusInEvent(QFocusEvent *event)
{
    addFamilyNote();
    QComboBox::focusInEvent(event);
}

} // namespace orvenka
