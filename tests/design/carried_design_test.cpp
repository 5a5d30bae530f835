// Every stored design is carried by its chosen bars: the capacity of the chosen bars holds every
// triple the column was designed for, in both triple modes and in theory mode.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/number_format.h"
#include "design/column_diagram.h"
#include "design/column_runs.h"
#include "design/row_access.h"
#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {

// A column in N and mm; coordinate texts use " / " between lines.
struct CarriedCase {
    const char* name;
    bool theory;
    const char* type;
    int plan;
    const char* concrete;
    std::vector<std::pair<const char*, double>> lengths;  // mm
    const char* outline;
    const char* barText;
    double nd, mxd, myd;  // N, N.mm
};

class CarriedDesignTest : public DesignerFixture {
  protected:
    void Open(bool theory) {
        OpenProjectIn(theory ? "teorik_L.dvk" : "bos.dvk", "N", "mm");
        ASSERT_EQ(designer->Units().limits.theoryMode, theory);
    }

    void AddCase(const CarriedCase& c) {
        Table& k = Columns();
        ASSERT_TRUE(k.Append().ok);
        k.SetValue("Adi", c.name);
        k.SetValue("Kesittipi", QString::fromUtf8(c.type));
        k.SetValue("Donatiplani", c.plan);
        k.SetValue("BetonSinifi", c.concrete);
        k.SetValue("Celikboyuna", "B420C");
        k.SetValue("NoktaSayisi", 4);
        for (const auto& [field, mm] : c.lengths) k.SetValue(field, mm);
        k.SetValue("KesitXY", QString::fromUtf8(c.outline).replace(" / ", "\r\n"));
        k.SetValue("DonatiXY", QString::fromUtf8(c.barText).replace(" / ", "\r\n"));
        k.SetValue("Nd", c.nd);
        k.SetValue("Mxd", c.mxd);
        k.SetValue("Myd", c.myd);
        const TableResult posted = k.Post();
        ASSERT_TRUE(posted.ok) << posted.error.toStdString();
        ASSERT_TRUE(k.Locate("Adi", c.name));
    }

    // The capacity ratio of the chosen bars for every triple the current column was designed
    // for, as the diagrams show them.
    std::vector<RatedPoint> ChosenBarRatios() {
        const ColumnDiagram column = CurrentColumnDiagram(*designer);
        EXPECT_TRUE(column.problem.isEmpty()) << column.problem.toStdString();
        if (!column.problem.isEmpty()) return {};
        return ComputeColumnDiagram(column).diagram.points;
    }
};

// The reproductions: a triple beyond the maximum ratio, a converged solve without steel that
// the plain concrete does not carry, bars all on one side whose rounding up lost capacity.
// clang-format off
const struct Reproduction {
    CarriedCase column;
    double ast;               // mm², within 1 %
    const char* explanation;  // what the explanation holds
} kReproductions[] = {
    {{"MaxOranUstu", false, "LITC", 502, "C30/37",
      {{"B2", 350}, {"B3", 200}, {"D1", 300}, {"D2", 600}, {"D3", 200}, {"Paspayix", 50},
       {"Paspayiy", 50}, {"Maxara_b", 150}}, "", "", 4610911, 0, 1146365356},
     19885, "UYARI: Max oran aşıldı"},
    {{"DuzBetonYetmez", true, "Çokgen", 401, "C30/37",
      {{"Paspayix", 50}, {"Paspayiy", 50}, {"Maxara_b", 1000}},
      "0 0 / 0 800 / 300 800 / 300 300 / 700 300 / 700 0",
      "50 750 / 250 750 / 50 550 / 250 550", 4860000, -855360000, 0},
     4008, ""},
    {{"TekYuzDonati", true, "Çokgen", 401, "C30/37",
      {{"Paspayix", 50}, {"Paspayiy", 50}, {"Maxara_b", 1000}},
      "0 0 / 0 800 / 400 800 / 400 0", "50 750 / 200 750 / 350 750", 4300000, 360000000, 0},
     234, "UYARI: Donatı çapları yetersiz kaldı; 3Ø16 ve üstü taşımadı"},
    // Theory mode lets a tension through: its steel carries it, none is not the answer.
    {{"Cekme", true, "Dikdörtgen", 101, "C30/37",
      {{"B", 300}, {"D", 500}, {"Paspayix", 40}, {"Paspayiy", 40}, {"Maxara_b", 200},
       {"Maxara_d", 200}}, "", "", -300000, 20000000, 0},
     1048, ""},
};
// clang-format on

void PrintTo(const Reproduction& r, std::ostream* os) {
    *os << r.column.name;
}

class CarriedReproductions : public CarriedDesignTest,
                             public ::testing::WithParamInterface<Reproduction> {};

TEST_P(CarriedReproductions, AreDesignedAndCarriedByTheirBars) {
    const Reproduction& r = GetParam();
    Open(r.column.theory);
    AddCase(r.column);
    designer->DesignColumnSingle();
    ASSERT_TRUE(Columns().Post().ok);
    EXPECT_EQ(Field("Aciklama").toString(), QString::fromUtf8(r.explanation));
    EXPECT_NEAR(Field("Ast").toDouble(), r.ast, 0.01 * r.ast);
    // Bars all on one side, near the neutral axis: more steel carries less, and no bar set
    // that covers the area carries the triple.
    if (Field("Secilendonati").toString() == "?") return;
    const std::vector<RatedPoint> points = ChosenBarRatios();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_GE(points[0].ratio, 1);
}

