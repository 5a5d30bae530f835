#include "app/form_helpers.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <cstdlib>

namespace dorvek {

bool FormExists(const QString& formName) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if ((*it)->objectName() == formName) return true;
    return false;
}

QWidget* DialogOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active->window();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("Dorv") && window->isVisible()) return window;
    return nullptr;
}

void DragScroll(QScrollArea& box, DragAnchor& anchor, bool leftButtonHeld, int x, int y) {
    if (!leftButtonHeld) return;
    const int dx = anchor.x - x;
    const int dy = anchor.y - y;
    QScrollBar* bar =
        std::abs(dx) > std::abs(dy) ? box.horizontalScrollBar() : box.verticalScrollBar();
    bar->setValue(bar->value() + (std::abs(dx) > std::abs(dy) ? dx : dy));
    anchor = {x, y};
}

}  // namespace dorvek
