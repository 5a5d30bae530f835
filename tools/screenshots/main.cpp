// Draws the main window on a program folder into a PNG file, without a display (offscreen
// platform) and without sounds or dialogs.
//   dorvek-screenshots PROGRAM_FOLDER OUTPUT.png
#include <QApplication>
#include <QLocale>
#include <QPixmap>
#include <cstdio>

#include "app/main_window.h"
#include "column_window/section_view.h"
#include "common/message_service.h"
#include "store/project.h"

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

// The drawing panel after the design of the default project's column K110: compression zone,
// yielded bars, arrows and dimensions.
int SectionViewShot(const QString& programFolder, const QString& output) {
    dorvek::ProcessState state;
    state.programFolder = programFolder;
    state.projectFolder = programFolder + QStringLiteral("/test.dvk");
    SilentPlatform platform;
    dorvek::MessageService messages(state, platform);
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
    panel.show();
    QApplication::processEvents();
    const bool saved = panel.grab().save(output);
    project.CloseTables();
    return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale::c());
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("--section-view"))
        return SectionViewShot(arguments[2], arguments[3]);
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
