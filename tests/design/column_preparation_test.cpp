#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "design/design_steps.h"
#include "design/row_access.h"
#include "section/outline_builders.h"
#include "store/template_project.h"
#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {
class ColumnPreparationTest : public DesignerFixture {
  protected:
    void SetUp() override { OpenProjectIn("hazirlik.dvk", "kN", "cm"); }

    void SetLimit(const char* field, double value) {
        Table& main = project->Table1();
        ASSERT_TRUE(main.Edit().ok);
        main.SetValue(field, value);
        ASSERT_TRUE(main.Post());
        designer->RefreshUnits();
    }

    // Appends a column from a list that a table of cases can hold.
    void AddRow(const char* name, const std::vector<std::pair<const char*, QVariant>>& fields) {
        Table& k = Columns();
        ASSERT_TRUE(k.Append());
        k.SetValue("Adi", name);
        k.SetValue("BetonSinifi", "C25/30");
        k.SetValue("Celikboyuna", "B420C");
        for (const auto& [field, value] : fields) ASSERT_TRUE(k.SetValue(field, value)) << field;
        ASSERT_TRUE(k.Post());
        ASSERT_TRUE(k.Locate("Adi", name));
    }

    QStringList Lines(const char* field) {
        return Field(field).toString().split("\r\n", Qt::SkipEmptyParts);
    }

    const std::vector<DialogRequest>& Dialogs() { return messages.platform.dialogs; }
};
}  // namespace

TEST_F(ColumnPreparationTest, RectangleIsRaisedToTheMinimaAndTheMinimumArea) {
    // MinBDikdortgen = MinDDikdortgen = 25, MinAc = 750 (cm).
    const struct {
        double b, d;
        double expectedB, expectedD;
    } cases[] = {
        {25, 20, 25, 30},  // d first becomes 25, then 750 / 25
        {40, 60, 40, 60},  // large enough
        {20, 50, 25, 50},  // b raised, the area suffices
        {30, 20, 30, 25},  // 30 × 25 reaches 750 exactly
        {0, 0, 25, 30},    // nothing given
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.b << " x " << c.d);
        AddRectangle("K", c.b, c.d);
        EXPECT_FALSE(designer->PrepareColumn());
        EXPECT_EQ(Field("B").toDouble(), c.expectedB);
        EXPECT_EQ(Field("D").toDouble(), c.expectedD);
        EXPECT_EQ(Field("Alan").toDouble(), c.expectedB * c.expectedD);
        EXPECT_EQ(Field("Aciklama").toString(), "");
        ASSERT_TRUE(Columns().Delete());
    }
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(ColumnPreparationTest, NarrowRectangleBelowTheMinimumAreaWarnsAndSucceeds) {
    SetLimit("MinBDikdortgen", 20);
    AddRectangle("K", 20, 25);
    EXPECT_FALSE(designer->PrepareColumn());
    // d becomes 750 / MinDDikdortgen = 30, which leaves 20 × 30 = 600 < 750.
    EXPECT_EQ(Field("D").toDouble(), 30);
    EXPECT_EQ(Field("Aciklama").toString(), "UYARI: Kesit alanı en az Ac=750");
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].message, "UYARI: Kesit alanı en az Ac=750");
    EXPECT_EQ(Dialogs()[0].caption, "UYARI");
    EXPECT_EQ(messages.platform.sounds.back(), temp.path() + "/Ses/YKesitYetersiz.wav");
    EXPECT_EQ(Columns().State(), TableState::Browse);

    // An error already in the row is kept.
    ASSERT_TRUE(Columns().Edit().ok);
    Columns().SetValue("Aciklama", "HATA: önceki");
    ASSERT_TRUE(Columns().Post().ok);
    EXPECT_FALSE(designer->PrepareColumn());
    EXPECT_EQ(Field("Aciklama").toString(), "HATA: önceki");
}

