#include "section/section_types.h"

namespace dorvek {

namespace {

using enum SectionKind;
using enum OutlineSource;
using enum BarSource;

constexpr std::array<PlanInfo, 12> kPlans{{
    {101, Rectangle, "DonatıPlanı101:  Dikdörtgen kesit. Çubuk koordinatlarını kullanıcı verir.",
     Dimensions, BarText, false, false, true},
    {110, Rectangle,
     "DonatıPlanı110: Dikdörtgen kesit. Çubuklar karşılıklı kenarlarda düzgün yayılı", Dimensions,
     Generated, true, false, false},
    {202, Circle, "DonatıPlanı202: Dairesel kolon. Çubuklar dış çevrede düzgün yayılı", Dimensions,
     Generated, false, false, false},
    {302, Ring, "DonatıPlanı302: Halka kesit. Çubuklar dış çevrede düzgün yayılı", Dimensions,
     Generated, false, false, false},
    {304, Ring, "DonatıPlanı304: Halka kesit. Çubuklar dış ve iç çevrede yayılı", Dimensions,
     Generated, false, false, false},
    {401, Polygon,
     "DonatıPlanı401: Boşluklu çokgen kesit. Kesit ve çubuk koordinatlarını kullanıcı verir",
     OutlineText, BarText, false, true, true},
    {403, Polygon,
     "DonatıPlanı403: Çokgen kesit. Kesit koordinatlarını kullanıcı verir. Çubuklar dış "
     "çevrede yayılı",
     OutlineText, Generated, false, true, false},
    {501, Flanged,
     "DonatıPlanı501: L, I, T, C, Z tipi kesiter. Çubuklar koordinatlarını kullanıcı verir.",
     Dimensions, BarText, false, false, true},
    {502, Flanged, "DonatıPlanı502: L, I, T, C, Z tipi kesitler. Çubuklar kenarlarda yayılı",
     Dimensions, Generated, false, false, false},
    {602, Box, "DonatıPlanı602: Kutu kesit. Çubuklar dış kenarlarda yayılı", Dimensions, Generated,
     false, false, false},
    {604, Box, "DonatıPlanı604: Kutu kesit. Çubuklar dış ve iç kenarlarda yayılı", Dimensions,
     Generated, false, false, false},
    {702, Octagon, "DonatıPlanı702: Sekizgen kesit. Çubuklar çember üzerinde düzgün yayılı",
     Dimensions, Generated, false, false, false},
}};

struct DimensionColumnInfo {
    std::string_view field;
    std::string_view title;
};

constexpr std::array<DimensionColumnInfo, 12> kDimensionColumnInfo{{
    {"B", "b"},
    {"D", "d"},
    {"B1", "b1"},
    {"B2", "b2"},
    {"B3", "b3"},
    {"B4", "b4"},
    {"B5", "b5"},
    {"D1", "d1"},
    {"D2", "d2"},
    {"D3", "d3"},
    {"Paspayix", "Px"},
    {"Paspayiy", "Py"},
}};

const SectionTypeInfo* FindType(std::string_view typeText) {
    for (const auto& type : kSectionTypes)
        if (type.text == typeText) return &type;
    return nullptr;
}

}  // namespace

std::optional<SectionKind> SectionKindOf(std::string_view typeText) {
    const SectionTypeInfo* type = FindType(typeText);
    if (type == nullptr) return std::nullopt;
    return type->kind;
}

std::string_view SectionTypeText(SectionKind kind) {
    for (const auto& type : kSectionTypes)
        if (type.kind == kind) return type.text;
    return {};
}

std::vector<std::string> SectionTypeTexts() {
    std::vector<std::string> texts;
    for (const auto& type : kSectionTypes) texts.emplace_back(type.text);
    return texts;
}

std::optional<int> DefaultPlanOf(std::string_view typeText) {
    const SectionTypeInfo* type = FindType(typeText);
    if (type == nullptr) return std::nullopt;
    return type->defaultPlan;
}

int PlanForType(std::string_view typeText, int storedPlan) {
    const SectionTypeInfo* type = FindType(typeText);
    if (type == nullptr) return storedPlan;
    bool accepted = false;
    switch (type->kind) {
        case Rectangle:
            accepted = storedPlan == 101 || storedPlan == 110;
            break;
        case Circle:
            accepted = false;
            break;
        case Ring:
            accepted = storedPlan >= 302 && storedPlan <= 304;
            break;
        case Polygon:
            accepted = storedPlan == 401 || storedPlan == 403;
            break;
        case Flanged:
            accepted = storedPlan == 501 || storedPlan == 502;
            break;
        case Box:
            accepted = storedPlan >= 602 && storedPlan <= 604;
            break;
        case Octagon:
            accepted = false;
            break;
    }
    return accepted ? storedPlan : type->defaultPlan;
}

std::span<const PlanInfo> Plans() {
    return kPlans;
}

const PlanInfo* FindPlan(int number) {
    if (number == 603) number = 604;
    for (const auto& plan : kPlans)
        if (plan.number == number) return &plan;
    return nullptr;
}

std::string PlanButtonName(int number) {
    return "Donatiplani" + std::to_string(number);
}

std::string_view DimensionFieldName(DimensionColumn column) {
    return kDimensionColumnInfo[static_cast<std::size_t>(column)].field;
}

std::string_view DimensionTitle(DimensionColumn column) {
    return kDimensionColumnInfo[static_cast<std::size_t>(column)].title;
}

std::vector<DimensionColumn> VisibleDimensionColumns(int plan) {
    using enum DimensionColumn;
    // Plans 303 and 603 are kept by the type's plan range and show the columns of their type.
    if (plan == 101 || plan == 110) return {B, D, Px, Py};
    if (plan == 202 || plan == 702) return {D, Px};
    if (plan >= 302 && plan <= 304) return {D, D1, Px};
    if (plan == 401 || plan == 403) return {Px};
    if (plan == 501 || plan == 502) return {B1, B2, B3, B4, B5, D1, D2, D3, Px, Py};
    if (plan >= 602 && plan <= 604) return {B1, B2, B3, D1, D2, D3, Px, Py};
    return {};
}

}  // namespace dorvek
