#pragma once
// Area, centroid and second moments of a section outline, and its move to the standard position
// (smallest X and Y of the outline at 0). Keyhole outlines work because the two passes of the
// cut cancel in every edge integral.
#include <cmath>
#include <span>
#include <string>

#include "section/section_model.h"

namespace dorvek {

struct AreaAndCentroid {
    long double area = 0;  // never negative
    long double xg = 0;
    long double yg = 0;
};

// The edge sums of PolygonProperties, fed one edge at a time in the polygon's order, so that
// a polygon can be measured while it is being built.
class PolygonSums {
  public:
    // What one edge adds; worked out once, it adds the same as the edge itself.
    struct EdgeTerms {
        long double s = 0, sx = 0, sy = 0;
    };
    static EdgeTerms TermsOf(const Point& p0, const Point& p1) {
        return {(p1.x - p0.x) * (p1.y + p0.y),
                (p0.x * p0.x + p0.x * p1.x + p1.x * p1.x) * (p1.y - p0.y),
                (p0.y * p0.y + p0.y * p1.y + p1.y * p1.y) * (p1.x - p0.x)};
    }
    void Add(const EdgeTerms& terms) {
        s_ += terms.s;
        sx_ += terms.sx;
        sy_ += terms.sy;
    }
    void AddEdge(const Point& p0, const Point& p1) { Add(TermsOf(p0, p1)); }
    AreaAndCentroid Result() const {
        AreaAndCentroid result;
        long double s = s_;
        if (s != 0) {
            s /= 2;
            result.xg = -sx_ / 6 / s;
            result.yg = sy_ / 6 / s;
        }
        result.area = std::fabs(s);
        return result;
    }

  private:
    long double s_ = 0, sx_ = 0, sy_ = 0;
};

// Any closed polygon P1 … Pn (the edge Pn → P1 closes it; the caller's list is not touched).
// Zero area gives the centroid (0, 0).
AreaAndCentroid PolygonProperties(std::span<const Point> points);

template <int Capacity>
AreaAndCentroid PolygonProperties(const PointList<Capacity>& list) {
    return PolygonProperties(std::span<const Point>(list.begin(), list.end()));
}

inline constexpr long double kLargestSectionSideMetres = 15;
inline constexpr const char* kSectionTooLargeText = "UYARI: Kesit aşırı büyük";
inline constexpr const char* kMeaninglessSectionText =
    "HATA: Kesit anlamsız(alan sıfır veya girişim yapan bölge var)";

struct MoveResult {
    bool tooLarge = false;    // larger side above 15 m; the section is used all the same
    std::string explanation;  // for Aciklama when tooLarge, else empty
};

// Moves outline and bars together so that the outline's smallest X and Y become 0, and sets
// model.width and model.depth. lengthUnitsPerMetre is 1, 100 or 1000 for "m", "cm", "mm".
// An empty outline is left where it is, with width and depth 0.
MoveResult MoveSectionToOrigin(SectionModel& model, long double lengthUnitsPerMetre);

struct SecondMomentsResult {
    bool computed = false;  // false: "Alan-atalet" unchecked; Ix, Iy, Ixy keep their old values
    bool valid = true;      // false: failure set, notice appended, moments 0
    long double ix = 0, iy = 0, ixy = 0;  // for Ix, Iy, Ixy of the row when computed
};

// Second moments about axes through model.properties.xg/yg, stored in model.properties.
// A section is refused (failure := 1, notice "HATA"/"TamamHata1") when Ixg or Iyg is not
// positive or when two of its edges cross each other.
SecondMomentsResult SecondMoments(SectionModel& model, bool areaInertiaChecked);

// True when two edges of the closed outline cross at a point inside both. Edges that only
// touch or run along each other (the cut of a keyhole outline) do not count.
bool OutlineCrossesItself(std::span<const Point> points);

}  // namespace dorvek
