#include "ui/grid/character_grid.hpp"

#include "ui/base/character_drag.hpp"
#include "ui/base/text_codec.hpp"
#include "ui/controls/colour_contrast.hpp"
#include "ui/grid/batched_painting.hpp"
#include "ui/grid/character_identity.hpp"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRawFont>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace orvenka {

namespace {

// A triangle in the cell's bottom right: the glyph is not the grid font's own. In a colour that stands
// out, whatever the user's colours and the palette: red on light cells, dark red on middling ones,
// amber on dark ones, and black or white where none of them reads.
QColor markColourOn(const QColor &background)
{
    const QColor plain = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
                             ? QColor(Qt::black)
                             : QColor(Qt::white);
    for (const QColor candidate : {QColor(0xC0, 0x1C, 0x28), QColor(0x8B, 0x00, 0x00), QColor(0xF5, 0xC2, 0x11)})
        if (contrastRatio(candidate, background) >= kGraphicsContrast)
            return candidate;
    return plain;
}

// Asked for cell after cell of the same few colours (the two backgrounds and the highlight); the
// contrast's arithmetic is worked out once for each.
QColor borrowedGlyphMarkColour(const QColor &background)
{
    static std::array<std::pair<QRgb, QColor>, 4> known{};
    static std::size_t next = 0;
    for (const auto &[rgba, mark] : known)
        if (mark.isValid() && rgba == background.rgba())
            return mark;
    known[next] = {background.rgba(), markColourOn(background)};
    const QColor mark = known[next].second;
    next = (next + 1) % known.size();
    return mark;
}

void addBorrowedGlyphMark(RectFills &marks, const QRect &box, const QColor &background)
{
    // Row by row from the corner up, each a pixel shorter: whole pixels at any size, none lost to
    // how a polygon's edges are filled.
    const int leg = std::max(6, box.width() / 4);
    const QColor colour = borrowedGlyphMarkColour(background);
    for (int row = 0; row < leg; ++row)
        marks.add({box.right() + 1 - (leg - row), box.bottom() - row, leg - row, 1}, colour);
}

QString gridDescription(const TableView &view)
{
    if (view.isUnicode())
        return QStringLiteral(u"Znaky Unicode %1 až %2")
            .arg(codePointText(view.start()), codePointText(view.start() + kCellCount - 1));
    return QStringLiteral(u"Znaky %1 s kódy 32 až 255").arg(fromCp1250(view.page().name()));
}

// A dot in the cell's top left corner: the code stands for another character than in the reference page.
// Apart from the borrowed glyph's corner by place and shape, and drawn nearer the letter colour.
void paintOtherCharacterMark(QPainter &painter, const QRect &box, const QColor &letter, const QColor &background)
{
    const int diameter = std::max(3, box.width() / 6);
    const QColor mark((2 * letter.red() + background.red()) / 3, (2 * letter.green() + background.green()) / 3,
                      (2 * letter.blue() + background.blue()) / 3);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark);
    painter.drawEllipse(QRectF(box.x() + 1, box.y() + 1, diameter, diameter));
    painter.restore();
}

// drawText puts a line at the top of `textRect`; where the ink would then leave `cell` (fonts with tall
// line spacing), this brings it inside: a whole-pixel shift when it is not taller than the cell, a
// scale about the line's centre as well when it is.
QTransform inkPlacement(const QRect &cell, const QRect &textRect, const QRectF &ink)
{
    if (ink.isEmpty())
        return {};
    const qreal top = textRect.y() + ink.top();
    const qreal bottom = textRect.y() + ink.bottom();
    const qreal roomTop = cell.y();
    const qreal roomBottom = cell.y() + cell.height();
    if (top >= roomTop && bottom <= roomBottom)
        return {};
    QTransform placement;
    if (bottom - top <= roomBottom - roomTop) {
        placement.translate(0, bottom > roomBottom ? std::floor(roomBottom - bottom) : std::ceil(roomTop - top));
        return placement;
    }
    const qreal scale = (roomBottom - roomTop) / (bottom - top);
    const qreal centre = textRect.x() + textRect.width() / 2.0;
    placement.translate(centre, roomTop);
    placement.scale(scale, scale);
    placement.translate(-centre, -top);
    return placement;
}

