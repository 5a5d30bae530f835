#pragma once
// Follows the state of the Escape key from the key events the application sees, so that long
// operations can ask whether the user holds Escape, or pressed it, while they let events run.
//
// While it holds input back (during a long operation's event passes) it swallows every input
// event of the application: keys, mouse, wheel, touch, context menus and close requests reach
// no window, so no handler can start in the middle of the operation's work. It only notes an
// Escape press meanwhile. A modal dialog that opens during such a pass gets its input as usual
// (its modality keeps the other windows out).
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace dorvek {

class EscapeTracker : public QObject {
  public:
    using QObject::QObject;

    // Held down now, or pressed during the present (or last) pass that held input back.
    bool Pressed() const { return pressed_ || pressedWhileHeld_; }

    // Holds input back for its lifetime; a new pass forgets the Escape press of the last one.
    class InputHeld {
      public:
        explicit InputHeld(EscapeTracker& tracker);
        ~InputHeld();
        InputHeld(const InputHeld&) = delete;
        InputHeld& operator=(const InputHeld&) = delete;

      private:
        EscapeTracker& tracker_;
        bool was_;
        QPointer<QWidget> modalWas_;
    };

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool pressed_ = false;
    bool pressedWhileHeld_ = false;
    bool holding_ = false;
    // The modal window in front when the hold began.
    QPointer<QWidget> heldModal_;
};

}  // namespace dorvek
