// The design steps on column records, without a project: preparation, checks, the design of a
// triple and of the combinations, and the notices they return.
#include "design/design_steps.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/number_format.h"

using namespace dorvek;

namespace {

using Kind = DesignNotice::Kind;

// The standard limits of a new project in kN and m; C25/30 and B420C as a project has them.
class DesignStepsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        units.RefreshUnitTexts("kN", "m");
        StoredLimits stored;
        for (const ProjectLimit& limit : kProjectLimits) stored.*limit.stored = limit.standard;
        units.LoadColumnLimits(stored, "m", QString());
        options.ticked.fill(true);
        const MaterialsResult found = LookUpMaterials(record, {}, Concrete, Steel, "kN", "m");
        ASSERT_TRUE(found.found);
        material = found.material;
    }

    static std::optional<ConcreteClass> Concrete(const QString& name) {
        if (name != "C25/30") return std::nullopt;
        return ConcreteClass{25, 25 / 1.5L, 0.003L, 1.5L, 0.85L, 0.85L};
    }
    static std::optional<SteelClass> Steel(const QString& name) {
        if (name != "B420C") return std::nullopt;
        return SteelClass{420, 420 / 1.15L, 200000};
    }

    // A 0.3 × 0.5 m rectangle with four corner bars.
    static ColumnRecord Rectangle() {
        ColumnRecord r;
        r.name = "K1";
        r.type = u"Dikdörtgen"_qs;
        r.plan = 101;
        r.concrete = "C25/30";
        r.steel = "B420C";
        r.b = 0.3L;
        r.d = 0.5L;
        r.coverX = r.coverY = 0.04L;
        r.maxSpacingB = r.maxSpacingD = 0.2L;
        r.designForceTexts = {"1000", "150", "90"};
        return r;
    }

    // The preparation as the designer runs it; false when the section cannot be used.
    bool Prepare(ColumnRecord& r) {
        ResolvePlan(r);
        RaiseToMinima(r, units.limits);
        model.failure = 0;
        notices = BuildSection(r, model, units, options.areaInertia);
        if (model.failure != 0) return false;
        const DesignNotices area = CheckSectionArea(r, units.limits);
        notices.insert(notices.end(), area.begin(), area.end());
        return true;
    }

    TripleResult Design(ColumnRecord& r, ForceTexts boxes) {
        return DesignTriple(r, boxes, SolveMode::kReturnText,
                            {model, solver, material, units, options, {}});
    }

    ColumnRecord record = Rectangle();
    WorkingUnits units;
    DesignerOptions options;
    MaterialRecord material;
    SectionModel model;
    SolverState solver;
    DesignNotices notices;
};

TEST_F(DesignStepsTest, WorkedExampleGivesItsBarsWithoutANotice) {
    ASSERT_TRUE(Prepare(record));
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(*record.area, StoredReal(0.15L));
    const TripleResult result = Design(record, record.designForceTexts);
    EXPECT_EQ(model.failure, 0);
    EXPECT_EQ(result.resultText.toStdString().substr(0, 4), "1735");
    EXPECT_EQ(*record.ast, 1735);
    EXPECT_EQ(record.selectedBars, u"4Ø24(1810 mm²)"_qs);
    EXPECT_EQ(*record.ratio, StoredReal(0.0121L));
    EXPECT_EQ(*record.ndDesigned, 1000);
    EXPECT_EQ(record.explanation, "");
    EXPECT_TRUE(result.notices.empty());
}

