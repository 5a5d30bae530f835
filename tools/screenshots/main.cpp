// Draws the main window on a program folder into a PNG file, without a display (offscreen
// platform) and without sounds or dialogs; an output named report-window.png gets the report
// window of the default project after a design run instead.
//   dorvek-screenshots PROGRAM_FOLDER OUTPUT.png
#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPixmap>
#include <cstdio>

#include "app/main_window.h"
#include "app/report_window.h"
#include "common/message_service.h"
#include "design/column_runs.h"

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

// The report window on the default project after a design run in report mode.
int ReportWindowShot(const QString& programFolder, const QString& output) {
    dorvek::ProcessState state;
    state.programFolder = programFolder;
    state.projectFolder = programFolder + QStringLiteral("/test.dvk");
    SilentPlatform platform;
    dorvek::MessageService messages(state, platform);
    {
        dorvek::Project project(state);
        if (!project.OpenTables()) return 1;
        dorvek::ColumnDesigner designer(project, messages);
        dorvek::RunDesignOfAllColumns(designer, {});
        project.CloseTables();
    }
    dorvek::TDorvQR5 window(state, messages);
    // The title names the project as the user's program folder would, not the scratch copy.
    window.SetHeader(dorvek::kReportCredit,
                     dorvek::ReportTitle(QStringLiteral("Dorvek/test.dvk"), false));
    window.show();
    window.resize(1280, 860);
    QApplication::processEvents();
    window.Refresh();
    QApplication::processEvents();
    return window.grab().save(output) ? 0 : 1;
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
    if (QFileInfo(arguments[2]).fileName() == QLatin1String("report-window.png"))
        return ReportWindowShot(arguments[1], arguments[2]);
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
