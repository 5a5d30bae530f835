// Speed of the column design window's heavy paths with the window open on a project of 1,000
// columns whose 108 characteristic forces are all filled: a change of the length unit from the
// "Birimler" buttons (goal: below 2 s in Release), and "Hesapla" with "Rapor" in the "Çok" mode
// over ten combinations (goal: below 5 s in Release). On the default project, through the
// program's own message platform (its event passes and Escape tracking): "Hesapla" with
// "Rapor" over its columns (goal: below 1 s), and with a column of 4,000 bars added, "Hesapla"
// on that column and a row change to it (goal: below 20 ms each; count the disk syncs of an
// action with strace -e fdatasync: at most one). Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "app/main_window.h"
#include "app/qt_message_platform.h"
#include "column_window/column_window.h"
#include "common/number_format.h"
#include "design/row_access.h"
#include "store/schemas.h"
#include "store/template_project.h"

namespace dorvek {
namespace {

constexpr int kColumns = 1000;

// The program folder with the default project, the main window on it and the column window
// open on 1,000 rectangular columns and ten combinations of G, Q and T.
class OpenWindow {
  public:
    OpenWindow() : messages_(state_, platform_) {
        const QString folder = temp_.path() + QStringLiteral("/Dorvek");
        if (!temp_.isValid() || !QDir().mkpath(folder) ||
            !WriteTemplateProject(folder + QLatin1Char('/') + kTemplateProjectName, {}).ok ||
            !WriteExampleProject(folder + QLatin1Char('/') + kDefaultProjectName, {}))
            return;
        main_ = std::make_unique<TDorv>(state_, messages_, ShellOptions{folder, QSize(1920, 1080)});
        if (!FillProject()) return;
        window_ = main_->CreateColumnWindow();
        window_->SetReportOpener([this](const QString&) { ++reports; });
        window_->show();
        opened_ = true;
    }
    ~OpenWindow() {
        if (window_) window_->close();
        window_.reset();
    }

    bool Opened() const { return opened_; }
    TDorvKolon& Window() { return *window_; }
    Table& Columns() { return main_->CurrentProject().Table5(); }
    template <typename W>
    W* Find(const char* name) {
        return window_->findChild<W*>(QString::fromUtf8(name));
    }
    int reports = 0;

  private:
    bool FillProject() {
        Table& settings = main_->CurrentProject().Table1();
        SetRowText(settings, "YukBirlesimleri",
                   QStringLiteral(" 1)Fd=1.4G+1.6Q\r\n 2)Fd=1.0G+1.0Q+1.2T\r\n"
                                  " 3)Fd=1.0G+1.3Q+1.3T\r\n 4)Fd=0.9G+1.3T\r\n"
                                  " 5)Fd=1.4G+1.6Q+1.2T\r\n 6)Fd=1.2G+1.6Q\r\n"
                                  " 7)Fd=1.2G+1.2Q+1.2T\r\n 8)Fd=1.0G+1.6Q\r\n"
                                  " 9)Fd=1.3G+1.5Q\r\n10)Fd=1.1G+1.4Q+1.0T"));
        if (!settings.Post()) return false;
        Table& k = Columns();
        while (k.RecordCount() > 0)
            if (!k.Delete()) return false;
        if (!k.BeginGroup()) return false;
        const QStringList& forces = CharacteristicForceFields();
        for (int i = 0; i < kColumns; ++i) {
            const double f = 1 + (i % 10) * 0.05;  // ten force levels
            if (!k.Append()) return false;
            k.SetValue("Adi", QStringLiteral("K%1").arg(i + 1, 4, 10, QLatin1Char('0')));
            k.SetValue("Kesittipi", u"Dikdörtgen"_qs);
            k.SetValue("Donatiplani", 110);
            k.SetValue("BetonSinifi", "C25/30");
            k.SetValue("Celikboyuna", "B420C");
            k.SetValue("B", 0.4);
            k.SetValue("D", 0.6);
            for (const char* field : {"Paspayix", "Paspayiy"}) k.SetValue(field, 0.04);
            k.SetValue("Maxara_b", 0.15);
            k.SetValue("Maxara_d", 0.2);
            k.SetValue("Nd", 1200);
            k.SetValue("Mxd", 90);
            k.SetValue("Myd", 40);
            // Small values in every box; the cases of the combinations carry the loads.
            for (int j = 0; j < forces.size(); ++j) k.SetValue(forces[j], 1 + j * 0.01);
            const std::pair<const char*, double> loads[] = {
                {"Nk_G_ust", 600 * f}, {"Mxk_G_ust", 120 * f},  {"Myk_G_ust", 60 * f},
                {"Nk_Q_ust", 250 * f}, {"Mxk_Q_ust", 50 * f},   {"Myk_Q_ust", 25 * f},
                {"Nk_T_ust", 30},      {"Mxk_T_ust", 10},       {"Myk_T_ust", 5},
                {"Nk_G_alt", 620 * f}, {"Mxk_G_alt", -100 * f}, {"Myk_G_alt", -50 * f},
                {"Nk_Q_alt", 250 * f}, {"Mxk_Q_alt", -40 * f},  {"Myk_Q_alt", -20 * f},
                {"Nk_T_alt", 30},      {"Mxk_T_alt", -8},       {"Myk_T_alt", -4}};
            for (const auto& [field, value] : loads) k.SetValue(field, value);
            if (!k.Post()) return false;
        }
        return k.CommitGroup().ok;
    }

    QTemporaryDir temp_;
    ProcessState state_;
    HeadlessMessagePlatform platform_;
    MessageService messages_;
    std::unique_ptr<TDorv> main_;
    std::unique_ptr<TDorvKolon> window_;
    bool opened_ = false;
};

// One change of the length unit per iteration, m and cm in turn.
void UnitChangeFromTheWindow(benchmark::State& run) {
    OpenWindow open;
    if (!open.Opened()) {
        run.SkipWithError("the project could not be written");
        return;
    }
    const char* const units[] = {"UzunlukBirimicm", "UzunlukBirimim"};
    int next = 0;
    for (auto _ : run) {
        open.Find<QRadioButton>(units[next])->click();
        next = 1 - next;
    }
    run.counters["columns"] = open.Columns().RecordCount();
}
BENCHMARK(UnitChangeFromTheWindow)->Iterations(4)->Unit(benchmark::kMillisecond);

// "Hesapla" with "Rapor" in the "Çok" mode: every column designed for 20 triples.
void HesaplaRaporManyTriples(benchmark::State& run) {
    OpenWindow open;
    if (!open.Opened()) {
        run.SkipWithError("the project could not be written");
        return;
    }
    open.Find<QRadioButton>("RadioGroup1_Çok")->click();
    open.Find<QCheckBox>("CheckBox1")->setChecked(true);
    for (auto _ : run) open.Find<QPushButton>("BitBtn9")->click();
    int designed = 0;
    Table& k = open.Columns();
    for (k.First(); !k.Eof(); k.Next())
        if (RowText(k, "Secilendonati").contains(u'Ø')) ++designed;
    run.counters["columns"] = k.RecordCount();
    run.counters["designed"] = designed;
    run.counters["reports"] = open.reports;
    if (designed != k.RecordCount()) run.SkipWithError("not every column was designed");
}
BENCHMARK(HesaplaRaporManyTriples)->Iterations(1)->Unit(benchmark::kSecond);

// The program's message platform with its dialogs recorded instead of shown.
class QuietQtPlatform : public QtMessagePlatform {
  public:
    std::optional<DialogButton> ShowDialog(const DialogRequest&) override {
        ++dialogs;
        return std::nullopt;
    }
    int dialogs = 0;
};

QString PointLines(const std::vector<std::pair<long double, long double>>& points) {
    QStringList lines;
    for (const auto& [x, y] : points)
        lines << FormatGeneral(x) + QLatin1Char(' ') + FormatGeneral(y);
    return lines.join(QStringLiteral("\r\n"));
}

// The column window on the default project, with a polygon column "K999" of 4,000 bars added
// when asked, drawn at the largest zoom.
class DefaultProjectWindow {
  public:
    explicit DefaultProjectWindow(bool withHeavyColumn) : messages_(state_, platform_) {
        const QString folder = temp_.path() + QStringLiteral("/Dorvek");
        if (!temp_.isValid() || !QDir().mkpath(folder) ||
            !WriteTemplateProject(folder + QLatin1Char('/') + kTemplateProjectName, {}).ok ||
            !WriteExampleProject(folder + QLatin1Char('/') + kDefaultProjectName, {}))
            return;
        main_ = std::make_unique<TDorv>(state_, messages_, ShellOptions{folder, QSize(1920, 1080)});
        if (withHeavyColumn && !AddHeavyColumn()) return;
        window_ = main_->CreateColumnWindow();
        window_->SetReportOpener([this](const QString&) { ++reports; });
        window_->show();
        window_->DrawingPanel()->SetZoomPosition(16);
        QApplication::processEvents();
        opened_ = true;
    }
    ~DefaultProjectWindow() {
        if (window_) window_->close();
        window_.reset();
    }