// The checks before a solve: each case's explanation, the boxes after it and the notices in
// their order.
TEST_F(DesignStepsTest, ChecksOfTheTripleTellInOrder) {
    ASSERT_TRUE(Prepare(record));
    const struct Case {
        ForceTexts boxes;
        int failure;
        QString explanation;
        ForceTexts boxesAfter;
        DesignNotices notices;
    } cases[] = {
        {{"-1", "0", "0"},
         1,
         u"HATA: Normal kuvvet çekme olamaz"_qs,
         {"-1", "0", "0"},
         {DesignNotice::Sound("HCekmeOlamaz.wav")}},
        {{"5000", "0", "0"},
         1,
         u"HATA: Normal kuvvet çok büyük, en fazla 1875 kN olabilir"_qs,
         {"5000", "0", "0"},
         {DesignNotice::Sound("HNormalKuvvetCokBuyuk.wav")}},
        {{"1000", "0", "-10"},
         0,
         u"UYARI: Myd=-24 kN.m (Min moment)"_qs,
         {"1000", "30", "-24"},
         {DesignNotice::PendingSound(""),
          DesignNotice::Message(u"UYARI: Mxd=30 kN.m (Min moment)"_qs, "UYARI", u"TamamUyarı1"_qs),
          DesignNotice::PendingSound(""),
          DesignNotice::Message(u"UYARI: Myd=-24 kN.m (Min moment)"_qs, "UYARI",
                                u"TamamUyarı1"_qs)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes[0].toStdString() + " " + c.boxes[2].toStdString());
        ColumnRecord r = record;
        ForceTexts boxes = c.boxes;
        const ForceCheck check = CheckDesignForces(r, boxes, material, units);
        EXPECT_EQ(check.failure, c.failure);
        EXPECT_EQ(r.explanation, c.explanation);
        EXPECT_EQ(boxes, c.boxesAfter);
        EXPECT_EQ(check.notices, c.notices);
        EXPECT_EQ(r.selectedBars == "?", c.failure != 0);
    }
}

TEST_F(DesignStepsTest, BarsBeyondTheTickedDiametersAreAWarningWithItsSound) {
    ASSERT_TRUE(Prepare(record));
    options.ticked.fill(false);
    options.ticked[0] = true;  // 14 only, and four bars of 14 are never taken
    const DesignNotices told = SelectBars(record, 1735, options, units);
    EXPECT_EQ(record.selectedBars, "?");
    EXPECT_EQ(record.explanation, u"UYARI: Donatı çapları yetersiz kaldı"_qs);
    EXPECT_EQ(told, (DesignNotices{
                        DesignNotice::PendingSound("HDonatiCaplariYetersiz.wav"),
                        DesignNotice::Message(record.explanation, "UYARI", u"TamamUyarı1"_qs)}));
}

TEST_F(DesignStepsTest, MissingClassFallsBackOrRefusesTheColumn) {
    ColumnRecord r = Rectangle();
    r.concrete = "C99/99";
    MaterialsResult found = LookUpMaterials(r, {}, Concrete, Steel, "kN", "m");
    EXPECT_TRUE(found.found);
    EXPECT_EQ(r.concrete, "C25/30");
    EXPECT_EQ(found.notices.size(), 2u);
    EXPECT_EQ(found.notices[1].caption, "UYARI:");
    EXPECT_EQ(r.explanation, found.notices[1].text);

    r.steel = "S999";
    const SteelLookup none = [](const QString&) { return std::optional<SteelClass>(); };
    found = LookUpMaterials(r, material, Concrete, none, "kN", "m");
    EXPECT_FALSE(found.found);
    EXPECT_EQ(r.explanation, u"HATA: Çelik B420C projede tanımlı değil, kolon hesaplanamaz"_qs);
    EXPECT_TRUE(found.steelHint.isEmpty());
}

TEST_F(DesignStepsTest, FillingTheCombinationsClearsEarlierResults) {
    record.characteristicForces.fill("0");
    const auto& names = CharacteristicForceFieldOrder();
    for (int i = 0; i < kCharacteristicForceCount; ++i)
        if (names[i] == "Nk_G_ust") record.characteristicForces[i] = "1000";
    LoadCaseFields presence;
    presence.fill("Yok");
    presence[0] = "Var";
    DesignForcesGrid grid;
    grid.SetCombinationCount(1);
    grid.SetCell(DesignForcesGrid::kAstColumn, 1, "eski");
    FillCombinationForces(record, {"Fd=1.4G"}, presence, grid);
    EXPECT_EQ(grid.Cell(1, 1), "1400");
    EXPECT_EQ(grid.Cell(DesignForcesGrid::kAstColumn, 1), "");
}

// The same polygon column moved by a constant offset: the same bars, area, ratio and notices.
TEST_F(DesignStepsTest, MovedPolygonColumnGivesTheSameDesign) {
    const auto polygon = [&](long double dx, long double dy) {
        ColumnRecord r = Rectangle();
        r.type = u"Çokgen"_qs;
        r.plan = 401;
        const auto xy = [&](long double x, long double y) {
            return FormatGeneral(x + dx) + " " + FormatGeneral(y + dy);
        };
        // An L of 0.5 × 0.6 m with legs 0.25 m thick and six bars.
        r.outlineText = QStringList{xy(0, 0),         xy(0.5L, 0),     xy(0.5L, 0.25L),
                                    xy(0.25L, 0.25L), xy(0.25L, 0.6L), xy(0, 0.6L)}
                            .join("\r\n");
        r.barText = QStringList{xy(0.04L, 0.04L), xy(0.46L, 0.04L), xy(0.46L, 0.21L),
                                xy(0.21L, 0.21L), xy(0.21L, 0.56L), xy(0.04L, 0.56L)}
                        .join("\r\n");
        r.designForceTexts = {"1500", "120", "-80"};
        return r;
    };
    ColumnRecord at = polygon(0, 0);
    ASSERT_TRUE(Prepare(at));
    const DesignNotices preparedAt = notices;
    const TripleResult designedAt = Design(at, at.designForceTexts);
    ASSERT_EQ(model.failure, 0) << at.explanation.toStdString();
    for (const auto& [dx, dy] : {std::pair{5.0L, 0.0L}, {0.0L, -3.25L}, {120.5L, 47.75L}}) {
        SCOPED_TRACE(FormatGeneral(dx).toStdString() + ", " + FormatGeneral(dy).toStdString());
        ColumnRecord moved = polygon(dx, dy);
        ASSERT_TRUE(Prepare(moved));
        EXPECT_EQ(notices, preparedAt);
        EXPECT_NEAR(static_cast<double>(*moved.area), static_cast<double>(*at.area), 1e-12);
        EXPECT_EQ(moved.barCount, at.barCount);
        const TripleResult designed = Design(moved, moved.designForceTexts);
        EXPECT_EQ(model.failure, 0);
        EXPECT_EQ(moved.selectedBars, at.selectedBars);
        EXPECT_NEAR(static_cast<double>(*moved.ast), static_cast<double>(*at.ast), 1);
        EXPECT_EQ(moved.ratio, at.ratio);
        EXPECT_EQ(moved.explanation, at.explanation);
        EXPECT_EQ(designed.notices, designedAt.notices);
    }
}

}  // namespace
