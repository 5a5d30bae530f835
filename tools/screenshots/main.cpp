// Draws the main window on a program folder into a PNG file, without a display (offscreen
// platform) and without sounds or dialogs; the settings window goes beside it into
// "settings-window.png".
//   dorvek-screenshots PROGRAM_FOLDER OUTPUT.png
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPixmap>
#include <QTabWidget>
#include <cstdio>

#include "app/main_window.h"
#include "app/settings_window.h"
#include "column_window/column_window.h"
#include "common/message_service.h"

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

bool Save(QWidget& window, const QString& path) {
    if (window.grab().save(path)) return true;
    std::fprintf(stderr, "dorvek-screenshots: %s yazılamadı\n", qPrintable(path));
    return false;
}

// The column design window on the rectangular example column K110, beside the main window's
// picture as column-window.png.
bool ShootColumnWindow(dorvek::TDorv& main, const QString& folder) {
    const std::unique_ptr<dorvek::TDorvKolon> window = main.CreateColumnWindow();
    window->show();
    window->resize(1336, 742);  // the whole window, whatever the offscreen screen's size
    main.CurrentProject().Table5().Locate(QStringLiteral("Adi"), QStringLiteral("K110"));
    QApplication::processEvents();
    const bool saved = Save(*window, QDir(folder).filePath(QStringLiteral("column-window.png")));
    window->close();
    return saved;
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
    if (!ShootColumnWindow(window, QFileInfo(arguments[2]).absolutePath())) return 1;
    return 0;
}
