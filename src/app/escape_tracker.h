#pragma once
// Follows the state of the Escape key from the key events the application sees, so that long
// operations can ask whether the user holds Escape after letting pending events run.
#include <QObject>

namespace dorvek {

class EscapeTracker : public QObject {
  public:
    using QObject::QObject;

    bool Pressed() const { return pressed_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool pressed_ = false;
};

}  // namespace dorvek
