// The design of the current column for the triple in the design-force boxes: checks, the
// solver frame, the start area and up to 21 start points.
#include "common/number_format.h"
#include "design/capacity_fallback.h"
#include "design/column_designer.h"
#include "design/row_access.h"
#include "design/solver_option_texts.h"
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

// The caller's part of the finish step of a solve.
class RowFinish : public SolveFinish {
  public:
    RowFinish(ColumnDesigner& designer, DesignerView& view) : designer_(designer), view_(view) {}
    void OnFinished(const SolveOutcome& outcome) override {
        // After a success SelectBars writes the same rounded area into Ast.
        if (outcome.failed) {
            SetRowReal(designer_.Columns(), u"Ast"_qs, outcome.rowAst);
            return;
        }
        designer_.SelectBars(outcome.astMm2);
        if (outcome.mode == SolveMode::kDraw) view_.DrawCompressionZone();
    }

  private:
    ColumnDesigner& designer_;
    DesignerView& view_;
};
}  // namespace

void ColumnDesigner::DesignTriple(QString& resultText, SolveMode mode) {
    Table& k = Columns();
    SectionModel& model = *section_;
    if (ExplanationHasError(k)) {
        view_->DrawSection();
        return;
    }
    resultText = "?";
    const long double b = RowReal(k, u"B"_qs);
    const long double d = RowReal(k, u"D"_qs);
    model.properties.area = RowReal(k, u"Alan"_qs);
    model.failure = CheckDesignForces();
    if (ExplanationHasError(k)) {
        view_->DrawSection();
        return;
    }
    const long double nd = ReadForceBox(forceBoxes_[0]);
    const long double mxd = ReadForceBox(forceBoxes_[1]);
    const long double myd = ReadForceBox(forceBoxes_[2]);
    SetRowReal(k, u"NdHesaplanan"_qs, nd);
    SetRowReal(k, u"MxdHesaplanan"_qs, mxd);
    SetRowReal(k, u"MydHesaplanan"_qs, myd);
    if (model.failure != 0) return;

    const long double reversedMyd = -myd;
    SetRowReal(k, u"Ast"_qs, 0);
    SetRowText(k, u"Secilendonati"_qs, u"?"_qs);
    SetRowReal(k, u"DonatiOrani"_qs, 0);
    PostRow();

    SolveContext context;
    context.nd = nd;
    context.mxd = mxd;
    context.myd = reversedMyd;
    context.width = b;
    context.depth = d;
    context.coverX = RowReal(k, u"Paspayix"_qs);
    context.coverY = RowReal(k, u"Paspayiy"_qs);
    context.lengthToMm = ConvertLength(1, units_.lengthUnit, "mm");
    context.forceToN = ConvertForce(1, units_.forceUnit, "N");
    const auto normalise = [&] {
        const Point shift = NormaliseSection(model.outline, model.bars, mxd, reversedMyd, true);
        solver_.shiftX = shift.x;
        solver_.shiftY = shift.y;
        const AreaAndCentroid area = PolygonProperties(model.outline);
        context.area = area.area;
        context.xg = area.xg;
        context.yg = area.yg;
    };
    solver_.shiftX = solver_.shiftY = 0;
    normalise();

    long double ast0 = 0;
    const long double q = (nd - material_.k3 * material_.fcd * context.area) / material_.fyd;
    if (q > ast0) ast0 = q;
    if (0.01L * context.area > ast0) ast0 = 0.01L * context.area;

    solver_.memo.clear();
    const SolverOptions solverOptions =
        ReadSolverOptions(options_.maxIterationsText, options_.toleranceText, mode);
    RowFinish finish(*this, *view_);

    model.failure = 1;
    for (int attempt = 1; attempt <= 21 && model.failure != 0; ++attempt) {
        if (attempt > 1) normalise();
        const StartPoint& start = kStartPoints[attempt - 1];
        const long double a = StartValue(start.swapped ? d : b, start.aDivisor);
        const long double c = StartValue(start.swapped ? b : d, start.cDivisor);
        context.attempt = attempt;
        solver_.resultText.assign(1, '?');  // not = "?": a false -Wrestrict of GCC 12
        SolveFromStart(model, material_, context, solverOptions, a, c, ast0, model.failure, solver_,
                       finish);
    }
    if (model.failure != 0 && options_.capacityFallback) {
        normalise();
        if (FinishByCapacity(model, material_, context, solverOptions,
                             units_.limits.MaxRO * context.area, solver_, finish))
            model.failure = 0;
    }
    if (model.failure == 0) {
        if (mode == SolveMode::kReturnText) resultText = QString::fromStdString(solver_.resultText);
        return;
    }
    SetRowText(k, u"Aciklama"_qs, u"HATA: Çözüm bulunamadı"_qs);
    SetRowReal(k, u"Ast"_qs, 0);
    SetRowText(k, u"Secilendonati"_qs, u"?"_qs);
    SetRowReal(k, u"DonatiOrani"_qs, 0);
    project_.State().pendingExtraSound = QStringLiteral("YCozumBulunamadi.wav");
    messages_.ShowMessageBox(RowText(k, u"Aciklama"_qs), "HATA", "TamamHata1");
    view_->Redraw();
}

}  // namespace dorvek
