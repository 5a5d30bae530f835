#include "design/solution_steps.h"

#include <algorithm>
#include <cmath>

#include "common/number_format.h"
#include "section/section_properties.h"

namespace dorvek {

namespace {
long double ReadBox(const QString& text) {
    const std::optional<long double> value = ParseNumber(text);
    return value.value_or(0);
}
}  // namespace

SolutionSteps ReadSolutionSteps(ColumnDesigner& designer) {
    SolutionSteps s;
    const ColumnRecord record = designer.CurrentRecord();
    const WorkingUnits& units = designer.Units();
    const MaterialRecord& material = designer.Material();
    const SolverState& solver = designer.Solver();
    const SectionModel& section = designer.Section();

    s.name = record.name;
    s.type = record.type;
    s.plan = record.plan;
    s.concreteClass = record.concrete;
    s.steelClass = record.steel;
    s.forceUnit = units.forceUnit;
    s.lengthUnit = units.lengthUnit;
    s.momentLabel = units.momentLabel;
    s.stressLabel = units.stressLabel;
    s.areaLabel = units.areaLabel;
    s.material = material;
    s.theoryMode = units.limits.theoryMode;
    s.minRatio = units.limits.MinRO;
    s.maxRatio = units.limits.MaxRO;
    s.b = record.b;
    s.d = record.d;
    s.area = record.Area();
    s.coverX = record.coverX;
    s.coverY = record.coverY;
    s.outlineCount = section.savedOutline.count;

    s.nd = record.ndDesigned.value_or(0);
    s.mxd = record.mxdDesigned.value_or(0);
    s.myd = record.mydDesigned.value_or(0);
    if (designer.Options().tripleMode == TripleMode::kSingle) {
        s.ndGiven = ReadBox(record.designForceTexts[0]);
        s.mxdGiven = ReadBox(record.designForceTexts[1]);
        s.mydGiven = ReadBox(record.designForceTexts[2]);
    } else {
        s.ndGiven = s.nd;
        s.mxdGiven = s.mxd;
        s.mydGiven = s.myd;
    }
    s.nmax = std::min(0.5L * material.fck * s.area, 0.9L * material.fcd * s.area);
    s.e0 = ConvertLength(15, "mm", units.lengthUnit);
    s.mxMin = units.RoundForDisplay("M", s.nd * (s.e0 + 0.03L * s.d));
    s.myMin = units.RoundForDisplay("M", s.nd * (s.e0 + 0.03L * s.b));

    // The solver frame of the solved triple, as the design of a triple sets it up.
    Outline outline = section.savedOutline;
    BarList frameBars = section.savedBars;
    s.mirrorY = s.mxd < 0;
    s.mirrorX = -s.myd < 0;
    const Point shift = NormaliseSection(outline, frameBars, s.mxd, -s.myd, true);
    s.shiftX = shift.x;
    s.shiftY = shift.y;
    const AreaAndCentroid whole = PolygonProperties(outline);
    s.ac = whole.area;
    s.xg = whole.xg;
    s.yg = whole.yg;
    const long double q = (s.nd - material.k3 * material.fcd * s.ac) / material.fyd;
    s.ast0 = std::max({0.0L, q, 0.01L * s.ac});

    const DesignerOptions& options = designer.Options();
    for (std::size_t i = 0; i < options.diameters.size(); ++i)
        if (options.ticked[i]) s.diameters.push_back(options.diameters[i]);
    s.rowAst = record.ast.value_or(0);
    s.ratio = record.ratio.value_or(0);
    s.chosen = record.selectedBars;
    s.explanation = record.explanation;
    s.memo = solver.memo.Lines();
    s.solved = !record.HasError() && record.ndDesigned.has_value() && !s.memo.empty() &&
               s.memo.front().rfind("YAKINSAMADI", 0) != 0;
    if (!s.solved) return s;

    s.byCapacity = solver.attempt == 0;
    s.attempt = solver.attempt;
    s.iterations = solver.iterations;
    s.a = solver.a;
    s.c = solver.c;
    s.t = solver.blockDepth;
    s.residualNorm = solver.residualNorm;
    s.ast = solver.ast;
    s.astMm2 = solver.astMm2;
    s.withoutSteel = solver.ast <= 0;

    const int nb = section.savedBars.count;
    const long double barArea = nb > 0 ? s.ast / nb : 0;
    s.bars.reserve(static_cast<std::size_t>(std::max(nb, 0)));
    for (int i = 0; i < nb; ++i) {
        SolutionBar bar;
        bar.user = section.savedBars[i];
        bar.frame = frameBars[i];
        if (!s.withoutSteel && s.a > 0 && s.c > 0) {
            try {
                bar.distance = SignedDistance(bar.frame.x, bar.frame.y, s.a, s.c);
            } catch (const StrainStateError&) {
                bar.distance = 0;
            }
        }
        bar.strain = solver.strain.strains[static_cast<std::size_t>(i)];
        bar.stress = solver.strain.stresses[static_cast<std::size_t>(i)];
        bar.force = barArea * bar.stress;
        s.steel.n += bar.force;
        s.steel.mx += bar.force * (s.yg - bar.frame.y);
        s.steel.my += bar.force * (s.xg - bar.frame.x);
        s.bars.push_back(bar);
    }
    const CompressionPolygon& zone = solver.strain.compressionPolygon;
    for (int i = 0; i < zone.count; ++i) s.zone.push_back(zone[i]);
    const AreaAndCentroid compressed = PolygonProperties(zone);
    s.acc = compressed.area;
    s.xc = compressed.xg;
    s.yc = compressed.yg;
    const long double block = material.k3 * material.fcd * s.acc;
    s.concrete.n = block;
    s.concrete.mx = block * (s.yg - s.yc);
    s.concrete.my = block * (s.xg - s.xc);
    s.total.n = s.concrete.n + s.steel.n;
    s.total.mx = s.concrete.mx + s.steel.mx;
    s.total.my = s.concrete.my + s.steel.my;
    return s;
}

bool StepsAreOfTheColumn(const SolutionSteps& s) {
    if (!s.solved) return false;
    if (s.withoutSteel) return s.astMm2 == 0 && s.rowAst == 0;
    // The equilibrium of the state with this column's solved triple, to the solver's tolerance
    // and a little more: the state of another column's design does not hold it.
    const long double scale = 1 + std::fabs(s.nd) + std::fabs(s.mxd) + std::fabs(s.myd);
    const long double allowed = 1 + 1e-6L * scale;
    return std::fabs(s.total.n - s.nd) <= allowed &&
           std::fabs(s.total.mx - std::fabs(s.mxd)) <= allowed &&
           std::fabs(s.total.my - std::fabs(s.myd)) <= allowed &&
           std::fabs(std::round(s.astMm2) - s.rowAst) <= 1;
}

}  // namespace dorvek
