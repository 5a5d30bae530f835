#pragma once
// The error/warning list window as it exists from start-up to the end: a hidden, named
// top-level window that its own window's code fills.
#include <QWidget>

namespace dorvek {

class TfHataUyari : public QWidget {
  public:
    explicit TfHataUyari(QWidget* parent = nullptr);
};

}  // namespace dorvek
