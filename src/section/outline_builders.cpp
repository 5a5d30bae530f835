#include "section/outline_builders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "section/section_types.h"

namespace dorvek {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

long double Radians(long double degrees) {
    return degrees * kPi / 180;
}

SectionTexts TextsOf(const SectionDimensions& dims) {
    return {dims.outlineText, dims.barText};
}

// The dimensions as the layouts see them: the row's values with the texts the build has written.
SectionDimensions WithTexts(const SectionDimensions& dims, const SectionTexts& texts) {
    SectionDimensions current = dims;
    current.outlineText = texts.outline;
    current.barText = texts.bars;
    return current;
}

void LayOutGeneratedBars(SectionModel& model, const SectionDimensions& dims,
                         const BuildOptions& options) {
    model.bars.Clear();
    if (options.layOutBars) options.layOutBars(model, dims);
}

// "b2=4 cm çok küçük!": the name, the field as the grid shows it, the unit and the ending.
std::string DimensionMessage(const char* name, long double value, const std::string& unit,
                             const char* ending) {
    return std::string(name) + "=" + NumberText(static_cast<double>(value)) + " " + unit + ending;
}

struct DimensionCheck {
    const char* name;
    long double value;
    long double cover;
};

// Runs the checks in order; the message names the last failing one. True when any failed.
bool CheckDimensions(SectionModel& model, std::initializer_list<DimensionCheck> checks,
                     const std::string& unit, const char* ending) {
    bool failed = false;
    for (const DimensionCheck& check : checks) {
        // Relative, so that a part exactly as thick as its two covers fails in every unit.
        if (check.value - 2 * check.cover > 1e-12L * std::fabs(check.value)) continue;
        failed = true;
        model.message = DimensionMessage(check.name, check.value, unit, ending);
    }
    if (failed) {
        model.failure = 1;
        const std::string text = "UYARI: " + model.message;
        model.notices.push_back({text, "UYARI", "TamamUyarı1", "", text});
    }
    return failed;
}

}  // namespace

SectionTexts BuildRectangle(SectionModel& model, const SectionDimensions& dims,
                            const BuildOptions& options) {
    Outline& outline = model.outline;
    outline.Clear();
    outline.Add({0, 0});
    outline.Add({0, dims.d});
    outline.Add({dims.b, dims.d});
    outline.Add({dims.b, 0});
    outline.Close();

    SectionTexts texts{"", dims.barText};
    if (dims.plan == kPlan101) {
        // The user's bars; a short text first gets the four corner bars.
        if (LineCount(texts.bars) < 4) {
            const Point corners[] = {{dims.px, dims.py},
                                     {dims.px, dims.d - dims.py},
                                     {dims.b - dims.px, dims.d - dims.py},
                                     {dims.b - dims.px, dims.py}};
            texts.bars = PointLinesText(corners);
        }
        model.failure +=
            ReadBarText(model, WithTexts(dims, texts), texts.bars, options.addBarsBetween);
    } else {
        texts.bars.clear();
        LayOutGeneratedBars(model, WithTexts(dims, texts), options);
    }
    return texts;
}

SectionTexts BuildPolygon(SectionModel& model, const SectionDimensions& dims,
                          const BuildOptions& options) {
    SectionTexts texts = TextsOf(dims);
    model.failure += ReadOutlineText(model, texts, options.polygonLimits);
    if (dims.plan == kPlan403) {
        // The layout puts its bars into the list; they are written as the bar text and read back
        // from it, so list and text agree to the digit.
        const int failureBefore = model.failure;
        texts.bars.clear();
        LayOutGeneratedBars(model, WithTexts(dims, texts), options);
        if (model.failure != failureBefore) return texts;
        texts.bars = PointLinesText(std::span<const Point>(model.bars.begin(), model.bars.end()));
    }
    model.failure += ReadBarText(model, WithTexts(dims, texts), texts.bars, options.addBarsBetween);
    return texts;
}

SectionTexts BuildFlanged(SectionModel& model, const SectionDimensions& dims,
                          const BuildOptions& options) {
    model.failure = 0;
    if (CheckDimensions(model,
                        {{"b2", dims.b2, dims.px},
                         {"d1", dims.d1, dims.py},
                         {"d2", dims.d2, dims.py},
                         {"d3", dims.d3, dims.py}},
                        options.lengthUnit, " çok küçük!"))
        return TextsOf(dims);

    const long double b1 = dims.b1, b2 = dims.b2, b3 = dims.b3, b4 = dims.b4, b5 = dims.b5;
    const long double d1 = dims.d1, d12 = dims.d1 + dims.d2, h = dims.d1 + dims.d2 + dims.d3;
    Outline& outline = model.outline;
    outline.Clear();
    for (const Point& p :
         {Point{0, 0}, Point{0, d1}, Point{b1, d1}, Point{b1, d12}, Point{b1 - b4, d12},
          Point{b1 - b4, h}, Point{b1 + b2 + b5, h}, Point{b1 + b2 + b5, d12}, Point{b1 + b2, d12},
          Point{b1 + b2, d1}, Point{b1 + b2 + b3, d1}, Point{b1 + b2 + b3, 0}})
        outline.Add(p);
    outline.Close();

    SectionTexts texts{"", dims.plan == kPlan501 ? dims.barText : ""};
    if (dims.plan == kPlan501) {
        model.failure +=
            ReadBarText(model, WithTexts(dims, texts), texts.bars, options.addBarsBetween);
    } else {
        LayOutGeneratedBars(model, WithTexts(dims, texts), options);
    }
    return texts;
}

