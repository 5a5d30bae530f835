#pragma once
// The worked solution of the designer's current column as a hand calculation lays it out: the
// materials, the checks, the solver frame, the converged state, every bar's strain and stress,
// the compression zone and the equilibrium sums, read from what the last design left behind.
// Shown by the column window, written by the batch command and printed in the theory document.
#include <QString>
#include <string>
#include <vector>

#include "design/column_designer.h"

namespace dorvek {

struct SolutionBar {
    Point user;                // as the user gave it
    Point frame;               // in the solver frame
    long double distance = 0;  // from the stress-block boundary, positive towards the origin
    long double strain = 0;    // compression positive
    long double stress = 0;    // working stress unit, compression positive
    long double force = 0;     // area of one bar × stress
};

struct SolutionSteps {
    QString name, type, concreteClass, steelClass;
    int plan = 0;
    std::string forceUnit, lengthUnit, momentLabel, stressLabel, areaLabel;
    MaterialRecord material;
    bool theoryMode = false;
    long double minRatio = 0, maxRatio = 0;

    long double b = 0, d = 0, area = 0, coverX = 0, coverY = 0;
    int outlineCount = 0;
    // The triple as the row gives it (the governing row in the many-triple mode) and as solved
    // after the minimum moments.
    long double ndGiven = 0, mxdGiven = 0, mydGiven = 0;
    long double nd = 0, mxd = 0, myd = 0;
    long double nmax = 0, e0 = 0, mxMin = 0, myMin = 0;

    // The solver frame: mirrored in X when Myd > 0, in Y when Mxd < 0, then shifted.
    bool mirrorX = false, mirrorY = false;
    long double shiftX = 0, shiftY = 0;
    long double ac = 0, xg = 0, yg = 0;
    long double ast0 = 0;

    // What the search found.
    bool solved = false;
    bool byCapacity = false;  // every start point failed, the capacity method answered
    bool withoutSteel = false;
    int attempt = 0, iterations = 0;
    long double a = 0, c = 0, t = 0, residualNorm = 0;
    long double ast = 0, astMm2 = 0;  // working unit², mm² unrounded
    std::vector<SolutionBar> bars;
    std::vector<Point> zone;  // compression polygon in the solver frame, without closing copy
    long double acc = 0, xc = 0, yc = 0;
    Forces concrete, steel, total;
    std::vector<std::string> memo;

    // The diameters the bar choice may use, in list order (the ticked items of "Çaplar").
    std::vector<int> diameters;

    // The row's results.
    long double rowAst = 0, ratio = 0;
    QString chosen, explanation;
};

// The steps of the designer's current column as its last design of a triple left them: call
// it after that design, before anything prepares or designs another column.
SolutionSteps ReadSolutionSteps(ColumnDesigner& designer);

// True when the steps are of a design of this column: its state carries the solved triple (a
// state of another column does not).
bool StepsAreOfTheColumn(const SolutionSteps& steps);

}  // namespace dorvek
