#include "section/section_types.h"

#include <gtest/gtest.h>

#include <set>

using namespace dorvek;

TEST(SectionTypes, TypeListKeepsTheWindowOrder) {
    EXPECT_EQ(SectionTypeTexts(), (std::vector<std::string>{"Dikdörtgen", "Daire", "Halka", "Kutu",
                                                            "Sekizgen", "Çokgen", "LITC"}));
    EXPECT_EQ(SectionKindOf("Çokgen"), SectionKind::Polygon);
    // Compared exactly: no case folding, no trimming.
    EXPECT_FALSE(SectionKindOf("dikdörtgen"));
    EXPECT_FALSE(SectionKindOf("Daire "));
    EXPECT_EQ(SectionTypeText(SectionKind::Flanged), "LITC");
}

TEST(SectionTypes, PlanForTypeKeepsAcceptedPlansAndDefaultsTheRest) {
    const struct {
        const char* type;
        int stored;
        int expected;
    } cases[] = {
        {"Dikdörtgen", 101, 101}, {"Dikdörtgen", 110, 110},
        {"Dikdörtgen", 202, 110}, {"Dikdörtgen", 0, 110},
        {"Daire", 202, 202},      {"Daire", 302, 202},
        {"Halka", 302, 302},      {"Halka", 303, 303},
        {"Halka", 304, 304},      {"Halka", 305, 302},
        {"Çokgen", 401, 401},     {"Çokgen", 402, 403},
        {"LITC", 501, 501},       {"LITC", 0, 502},
        {"Kutu", 603, 603},       {"Kutu", 605, 602},
        {"Sekizgen", 0, 702},     {"Sekizgen", 702, 702},
        {"Üçgen", 999, 999},      {"", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlanForType(c.type, c.stored), c.expected) << c.type << " " << c.stored;
}

TEST(SectionTypes, EveryTypeDefaultsToOneOfItsOwnPlans) {
    for (const auto& type : kSectionTypes) {
        const PlanInfo* plan = FindPlan(type.defaultPlan);
        ASSERT_NE(plan, nullptr) << type.text;
        EXPECT_EQ(plan->kind, type.kind) << type.text;
        EXPECT_EQ(DefaultPlanOf(type.text), type.defaultPlan);
    }
    EXPECT_FALSE(DefaultPlanOf("Üçgen"));
}

TEST(SectionTypes, PlanTableHoldsTheTwelvePlans) {
    std::set<int> numbers;
    for (const PlanInfo& plan : Plans()) numbers.insert(plan.number);
    EXPECT_EQ(numbers, (std::set<int>{101, 110, 202, 302, 304, 401, 403, 501, 502, 602, 604, 702}));

    EXPECT_EQ(PlanButtonName(403), "Donatiplani403");
    EXPECT_EQ(FindPlan(101)->hint,
              "DonatıPlanı101:  Dikdörtgen kesit. Çubuk koordinatlarını kullanıcı verir.");
    EXPECT_EQ(FindPlan(403)->hint,
              "DonatıPlanı403: Çokgen kesit. Kesit koordinatlarını kullanıcı verir. Çubuklar dış "
              "çevrede yayılı");
    EXPECT_EQ(FindPlan(603), FindPlan(604));
    EXPECT_EQ(FindPlan(303), nullptr);

    // Only plan 110 has the second spacing box; the user's texts are those of 101/401/403/501.
    for (const PlanInfo& plan : Plans()) {
        EXPECT_EQ(plan.usesSpacingD, plan.number == 110) << plan.number;
        EXPECT_EQ(plan.userOutlineText, plan.number == 401 || plan.number == 403) << plan.number;
        EXPECT_EQ(plan.userBarText, plan.number == 101 || plan.number == 401 || plan.number == 501)
            << plan.number;
        EXPECT_EQ(plan.outlineFrom == OutlineSource::OutlineText, plan.userOutlineText);
        EXPECT_EQ(plan.barsFrom == BarSource::BarText, plan.userBarText);
    }
}

TEST(SectionTypes, VisibleDimensionColumnsByPlan) {
    auto titles = [](int plan) {
        std::string text;
        for (DimensionColumn column : VisibleDimensionColumns(plan))
            text += std::string(DimensionTitle(column)) + " ";
        return text;
    };
    EXPECT_EQ(titles(101), "b d Px Py ");
    EXPECT_EQ(titles(110), "b d Px Py ");
    EXPECT_EQ(titles(202), "d Px ");
    EXPECT_EQ(titles(702), "d Px ");
    EXPECT_EQ(titles(304), "d d1 Px ");
    EXPECT_EQ(titles(303), "d d1 Px ");
    EXPECT_EQ(titles(403), "Px ");
    EXPECT_EQ(titles(501), "b1 b2 b3 b4 b5 d1 d2 d3 Px Py ");
    EXPECT_EQ(titles(603), "b1 b2 b3 d1 d2 d3 Px Py ");
    EXPECT_EQ(titles(0), "");
    EXPECT_EQ(DimensionFieldName(DimensionColumn::Px), "Paspayix");
    EXPECT_EQ(DimensionFieldName(DimensionColumn::D3), "D3");
}