// The current cell of a grid with the keyboard focus: a rectangle of alternating dark and light
// dots along the cell's edge, which stands out on any background colour and in any style.
void addFocusOutline(RectFills &marks, const QRect &box)
{
    const QColor dots[] = {QColor(Qt::black), QColor(Qt::white)};
    int n = 0;
    auto dot = [&](int x, int y) { marks.add({x, y, 1, 1}, dots[n++ % 2]); };
    for (int x = box.left(); x < box.right(); ++x)
        dot(x, box.top());
    for (int y = box.top(); y < box.bottom(); ++y)
        dot(box.right(), y);
    for (int x = box.right(); x > box.left(); --x)
        dot(x, box.bottom());
    for (int y = box.bottom(); y > box.top(); --y)
        dot(box.left(), y);
}

// A cell that a search found: a ring two pixels wide inside its edge, in the selection colour (white
// on the current cell, which is filled with that colour), leaving the cell's own colours as they are.
void addFoundMark(RectFills &marks, const QRect &box, const QColor &ring)
{
    marks.add({box.x(), box.y(), box.width(), 2}, ring);
    marks.add({box.x(), box.bottom() - 1, box.width(), 2}, ring);
    marks.add({box.x(), box.y() + 2, 2, box.height() - 4}, ring);
    marks.add({box.right() - 1, box.y() + 2, 2, box.height() - 4}, ring);
}

} // namespace

CharacterGrid::CharacterGrid(GridCells *cells, QWidget *parent) : QWidget(parent), cells_(cells)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled); // so that dead keys compose the characters typed to select
    setAccessibleName(QStringLiteral(u"Tabulka znaků"));
    setAccessibleDescription(gridDescription(cells_->view()));
    connect(cells_, &GridCells::cellsChanged, this, qOverload<>(&QWidget::update));
    connect(cells_, &GridCells::codePageChanged, this, &CharacterGrid::showCodePage);
    cells_->setCellFont(font());
}

QColor CharacterGrid::cellColor(int column, int row) const
{
    const QColor colour = cells_->colour({column, row});
    return colour.isValid() ? colour : palette().color(QPalette::Base);
}

void CharacterGrid::setCellSize(int pixels)
{
    cellSize_ = pixels;
    updateGeometry();
    update();
}

void CharacterGrid::setOwnGlyphsOnly(bool on)
{
    // In the font's style strategy, so that whoever sets the font next keeps it, and the cells'
    // glyph sources and inks, worked out per font, are worked out again.
    QFont own = font();
    own.setStyleStrategy(QFont::StyleStrategy(on ? own.styleStrategy() | QFont::NoFontMerging
                                                 : own.styleStrategy() & ~QFont::NoFontMerging));
    setFont(own);
}

QRect CharacterGrid::cellRect(int column, int row) const
{
    const int pitch = cellSize_ + 1;
    return {kBorder + column * pitch, kBorder + row * pitch, cellSize_, cellSize_};
}

std::optional<CellPos> CharacterGrid::cellAt(QPoint point) const
{
    const int pitch = cellSize_ + 1;
    const int x = point.x() - kBorder;
    const int y = point.y() - kBorder;
    if (x < 0 || y < 0)
        return std::nullopt;
    const CellPos pos{x / pitch, y / pitch};
    if (pos.column >= kColumns || pos.row >= kRows)
        return std::nullopt;
    return pos;
}

QSize CharacterGrid::sizeHint() const
{
    const int pitch = cellSize_ + 1;
    return {kColumns * pitch + 2 * kBorder, kRows * pitch + 2 * kBorder};
}

void CharacterGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Base));

    // Fills first, then the glyphs, then the marks over them, each gathered into few painter calls;
    // cells do not overlap, so only a glyph whose ink leaves its cell could tell the difference.
    RectFills fills;
    const int pitch = cellSize_ + 1;
    const QColor lineColour = pal.color(QPalette::Mid);
    const int width = kColumns * pitch;
    const int height = kRows * pitch;
    for (int col = 1; col <= kColumns; ++col)
        fills.add({kBorder + col * pitch - 1, kBorder, 1, height}, lineColour);
    for (int row = 1; row <= kRows; ++row)
        fills.add({kBorder, kBorder + row * pitch - 1, width, 1}, lineColour);
    const QColor highlight = pal.color(QPalette::Active, QPalette::Highlight);
    const auto shown = [&](CellPos cell) { return event->rect().intersects(cellRect(cell.column, cell.row)); };
    const auto highlighted = [&](CellPos cell) { return currentCell() == cell && !hasFocus(); };
    const auto background = [&](CellPos cell) {
        return highlighted(cell) ? highlight : cellColor(cell.column, cell.row);
    };
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col)
            if (shown({col, row}))
                fills.add(cellRect(col, row), background({col, row}));
    fills.fill(painter);

    painter.setFont(font());
    const QColor textColor = pal.color(QPalette::WindowText);
    // Where the font's whole line fits in a cell below the text's top, so does its characters' ink,
    // and nothing need be measured (measuring costs as much again as drawing).
    const QFontMetricsF metrics(font());
    const bool lineFits = 2 + metrics.ascent() + metrics.descent() <= cellSize_;
    GlyphRuns glyphs;
    // Each kind of mark over the kinds before it, as a cell can have several.
    RectFills borrowedMarks;
    RectFills foundMarks;
    std::vector<std::pair<QRect, std::pair<QColor, QColor>>> otherCharacters; // box; letter and background
    RectFills focusOutline;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const CellPos pos{col, row};
            if (!shown(pos))
                continue;
            const QRect box = cellRect(col, row);
            const bool lit = highlighted(pos);
            // The highlight is the palette's, so its text is too: a fixed white vanishes on a light highlight.
            const QColor letter = lit ? pal.color(QPalette::Active, QPalette::HighlightedText) : textColor;
            // One line, centred, at the top, 2 px in from every edge; "&" is an ordinary character.
            const QRect textRect = box.adjusted(2, 2, -2, -2);
            const GlyphSource source = cells_->glyphSource(pos);
            const QTransform placement = lineFits ? QTransform() : inkPlacement(box, textRect, cells_->inkRect(pos));
            // Laying a cell's text out costs more than drawing it; a glyph that needs no layout
            // (nor, under a scale, drawText's own way of scaling, which the missing-glyph mark never
            // takes) is drawn as it is.
            const bool shifted = placement.type() <= QTransform::TxTranslate;
            const CellGlyph glyph =
                shifted || source == GlyphSource::MissingGlyphMark ? cells_->cellGlyph(pos) : CellGlyph{};
            const QPointF glyphAt = glyphPositionAsText(textRect, glyph.ascent, glyph.advance);
            if (glyph.font >= 0 && shifted) {
                glyphs.add(cells_->glyphFont(glyph), letter, glyph.index, placement.map(glyphAt));
            } else {
                painter.save();
                painter.setPen(letter);
                painter.setTransform(placement, true);
                if (glyph.font >= 0) {
                    GlyphRuns scaled;
                    scaled.add(cells_->glyphFont(glyph), letter, glyph.index, glyphAt);
                    scaled.draw(painter);
                } else if (source == GlyphSource::MissingGlyphMark) {
                    drawMissingGlyph(painter, textRect, cell(col, row));
                } else {
                    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, cell(col, row));
                }
                painter.restore();
            }
            if (source == GlyphSource::Borrowed)
                addBorrowedGlyphMark(borrowedMarks, box, background(pos));
            if (marked_[slot(pos)])
                addFoundMark(foundMarks, box,
                             pal.color(QPalette::Active, lit ? QPalette::HighlightedText : QPalette::Highlight));
            if (cells_->differsFromReference(pos))
                otherCharacters.push_back({box, {letter, background(pos)}});
            if (currentCell() == pos && hasFocus())
                addFocusOutline(focusOutline, box);
        }
    }
    glyphs.draw(painter);
    borrowedMarks.fill(painter);
    foundMarks.fill(painter);
    for (const auto &[box, colours] : otherCharacters)
        paintOtherCharacterMark(painter, box, colours.first, colours.second);
    focusOutline.fill(painter);

    // Sunken two-pixel border, as the grid had on the desktop it was made for; each side a filled
    // one-pixel rectangle, drawn in the order lines would overlap.
    const auto sunkenEdge = [&](const QRect &edge, QPalette::ColorRole topLeft, QPalette::ColorRole bottomRight) {
        painter.fillRect(edge.left(), edge.top(), edge.width(), 1, pal.color(topLeft));
        painter.fillRect(edge.left(), edge.top(), 1, edge.height(), pal.color(topLeft));
        painter.fillRect(edge.left(), edge.bottom(), edge.width(), 1, pal.color(bottomRight));
        painter.fillRect(edge.right(), edge.top(), 1, edge.height(), pal.color(bottomRight));
    };
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    sunkenEdge(frame, QPalette::Dark, QPalette::Light);
    sunkenEdge(frame.adjusted(1, 1, -1, -1), QPalette::Shadow, QPalette::Midlight);
}

