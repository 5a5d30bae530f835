#include "app/escape_tracker.h"

#include <QApplication>
#include <QKeyEvent>

namespace dorvek {

namespace {

bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

}  // namespace

EscapeTracker::InputHeld::InputHeld(EscapeTracker& tracker)
    : tracker_(tracker), was_(tracker.holding_), modalWas_(tracker.heldModal_) {
    tracker_.holding_ = true;
    tracker_.pressedWhileHeld_ = false;
    tracker_.heldModal_ = QApplication::activeModalWidget();
}

EscapeTracker::InputHeld::~InputHeld() {
    tracker_.holding_ = was_;
    tracker_.heldModal_ = modalWas_;
}

bool EscapeTracker::eventFilter(QObject* watched, QEvent* event) {
    // A close request of the window system (the title bar's close button) is input too.
    const bool input =
        IsInput(event->type()) || (event->type() == QEvent::Close && event->spontaneous());
    const bool swallowed = holding_ && input && QApplication::activeModalWidget() == heldModal_;
    switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                pressed_ = true;
                if (swallowed) pressedWhileHeld_ = true;
            }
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
    if (swallowed) return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace dorvek
