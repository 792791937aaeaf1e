#include "ui/accessible_names.hpp"

#include <QLabel>
#include <QToolBar>

namespace orvenka {

void nameBandControls(QWidget *window)
{
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        for (QWidget *control : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Band titles name themselves; spacers and Qt's own parts of the bar are no controls.
            if (qobject_cast<QLabel *>(control) || control->metaObject() == &QWidget::staticMetaObject ||
                control->objectName().startsWith(QLatin1String("qt_")) || !control->accessibleName().isEmpty())
                continue;
            control->setAccessibleName(control->toolTip().isEmpty() ? bar->windowTitle() : control->toolTip());
        }
    }
}

} // namespace orvenka
