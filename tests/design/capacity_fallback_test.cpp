// The capacity method after the start points: only where every start point failed, with the
// smallest steel area whose capacity holds the triple, written as a converged solve writes it.
#include "design/capacity_fallback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "common/number_format.h"
#include "design/row_access.h"
#include "section/section_properties.h"
#include "support/designer_fixture.h"
#include "support/n_mm_materials.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

// A column in N and mm. Coordinate texts use " / " between lines.
struct ColumnCase {
    const char* name;
    const char* type;
    int plan;
    std::vector<std::pair<const char*, double>> lengths;  // mm
    double nd, mxd, myd;                                  // N, N.mm
    const char* outline = "";
    double expectedAst = -1;  // mm², when known from elsewhere
};

void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.name;
}

struct Outcome {
    QString explanation;
    double ast = 0;
    QString bars;
    double ratio = 0;
    QString resultText;
};

// One slice of the capacity at the triple's N with an area Ast: whether the triple's moments
// lie inside the polygon of 720 boundary points, each found by bisection on the share at its
// angle. Independent of the surface's own searches; the polygon lies inside the slice, so this
// errs towards "outside" by a sliver.
bool InsideBySweep(CapacitySurface& surface, const Forces& triple, long double ast) {
    constexpr int kAngles = 720;
    std::vector<Forces> contour;
    for (int k = 0; k < kAngles; ++k) {
        const long double theta = 2 * std::numbers::pi_v<long double> * k / kAngles;
        long double lo = 0, hi = 1;
        if (surface.ForcesAt({theta, lo}, ast).n > triple.n) return false;
        if (surface.ForcesAt({theta, hi}, ast).n < triple.n) return false;
        for (int i = 0; i < 60; ++i) {
            const long double mid = (lo + hi) / 2;
            (surface.ForcesAt({theta, mid}, ast).n < triple.n ? lo : hi) = mid;
        }
        contour.push_back(surface.ForcesAt({theta, (lo + hi) / 2}, ast));
    }
    // Winding number of the contour about the triple's moments.
    long double turned = 0;
    for (int k = 0; k < kAngles; ++k) {
        const Forces& p = contour[static_cast<std::size_t>(k)];
        const Forces& q = contour[static_cast<std::size_t>((k + 1) % kAngles)];
        const long double a1 = std::atan2(p.my - triple.my, p.mx - triple.mx);
        const long double a2 = std::atan2(q.my - triple.my, q.mx - triple.mx);
        long double d = a2 - a1;
        while (d > std::numbers::pi_v<long double>) d -= 2 * std::numbers::pi_v<long double>;
        while (d < -std::numbers::pi_v<long double>) d += 2 * std::numbers::pi_v<long double>;
        turned += d;
    }
    return std::fabs(turned) > std::numbers::pi_v<long double>;
}

class CapacityFallbackTest : public DesignerFixture {
  protected:
    void SetUp() override { OpenProjectIn("kapasite.dvk", "N", "mm"); }

    void AddCase(const ColumnCase& c) {
        Table& k = Columns();
        ASSERT_TRUE(k.Append().ok);
        k.SetValue("Adi", c.name);
        k.SetValue("Kesittipi", QString::fromUtf8(c.type));
        k.SetValue("Donatiplani", c.plan);
        k.SetValue("BetonSinifi", "C25/30");
        k.SetValue("Celikboyuna", "B420C");
        k.SetValue("NoktaSayisi", 4);
        for (const auto& [field, mm] : c.lengths) k.SetValue(field, mm);
        k.SetValue("KesitXY", QString::fromUtf8(c.outline).replace(" / ", "\r\n"));
        ASSERT_TRUE(k.Post().ok);
        ASSERT_TRUE(k.Locate("Adi", c.name));
    }

    // Designs the current column for the triple with the capacity method on or off.
    Outcome DesignTriple(double nd, double mxd, double myd, bool fallback) {
        Table& k = Columns();
        SetRowText(k, "Aciklama", QString());
        designer->Options().capacityFallback = fallback;
        EXPECT_FALSE(designer->PrepareColumn());
        designer->SetForceBoxes({FormatGeneral(nd), FormatGeneral(mxd), FormatGeneral(myd)});
        Outcome o;
        designer->DesignTriple(o.resultText, SolveMode::kReturnText);
        o.explanation = RowText(k, "Aciklama");
        o.ast = double(RowReal(k, "Ast"));
        o.bars = RowText(k, "Secilendonati");
        o.ratio = double(RowReal(k, "DonatiOrani"));
        return o;
    }

