// Draws the main window on a program folder into a PNG file, without a display (offscreen
// platform) and without sounds or dialogs; the settings window goes beside it into
// "settings-window.png" and the map viewer into "map-window.png".
//   dorvek-screenshots PROGRAM_FOLDER OUTPUT.png
#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPixmap>
#include <QTabWidget>
#include <cstdio>

#include "app/main_window.h"
#include "app/settings_window.h"
#include "common/message_service.h"
#include "maps/map_viewer.h"

namespace {

class SilentPlatform : public dorvek::MessagePlatform {
  public:
    std::optional<dorvek::DialogButton> ShowDialog(const dorvek::DialogRequest& request) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.caption), qPrintable(request.message));
        return std::nullopt;
    }
    void PlaySound(const QString&) override {}
    void ProcessEvents() override { QCoreApplication::processEvents(); }
    bool EscapePressed() override { return false; }
};

// The map viewer on the country map, the mouse over the first province border, into
// map-window.png beside the main window's picture.
bool GrabMapWindow(dorvek::ProcessState& state, dorvek::MessageService& messages,
                   const QString& output) {
    dorvek::TDorvDepH maps(state, messages, QSize(1920, 1080));
    maps.show();
    QApplication::processEvents();
    const QImage& map = maps.Picture();
    for (int y = map.height() / 3; y < map.height(); ++y)
        for (int x = map.width() / 3; x < map.width(); ++x)
            if (!dorvek::ZoneText(map.pixel(x, y)).isEmpty()) {
                maps.Image1MouseMove(x, y, false);
                return maps.grab().save(output);
            }
    return maps.grab().save(output);
}

// The settings window on its concrete classes page.
bool SaveSettingsWindow(dorvek::ProcessState& state, dorvek::MessageService& messages,
                        dorvek::TDorv& mainWindow, const QString& output) {
    dorvek::TDorvAna settings(state, messages, mainWindow.CurrentProject(), {QSize(1920, 1080)});
    settings.show();
    settings.findChild<QTabWidget*>(QStringLiteral("PageControl1"))
        ->setCurrentIndex(dorvek::TDorvAna::kConcretePage);
    QApplication::processEvents();
    return settings.grab().save(output);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale::c());
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("kullanım: dorvek-screenshots PROGRAM_KLASÖRÜ ÇIKTI.png\n", stderr);
        return 2;
    }
    dorvek::ProcessState state;
    SilentPlatform platform;
    dorvek::MessageService messages(state, platform);
    dorvek::TDorv window(state, messages, {arguments[1], QSize(1920, 1080)});
    window.show();
    QApplication::processEvents();
    if (!window.grab().save(arguments[2])) {
        std::fprintf(stderr, "dorvek-screenshots: %s yazılamadı\n", qPrintable(arguments[2]));
        return 1;
    }
    const QString settingsOutput =
        QFileInfo(arguments[2]).absolutePath() + QStringLiteral("/settings-window.png");
    if (!SaveSettingsWindow(state, messages, window, settingsOutput)) {
        std::fprintf(stderr, "dorvek-screenshots: %s yazılamadı\n", qPrintable(settingsOutput));
        return 1;
    }
    const QString maps = QFileInfo(arguments[2]).absolutePath() + QStringLiteral("/map-window.png");
    if (!GrabMapWindow(state, messages, maps)) {
        std::fprintf(stderr, "dorvek-screenshots: %s yazılamadı\n", qPrintable(maps));
        return 1;
    }
    return 0;
}
