/*
 * Builds the hidden error and warning list window with its object name and title.
 */
#include "app/placeholder_windows.h"

namespace dorvek {

TfHataUyari::TfHataUyari(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fHataUyari"));
    setWindowTitle(QStringLiteral("Hatalar ve uyarılar"));
}

}  // namespace dorvek
