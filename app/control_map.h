#pragma once
// For tests that drive the program with real mouse and keys under a window manager: while the
// program runs it keeps a file up to date that tells where each named control of every shown
// window is on the screen, as a user would see it, so that a script can click it.
#include <QObject>
#include <QString>
#include <QTimer>

namespace dorvek {

class ControlMap : public QObject {
  public:
    // Rewrites `path` whenever what it would hold changes, checking every 200 ms.
    ControlMap(const QString& path, QObject* parent = nullptr);

    // One line per shown named control: window name, control name, x, y, width, height of its
    // visible part in screen coordinates, and its text, separated by tabs; a window's own line
    // has its native window id in hexadecimal before its title. Items of lists,
    // grids and tab bars follow as control name + "[row,column]" or "[tab]" with their text.
    static QString Describe();

  private:
    void Write();

    QString path_;
    QString written_;
    QTimer timer_;
};

}  // namespace dorvek
