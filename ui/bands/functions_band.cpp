#include "ui/bands/functions_band.hpp"

#include <QSignalBlocker>
#include <QToolButton>

namespace orvenka {

FunctionsBand::FunctionsBand(const Commands &commands, bool specialFont, QWidget *parent)
    : ToolBand(6, QStringLiteral("Funkce"), parent)
{
    addCommandButton("ToolButton7", commands.pickCharacter, QStringLiteral(u"Vybrat znak mezi znaky ke kopírování"));
    addCommandButton("ToolButton8", commands.copyCharacters, QStringLiteral(u"Kopírovat vybrané znaky do schránky"));
    specialFontButton_ =
        addToolButton("ToolButton13", 6,
                      QStringLiteral(u"Pro zobrazení znaku ke kopírování použít zvolený / normální font"), true);
    setSpecialFont(specialFont);
    // Toggled rather than clicked: a screen reader's "Toggle" action changes the state without a click.
    connect(specialFontButton_, &QToolButton::toggled, this, &FunctionsBand::specialFontChanged);
    auto *gap = new QWidget(this);
    gap->setFixedWidth(8);
    place(gap);
    // The help picture and command; the hint names the same command.
    addCommandButton("ToolButton10", commands.help, QStringLiteral(u"Nápověda"));
    addCommandButton("ToolButton12", commands.about, QStringLiteral("O programu"));
}

bool FunctionsBand::specialFont() const { return specialFontButton_->isChecked(); }

void FunctionsBand::setSpecialFont(bool down)
{
    const QSignalBlocker quiet(specialFontButton_); // showing the state reports nothing back
    specialFontButton_->setChecked(down);
}

} // namespace orvenka
