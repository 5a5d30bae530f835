#pragma once
// The settings window as it exists from start-up to the end: a hidden, named top-level window
// that its own window's code fills.
#include <QWidget>

namespace dorvek {

class TDorvAna : public QWidget {
  public:
    explicit TDorvAna(QWidget* parent = nullptr);
};

}  // namespace dorvek
