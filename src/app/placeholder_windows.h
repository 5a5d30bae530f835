#pragma once
// The settings window and the error/warning list window as they exist from start-up to the
// end: hidden, named top-level windows that their own windows' code fills.
#include <QWidget>

namespace dorvek {

class TDorvAna : public QWidget {
  public:
    explicit TDorvAna(QWidget* parent = nullptr);
};

class TfHataUyari : public QWidget {
  public:
    explicit TfHataUyari(QWidget* parent = nullptr);
};

}  // namespace dorvek
