#pragma once
// Helpers of the windows: finding a form by its name, the owner of a dialog and scrolling a
// picture by dragging it.
#include <QPoint>
#include <QString>
#include <QWidget>

class QScrollArea;

namespace dorvek {

// True while one of the application's top-level windows, shown or hidden, carries this form
// name (its objectName); letter case counts.
bool FormExists(const QString& formName);

// The window a dialog or message box belongs to: the modal window on top, else the active
// window, else the shown main window; null when none of them exists. A dialog given it as its
// parent opens over it, transient for it, and takes input while it runs modally.
QWidget* DialogOwner();

// Gives a control its name and the name a screen reader reads: its caption without the
// accelerator mark, lines joined by a blank; and its hint, when one is given.
template <typename W>
W* NameControl(W* widget, const QString& name, const QString& caption = QString(),
               const QString& hint = QString()) {
    QString text = caption;
    text.remove(QLatin1Char('&'));
    widget->setObjectName(name);
    widget->setAccessibleName(text.replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed());
    if (!hint.isEmpty()) widget->setToolTip(hint);
    return widget;
}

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
