// Speed of the solution steps: those of one designed column of the default project laid out as
// the column window shows them (goal: below 200 ms), and the steps of all its twelve columns
// designed and written as PDF files as the batch command's --steps does (goal: below 2 s).
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QTemporaryDir>
#include <QTextDocument>

#include "common/message_service.h"
#include "design/row_access.h"
#include "design/solution_steps.h"
#include "report/solution_steps_html.h"
#include "report/theory_document.h"
#include "store/project.h"
#include "store/template_project.h"

namespace dorvek {
namespace {

struct DefaultProject {
    DefaultProject() : messages(state, platform), project(state) {
        state.programFolder = dir.path();
        state.projectFolder = dir.filePath(u"test.dvk"_qs);
        ok = WriteExampleProject(state.projectFolder, {}).ok && project.OpenTables().ok;
        if (ok) {
            designer = std::make_unique<ColumnDesigner>(project, messages);
            designer->RefreshUnits();
        }
    }
    ~DefaultProject() {
        designer.reset();
        project.CloseTables();
    }
    QTemporaryDir dir;
    ProcessState state;
    HeadlessMessagePlatform platform;
    MessageService messages;
    Project project;
    std::unique_ptr<ColumnDesigner> designer;
    bool ok = false;
};

void BM_StepsOfOneColumnLaidOut(benchmark::State& state) {
    DefaultProject p;
    if (!p.ok) {
        state.SkipWithError("the default project could not be written");
        return;
    }
    p.designer->Columns().Locate(u"Adi"_qs, u"K202"_qs);
    p.designer->RunDesign();
    for (auto _ : state) {
        QTextDocument document;
        document.setHtml(SolutionStepsHtml(ReadSolutionSteps(*p.designer)));
        document.setTextWidth(900);
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
    }
}
BENCHMARK(BM_StepsOfOneColumnLaidOut)->Unit(benchmark::kMillisecond);

void BM_StepsOfTwelveColumnsToPdf(benchmark::State& state) {
    DefaultProject p;
    if (!p.ok) {
        state.SkipWithError("the default project could not be written");
        return;
    }
    Table& k = p.designer->Columns();
    for (auto _ : state) {
        for (k.First(); !k.Eof(); k.Next()) {
            p.designer->RunDesign();
            const SolutionSteps steps = ReadSolutionSteps(*p.designer);
            HtmlDocument document;
            document.html = SolutionStepsHtml(steps);
            WriteHtmlPdf(document, p.dir.filePath(steps.name + u"-adimlar.pdf"_qs));
        }
    }
}
BENCHMARK(BM_StepsOfTwelveColumnsToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorvek
