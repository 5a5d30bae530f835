#pragma once
// The in-memory section of the current column: outline, bars, their saved copies, the
// bounding box and the properties. Lengths are in the working length unit. No Qt types here:
// the numeric kernels work on this model alone.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace dorvek {

struct Point {
    long double x = 0;
    long double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

inline constexpr int kMaxOutlinePoints = 500;
inline constexpr int kMaxBars = 4000;

// Fixed-capacity list with one spare slot after the last point for the closing copy.
template <int Capacity>
struct PointList {
    std::array<Point, Capacity + 1> points{};
    int count = 0;

    Point& operator[](int i) { return points[static_cast<std::size_t>(i)]; }
    const Point& operator[](int i) const { return points[static_cast<std::size_t>(i)]; }
    bool Full() const { return count >= Capacity; }
    // Appends a point; false (and nothing written) when the list is full.
    bool Add(Point p) {
        if (count >= Capacity) return false;
        points[static_cast<std::size_t>(count++)] = p;
        return true;
    }
    void Clear() { count = 0; }
    // Copies the other list's points and its closing slot; the slots beyond them keep what they
    // held (nothing reads a slot past the closing one), so a copy costs the points in use only.
    void CopyUsed(const PointList& other) {
        const int last = other.count < Capacity ? other.count : Capacity;
        std::copy(other.points.begin(), other.points.begin() + last + 1, points.begin());
        count = other.count;
    }
    // Writes the copy of the first point into the spare slot.
    void Close() {
        if (count > 0) points[static_cast<std::size_t>(count)] = points[0];
    }
    const Point* begin() const { return points.data(); }
    const Point* end() const { return points.data() + count; }
};

using Outline = PointList<kMaxOutlinePoints>;
using BarList = PointList<kMaxBars>;

struct SectionProperties {
    long double area = 0;  // Ac
    long double xg = 0;
    long double yg = 0;
    long double ixg = 0;  // second moments about axes through the centroid
    long double iyg = 0;
    long double ixyg = 0;
};

// The twelve reinforcement plans (plus 603, laid out as 604).
enum PlanNumber : int {
    kPlan101 = 101,
    kPlan110 = 110,
    kPlan202 = 202,
    kPlan302 = 302,
    kPlan304 = 304,
    kPlan401 = 401,
    kPlan403 = 403,
    kPlan501 = 501,
    kPlan502 = 502,
    kPlan602 = 602,
    kPlan603 = 603,
    kPlan604 = 604,
    kPlan702 = 702,
};

// A message the kernels want shown; the core object that called them shows it through the
// message service, in order, after setting the pending extra sound.
struct Notice {
    std::string text;           // UTF-8
    std::string caption;        // e.g. "HATA", "UYARI"
    std::string specification;  // button specification, e.g. "TamamHata1"
    std::string extraSound;     // pending extra sound file name, may be empty
    std::string explanation;    // text for the column's Aciklama, may be empty
};

struct SectionModel {
    Outline outline;
    BarList bars;
    Outline savedOutline;
    BarList savedBars;
    long double width = 0;  // largest X after the move to the origin
    long double depth = 0;  // largest Y after the move to the origin
    SectionProperties properties;
    int failure = 0;      // 0: nothing failed
    std::string message;  // text of the dimension checks (UTF-8)
    int currentPlan = 0;
    std::vector<Notice> notices;  // filled by builders, layouts and text readers
    // Maxara_b as the round plans' layouts leave it in the row (their fallback spacing replaces
    // a value that is not positive); empty when the last layout wrote nothing into the row.
    std::optional<long double> layoutMaxSpacingB;
    // A coordinate of the outline or of a bar out of range, or a bar outside the outline:
    // "HATA: ..." (UTF-8), an error of the column; empty when the section can be used.
    std::string inputError;
};

}  // namespace dorvek