SectionTexts BuildBox(SectionModel& model, const SectionDimensions& dims,
                      const BuildOptions& options) {
    model.failure = 0;
    model.message.clear();
    if (CheckDimensions(model,
                        {{"b1", dims.b1, dims.px},
                         {"b3", dims.b3, dims.px},
                         {"d1", dims.d1, dims.py},
                         {"d3", dims.d3, dims.py}},
                        options.lengthUnit, " çok küçük !"))
        return TextsOf(dims);

    const long double w = dims.b1 + dims.b2 + dims.b3, h = dims.d1 + dims.d2 + dims.d3;
    const long double holeLeft = dims.b1, holeRight = dims.b1 + dims.b2;
    const long double holeBottom = dims.d1, holeTop = dims.d1 + dims.d2;
    Outline& outline = model.outline;
    outline.Clear();
    for (const Point& p :
         {Point{0, 0}, Point{0, h}, Point{w, h}, Point{holeRight, holeTop},
          Point{holeLeft, holeTop}, Point{holeLeft, holeBottom}, Point{holeRight, holeBottom},
          Point{holeRight, holeTop}, Point{w, h}, Point{w, 0}})
        outline.Add(p);
    outline.Close();

    const SectionTexts texts{"", ""};
    LayOutGeneratedBars(model, WithTexts(dims, texts), options);
    return texts;
}

namespace {

// The cosines and sines of the angles a round outline walks, in its order: they depend on the
// walk alone, so each walk's are computed once, by the same operations as point by point.
struct AngleWalk {
    std::array<long double, 121> cos{}, sin{};
    int count = 0;
};

// Circle: 0°, −3°, …, −360°; octagon: 22.5°, −22.5°, …, −337.5°.
AngleWalk ClockwiseWalk(bool octagon) {
    AngleWalk walk;
    const long double step = octagon ? 45 : 3;
    long double angle = octagon ? 22.5L : 0;
    do {
        walk.cos[static_cast<std::size_t>(walk.count)] = std::cos(Radians(angle));
        walk.sin[static_cast<std::size_t>(walk.count)] = std::sin(Radians(angle));
        ++walk.count;
        angle -= step;
    } while (angle >= -360);
    return walk;
}

// The hole of a ring: 0°, 3°, …, 360°.
AngleWalk CounterClockwiseWalk() {
    AngleWalk walk;
    long double angle = 0;
    do {
        walk.cos[static_cast<std::size_t>(walk.count)] = std::cos(Radians(angle));
        walk.sin[static_cast<std::size_t>(walk.count)] = std::sin(Radians(angle));
        ++walk.count;
        angle += 3;
    } while (angle <= 360);
    return walk;
}

// Appends c + radius · (cos, sin) of each angle of the walk while the outline takes them.
void AddWalk(Outline& outline, const AngleWalk& walk, long double c, long double radius) {
    for (int k = 0; k < walk.count; ++k)
        if (!outline.Add({c + radius * walk.cos[static_cast<std::size_t>(k)],
                          c + radius * walk.sin[static_cast<std::size_t>(k)]}))
            break;
}

}  // namespace

void RoundOutline(SectionModel& model, const SectionDimensions& dims, bool octagon) {
    static const AngleWalk circle = ClockwiseWalk(false);
    static const AngleWalk octagonWalk = ClockwiseWalk(true);
    static const long double octagonFlat = std::cos(kPi / 8);
    Outline& outline = model.outline;
    const long double c = dims.d / 2;
    const long double radius = octagon ? c / octagonFlat : c;
    const int first = outline.count;
    AddWalk(outline, octagon ? octagonWalk : circle, c, radius);
    if (outline.count > first) outline[outline.count - 1] = outline[first];
    outline.Close();
}

void InnerCircleOutline(SectionModel& model, const SectionDimensions& dims) {
    static const AngleWalk hole = CounterClockwiseWalk();
    Outline& outline = model.outline;
    const long double c = dims.d / 2;
    const long double radius = c - dims.d1;
    const int first = outline.count;
    AddWalk(outline, hole, c, radius);
    if (outline.count > first) outline[outline.count - 1] = {c + radius, c};
    outline.Close();
}

SectionTexts BuildRound(SectionModel& model, const SectionDimensions& dims,
                        const BuildOptions& options) {
    const SectionTexts texts{"", ""};
    switch (dims.plan) {
        case kPlan202:
        case kPlan302:
        case kPlan304:
        case kPlan702:
            model.outline.Clear();
            LayOutGeneratedBars(model, WithTexts(dims, texts), options);
            RoundOutline(model, dims, dims.plan == kPlan702);
            if (dims.plan != kPlan202 && dims.plan != kPlan702) InnerCircleOutline(model, dims);
            break;
        default:
            // No layout of its own: the previous lists stay, with the stored bar count, but
            // never more bars than the list holds defined.
            model.bars.count = std::clamp(dims.barCount, 0, model.bars.count);
            break;
    }
    return texts;
}

SectionTexts BuildOutline(SectionModel& model, const SectionDimensions& dims,
                          const BuildOptions& options) {
    const auto kind = SectionKindOf(dims.sectionType);
    if (!kind) return TextsOf(dims);
    switch (*kind) {
        case SectionKind::Rectangle:
            return BuildRectangle(model, dims, options);
        case SectionKind::Polygon:
            return BuildPolygon(model, dims, options);
        case SectionKind::Flanged:
            return BuildFlanged(model, dims, options);
        case SectionKind::Box:
            return BuildBox(model, dims, options);
        case SectionKind::Circle:
        case SectionKind::Ring:
        case SectionKind::Octagon:
            return BuildRound(model, dims, options);
    }
    return TextsOf(dims);
}

}  // namespace dorvek
