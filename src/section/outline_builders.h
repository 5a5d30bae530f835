#pragma once
// The builders of the section outline, one per section type. Each fills the outline of the
// section model from the row's dimensions (or the polygon's outline text), checks what the bar
// layout needs, and then has the bars of the plan made. They return the coordinate texts the
// row must hold afterwards; messages go to model.notices.
#include <functional>
#include <string>

#include "section/coordinate_texts.h"
#include "section/section_dimensions.h"
#include "section/section_model.h"

namespace dorvek {

// The generated bar layout of dims.plan (110, 202, 302, 304, 403, 502, 602, 603, 604, 702):
// appends the plan's bars to model.bars, which the builder has emptied before the call.
using BarLayoutStep = std::function<void(SectionModel&, const SectionDimensions&)>;

struct BuildOptions {
    std::string lengthUnit;              // working length unit, named in the dimension messages
    DefaultPolygonLimits polygonLimits;  // size of the default polygon
    BarLayoutStep layOutBars;            // generated plans
    BarLineStep addBarsBetween;          // bar lines of the user's bar texts
};

// Dikdörtgen, plans 101 and 110: P1 (0, 0), P2 (0, D), P3 (B, D), P4 (B, 0).
SectionTexts BuildRectangle(SectionModel& model, const SectionDimensions& dims,
                            const BuildOptions& options);
// Çokgen, plans 401 and 403: the outline text, then the bar text (written by the layout for 403).
SectionTexts BuildPolygon(SectionModel& model, const SectionDimensions& dims,
                          const BuildOptions& options);
// LITC, plans 501 and 502: twelve points, checks of b2, d1, d2, d3 against the covers.
SectionTexts BuildFlanged(SectionModel& model, const SectionDimensions& dims,
                          const BuildOptions& options);
// Kutu, plans 602 … 604: ten points as a keyhole outline, checks of the walls b1, b3, d1, d3.
SectionTexts BuildBox(SectionModel& model, const SectionDimensions& dims,
                      const BuildOptions& options);
// Daire 202, Halka 302/304, Sekizgen 702: 121, 242 or 9 points.
SectionTexts BuildRound(SectionModel& model, const SectionDimensions& dims,
                        const BuildOptions& options);

// The builder of the section type text; the texts stay as they were for an unknown type.
SectionTexts BuildOutline(SectionModel& model, const SectionDimensions& dims,
                          const BuildOptions& options);

// The outline pieces of the round sections, appended to model.outline (c = D/2 is the centre).
// Circle: radius D/2, 0°, −3°, …, −360° (121 points, the last an exact copy of the first).
// Octagon: flats at distance D/2, 22.5°, −22.5°, …, −337.5° (9 points, the last a copy).
void RoundOutline(SectionModel& model, const SectionDimensions& dims, bool octagon);
// The hole of a ring: radius D/2 − D1, 0°, 3°, …, 360° (121 points, the last exactly the first).
void InnerCircleOutline(SectionModel& model, const SectionDimensions& dims);

}  // namespace dorvek