    // The section in the solver frame of the row's solved triple, and that triple.
    struct Frame {
        Outline outline;
        BarList bars;
        SolveContext context;
    };
    Frame SolverFrame() {
        Table& k = Columns();
        Frame f;
        f.outline = designer->Section().savedOutline;
        f.bars = designer->Section().savedBars;
        f.context.nd = RowReal(k, "NdHesaplanan");
        f.context.mxd = RowReal(k, "MxdHesaplanan");
        f.context.myd = -RowReal(k, "MydHesaplanan");
        f.context.width = RowReal(k, "B");
        f.context.depth = RowReal(k, "D");
        NormaliseSection(f.outline, f.bars, f.context.mxd, f.context.myd, true);
        f.context.area = PolygonProperties(f.outline).area;
        return f;
    }

    // The physical checks of a result of the capacity method on the current row.
    void CheckCapacityResult(const Outcome& o) {
        Frame f = SolverFrame();
        const long double largest = designer->Units().limits.MaxRO * f.context.area;
        static StrainState scratch;
        const CapacityDesign d = DesignByCapacity(f.outline, f.bars, designer->Material(),
                                                  f.context, 0.1L, largest, scratch);
        ASSERT_TRUE(d.found);
        EXPECT_EQ(o.resultText, QString::fromStdString(NumberText(d.astMm2)));
        EXPECT_EQ(designer->Solver().memo.at(0).rfind("Kapasite yöntemi: ", 0), 0u);
        CapacitySurface surface(f.outline, f.bars, designer->Material());
        const Forces triple{f.context.nd, std::fabs(f.context.mxd), std::fabs(f.context.myd)};
        if (d.ast > 0) {
            ASSERT_TRUE(d.plane);
            const Forces reached = surface.ForcesAt(*d.plane, d.ast);
            EXPECT_NEAR(double(reached.n), double(triple.n), 0.1);
            EXPECT_NEAR(double(reached.mx), double(triple.mx), 0.1);
            EXPECT_NEAR(double(reached.my), double(triple.my), 0.1);
            EXPECT_TRUE(InsideBySweep(surface, triple, d.ast * 1.01L));
            EXPECT_FALSE(InsideBySweep(surface, triple, d.ast * 0.99L));
        } else {
            EXPECT_TRUE(InsideBySweep(surface, triple, 0));
        }
    }
};

// Triples on which every start point fails: most need no steel, the Z section's real neutral
// axis lies outside the quadrant the search reaches.
// clang-format off
const ColumnCase kSections[] = {
    {"L", "LITC", 502, {{"B2", 250}, {"B3", 350}, {"D1", 250}, {"D2", 300}, {"D3", 150},
     {"Paspayix", 40}, {"Paspayiy", 40}, {"Maxara_b", 150}}, 412501, 200000000, 0},
    {"L0", "LITC", 502, {{"B2", 250}, {"B3", 350}, {"D1", 250}, {"D2", 300}, {"D3", 150},
     {"Paspayix", 40}, {"Paspayiy", 40}, {"Maxara_b", 150}}, 1237502, 100000000, 0},
    {"T", "LITC", 502, {{"B2", 300}, {"B4", 250}, {"B5", 250}, {"D1", 300}, {"D2", 200},
     {"D3", 200}, {"Paspayix", 40}, {"Paspayiy", 40}, {"Maxara_b", 200}},
     2790006, 200000000, 50000000},
    {"C", "LITC", 502, {{"B2", 250}, {"B3", 300}, {"B5", 300}, {"D1", 200}, {"D2", 300},
     {"D3", 200}, {"Paspayix", 40}, {"Paspayiy", 40}, {"Maxara_b", 150}}, 442501, 200000000, 0},
    {"Z", "LITC", 502, {{"B2", 200}, {"B3", 300}, {"B4", 250}, {"D1", 250}, {"D2", 200},
     {"D3", 350}, {"Paspayix", 50}, {"Paspayiy", 50}, {"Maxara_b", 150}},
     1990805, 1103107846, 379232290, "", 10360},
    {"Ucgen", "Çokgen", 403, {{"Paspayix", 50}, {"Paspayiy", 50}, {"Maxara_b", 150}},
     234000, 0, 100000000, "0 0 / 300 520 / 600 0"},
    {"Kutu", "Kutu", 602, {{"B1", 150}, {"B2", 300}, {"B3", 150}, {"D1", 150}, {"D2", 300},
     {"D3", 150}, {"Paspayix", 40}, {"Paspayiy", 40}, {"Maxara_b", 200}},
     2430005, 100000000, 50000000},
    {"Cokgen", "Çokgen", 403, {{"Paspayix", 45}, {"Paspayiy", 45}, {"Maxara_b", 180}},
     315001, 200000000, -50000000, "0 0 / 200 500 / 700 700 / 500 200"},
};
// clang-format on

