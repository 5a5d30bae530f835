#pragma once
// The dimensions of the current column as the builders and bar layouts read them, taken from
// its Kolonlar row after the preparation raised them to the project minima. Working length unit.
#include <string>

namespace dorvek {

struct SectionDimensions {
    long double b = 0, d = 0;                            // B, D
    long double b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0;  // B1 … B5
    long double d1 = 0, d2 = 0, d3 = 0;                  // D1 … D3
    long double px = 0, py = 0;                          // Paspayix, Paspayiy
    long double maxSpacingB = 0, maxSpacingD = 0;        // Maxara_b, Maxara_d
    long double millimetre = 1;                          // 1 mm in the working length unit
    int plan = 0;                                        // Donatiplani as resolved
    int barCount = 0;                                    // Donatisayisi as stored
    std::string sectionType;                             // Kesittipi (UTF-8)
    std::string outlineText;                             // KesitXY (UTF-8, CRLF lines)
    std::string barText;                                 // DonatiXY (UTF-8, CRLF lines)
};

}  // namespace dorvek