INSTANTIATE_TEST_SUITE_P(Issues, CarriedReproductions, ::testing::ValuesIn(kReproductions),
                         [](const auto& info) { return std::string(info.param.column.name); });

// A triple the plain concrete carries: the answer needs no steel and the state left for the
// drawing is an ultimate plane of the plain section at the triple's axial force, not the whole
// section at zero strain.
TEST_F(CarriedDesignTest, NoSteelLeavesAStateOfThePlainConcreteThatCarriesTheTriple) {
    Open(true);
    AddCase({"Duz",
             true,
             "Dikdörtgen",
             101,
             "C30/37",
             {{"B", 400},
              {"D", 600},
              {"Paspayix", 40},
              {"Paspayiy", 40},
              {"Maxara_b", 200},
              {"Maxara_d", 200}},
             "",
             "",
             1500000,
             60000000,
             20000000});
    designer->DesignColumnSingle();
    ASSERT_TRUE(Columns().Post().ok);
    EXPECT_EQ(Field("Ast").toDouble(), 0);
    EXPECT_EQ(Field("Aciklama").toString(), "");
    const SolverState& solved = designer->Solver();
    EXPECT_NE(solved.a, 100000 * 400.0L);
    EXPECT_LT(solved.strain.compressionPolygon.count - 1, 4 + 2);
    int strained = 0;
    for (int i = 0; i < designer->Section().bars.count; ++i)
        strained += solved.strain.strains[static_cast<std::size_t>(i)] != 0;
    EXPECT_EQ(strained, designer->Section().bars.count);
    // The plain section's capacity along the triple reaches beyond it.
    const Forces triple{1500000, 60000000, 20000000};
    ChosenBarCapacity plain({{0, 0}, {0, 600}, {400, 600}, {400, 0}}, {}, designer->Material(), 0);
    EXPECT_GT(plain.Ratio(triple), 1);
}

// A triple that no steel area up to the whole section carries is not a design without steel.
TEST_F(CarriedDesignTest, NoAreaCarriesIsNoSolutionWithItsReason) {
    Open(true);
    AddCase({"Kopar",
             true,
             "Dikdörtgen",
             101,
             "C30/37",
             {{"B", 300},
              {"D", 500},
              {"Paspayix", 40},
              {"Paspayiy", 40},
              {"Maxara_b", 200},
              {"Maxara_d", 200}},
             "",
             "",
             -60000000,
             0,
             0});
    designer->DesignColumnSingle();
    ASSERT_TRUE(Columns().Post().ok);
    EXPECT_EQ(
        Field("Aciklama").toString(),
        u"HATA: Çözüm bulunamadı: düz beton taşımıyor, kesit alanı kadar donatı da yetmiyor"_qs);
    EXPECT_EQ(Field("Ast").toDouble(), 0);
    EXPECT_EQ(Field("Secilendonati").toString(), "?");
}

// One column of every plan family, designed for its own triple and for every combination, in
// the normal mode and in theory mode: the chosen bars of every stored design carry every
// triple it was designed for.
TEST_F(CarriedDesignTest, EveryPlanFamilyIsCarriedInBothModesAndInTheoryMode) {
    for (const bool theory : {false, true}) {
        for (const TripleMode mode : {TripleMode::kSingle, TripleMode::kMulti}) {
            SCOPED_TRACE(theory ? "teorik" : "normal");
            SCOPED_TRACE(mode == TripleMode::kSingle ? "tek" : "cok");
            OpenProjectIn(theory ? "teorik_ornek.dvk" : "ornek.dvk", "kN", "m", true);
            Table& main = project->Table1();
            ASSERT_TRUE(main.Edit().ok);
            main.SetValue("YukBirlesimleri",
                          " 1)Fd=1.4G+1.6Q\r\n 2)Fd=1.0G+1.2Q+1.0E\r\n 3)Fd=0.9G-1.0E\r\n");
            ASSERT_TRUE(main.Post().ok);
            RunSettings settings;
            settings.mode = mode;
            RunDesignOfAllColumns(*designer, settings);
            int carried = 0;
            for (const ColumnDiagram& column :
                 ReadColumnDiagrams(messages.state.projectFolder, mode == TripleMode::kMulti)) {
                SCOPED_TRACE(column.name.toStdString());
                ASSERT_TRUE(column.problem.isEmpty()) << column.problem.toStdString();
                const DiagramResult result = ComputeColumnDiagram(column);
                EXPECT_EQ(result.diagram.points.size() > 1, mode == TripleMode::kMulti);
                for (const RatedPoint& p : result.diagram.points)
                    EXPECT_GE(p.ratio, 1) << p.point.label;
                ++carried;
            }
            EXPECT_EQ(carried, 12);
            designer.reset();
            project.reset();
        }
    }
}

}  // namespace