class CapacityFallbackSections : public CapacityFallbackTest,
                                 public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(CapacityFallbackSections, StrictSearchFailsAndTheCapacityMethodSolves) {
    const ColumnCase& c = GetParam();
    AddCase(c);
    const Outcome strict = DesignTriple(c.nd, c.mxd, c.myd, false);
    EXPECT_EQ(strict.explanation, u"HATA: Çözüm bulunamadı"_qs);
    EXPECT_EQ(strict.resultText, "?");
    EXPECT_EQ(strict.ast, 0);

    const Outcome on = DesignTriple(c.nd, c.mxd, c.myd, true);
    EXPECT_FALSE(on.explanation.contains("HATA")) << on.explanation.toStdString();
    const std::optional<long double> area = ParseNumber(on.resultText);
    ASSERT_TRUE(area) << on.resultText.toStdString();
    EXPECT_EQ(on.ast, double(RoundHalfEven(*area)));
    EXPECT_NE(on.bars, "?");
    EXPECT_GT(on.ratio, 0);
    if (c.expectedAst > 0) {
        EXPECT_NEAR(on.ast, c.expectedAst, 0.005 * c.expectedAst);
    }
    if (*area == 0) {
        // No steel needed: the minimum steel, and the state of the plain concrete's ultimate
        // plane where the triple's ray leaves its capacity.
        EXPECT_EQ(on.explanation, u"Min donatı"_qs);
        EXPECT_GT(designer->Solver().strain.compressionPolygon.count, 2);
        EXPECT_LT(std::fabs(designer->Solver().a), 100 * RowReal(Columns(), "B"));
        EXPECT_NE(designer->Solver().strain.strains[0], 0);
    }
    CheckCapacityResult(on);
    // The working geometry is the saved one again.
    EXPECT_EQ(designer->Section().outline[1], designer->Section().savedOutline[1]);
}

INSTANTIATE_TEST_SUITE_P(Sections, CapacityFallbackSections, ::testing::ValuesIn(kSections),
                         [](const auto& info) { return std::string(info.param.name); });

// The area kept is never below the one the search found carrying the triple, however the
// plane is brought onto the triple afterwards: on a triangle with its bars along the base, at
// several bar counts, the capacity of the area stored holds the triple.
TEST_F(CapacityFallbackTest, AreaKeptCarriesTheTriple) {
    for (double spacing : {75.0, 100.0, 200.0}) {
        SCOPED_TRACE(spacing);
        const ColumnCase c{"Ucgen",    "Çokgen",
                           401,        {{"Paspayix", 50}, {"Paspayiy", 50}, {"Maxara_b", spacing}},
                           6364623,    0,
                           1991750172, "0 0 / 525 1050 / 1050 0"};
        AddCase(c);
        Table& k = Columns();
        ASSERT_TRUE(k.Edit().ok);
        k.SetValue("BetonSinifi", "C40/50");
        k.SetValue("DonatiXY", "180 90\r\n525 855\r\n870 90\r\nT 1 3");
        ASSERT_TRUE(k.Post().ok);
        DesignTriple(c.nd, c.mxd, c.myd, true);
        ASSERT_EQ(designer->Solver().memo.at(0).rfind("Kapasite yöntemi: ", 0), 0u);
        Frame f = SolverFrame();
        CapacitySurface surface(f.outline, f.bars, designer->Material());
        const Forces triple{f.context.nd, std::fabs(f.context.mxd), std::fabs(f.context.myd)};
        EXPECT_TRUE(surface.Inside(triple, designer->Solver().ast));
        EXPECT_NEAR(double(designer->Solver().astMm2), 19526.3, 2000);
        ASSERT_TRUE(k.Delete().ok);
    }
}

// The finish in drawing mode draws the compression zone of the governing plane.
TEST_F(CapacityFallbackTest, DrawingModeDrawsTheZone) {
    struct CountingView : DesignerView {
        int zones = 0;
        void DrawCompressionZone() override { ++zones; }
    } view;
    ColumnDesigner drawing(*project, messages.messages, &view);
    drawing.RefreshUnits();
    AddCase(kSections[4]);
    ASSERT_FALSE(drawing.PrepareColumn());
    drawing.SetForceBoxes({"1990805", "1103107846", "379232290"});
    QString resultText = "x";
    drawing.DesignTriple(resultText, SolveMode::kDraw);
    EXPECT_EQ(view.zones, 1);
    EXPECT_EQ(resultText, "?");
    EXPECT_GT(drawing.Solver().strain.compressionPolygon.count, 2);
    EXPECT_GT(RowReal(Columns(), "Ast"), 10000);
}

// Where one start point converges, the capacity method finds the same area: the two methods
// agree on the surface they share, over random triples on rectangles and circles.
TEST(CapacityFallbackProperty, AgreesWithTheSearchWhereTheSearchConverges) {
    const MaterialRecord material = C25B420InNmm();
    struct Finish : SolveFinish {
        void OnFinished(const SolveOutcome&) override {}
    } finish;
    auto section = std::make_unique<SectionModel>();
    auto state = std::make_unique<SolverState>();
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> unit(0, 1);
    int compared = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const bool circle = trial % 2 == 1;
        const long double b = 250 + 500 * unit(random), d = circle ? b : 250 + 500 * unit(random);
        Outline& outline = section->outline;
        BarList& bars = section->bars;
        outline.Clear();
        bars.Clear();
        const int corners = circle ? 24 : 4;
        for (int i = 0; i < corners; ++i) {
            const long double t = 2 * std::numbers::pi_v<long double> * i / corners;
            outline.Add(circle ? Point{b / 2 + b / 2 * std::cos(t), b / 2 + b / 2 * std::sin(t)}
                               : Point{i == 1 || i == 2 ? b : 0, i >= 2 ? d : 0});
        }
        outline.Close();
        for (int i = 0; i < 8; ++i) {
            const long double t = 2 * std::numbers::pi_v<long double> * i / 8;
            bars.Add(Point{b / 2 + (b / 2 - 40) * std::cos(t), d / 2 + (d / 2 - 40) * std::sin(t)});
        }
        section->savedOutline = outline;
        section->savedBars = bars;
        const long double ac = PolygonProperties(outline).area;
        SolveContext context;
        context.nd = (0.05L + 0.5L * unit(random)) * material.fcd * ac;
        context.mxd = context.nd * b * 0.4L * unit(random);
        context.myd = context.nd * d * 0.4L * unit(random);
        context.width = b;
        context.depth = d;
        const AreaAndCentroid properties = PolygonProperties(outline);
        context.area = properties.area, context.xg = properties.xg, context.yg = properties.yg;
        context.coverX = context.coverY = 40;
        int failure = 0;
        SolverOptions options;
        options.mode = SolveMode::kReturnText;
        SolveFromStart(*section, material, context, options, b, d, 0.01L * ac, failure, *state,
                       finish);
        if (failure != 0 || state->ast <= 0) continue;
        ++compared;
        StrainState strain;
        const CapacityDesign capacity =
            DesignByCapacity(section->outline, section->bars, material, context, 0.1L, ac, strain);
        ASSERT_TRUE(capacity.found) << trial;
        EXPECT_NEAR(double(capacity.ast), double(state->ast), 1e-3 + 1e-6 * double(state->ast))
            << trial;
    }
    EXPECT_GT(compared, 1000);
}

}  // namespace

// A start point whose iteration breaks down is one failed start more: the strict search stops
// the column with the internal error, the capacity method still designs it.
TEST_F(CapacityFallbackTest, InternalErrorOfAStartPointDoesNotStopTheColumn) {
    AddCase(kSections[4]);
    const double triples[][3] = {{1414331, 273677932, 1923491},
                                 {2761278, 651693053, 58640499},
                                 {1210321, 654208130, 128687531}};
    for (const auto& t : triples) {
        SCOPED_TRACE(t[0]);
        EXPECT_THROW(DesignTriple(t[0], t[1], t[2], false), NewtonRaphsonError);
        const Outcome o = DesignTriple(t[0], t[1], t[2], true);
        EXPECT_FALSE(o.explanation.startsWith(u"HATA"_qs)) << o.explanation.toStdString();
        EXPECT_NE(o.resultText, "?");
        EXPECT_NE(o.bars, "?");
        if (designer->Solver().memo.at(0).rfind("Kapasite yöntemi: ", 0) == 0)
            CheckCapacityResult(o);
    }
}
