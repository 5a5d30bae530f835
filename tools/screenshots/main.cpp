// Draws the main window on a program folder into a PNG file, without a display (offscreen
// platform) and without sounds or dialogs; the settings window goes beside it into
// "settings-window.png", the map viewer into "map-window.png", the error/warning list
// window into "error-list-window.png" and the report window after a design run into
// "report-window.png".
//   dorvek-screenshots PROGRAM_FOLDER OUTPUT.png
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>

#include "app/error_list_window.h"
#include "app/main_window.h"
#include "app/report_window.h"
#include "app/settings_window.h"
#include "column_window/column_window.h"
#include "column_window/interaction_view.h"
#include "column_window/section_view.h"
#include "common/message_service.h"
#include "design/column_runs.h"
#include "design/row_access.h"
#include "maps/map_viewer.h"
#include "store/project.h"

namespace {

// Dialogs go to stderr unanswered; events are processed so that the windows paint.
class SilentPlatform : public dorvek::HeadlessMessagePlatform {
  public:
    SilentPlatform() : HeadlessMessagePlatform(true) {}
    void ProcessEvents() override { QCoreApplication::processEvents(); }
};

// The state and messages of the program folder's default project.
struct DefaultProject {
    explicit DefaultProject(const QString& programFolder) {
        state.programFolder = programFolder;
        state.projectFolder = programFolder + QStringLiteral("/test.dvk");
    }
    dorvek::ProcessState state;
    SilentPlatform platform;
    dorvek::MessageService messages{state, platform};
};

// The report window on the default project after a design run in report mode.
bool SaveReportWindow(const QString& programFolder, const QString& output) {
    DefaultProject session(programFolder);
    dorvek::ProcessState& state = session.state;
    dorvek::MessageService& messages = session.messages;
    {
        dorvek::Project project(state);
        if (!project.OpenTables()) return false;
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
    return window.grab().save(output);
}

// The drawing panel after the design of the default project's column K110: compression zone,
// yielded bars, arrows and dimensions.
int SectionViewShot(const QString& programFolder, const QString& output) {
    DefaultProject session(programFolder);
    dorvek::ProcessState& state = session.state;
    dorvek::MessageService& messages = session.messages;
    dorvek::Project project(state);
    if (!project.OpenTables().ok) return 1;
    struct Forward : dorvek::DesignerView {
        void Redraw() override { panel->Redraw(); }
        void DrawSection() override { panel->DrawSection(); }
        void DrawCompressionZone() override { panel->DrawCompressionZone(); }
        dorvek::SectionView* panel = nullptr;
    } forward;
    dorvek::ColumnDesigner designer(project, messages, &forward);
    designer.RefreshUnits();
    dorvek::SectionView panel(designer, messages);
    forward.panel = &panel;
    designer.Columns().Locate(QStringLiteral("Adi"), QStringLiteral("K110"));
    designer.RunDesign();
    panel.resize(600, 620);  // room for the drawing at its own size
    panel.show();
    QApplication::processEvents();
    const bool saved = panel.grab().save(output);
    project.CloseTables();
    return saved ? 0 : 1;
}

// The interaction diagram and the strain state of the default project's column K110 after its
// design, as the "Etkileşim" panel paints them, into interaction-diagram.png and
// strain-state.png of the folder.
int DiagramShots(const QString& programFolder, const QString& folder) {
    DefaultProject session(programFolder);
    dorvek::ProcessState& state = session.state;
    dorvek::MessageService& messages = session.messages;
    dorvek::Project project(state);
    if (!project.OpenTables().ok) return 1;
    dorvek::ColumnDesigner designer(project, messages);
    designer.RefreshUnits();
    designer.Columns().Locate(QStringLiteral("Adi"), QStringLiteral("K110"));
    designer.RunDesign();
    dorvek::InteractionView view;
    view.ShowColumn(designer);
    const bool saved =
        view.DiagramImage(1500).save(
            QDir(folder).filePath(QStringLiteral("interaction-diagram.png"))) &&
        view.StrainImage(1500).save(QDir(folder).filePath(QStringLiteral("strain-state.png")));
    project.CloseTables();
    return saved ? 0 : 1;
}

bool Save(QWidget& window, const QString& path) {
    if (window.grab().save(path)) return true;
    std::fprintf(stderr, "dorvek-screenshots: %s yazılamadı\n", qPrintable(path));
    return false;
}

// The column design window after the design of the circular example column K202 (its
// compression zone, yielded bars, arrows and dimensions in the drawing panel), beside the main
// window's picture as column-window.png.
bool ShootColumnWindow(dorvek::TDorv& main, const QString& folder) {
    const std::unique_ptr<dorvek::TDorvKolon> window = main.CreateColumnWindow();
    window->show();
    window->resize(1336, 742);  // the whole window, whatever the offscreen screen's size
    main.CurrentProject().Table5().Locate(QStringLiteral("Adi"), QStringLiteral("K202"));
    window->findChild<QPushButton*>(QStringLiteral("BitBtn9"))->click();
    QApplication::processEvents();
    const bool saved = Save(*window, QDir(folder).filePath(QStringLiteral("column-window.png")));
    window->close();
    return saved;
}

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

// The list after a design run of the default project in which two columns ask too much: one
// an axial force beyond the section, one a tension.
bool SaveErrorListWindow(dorvek::TDorv& window, dorvek::MessageService& messages,
                         const QString& file) {
    dorvek::Project& project = window.CurrentProject();
    dorvek::Table& columns = project.Table5();
    const double axialForces[] = {90000, -500};
    columns.First();
    for (double nd : axialForces) {
        dorvek::SetRowReal(columns, QStringLiteral("Nd"), nd);
        if (!columns.Post()) return false;
        columns.Next();
    }
    dorvek::ColumnDesigner designer(project, messages);
    dorvek::RunDesignOfAllColumns(designer, {});
    dorvek::TfHataUyari list(columns, messages);
    list.ShowColumnMessages(designer.LastMessages());
    list.show();
    QApplication::processEvents();
    return list.grab().save(file);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale::c());
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("--section-view"))
        return SectionViewShot(arguments[2], arguments[3]);
    if (arguments.size() == 4 && arguments[1] == QLatin1String("--diagrams"))
        return DiagramShots(arguments[2], arguments[3]);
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
    const QString errorList = QFileInfo(arguments[2]).dir().filePath("error-list-window.png");
    if (!SaveErrorListWindow(window, messages, errorList)) {
        std::fprintf(stderr, "dorvek-screenshots: %s yazılamadı\n", qPrintable(errorList));
        return 1;
    }
    if (!ShootColumnWindow(window, QFileInfo(arguments[2]).absolutePath())) return 1;
    // Last: its design run changes the columns of the copied program folder.
    const QString reportOutput = QFileInfo(arguments[2]).dir().filePath("report-window.png");
    if (!SaveReportWindow(arguments[1], reportOutput)) {
        std::fprintf(stderr, "dorvek-screenshots: %s yazılamadı\n", qPrintable(reportOutput));
        return 1;
    }
    return 0;
}
