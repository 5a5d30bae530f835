// Speed of the unit change: a project of 1,000 columns with all 108 characteristic forces filled
// and every tenth column a polygon with its own outline and bars, switched between kN, m and
// N, mm (goal: below 2 s per change in Release).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "design/row_access.h"
#include "design/unit_change.h"
#include "store/project.h"
#include "store/schemas.h"
#include "store/template_project.h"

namespace dorvek {
namespace {

bool WriteColumns(Project& project, int count) {
    Table& k = project.Table5();
    if (!k.BeginGroup()) return false;
    const QStringList& forces = CharacteristicForceFields();
    for (int i = 0; i < count; ++i) {
        if (!k.Append()) return false;
        const bool polygon = i % 10 == 0;
        k.SetValue("Adi", QStringLiteral("K%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        k.SetValue("Kesittipi", polygon ? u"Çokgen"_qs : u"Dikdörtgen"_qs);
        k.SetValue("Donatiplani", polygon ? 401 : 110);
        k.SetValue("BetonSinifi", "C25/30");
        k.SetValue("Celikboyuna", "B420C");
        for (const char* field : {"B", "D"}) k.SetValue(field, 0.4 + (i % 7) * 0.05);
        for (const char* field : {"Paspayix", "Paspayiy"}) k.SetValue(field, 0.04);
        for (const char* field : {"Maxara_b", "Maxara_d"}) k.SetValue(field, 0.15);
        k.SetValue("Nd", 1200 + i);
        k.SetValue("Mxd", 90.5);
        k.SetValue("Myd", 40.25);
        for (int f = 0; f < forces.size(); ++f) k.SetValue(forces[f], 10 + f * 1.5 + i * 0.01);
        if (polygon) {
            k.SetValue("KesitXY", "0 0\r\n0 0.6\r\n0.4 0.6\r\n0.4 0.3\r\n0.8 0.3\r\n0.8 0");
            k.SetValue("DonatiXY",
                       "0.04 0.04\r\n0.04 0.56\r\n0.36 0.56\r\n0.76 0.26\r\n"
                       "0.76 0.04\r\nT 1 2\r\nT 4 5");
        }
        if (!k.Post()) return false;
    }
    return k.CommitGroup().ok;
}

void UnitChangeOfThousandColumns(benchmark::State& run) {
    QTemporaryDir temp;
    ProcessState state;
    state.programFolder = temp.path();
    state.projectFolder = temp.filePath(QStringLiteral("proje.dvk"));
    Project project(state);
    if (!WriteTemplateProject(state.projectFolder, {}).ok || !project.OpenTables() ||
        !WriteColumns(project, 1000)) {
        run.SkipWithError("the project could not be written");
        return;
    }
    const ProjectUnits pairs[] = {{"N", "mm"}, {"kN", "m"}};
    int changes = 0;
    for (auto _ : run) {
        const UnitChangeOutcome outcome = ChangeProjectUnits(project, pairs[changes++ % 2]);
        if (!outcome) {
            run.SkipWithError(outcome.error.toStdString().c_str());
            return;
        }
        benchmark::DoNotOptimize(outcome.columns);
    }
    run.counters["columns"] = project.Table5().RecordCount();
}
BENCHMARK(UnitChangeOfThousandColumns)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorvek
