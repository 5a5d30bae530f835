// The design of a column record for the triple in the design-force boxes: checks, the
// solver frame, the start area and up to 21 start points.
#include "common/number_format.h"
#include "design/capacity_fallback.h"
#include "design/design_steps.h"
#include "design/solver_option_texts.h"
#include "design/units.h"
#include "section/section_properties.h"

namespace dorvek {

namespace {
// Start values of a and c of each attempt: B and D (or D and B when swapped) divided by the
// divisor, or times 100000 where the divisor is 0.
struct StartPoint {
    bool swapped;
    long double aDivisor;
    long double cDivisor;
};
constexpr long double kFar = 100000;
constexpr StartPoint kStartPoints[21] = {
    {false, 1, 1},   {true, 1, 1},   {false, 0, 1},     {false, 1, 0},    {false, 0, 0},
    {false, 2, 2},   {true, 2, 2},   {false, 0, 2},     {false, 2, 0},    {false, 5, 5},
    {true, 5, 5},    {false, 0, 5},  {false, 5, 0},     {false, 10, 10},  {true, 10, 10},
    {false, 0, 10},  {false, 10, 0}, {false, 100, 100}, {true, 100, 100}, {false, 0, 100},
    {false, 100, 0},
};

long double StartValue(long double length, long double divisor) {
    return divisor == 0 ? kFar * length : length / divisor;
}

// The caller's part of the finish step: the area into the record, the bars chosen after a
// success, and the compression zone drawn in drawing mode. A solve that converges without
// steel, or for a tension, is held back for the check on the capacity surface.
class RecordFinish : public SolveFinish {
  public:
    RecordFinish(ColumnRecord& record, const TripleWork& work, DesignNotices& notices,
                 const Forces& triple)
        : record_(record), work_(work), notices_(notices), triple_(triple) {}
    void OnFinished(const SolveOutcome& outcome) override {
        // After a success SelectBars writes the same rounded area into Ast.
        if (outcome.failed) {
            record_.ast = StoredReal(outcome.rowAst);
            return;
        }
        // The solve works with the magnitude of a tension (theory mode): its answer is checked
        // the same way.
        if (holdNoSteel && (!(outcome.ast > 0) || triple_.n < 0)) {
            heldNoSteel = true;
            record_.ast = 0;
            return;
        }
        const DesignNotices bars =
            SelectBars(record_, outcome.astMm2, work_.options, work_.units,
                       [this](long double totalMm2) { return Carried(totalMm2); });
        notices_.insert(notices_.end(), bars.begin(), bars.end());
        if (outcome.mode == SolveMode::kDraw)
            notices_.push_back(DesignNotice::View(DesignNotice::Kind::kDrawCompressionZone));
    }
    bool holdNoSteel = true;   // a solve without steel waits for the concrete's check
    bool heldNoSteel = false;  // one did

  private:
    // Whether bars of the total area carry the triple and every other one of the design, on
    // the capacity surface of the section as prepared (which sees My with the opposite sign).
    bool Carried(long double totalMm2) {
        const SectionModel& model = work_.model;
        if (!surface_) {
            try {
                surface_.emplace(model.savedOutline, model.savedBars, work_.material);
            } catch (const CapacityError&) {
                return true;  // no surface to check on: the area decides as before
            }
        }
        const long double ast = ConvertArea(totalMm2, "mm", work_.units.lengthUnit);
        const auto inside = [&](const Forces& t) {
            return surface_->Inside({t.n, t.mx, -t.my}, ast);
        };
        if (!inside(triple_)) return false;
        if (work_.alsoCarried != nullptr)
            for (const Forces& t : *work_.alsoCarried)
                if (!inside(t)) return false;
        return true;
    }

    ColumnRecord& record_;
    const TripleWork& work_;
    DesignNotices& notices_;
    Forces triple_;  // user's signs
    std::optional<CapacitySurface> surface_;
};
}  // namespace

TripleResult DesignTriple(ColumnRecord& record, ForceTexts& boxes, SolveMode mode,
                          const TripleWork& work, const QString& previousText) {
    TripleResult result{previousText, {}};
    DesignNotices& notices = result.notices;
    SectionModel& model = work.model;
    SolverState& solver = work.solver;
    const MaterialRecord& material = work.material;
    if (record.HasError()) {
        notices.push_back(DesignNotice::View(DesignNotice::Kind::kDrawSection));
        return result;
    }
    result.resultText = "?";
    const long double b = record.b;
    const long double d = record.d;
    model.properties.area = record.Area();
    const ForceCheck check = CheckDesignForces(record, boxes, material, work.units);
    model.failure = check.failure;
    notices.insert(notices.end(), check.notices.begin(), check.notices.end());
    if (record.HasError()) {
        notices.push_back(DesignNotice::View(DesignNotice::Kind::kDrawSection));
        return result;
    }
    const long double nd = ReadForceBox(boxes[0]);
    const long double mxd = ReadForceBox(boxes[1]);
    const long double myd = ReadForceBox(boxes[2]);
    record.ndDesigned = StoredReal(nd);
    record.mxdDesigned = StoredReal(mxd);
    record.mydDesigned = StoredReal(myd);
    if (model.failure != 0) return result;

    const long double reversedMyd = -myd;
    record.ast = 0;
    record.selectedBars = u"?"_qs;
    record.ratio = 0;
    if (work.checkpoint) work.checkpoint(record, notices);

    SolveContext context;
    context.nd = nd;
    context.mxd = mxd;
    context.myd = reversedMyd;
    context.width = b;
    context.depth = d;
    context.coverX = record.coverX;
    context.coverY = record.coverY;
    context.lengthToMm = ConvertLength(1, work.units.lengthUnit, "mm");
    context.forceToN = ConvertForce(1, work.units.forceUnit, "N");
    const auto normalise = [&] {
        const Point shift = NormaliseSection(model.outline, model.bars, mxd, reversedMyd, true);
        solver.shiftX = shift.x;
        solver.shiftY = shift.y;
        const AreaAndCentroid area = PolygonProperties(model.outline);
        context.area = area.area;
        context.xg = area.xg;
        context.yg = area.yg;
    };
    solver.shiftX = solver.shiftY = 0;
    normalise();

    long double ast0 = 0;
    const long double q = (nd - material.k3 * material.fcd * context.area) / material.fyd;
    if (q > ast0) ast0 = q;
    if (0.01L * context.area > ast0) ast0 = 0.01L * context.area;

    solver.memo.clear();
    const SolverOptions solverOptions =
        ReadSolverOptions(work.options.maxIterationsText, work.options.toleranceText, mode);
    RecordFinish finish(record, work, notices, Forces{nd, mxd, myd});

    model.failure = 1;
    for (int attempt = 1; attempt <= 21 && model.failure != 0; ++attempt) {
        if (attempt > 1) normalise();
        const StartPoint& start = kStartPoints[attempt - 1];
        const long double a = StartValue(start.swapped ? d : b, start.aDivisor);
        const long double c = StartValue(start.swapped ? b : d, start.cDivisor);
        context.attempt = attempt;
        solver.resultText.assign(1, '?');  // not = "?": a false -Wrestrict of GCC 12
        try {
            SolveFromStart(model, material, context, solverOptions, a, c, ast0, model.failure,
                           solver, finish);
        } catch (const NewtonRaphsonError&) {
            // A start point whose iteration breaks down (a degenerate zone, an arithmetic
            // fault) is one more failed start when the capacity method can still answer;
            // the strict search stops the column as it always did.
            // Unreadable options fail every start alike and stop the run as before.
            const bool optionsRead = solverOptions.maxIterations && solverOptions.tolerance;
            if (!work.options.capacityFallback || !optionsRead) throw;
            model.failure = 1;
        }
    }
    // The capacity method searches up to the whole section's area: a steel ratio above the
    // maximum is a warning of the bar choice, as after a converged solve.
    finish.holdNoSteel = false;
    QString reason;
    if (model.failure == 0 && finish.heldNoSteel) {
        // An equilibrium with no or negative steel does not show that the concrete alone
        // carries the triple: the capacity surface decides, and gives the smallest area where
        // it does not (the converged attempt's number and iterations are kept). A tension's
        // smallest area comes from the surface too.
        const int iterations = solver.iterations;
        const int attempt = solver.attempt;
        normalise();
        if (FinishByCapacity(model, material, context, solverOptions, context.area, solver,
                             finish)) {
            solver.iterations = iterations;
            solver.attempt = attempt;
        } else {
            model.failure = 1;
            reason = u": düz beton taşımıyor, kesit alanı kadar donatı da yetmiyor"_qs;
        }
    } else if (model.failure != 0 && work.options.capacityFallback) {
        normalise();
        if (FinishByCapacity(model, material, context, solverOptions, context.area, solver, finish))
            model.failure = 0;
    }
    if (model.failure == 0) {
        if (mode == SolveMode::kReturnText)
            result.resultText = QString::fromStdString(solver.resultText);
        return result;
    }
    solver.resultText.assign(1, '?');
    record.explanation = u"HATA: Çözüm bulunamadı"_qs + reason;
    record.ast = 0;
    record.selectedBars = u"?"_qs;
    record.ratio = 0;
    notices.push_back(DesignNotice::PendingSound(QStringLiteral("YCozumBulunamadi.wav")));
    notices.push_back(DesignNotice::Message(record.explanation, "HATA", "TamamHata1"));
    notices.push_back(DesignNotice::View(DesignNotice::Kind::kRedraw));
    return result;
}

}  // namespace dorvek
