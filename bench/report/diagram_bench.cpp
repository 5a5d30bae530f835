// Speed of the interaction diagrams: both pictures of a column (the interaction diagram and the
// strain state), computed, painted and written as PNG, for each column of the default project
// (goal: 10 ms a column in Release); the computation alone; the report with a diagram page per
// column (goal: 150 ms); and on a project of 1,000 columns, dorvek-batch --diagram and --pdf
// --pdf-diagrams as a user runs them (goal: 10 s each).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

#include "bench_project.h"
#include "design/column_runs.h"
#include "drawing/interaction_diagram.h"
#include "drawing/png_file.h"
#include "report/column_report.h"

namespace dorvek {
namespace {

constexpr int kLargeProjectColumns = 1000;

// The default project's columns designed and read back as the report reads them.
struct DesignedDefaultProject {
    bench::OpenProject project{QStringLiteral("kN"), QStringLiteral("m"), true};
    std::vector<ColumnDiagram> columns;

    DesignedDefaultProject() {
        if (!project.Opened()) return;
        RunDesignOfAllColumns(project.MakeDesigner(), RunSettings{});
        project.project().CloseTables();
        columns = ReadColumnDiagrams(project.project().State().projectFolder, false);
    }
};

void SetPerColumn(benchmark::State& state, std::size_t columns) {
    // Seconds of CPU time per column.
    state.counters["per_column"] = benchmark::Counter(
        static_cast<double>(columns),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BothPicturesOfEachDefaultColumn(benchmark::State& state) {
    DesignedDefaultProject project;
    if (project.columns.empty()) return state.SkipWithError("the project could not be designed");
    qsizetype bytes = 0;
    for (auto _ : state) {
        for (const ColumnDiagram& column : project.columns) {
            const std::optional<DiagramResult> result =
                column.problem.isEmpty() ? std::optional(ComputeColumnDiagram(column))
                                         : std::nullopt;
            const DiagramResult* shown = result ? &*result : nullptr;
            bytes += LineArtPng(InteractionDiagramImage(column, shown)).size();
            bytes += LineArtPng(StrainStateImage(column, shown)).size();
        }
    }
    benchmark::DoNotOptimize(bytes);
    SetPerColumn(state, project.columns.size());
}
BENCHMARK(BothPicturesOfEachDefaultColumn)->Unit(benchmark::kMillisecond);

void ComputationOfEachDefaultColumn(benchmark::State& state) {
    DesignedDefaultProject project;
    if (project.columns.empty()) return state.SkipWithError("the project could not be designed");
    for (auto _ : state) {
        for (const ColumnDiagram& column : project.columns)
            if (column.problem.isEmpty()) benchmark::DoNotOptimize(ComputeColumnDiagram(column));
    }
    SetPerColumn(state, project.columns.size());
}
BENCHMARK(ComputationOfEachDefaultColumn)->Unit(benchmark::kMillisecond);

// What ticking the report window's diagram box does on the default project: the diagrams of
// every column computed and the report with its diagram pages painted (goal: 150 ms).
void ReportWithDiagramsOfDefaultProject(benchmark::State& state) {
    DesignedDefaultProject project;
    if (project.columns.empty()) return state.SkipWithError("the project could not be designed");
    const QString folder = project.project.project().State().projectFolder;
    int pages = 0;
    for (auto _ : state) {
        ReportContent content;
        content.title = ReportTitle(folder, false);
        ReadReportContent(folder, content);
        ReadReportDiagrams(folder, false, content);
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        ColumnReport report(std::move(content));
        report.Print(writer);
        pages = report.PageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(ReportWithDiagramsOfDefaultProject)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The default project's columns again and again under new names, up to `count`.
QString WriteLargeProject(const QTemporaryDir& dir, int count) {
    bench::OpenProject source(QStringLiteral("kN"), QStringLiteral("m"), true);
    if (!source.Opened()) return {};
    Table& k = source.Columns();
    const int examples = k.RecordCount();
    std::vector<std::vector<QVariant>> rows;
    for (k.First(); !k.Eof(); k.Next()) {
        std::vector<QVariant> row;
        for (int f = 0; f < k.FieldCount(); ++f) row.push_back(k.Fields(f).Value());
        rows.push_back(row);
    }
    if (!k.BeginGroup().ok) return {};
    const int name = k.FieldByName(QStringLiteral("Adi")).Index();
    for (int i = examples; i < count; ++i) {
        const std::vector<QVariant>& row = rows[static_cast<std::size_t>(i % examples)];
        if (!k.Append().ok) return {};
        for (int f = 0; f < k.FieldCount(); ++f)
            if (f != name && !row[static_cast<std::size_t>(f)].isNull())
                k.Fields(f).SetValue(row[static_cast<std::size_t>(f)]);
        k.Fields(name).SetValue(QStringLiteral("Z%1").arg(i, 4, 10, QLatin1Char('0')));
        if (!k.Post().ok) return {};
    }
    if (!k.CommitGroup().ok) return {};
    source.project().CloseTables();
    const QString folder = dir.filePath(QStringLiteral("buyuk.dvk"));
    if (CopyFolderContents(source.project().State().projectFolder, folder)) return {};
    return folder;
}

void RunBatch(benchmark::State& state, const QStringList& options, bool designFirst) {
    QTemporaryDir dir;
    const QString folder = WriteLargeProject(dir, kLargeProjectColumns);
    if (folder.isEmpty()) return state.SkipWithError("the project could not be written");
    // The report reads the stored results: the project is designed once beforehand.
    if (designFirst && QProcess::execute(QStringLiteral(DORVEK_BATCH_COMMAND), {folder}) != 0)
        return state.SkipWithError("the project could not be designed");
    // The program's own CPU time too: on a busy machine the wall time says little.
    const auto childSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    };
    const double before = childSeconds();
    for (auto _ : state) {
        QProcess batch;
        batch.start(QStringLiteral(DORVEK_BATCH_COMMAND), QStringList(options) << folder);
        if (!batch.waitForFinished(-1) || batch.exitCode() != 0)
            return state.SkipWithError("dorvek-batch failed");
    }
    state.counters["batch_cpu_s"] =
        benchmark::Counter(childSeconds() - before, benchmark::Counter::kAvgIterations);
}

void DiagramFilesOf1000Columns(benchmark::State& state) {
    QTemporaryDir out;
    RunBatch(state, {QStringLiteral("--no-save"), QStringLiteral("--diagram"), out.path()}, false);
}
BENCHMARK(DiagramFilesOf1000Columns)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void PdfWithDiagramsOf1000Columns(benchmark::State& state) {
    QTemporaryDir out;
    RunBatch(state,
             {QStringLiteral("--pdf"), out.filePath(QStringLiteral("rapor.pdf")),
              QStringLiteral("--pdf-diagrams")},
             true);
}
BENCHMARK(PdfWithDiagramsOf1000Columns)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace dorvek