TEST_F(ColumnPreparationTest, RingHoleWiderThanHalfTheDiameterWidensTheRing) {
    AddColumn({{"Adi", "H"},
               {"Kesittipi", "Halka"},
               {"Donatiplani", 302},
               {"B", 50},
               {"D", 50},
               {"D1", 30},
               {"Paspayix", 4},
               {"Paspayiy", 4},
               {"Maxara_b", 20}});
    EXPECT_FALSE(designer->PrepareColumn());
    EXPECT_EQ(Field("D1").toDouble(), 30);
    EXPECT_EQ(Field("D").toDouble(), 72);  // 2 × 30 + Mind1Halka 12
    EXPECT_EQ(Field("B").toDouble(), 72);
    EXPECT_EQ(Field("Aciklama").toString(), "");
}

TEST_F(ColumnPreparationTest, BuildKeepsOnlyTheTextsThePlanUses) {
    const char* outline = "0 0\r\n0 60\r\n40 60\r\n40 0";
    const char* bars = "5 5\r\n5 55\r\n35 55\r\n35 5";
    const struct {
        const char* name;
        const char* type;
        int plan;
        bool keepsOutline, keepsBars;
    } cases[] = {
        {"R110", "Dikdörtgen", 110, false, false}, {"R101", "Dikdörtgen", 101, false, true},
        {"D202", "Daire", 202, false, false},      {"S702", "Sekizgen", 702, false, false},
        {"P403", "Çokgen", 403, true, false},      {"P401", "Çokgen", 401, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddColumn({{"Adi", c.name},
                   {"Kesittipi", QString::fromUtf8(c.type)},
                   {"Donatiplani", c.plan},
                   {"B", 40},
                   {"D", 60},
                   {"Paspayix", 4},
                   {"Paspayiy", 4},
                   {"Maxara_b", 20},
                   {"Maxara_d", 20},
                   {"KesitXY", outline},
                   {"DonatiXY", bars}});
        EXPECT_FALSE(designer->PrepareColumn());
        EXPECT_EQ(Field("KesitXY").toString().isEmpty(), !c.keepsOutline);
        EXPECT_EQ(Field("DonatiXY").toString().isEmpty(), !c.keepsBars);
    }
}

TEST_F(ColumnPreparationTest, BoxStoredWith603IsLaidOutLike604) {
    for (const auto& [name, plan] : {std::pair{"K603", 603}, std::pair{"K604", 604}})
        AddColumn({{"Adi", name},
                   {"Kesittipi", "Kutu"},
                   {"Donatiplani", plan},
                   {"B1", 25},
                   {"B2", 50},
                   {"B3", 25},
                   {"D1", 25},
                   {"D2", 50},
                   {"D3", 25},
                   {"Paspayix", 4},
                   {"Paspayiy", 4},
                   {"Maxara_b", 20},
                   {"Maxara_d", 20}});
    ASSERT_TRUE(Columns().Locate("Adi", "K604"));
    ASSERT_FALSE(designer->PrepareColumn());
    const BarList bars604 = designer->Section().bars;
    ASSERT_GT(bars604.count, 0);

    ASSERT_TRUE(Columns().Locate("Adi", "K603"));
    ASSERT_FALSE(designer->PrepareColumn());
    EXPECT_EQ(Field("Donatiplani").toInt(), 603);
    EXPECT_EQ(designer->Section().currentPlan, 603);
    const BarList& bars603 = designer->Section().bars;
    ASSERT_EQ(bars603.count, bars604.count);
    for (int i = 0; i < bars603.count; ++i) EXPECT_EQ(bars603[i], bars604[i]) << i;
    EXPECT_EQ(Field("Donatisayisi").toInt(), bars604.count);
}

TEST_F(ColumnPreparationTest, UnknownTypeKeepsItsPlan) {
    AddRectangle("A", 40, 60);
    ASSERT_FALSE(designer->PrepareColumn());
    AddColumn(
        {{"Adi", "B"}, {"Kesittipi", u"Üçgen"_qs}, {"Donatiplani", 999}, {"B", 40}, {"D", 60}});
    designer->PrepareColumn();
    EXPECT_EQ(Field("Donatiplani").toInt(), 999);
    EXPECT_EQ(designer->Section().currentPlan, 999);
    EXPECT_EQ(Field("Kesittipi").toString(), u"Üçgen"_qs);
    EXPECT_EQ(Columns().State(), TableState::Browse);
}

TEST_F(ColumnPreparationTest, EmptyPolygonTextGetsTheDefaultPolygon) {
    const struct {
        const char* length;
        QStringList outline, bars;
    } cases[] = {
        {"cm", {"0 0", "0 30", "25 30", "25 0"}, {"4 4", "4 26", "21 26", "21 4"}},
        // The depth is MinAc / MinBDikdortgen rounded up to whole centimetres in every unit.
        {"m",
         {"0 0", "0 0.3", "0.25 0.3", "0.25 0"},
         {"0.04 0.04", "0.04 0.26", "0.21 0.26", "0.21 0.04"}},
        {"mm", {"0 0", "0 300", "250 300", "250 0"}, {"40 40", "40 260", "210 260", "210 40"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        OpenProjectIn(QStringLiteral("cokgen_%1.dvk").arg(c.length), "kN", c.length);
        AddColumn({{"Adi", "P"}, {"Kesittipi", u"Çokgen"_qs}, {"Donatiplani", 401}});
        EXPECT_FALSE(designer->PrepareColumn());
        EXPECT_EQ(Lines("KesitXY"), c.outline);
        EXPECT_EQ(Lines("DonatiXY"), c.bars);
        EXPECT_EQ(Field("Donatisayisi").toInt(), 4);
        EXPECT_EQ(Field("Aciklama").toString(), "");
    }
}

// The example columns of the shipped project, one of every type and plan, in kN and m (covers
// 0.04, Maxara_b 0.15, Maxara_d 0.20). The bar counts follow from the layout rules by hand.
TEST_F(ColumnPreparationTest, EveryExampleColumnGivesAUsableSection) {
    const std::map<QString, int> expectedBars = {
        {"K101", 6},   // the user's six bars
        {"K110", 8},   // 3 bars on each 0.40 face, 1 between the corners on each 0.60 face
        {"K202", 9},   // 2π·0.21 / 0.15 = 8.8
        {"K302", 11},  // 2π·0.26 / 0.15 = 10.9
        {"K304", 25},  // outer 2π·0.36 / 0.15 = 15.1, inner 2π·0.24 / 0.15 = 10.05
        {"K401", 8},   // the user's eight bars
        {"K403", 18},  // 6 corners; 4 + 0 + 2 + 2 + 0 + 4 between them
        {"K501", 8},   // the user's eight bars
        {"K502", 32},  // 4 overhangs of 4 bars; web 8 corners, 2 across, 6 along
        {"K602", 20},  // 4 corners, 4 on each face of 0.72
        {"K604", 40},  // 16 bars of the grid, 3 on each of the eight faces of 0.58
        {"K702", 11},  // 2π·0.26 / 0.15 = 10.9
    };
    OpenProjectIn("ornekler.dvk", "kN", "m");
    ASSERT_TRUE(FillExampleColumns(Columns()));
    Table& k = Columns();
    ASSERT_EQ(k.RecordCount(), static_cast<int>(expectedBars.size()));
    for (int row = 1; row <= k.RecordCount(); ++row) {
        ASSERT_TRUE(k.MoveTo(row));
        const QString name = Field("Adi").toString();
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(expectedBars.count(name));
        const int plan = Field("Donatiplani").toInt();
        EXPECT_FALSE(designer->PrepareColumn());
        EXPECT_EQ(designer->Failure(), 0);
        EXPECT_EQ(Field("Donatiplani").toInt(), plan);
        EXPECT_EQ(designer->Section().bars.count, expectedBars.at(name));
        EXPECT_EQ(Field("Donatisayisi").toInt(), expectedBars.at(name));
        EXPECT_GT(Field("Alan").toDouble(), 0.075 - 1e-12);
        EXPECT_GT(Field("Ix").toDouble(), 0);
        EXPECT_GT(Field("Iy").toDouble(), 0);
        EXPECT_EQ(Field("Aciklama").toString(), "");
        EXPECT_EQ(k.State(), TableState::Browse);
    }
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(ColumnPreparationTest, BadGeometryIsReportedAndTheProjectStaysReadable) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, QVariant>> fields;
        bool unusable;
        const char* explanation;
    } cases[] = {
        {"CAPRAZ",
         {{"Kesittipi", u"Çokgen"_qs},
          {"Donatiplani", 401},
          {"KesitXY", "0 0\r\n50 50\r\n50 0\r\n0 50"},
          {"DonatiXY", "10 10\r\n40 40\r\n10 40"}},
         true,
         "HATA: Kesit anlamsız(alan sıfır veya girişim yapan bölge var)"},
        {"SIFIR",
         {{"Kesittipi", u"Çokgen"_qs},
          {"Donatiplani", 401},
          {"KesitXY", "0 0\r\n0 0\r\n0 0"},
          {"DonatiXY", "0 0\r\n0 0\r\n0 0"}},
         true,
         "HATA: Kesit anlamsız(alan sıfır veya girişim yapan bölge var)"},
        {"PASPAYI",
         {{"Kesittipi", u"Dikdörtgen"_qs},
          {"Donatiplani", 110},
          {"B", 25},
          {"D", 30},
          {"Paspayix", 20},
          {"Paspayiy", 20},
          {"Maxara_b", 20},
          {"Maxara_d", 20}},
         true,
         "HATA: Paspayları kesite sığmıyor (b - 2·Px ve d - 2·Py sıfırdan büyük olmalı)"},
        {"YIRMIMETRE",
         {{"Kesittipi", u"Dikdörtgen"_qs},
          {"Donatiplani", 110},
          {"B", 2000},
          {"D", 30},
          {"Paspayix", 4},
          {"Paspayiy", 4},
          {"Maxara_b", 20},
          {"Maxara_d", 20}},
         false,
         "UYARI: Kesit aşırı büyük"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.platform.dialogs.clear();
        AddRow(c.name, c.fields);
        EXPECT_EQ(designer->PrepareColumn(), c.unusable);
        EXPECT_EQ(Field("Aciklama").toString(), QString::fromUtf8(c.explanation));
        EXPECT_EQ(Dialogs().empty(), !c.unusable);
        EXPECT_EQ(Columns().State(), TableState::Browse);
    }
    // Every row reads back from the file, and a sound column still prepares.
    ASSERT_TRUE(Columns().Refresh());
    EXPECT_EQ(Columns().RecordCount(), static_cast<int>(std::size(cases)));
    AddRectangle("SAGLAM", 40, 60);
    EXPECT_FALSE(designer->PrepareColumn());
    EXPECT_EQ(Field("Alan").toDouble(), 2400);
    EXPECT_EQ(Field("Aciklama").toString(), "");
}

// Zero minima in the settings: nothing is divided by zero, and the zero section is refused by
// the build with its own message rather than by the store.
TEST_F(ColumnPreparationTest, ZeroMinimaLeaveZeroSectionsToTheBuild) {
    SetLimit("MinBDikdortgen", 0);
    SetLimit("MinDDikdortgen", 0);
    for (const char* type : {"Dikdörtgen", "Çokgen"}) {
        SCOPED_TRACE(type);
        messages.platform.dialogs.clear();
        AddRow(type, {{"Kesittipi", QString::fromUtf8(type)},
                      {"B", 0},
                      {"D", 0},
                      {"Maxara_b", 20},
                      {"Maxara_d", 20}});
        EXPECT_TRUE(designer->PrepareColumn());
        EXPECT_EQ(Field("D").toDouble(), 0);
        EXPECT_TRUE(Field("Aciklama").toString().startsWith("HATA: "));
        ASSERT_FALSE(Dialogs().empty());
        for (const DialogRequest& dialog : Dialogs())
            EXPECT_TRUE(dialog.message.startsWith("HATA: "));
        EXPECT_EQ(Columns().State(), TableState::Browse);
    }
}

namespace {
// The test of a bar against the outline, written plainly: the distance to every edge, then the
// even-odd rule.
bool PlainInsideOrOnEdge(const Outline& outline, Point p, long double tolerance) {
    bool inside = false;
    for (int i = 0; i < outline.count; ++i) {
        const Point a = outline[i];
        const Point b = i + 1 < outline.count ? outline[i + 1] : outline[0];
        const long double dx = b.x - a.x, dy = b.y - a.y;
        const long double length2 = dx * dx + dy * dy;
        long double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
        t = std::clamp(t, 0.0L, 1.0L);
        if (std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) <= tolerance) return true;
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

void SetOutline(SectionModel& model, std::initializer_list<Point> points) {
    model.outline.Clear();
    for (const Point& p : points) model.outline.Add(p);
    model.outline.Close();
}

// The outlines the builders make, in cm: a square, a triangle, a box (keyhole), an octagon and
// a ring (242 points).
std::vector<std::pair<const char*, std::unique_ptr<SectionModel>>> TestOutlines() {
    std::vector<std::pair<const char*, std::unique_ptr<SectionModel>>> outlines;
    const auto add = [&](const char* name) -> SectionModel& {
        outlines.emplace_back(name, std::make_unique<SectionModel>());
        return *outlines.back().second;
    };
    SetOutline(add("square"), {{0, 0}, {0, 60}, {60, 60}, {60, 0}});
    SetOutline(add("triangle"), {{0, 0}, {30, 60}, {60, 0}});
    SetOutline(add("box"), {{0, 0},
                            {0, 100},
                            {100, 100},
                            {75, 75},
                            {25, 75},
                            {25, 25},
                            {75, 25},
                            {75, 75},
                            {100, 100},
                            {100, 0}});
    SectionDimensions round;
    round.d = 80;
    round.d1 = 20;
    SectionModel& octagon = add("octagon");
    RoundOutline(octagon, round, true);
    SectionModel& ring = add("ring");
    RoundOutline(ring, round, false);
    InnerCircleOutline(ring, round);
    return outlines;
}

long double EdgeTolerance(const Outline& outline) {
    long double minX = outline[0].x, maxX = minX, minY = outline[0].y, maxY = minY;
    for (const Point& p : outline) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return 1e-4L * std::max(maxX - minX, maxY - minY);
}
}  // namespace

// Bars at and around the tolerance of every edge, at its ends and along it, on both sides, a
// few units in the last place apart: the check tells each inside or outside as the plain test
// does, alone and as the first of many bars (the rest well inside).
TEST_F(ColumnPreparationTest, BarsNearTheOutlineAreJudgedAsByThePlainTest) {
    const Point wellInside[] = {{30, 30}, {30, 20}, {10, 10}, {40, 40}, {70, 40}};
    int outlineNumber = 0;
    for (const auto& [name, model] : TestOutlines()) {
        SCOPED_TRACE(name);
        const Point inner = wellInside[outlineNumber++];
        const Outline& outline = model->outline;
        const long double tolerance = EdgeTolerance(outline);
        for (int i = 0; i < outline.count; ++i) {
            const Point a = outline[i], b = outline[i + 1];
            const long double length = std::hypot(b.x - a.x, b.y - a.y);
            if (length == 0) continue;
            const long double nx = (b.y - a.y) / length, ny = (a.x - b.x) / length;
            for (long double along : {-0.001L, 0.0L, 0.5L, 1.0L})
                for (long double across : {-2.0L, -1.0L, -0.5L, 0.0L, 0.5L, 1.0L, 2.0L})
                    for (int step = -2; step <= 2; ++step) {
                        Point p{a.x + along * (b.x - a.x) + across * tolerance * nx,
                                a.y + along * (b.y - a.y) + across * tolerance * ny};
                        for (int k = 0; k < std::abs(step); ++k) {
                            p.x = std::nextafter(p.x, step > 0 ? 1e9L : -1e9L);
                            p.y = std::nextafter(p.y, step > 0 ? -1e9L : 1e9L);
                        }
                        const bool inside = PlainInsideOrOnEdge(outline, p, tolerance);
                        for (int company : {0, 40}) {
                            model->bars.Clear();
                            model->bars.Add(p);
                            for (int k = 0; k < company; ++k) model->bars.Add(inner);
                            EXPECT_EQ(CheckSectionCoordinates(*model, designer->Units()).empty(),
                                      inside)
                                << "edge " << i << " along " << static_cast<double>(along)
                                << " across " << static_cast<double>(across) << " step " << step
                                << " with " << company << " more bars";
                        }
                    }
        }
    }
}

// Which bar the check names, exactly at the tolerance of an edge and a unit in the last place
// beyond it, at a corner inside both edges' reach by x and y but not by distance, and in the
// hole of a box.
TEST_F(ColumnPreparationTest, CheckNamesTheFirstBarOutside) {
    auto square = std::make_unique<SectionModel>();
    SetOutline(*square, {{0, 0}, {0, 60}, {60, 60}, {60, 0}});
    const long double t = EdgeTolerance(square->outline);
    auto box = std::move(TestOutlines()[2].second);
    const std::string outside = " koordinatlarındaki donatı kesit dışında.";
    const struct Case {
        const char* name;
        SectionModel& model;
        std::vector<Point> bars;
        std::string error;
    } cases[] = {
        {"on the limit of the left and the bottom edge", *square, {{-t, 30}, {30, -t}}, ""},
        {"beyond the left edge's limit",
         *square,
         {{30, 30}, {std::nextafter(-t, -1.0L), 30}, {70, 30}},
         "HATA:0 30" + outside},
        {"beyond the corner", *square, {{-0.8L * t, -0.8L * t}, {70, 30}}, "HATA:0 0" + outside},
        {"bars in the wall and on the cut of a box", *box, {{10, 10}, {90, 90}, {50, 98}}, ""},
        {"the first of two bars outside",
         *box,
         {{10, 10}, {50, 50}, {120, 10}},
         "HATA:50 50" + outside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.model.bars.Clear();
        for (const Point& p : c.bars) c.model.bars.Add(p);
        EXPECT_EQ(CheckSectionCoordinates(c.model, designer->Units()), c.error);
    }
}

namespace {
// Every pair compared: the bar of the larger index of a pair closer than `closest` is repeated.
std::vector<bool> RepeatedBarsByEveryPair(const BarList& bars, long double closest) {
    std::vector<bool> repeated(static_cast<std::size_t>(bars.count), false);
    for (int i = 0; i < bars.count; ++i)
        for (int j = i + 1; j < bars.count; ++j)
            if (std::hypot(bars[j].x - bars[i].x, bars[j].y - bars[i].y) < closest)
                repeated[static_cast<std::size_t>(j)] = true;
    return repeated;
}
}  // namespace

TEST(RepeatedBarsTest, FindsThePairsThatEveryPairComparedFinds) {
    const long double closest = 14;  // mm
    std::vector<std::pair<const char*, std::vector<Point>>> cases = {
        {"a bar given twice", {{50, 50}, {300, 50}, {50, 50}}},
        {"13.9 and 14 apart", {{0, 0}, {13.9L, 0}, {0, 100}, {0, 114}}},
        {"diagonal neighbours across strips", {{13.5L, 13.5L}, {14.5L, 14.5L}, {27.9L, 0}}},
        {"negative coordinates", {{-7, -7}, {-20, -7}, {-7, 6}, {6, 6}}},
        {"one bar", {{0, 0}}},
        {"none", {}},
    };
    // A dense grid: columns 12.7 mm apart, rows 20.4 mm apart, and a second grid shifted by
    // 5 mm over part of it.
    std::vector<Point> grid;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 25; ++j) grid.push_back({100 + i * 12.7L, 100 + j * 20.4L});
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) grid.push_back({105 + i * 30.0L, 97 + j * 31.0L});
    cases.emplace_back("dense grids", grid);
    // A pseudo-random cloud, the same on every run.
    std::vector<Point> cloud;
    unsigned seed = 12345;
    const auto next = [&] { return (seed = seed * 1103515245u + 12345u) / 65536u % 10000u; };
    for (int i = 0; i < 600; ++i) cloud.push_back({next() / 10.0L, next() / 10.0L});
    cases.emplace_back("a random cloud", cloud);

    for (const auto& [name, points] : cases) {
        BarList bars;
        for (const Point& p : points) ASSERT_TRUE(bars.Add(p));
        EXPECT_EQ(RepeatedBars(bars, closest), RepeatedBarsByEveryPair(bars, closest)) << name;
    }
}
