#include "app/escape_tracker.h"

#include <QKeyEvent>

namespace dorvek {

bool EscapeTracker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) pressed_ = true;
            break;
        case QEvent::KeyRelease: {
            // Auto-repeat sends release/press pairs while the key is still held.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && !key->isAutoRepeat()) pressed_ = false;
            break;
        }
        case QEvent::ApplicationDeactivate:
            // The release would go to another application.
            pressed_ = false;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace dorvek
