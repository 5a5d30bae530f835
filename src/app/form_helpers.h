#pragma once
// Helpers of the windows: finding a form by its name and scrolling a picture by dragging it.
#include <QPoint>
#include <QString>

class QScrollArea;

namespace dorvek {

// True while one of the application's top-level windows, shown or hidden, carries this form
// name (its objectName); letter case counts.
bool FormExists(const QString& formName);

// The last mouse position used by DragScroll; set to the press position when the button goes
// down on the picture.
struct DragAnchor {
    int x = 0;
    int y = 0;
};

// Scrolls the box by dragging: with the left button held, moves by the larger of the two
// mouse steps since the anchor (vertical on a tie) and makes (x, y) the new anchor.
void DragScroll(QScrollArea& box, DragAnchor& anchor, bool leftButtonHeld, int x, int y);

}  // namespace dorvek
