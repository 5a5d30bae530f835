#include "app/placeholder_windows.h"

namespace dorvek {

TDorvAna::TDorvAna(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("DorvAna"));
    setWindowTitle(QStringLiteral("Ayarlar"));
}

}  // namespace dorvek
