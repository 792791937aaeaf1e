#include "ui/window/cell_menus.hpp"

#include "ui/bands/functions_band.hpp"
#include "ui/bands/style_band.hpp"
#include "ui/base/copy_as_menu.hpp"
#include "ui/base/menu_access_keys.hpp"
#include "ui/base/shown_table.hpp"
#include "ui/grid/character_grid.hpp"
#include "ui/grid/grid_cells.hpp"
#include "ui/panel/character_panel.hpp"
#include "ui/window/kept_menus.hpp"
#include "ui/window/tool_bands.hpp"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <array>

namespace orvenka {

namespace {

// An item that stands for a toggle button: it shows the button's state and clicks it, so that the button,
// the settings and all they drive follow as from a click on the button.
QAction *addToggleItem(QMenu *menu, const QString &name, const QString &text, QAbstractButton *button)
{
    QAction *item = menu->addAction(text);
    item->setObjectName(name);
    item->setCheckable(true);
    item->setChecked(button->isChecked());
    QObject::connect(item, &QAction::triggered, button, &QAbstractButton::click);
    return item;
}

// An item that runs a command shared with the menu bar and the buttons, under a letter of its own menu.
QAction *addCommandItem(QMenu *menu, const QString &name, const QString &text, QAction *command)
{
    QAction *item = menu->addAction(command->icon(), text);
    item->setObjectName(name);
    QObject::connect(item, &QAction::triggered, command, &QAction::trigger);
    return item;
}

QStringList styleCaptions()
{
    return {QStringLiteral(u"Tučné"), QStringLiteral(u"Kurzíva"), QStringLiteral(u"Podtržené")};
}

// Bold, italic and underline of one style band, the items named after the band's place ("SeznamTucne").
void addStyleItems(QMenu *menu, const StyleBand &band, const QString &place, const QStringList &texts)
{
    constexpr std::array<const char *, 3> names = {"Tucne", "Kurziva", "Podtrzene"};
    for (std::size_t i = 0; i < names.size(); ++i)
        addToggleItem(menu, place + QLatin1String(names[i]), texts[static_cast<qsizetype>(i)], band.styleButtons()[i]);
}

// Shows a menu made for the moment where it was asked for, and lets it go when it closes.
void popUp(QMenu *menu, QPoint globalPos)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

} // namespace

CellMenus::CellMenus(const ShownTable &shown, CharacterGrid *grid, CharacterPanel *panel, GridCells *cells,
                     const ToolBands &bands, KeptMenus *kept, Commands commands, QWidget *window)
    : QObject(window), shown_(shown), cells_(cells), bands_(bands), kept_(kept), commands_(commands), window_(window)
{
    connect(grid, &CharacterGrid::contextMenuRequested, this,
            [this](CellPos cell, QPoint globalPos) { popUp(cellMenu(cell), globalPos); });
    connect(panel, &CharacterPanel::previewContextMenuRequested, this,
            [this](QPoint globalPos) { popUp(previewMenu(), globalPos); });
}

QMenu *CellMenus::cellMenu(CellPos cell) const
{
    auto *menu = new QMenu(window_);
    menu->setObjectName(QStringLiteral("NabidkaBunky"));
    const QList<uint> character = cells_->text(cell).toUcs4();
    if (!character.isEmpty())
        addCopyAsMenu(menu, char32_t(character.front()), shown_.page());
    menu->addAction(commands_.details);
    // An undefined code holds nothing to copy or keep; the lists are offered all the same.
    const bool defined = shown_.view().isDefinedAt(cell);
    kept_->addCellItems(menu, defined ? cells_->text(cell) : QString());
    addLookItems(menu);
    return menu;
}

void CellMenus::addLookItems(QMenu *menu) const
{
    // Adding the cell's character to the copy field is already among the kept characters' items.
    QStringList earlier;
    for (const QAction *action : menu->actions())
        earlier << action->text();
    const QStringList styles = styleCaptions();
    const QStringList texts =
        withFreeAccessKeys(earlier, QStringList(styles)
                                        << QStringLiteral(u"Náhled") << QStringLiteral(u"Kopírovat znaky do schránky")
                                        << QStringLiteral(u"Použít zvolený font pro znaky ke kopírování"));
    menu->addSeparator();
    addStyleItems(menu, *bands_.gridStyle, QStringLiteral("Seznam"), texts.mid(0, 3));
    QMenu *preview = menu->addMenu(texts[3]);
    preview->setObjectName(QStringLiteral("NahledStyl"));
    addStyleItems(preview, *bands_.previewStyle, QStringLiteral("Nahled"), withAccessKeys(styles));
    menu->addSeparator();
    addCommandItem(menu, QStringLiteral("KopirovatZnakyBunky"), texts[4], commands_.copy);
    addToggleItem(menu, QStringLiteral("ZvolenyFontKopirovani"), texts[5], bands_.functions->specialFontButton());
}

QMenu *CellMenus::previewMenu() const
{
    auto *menu = new QMenu(window_);
    menu->setObjectName(QStringLiteral("NabidkaNahledu"));
    addStyleItems(menu, *bands_.previewStyle, QStringLiteral("Nahled"), withAccessKeys(styleCaptions()));
    return menu;
}

} // namespace orvenka
