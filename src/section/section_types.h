#pragma once
// The seven section types and the reinforcement plans as data: which fields a plan uses, where
// its outline and bars come from, the default plan of each type and the grid columns it shows.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dorvek {

enum class SectionKind { Rectangle, Circle, Ring, Box, Octagon, Polygon, Flanged };

struct SectionTypeInfo {
    SectionKind kind;
    std::string_view text;  // Kesittipi, compared exactly
    int defaultPlan;
};

// In the order of the type list on the "Kesit" tab.
inline constexpr std::array<SectionTypeInfo, 7> kSectionTypes{{
    {SectionKind::Rectangle, "Dikdörtgen", 110},
    {SectionKind::Circle, "Daire", 202},
    {SectionKind::Ring, "Halka", 302},
    {SectionKind::Box, "Kutu", 602},
    {SectionKind::Octagon, "Sekizgen", 702},
    {SectionKind::Polygon, "Çokgen", 403},
    {SectionKind::Flanged, "LITC", 502},
}};

std::optional<SectionKind> SectionKindOf(std::string_view typeText);
std::string_view SectionTypeText(SectionKind kind);
// The type texts in list order.
std::vector<std::string> SectionTypeTexts();
std::optional<int> DefaultPlanOf(std::string_view typeText);

// The plan a row of this type is built with: a plan the type accepts stays (Halka 302…304,
// Kutu 602…604 as ranges), anything else becomes the type's default; an unknown type text
// keeps the stored number.
int PlanForType(std::string_view typeText, int storedPlan);

enum class OutlineSource { Dimensions, OutlineText };  // b, d … or the user's KesitXY
enum class BarSource { BarText, Generated };           // the user's DonatiXY or a layout

struct PlanInfo {
    int number;
    SectionKind kind;
    std::string_view hint;  // hint of the plan's speed button
    OutlineSource outlineFrom;
    BarSource barsFrom;
    bool usesSpacingD;  // Maxara_d besides Maxara_b
    // The coordinate texts the user edits and the build keeps (KesitXY, DonatiXY).
    bool userOutlineText;
    bool userBarText;
};

// The twelve plans in ascending order.
std::span<const PlanInfo> Plans();
// Plan 603 is laid out as 604 and answers with 604's entry; other unknown numbers give null.
const PlanInfo* FindPlan(int number);
// "Donatiplani" followed by the digits of the plan number.
std::string PlanButtonName(int number);

// Dimension columns of the grid DBGrid1 after "Adı" and "Kesit tipi", in grid order.
enum class DimensionColumn { B, D, B1, B2, B3, B4, B5, D1, D2, D3, Px, Py };
inline constexpr std::array<DimensionColumn, 12> kDimensionColumns{
    DimensionColumn::B,  DimensionColumn::D,  DimensionColumn::B1, DimensionColumn::B2,
    DimensionColumn::B3, DimensionColumn::B4, DimensionColumn::B5, DimensionColumn::D1,
    DimensionColumn::D2, DimensionColumn::D3, DimensionColumn::Px, DimensionColumn::Py};
std::string_view DimensionFieldName(DimensionColumn column);  // "B", …, "Paspayix"
std::string_view DimensionTitle(DimensionColumn column);      // "b", …, "Px"
// The dimension columns shown for a plan, in grid order; none for an unknown plan.
std::vector<DimensionColumn> VisibleDimensionColumns(int plan);

}  // namespace dorvek