// A control character shows the grid font's own missing-glyph mark, whatever other installed fonts
// claim to have for it; drawText would first search every installed family for a glyph. This draws
// the mark at once, where drawText puts it.
void CharacterGrid::drawMissingGlyph(QPainter &painter, const QRect &rect, const QString &text) const
{
    // A plain font's mark is drawn as a glyph run from the cells' found glyphs. A glyph run draws
    // neither drawText's lines nor a slant or weight the font engine makes up; the grid's font
    // without fallback draws them as drawText does, at the price of loading that font a second time.
    const QFont own = font();
    if (isPlainFont(own))
        return;
    QFont ownOnly = own;
    ownOnly.setStyleStrategy(QFont::StyleStrategy(own.styleStrategy() | QFont::NoFontMerging));
    painter.setFont(ownOnly);
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.setFont(own);
}

void CharacterGrid::showCodePage()
{
    setAccessibleDescription(gridDescription(cells_->view()));
    // Every cell's name and description changed with its character.
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent changed(this, QAccessibleTableModelChangeEvent::DataChanged);
        changed.setFirstRow(0);
        changed.setLastRow(kRows - 1);
        changed.setFirstColumn(0);
        changed.setLastColumn(kColumns - 1);
        QAccessible::updateAccessibility(&changed);
    }
}

void CharacterGrid::moveTo(CellPos target)
{
    Q_EMIT cellChosen(target.column, target.row);
    const CellPos previous = current_;
    current_ = target;
    update(cellRect(previous.column, previous.row));
    update(cellRect(current_.column, current_.row));
    announceCurrentCell();
    Q_EMIT currentCellChanged(current_, previous);
}

void CharacterGrid::announceCurrentCell()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(this);
    if (!table || !table->tableInterface())
        return;
    QAccessibleInterface *cell = table->tableInterface()->cellAt(current_.row, current_.column);
    QAccessibleEvent selection(cell, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
    if (hasFocus()) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void CharacterGrid::chooseCell(CellPos cell)
{
    setFocus(Qt::OtherFocusReason);
    moveTo(cell);
}

void CharacterGrid::activateCell(CellPos cell)
{
    chooseCell(cell);
    Q_EMIT doubleClicked();
}

void CharacterGrid::selectCell(CellPos cell) { moveTo(cell); }

std::optional<CellPos> CharacterGrid::cellShowing(const QString &text) const
{
    const QList<uint> characters = text.toUcs4();
    if (characters.size() != 1 || !QChar::isPrint(characters.front()))
        return std::nullopt;
    return cells_->view().cellShowing(characters.front());
}

QMimeData *CharacterGrid::dragData(CellPos cell) const
{
    if (!cells_->view().isDefinedAt(cell))
        return nullptr; // nothing stands there to drag
    return characterMimeData(cells_->text(cell));
}

void CharacterGrid::copyCurrentCharacter()
{
    const Code code = GridCells::codeAt(current_);
    if (!cells_->view().isDefinedCode(code))
        return; // nothing stands there to copy
    const QString text = cells_->text(current_);
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
    Q_EMIT characterCopied(text);
}

void CharacterGrid::dragPressedCell()
{
    const CellPos cell = *pressedCell_;
    pressedCell_.reset();
    QMimeData *data = dragData(cell);
    if (!data)
        return;
    // The way out may have passed other cells; what is dragged is what the grid and preview show.
    if (cell != currentCell())
        moveTo(cell);
    dragCharacter(this, data);
}

void CharacterGrid::selectPastedCharacter()
{
    // The clipboard's first character that the table holds; its other characters are no choice.
    const QList<uint> pasted = QGuiApplication::clipboard()->text().toUcs4();
    for (const uint character : pasted) {
        if (const auto cell = cellShowing(QString::fromUcs4(reinterpret_cast<const char32_t *>(&character), 1))) {
            moveTo(*cell);
            return;
        }
    }
}

void CharacterGrid::setMarkedCells(const std::vector<CellPos> &cells)
{
    std::array<bool, kCellCount> marked{};
    for (const CellPos cell : cells)
        marked[slot(cell)] = true;
    if (marked == marked_)
        return;
    marked_ = marked;
    update();
}

bool CharacterGrid::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const auto cell = cellAt(help->pos());
    if (!cell) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), cells_->shownToolTip(*cell), this, cellRect(cell->column, cell->row));
    return true;
}

void CharacterGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        cells_->setCellFont(font());
    QWidget::changeEvent(event);
}

void CharacterGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    pressedAt_ = event->position().toPoint();
    pressedCell_ = cellAt(pressedAt_);
    if (pressedCell_)
        moveTo(*pressedCell_); // also on the current cell, so the first click on (0, 0) selects it
}

void CharacterGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    const auto pos = cellAt(at);
    if (pos) {
        // Within the cells the held button selects, as it always has.
        if (*pos != currentCell())
            moveTo(*pos);
        return;
    }
    if (pressedCell_ && (at - pressedAt_).manhattanLength() >= QApplication::startDragDistance())
        dragPressedCell();
}

void CharacterGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pressedCell_.reset();
}

void CharacterGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first press of the double click has already selected the cell.
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

void CharacterGrid::keyPressEvent(QKeyEvent *event)
{
    // The platform turns the Menu key into a context menu event; Shift+F10 is left to the widget.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        requestCurrentCellMenu();
        return;
    }
    // Enter or Space adds the current character, as a double click does.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        Q_EMIT doubleClicked();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copyCurrentCharacter();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        selectPastedCharacter();
        return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // A Unicode view goes on beyond its 224 cells: a page key moves it by a page of rows.
    if (cells_->view().isUnicode() && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) && !ctrl) {
        Q_EMIT scrollRequested(event->key() == Qt::Key_PageUp ? -kRows : kRows);
        return;
    }
    CellPos target = currentCell();
    switch (event->key()) {
    case Qt::Key_Left: target.column = ctrl ? 0 : target.column - 1; break;
    case Qt::Key_Right: target.column = ctrl ? kColumns - 1 : target.column + 1; break;
    case Qt::Key_Up: target.row -= 1; break;
    case Qt::Key_Down: target.row += 1; break;
    case Qt::Key_Home: target = ctrl ? CellPos{0, 0} : CellPos{0, target.row}; break;
    case Qt::Key_End: target = ctrl ? CellPos{kColumns - 1, kRows - 1} : CellPos{kColumns - 1, target.row}; break;
    case Qt::Key_PageUp: target.row = 0; break; // every row is on the one page
    case Qt::Key_PageDown: target.row = kRows - 1; break;
    default:
        // A typed character selects its cell; Ctrl or Alt alone make a command of the key (both are AltGr).
        if (const auto typed = cellShowing(event->text());
            typed && (ctrl == bool(event->modifiers() & Qt::AltModifier)) && !(event->modifiers() & Qt::MetaModifier)) {
            moveTo(*typed);
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    target.column = std::clamp(target.column, 0, kColumns - 1);
    target.row = std::clamp(target.row, 0, kRows - 1);
    if (target != currentCell())
        moveTo(target);
}

void CharacterGrid::wheelEvent(QWheelEvent *event)
{
    if (!cells_->view().isUnicode()) {
        QWidget::wheelEvent(event);
        return;
    }
    // Whole notches only, each the desktop's lines; a touchpad's small steps add up until one is whole.
    wheelAngle_ += event->angleDelta().y();
    const int notches = wheelAngle_ / QWheelEvent::DefaultDeltasPerStep;
    wheelAngle_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0)
        Q_EMIT scrollRequested(-notches * QApplication::wheelScrollLines());
    event->accept();
}

void CharacterGrid::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() != QContextMenuEvent::Mouse) {
        requestCurrentCellMenu();
        return;
    }
    const auto cell = cellAt(event->pos());
    if (!cell) {
        event->ignore();
        return;
    }
    chooseCell(*cell);
    Q_EMIT contextMenuRequested(*cell, event->globalPos());
}

void CharacterGrid::requestCurrentCellMenu()
{
    const QRect rect = cellRect(current_.column, current_.row);
    Q_EMIT contextMenuRequested(current_, mapToGlobal(rect.center()));
}

void CharacterGrid::inputMethodEvent(QInputMethodEvent *event)
{
    // A character composed with a dead key (ď, ť, ň on a Czech keyboard) selects its cell as a typed one does.
    if (const auto typed = cellShowing(event->commitString()))
        moveTo(*typed);
    event->accept();
}

void CharacterGrid::focusInEvent(QFocusEvent *event)
{
    update(cellRect(currentCell().column, currentCell().row));
    QWidget::focusInEvent(event);
    // After the focus event Qt sends for the whole grid, so that the cell is what a reader speaks.
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(
            this, [this] { announceCurrentCell(); }, Qt::QueuedConnection);
}

void CharacterGrid::focusOutEvent(QFocusEvent *event)
{
    update(cellRect(currentCell().column, currentCell().row));
    QWidget::focusOutEvent(event);
}

} // namespace orvenka
