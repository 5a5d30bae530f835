// Draws the main window on a program folder into a PNG file, without a display (offscreen
// platform) and without sounds or dialogs.
//   dorvek-screenshots PROGRAM_FOLDER OUTPUT.png
#include <QApplication>
#include <QLocale>
#include <QPixmap>
#include <cstdio>

#include "app/main_window.h"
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
    return 0;
}
