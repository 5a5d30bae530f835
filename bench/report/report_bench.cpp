// Speed of the results report: 1,000 columns, each with a wrapping explanation on every fifth,
// read from their project and written as PDF (goal: below 5 s in Release).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "report/report_pdf.h"
#include "store/connection.h"
#include "store/schemas.h"
#include "store/table.h"
#include "store/template_project.h"

namespace dorvek {
namespace {

// The template project with `count` columns holding stored results.
QString WriteProjectWithColumns(const QTemporaryDir& dir, int count) {
    const QString folder = dir.filePath(QStringLiteral("rapor.dvk"));
    if (!WriteTemplateProject(folder, {}).ok) return {};
    Table columns;
    if (!columns.Open(JetConnectionString(folder, kKolonlarFile), kKolonlarTable, {}).ok) return {};
    if (!columns.BeginGroup().ok) return {};
    for (int i = 0; i < count; ++i) {
        if (!columns.Append().ok) return {};
        columns.SetValue(QStringLiteral("Adi"),
                         QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')));
        columns.SetValue(QStringLiteral("Kesittipi"), QStringLiteral("Dikdörtgen"));
        columns.SetValue(QStringLiteral("BetonSinifi"), QStringLiteral("C30/37"));
        columns.SetValue(QStringLiteral("Celikboyuna"), QStringLiteral("B420C"));
        columns.SetValue(QStringLiteral("Donatiplani"), 101);
        columns.SetValue(QStringLiteral("NdHesaplanan"), 1500.0 + i);
        columns.SetValue(QStringLiteral("MxdHesaplanan"), 300.0);
        columns.SetValue(QStringLiteral("MydHesaplanan"), 180.0);
        columns.SetValue(QStringLiteral("Ast"), 2410.0);
        columns.SetValue(QStringLiteral("Secilendonati"), QStringLiteral("6Ø24(2714 mm²)"));
        columns.SetValue(QStringLiteral("DonatiOrani"), 0.0113);
        if (i % 5 == 0)
            columns.SetValue(QStringLiteral("Aciklama"),
                             QStringLiteral("UYARI: Donatı oranı en küçük değerin altında kaldı; "
                                            "en küçük donatı seçildi, kesit küçültülebilir"));
        if (!columns.Post().ok) return {};
    }
    if (!columns.CommitGroup().ok) return {};
    return folder;
}

void BM_ReportOf1000ColumnsToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = WriteProjectWithColumns(dir, 1000);
    if (folder.isEmpty()) {
        state.SkipWithError("the project could not be written");
        return;
    }
    const QString file = dir.filePath(QStringLiteral("rapor.pdf"));
    int pages = 0;
    for (auto _ : state) {
        ReportContent content;
        content.title = folder + kSingleTripleTitle;
        ReadReportContent(folder, content);
        pages = WriteReportPdf(content, file).pages;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportOf1000ColumnsToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorvek
