#include "app/placeholder_windows.h"

namespace dorvek {

TDorvAna::TDorvAna(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("DorvAna"));
    setWindowTitle(QStringLiteral("Ayarlar"));
}

TfHataUyari::TfHataUyari(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fHataUyari"));
    setWindowTitle(QStringLiteral("Hatalar ve uyarılar"));
}

}  // namespace dorvek
