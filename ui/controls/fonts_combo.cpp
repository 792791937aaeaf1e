#include "ui/controls/fonts_combo.hpp"

#include "ui/controls/font_family_model.hpp"

#include <QListView>
#include <QSignalBlocker>

namespace orvenka {

TSTFontsCombo::TSTFontsCombo(const QString &initialFontName, QWidget *parent)
    : QComboBox(parent), fontName_(initialFontName)
{
    setEditable(false);
    // Sizing by contents would measure every family name; the window gives the width anyway.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    setFixedWidth(129);

    // With rows of one height the list asks only the rows it draws for their pictures.
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setUniformItemSizes(true);
    setModel(new FontFamilyModel(listedFontFamilies(), this));
    setCurrentIndex(findText(initialFontName, Qt::MatchFixedString));
    setPlaceholderText(initialFontName);

    connect(this, &QComboBox::activated, this, [this](int index) {
        fontName_ = itemText(index);
        Q_EMIT OnChange();
    });
}

void TSTFontsCombo::setFontName(const QString &name)
{
    const int row = findText(name, Qt::MatchFixedString); // fixed string matches ignore case
    if (row < 0)
        return;
    const QSignalBlocker blocker(this);
    setCurrentIndex(row);
    fontName_ = name;
}

} // namespace orvenka
