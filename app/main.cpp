// Dorvek: the main window on the last project, the settings and error/warning list windows
// hidden beside it until the main window closes. The program reads no arguments except
// --exit-when-shown, for tests and measurements: once the main window has painted, it prints
// "Dorvek: ana pencere açıldı: " and the project folder, and closes the main window. With
// DORVEK_CONTROL_MAP naming a file, it keeps there where every shown control is on the screen.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <memory>

#include "app/error_list_window.h"
#include "app/main_window.h"
#include "app/qt_message_platform.h"
#include "app/settings_window.h"
#include "common/message_service.h"
#include "common/process_state.h"
#include "control_map.h"
#include "store/program_folders.h"

namespace {

// Closes the window after its first paint, from the event loop.
class ExitWhenShown : public QObject {
  public:
    ExitWhenShown(QWidget* window, const dorvek::ProcessState& state)
        : QObject(window), window_(window), state_(state) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint && !done_) {
            done_ = true;
            std::printf("Dorvek: ana pencere açıldı: %s\n", qPrintable(state_.projectFolder));
            std::fflush(stdout);
            QTimer::singleShot(0, window_, [window = window_] {
                if (window) window->close();
                QCoreApplication::quit();
            });
        }
        return false;
    }

  private:
    QPointer<QWidget> window_;
    const dorvek::ProcessState& state_;
    bool done_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Numbers use "." and "," whatever the system's regional settings say, now and later.
    QLocale::setDefault(QLocale::c());
    QApplication::setApplicationName(QStringLiteral("Dorvek"));
    QApplication::setApplicationDisplayName(QStringLiteral("Dorvek"));
    // Qt's own dialogs (file, print, font, standard buttons) speak Turkish like the program.
    QTranslator qtTurkish;
    if (qtTurkish.load(QStringLiteral("qtbase_tr"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTurkish);

    // Tests that drive the program with real input read where the controls are from this file.
    const QString controlMapFile = qEnvironmentVariable("DORVEK_CONTROL_MAP");
    std::unique_ptr<dorvek::ControlMap> controlMap;
    if (!controlMapFile.isEmpty())
        controlMap = std::make_unique<dorvek::ControlMap>(controlMapFile);

    dorvek::ProcessState state;
    dorvek::QtMessagePlatform platform;
    dorvek::MessageService messages(state, platform);

    // The projects stay beside the executable where the user may write them; otherwise they
    // live in the user's own folder, made now from the shipped templates on the first start.
    const dorvek::ProgramFolders folders = dorvek::LocateProgramFolders();
    if (const QString problem = dorvek::PreparePerUserFolder(folders); !problem.isEmpty())
        std::fprintf(stderr, "Dorvek: %s\n", qPrintable(problem));
    else if (folders.perUser)
        std::fprintf(stderr,
                     "Dorvek: program klasörü yazılamıyor; projeler ve ayarlar %s klasöründe\n",
                     qPrintable(folders.programFolder));
    state.dataFolder = folders.dataFolder;

    // The update check at exit runs only with the publisher's addresses in the user's settings
    // file, and never in an install of the package manager, which brings the updates itself.
    QSettings userSettings(QStringLiteral("Dorvek"), QStringLiteral("Dorvek"));
    auto* mainWindow =
        new dorvek::TDorv(state, messages, {folders.programFolder, std::nullopt, folders.perUser});
    if (!folders.systemLayout && dorvek::HasConfiguredUpdatePage(userSettings))
        mainWindow->SetUpdateSettings(dorvek::LoadUpdateSettings(userSettings));
    dorvek::TDorvAna settings(state, messages, mainWindow->CurrentProject(),
                              {mainWindow->ScreenSize()});
    mainWindow->SetSettingsWindow(&settings);
    dorvek::TfHataUyari errorList(mainWindow->CurrentProject().Table5(), messages);
    if (QCoreApplication::arguments().contains(QStringLiteral("--exit-when-shown")))
        new ExitWhenShown(mainWindow, state);
    mainWindow->show();
    const int result = QApplication::exec();
    delete mainWindow;
    return result;
}