    bool Opened() const { return opened_; }
    TDorvKolon& Window() { return *window_; }
    Table& Columns() { return main_->CurrentProject().Table5(); }
    template <typename W>
    W* Find(const char* name) {
        return window_->findChild<W*>(QString::fromUtf8(name));
    }
    // Moves the grid's current cell to the column of that name.
    bool GoTo(const QString& name) {
        auto* grid = Find<QTableView>("DBGrid1");
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 0).data().toString() == name) {
                grid->setCurrentIndex(grid->model()->index(row, 0));
                QApplication::processEvents();
                return RowText(Columns(), "Adi") == name;
            }
        return false;
    }
    int reports = 0;

  private:
    bool AddHeavyColumn() {
        // A square of 1.2 m with 80 × 50 bars, 12.7 mm and 20.4 mm apart: at the largest zoom
        // the bar check sees every bar apart from its neighbours.
        std::vector<std::pair<long double, long double>> outline = {
            {0, 0}, {1.2L, 0}, {1.2L, 1.2L}, {0, 1.2L}};
        std::vector<std::pair<long double, long double>> bars;
        for (int i = 0; i < 80; ++i)
            for (int j = 0; j < 50; ++j) bars.push_back({0.1L + i / 79.0L, 0.1L + j / 49.0L});
        Table& k = Columns();
        if (!k.Append()) return false;
        k.SetValue("Adi", "K999");
        k.SetValue("Kesittipi", u"Çokgen"_qs);
        k.SetValue("Donatiplani", 401);
        k.SetValue("BetonSinifi", "C25/30");
        k.SetValue("Celikboyuna", "B420C");
        k.SetValue("B", 1.2);
        k.SetValue("D", 1.2);
        k.SetValue("Paspayix", 0.04);
        k.SetValue("Paspayiy", 0.04);
        k.SetValue("Maxara_b", 0.15);
        k.SetValue("Nd", 12000);
        k.SetValue("Mxd", 4000);
        k.SetValue("Myd", 3000);
        k.SetValue("KesitXY", PointLines(outline));
        k.SetValue("DonatiXY", PointLines(bars));
        return k.Post().ok;
    }

    QTemporaryDir temp_;
    ProcessState state_;
    QuietQtPlatform platform_;
    MessageService messages_;
    std::unique_ptr<TDorv> main_;
    std::unique_ptr<TDorvKolon> window_;
    bool opened_ = false;
};

// "Hesapla" with "Rapor" over the twelve columns of the default project, up to the opening
// of the report.
void HesaplaRaporDefaultProject(benchmark::State& run) {
    DefaultProjectWindow open(false);
    if (!open.Opened()) {
        run.SkipWithError("the project could not be written");
        return;
    }
    open.Find<QCheckBox>("CheckBox1")->setChecked(true);
    for (auto _ : run) open.Find<QPushButton>("BitBtn9")->click();
    run.counters["columns"] = open.Columns().RecordCount();
    run.counters["reports"] = open.reports;
}
BENCHMARK(HesaplaRaporDefaultProject)->Unit(benchmark::kMillisecond);

// "Hesapla" on the column of 4,000 bars: its design and drawing of the compression zone.
void HesaplaOn4000Bars(benchmark::State& run) {
    DefaultProjectWindow open(true);
    if (!open.Opened() || !open.GoTo(QStringLiteral("K999"))) {
        run.SkipWithError("the project could not be written");
        return;
    }
    for (auto _ : run) open.Find<QPushButton>("BitBtn9")->click();
    if (RowText(open.Columns(), "Secilendonati").isEmpty()) {
        const std::string why =
            "the column was not designed: " + RowText(open.Columns(), "Aciklama").toStdString();
        run.SkipWithError(why.c_str());
    }
}
BENCHMARK(HesaplaOn4000Bars)->Unit(benchmark::kMillisecond);

// A row change from K101 to the column of 4,000 bars: its preparation and drawing.
void RowChangeTo4000Bars(benchmark::State& run) {
    DefaultProjectWindow open(true);
    if (!open.Opened() || !open.GoTo(QStringLiteral("K101"))) {
        run.SkipWithError("the project could not be written");
        return;
    }
    for (auto _ : run) {
        run.PauseTiming();
        open.GoTo(QStringLiteral("K101"));
        run.ResumeTiming();
        open.GoTo(QStringLiteral("K999"));
    }
}
BENCHMARK(RowChangeTo4000Bars)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorvek

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale::c());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
