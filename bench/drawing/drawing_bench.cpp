// Speed of the section drawing: the full drawing of a 4,000-bar section with its bar check
// (goal: below 100 ms in Release), and the full redraw (preparation and drawing) of each column
// of the default project.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "design/column_designer.h"
#include "drawing/column_drawing.h"
#include "drawing/section_drawing.h"
#include "store/project.h"
#include "store/template_project.h"

namespace dorvek {
namespace {

// A 2000 × 1250 mm rectangle with 80 × 50 bars 24 mm apart, at the largest zoom.
void FullDrawingOf4000Bars(benchmark::State& state) {
    SectionModel section;
    for (const Point p : {Point{0, 0}, Point{0, 1250}, Point{2000, 1250}, Point{2000, 0}})
        section.outline.Add(p);
    section.outline.Close();
    for (int i = 0; i < 80; ++i)
        for (int j = 0; j < 50; ++j) section.bars.Add({52.0L + 24 * i, 37.0L + 24 * j});
    section.width = 2000;
    section.depth = 1250;
    section.properties.xg = 1000;
    section.properties.yg = 625;
    SolverState solver;
    MaterialRecord material;
    material.fyd = 365.22L;
    WorkingUnits units;
    units.RefreshUnitTexts("N", "mm");
    const ForceTexts boxes{u"1000000"_qs, u"150000000"_qs, u"90000000"_qs};
    DrawingColumn column;
    column.b = 2000;
    column.d = 1250;
    column.bText = u"2000"_qs;
    column.dText = u"1250"_qs;
    ProcessState process;
    HeadlessMessagePlatform platform;
    MessageService messages(process, platform);
    SectionDrawing drawing(messages);
    drawing.SetScale(ZoomScale(kZoomMaximum, 2000, "mm"));
    for (auto _ : state) {
        column.explanation.clear();
        drawing.DrawSection({section, solver, material, units, boxes, column}, true);
        benchmark::DoNotOptimize(drawing.ShownImage().constBits());
    }
    if (!column.explanation.isEmpty()) state.SkipWithError(qPrintable(column.explanation));
}
BENCHMARK(FullDrawingOf4000Bars)->Unit(benchmark::kMillisecond);

// The zoom handler's redraw of every column of the default project, one column per iteration.
void FullRedrawOfTheDefaultProjectColumns(benchmark::State& state) {
    QTemporaryDir temp;
    ProcessState process;
    process.programFolder = temp.path();
    process.projectFolder = temp.filePath(kDefaultProjectName);
    if (!WriteExampleProject(process.projectFolder, {}).ok) state.SkipWithError("no project");
    HeadlessMessagePlatform platform;
    MessageService messages(process, platform);
    Project project(process);
    if (!project.OpenTables().ok) state.SkipWithError("not opened");
    ColumnDesigner designer(project, messages);
    designer.RefreshUnits();
    SectionDrawing drawing(messages);
    ColumnDrawing columnDrawing(designer, drawing);
    Table& k = designer.Columns();
    k.First();
    for (auto _ : state) {
        columnDrawing.Redraw(kZoomStart);
        k.Next();
        if (k.Eof()) k.First();
    }
    project.CloseTables();
}
BENCHMARK(FullRedrawOfTheDefaultProjectColumns)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorvek
