#pragma once
// The change of a project's working units: every stored length, force and moment of every
// column, and the coordinate lines of the user-given outlines and bars, rewritten in the new
// units, and the two unit fields of AnaVeriler set. The change is one transaction over
// AnaVeriler and Kolonlar: it is done whole or not at all.
//
// Converted per column: B, D, B1 … B5, D1 … D3, Paspayix, Paspayiy, Maxara_b, Maxara_d (lengths),
// Nd, Vd and the characteristic forces, Mxd, Myd, Mbd and the characteristic moments (a field
// whose name holds a capital "M"), KesitXY of plans 401 and 403 and DonatiXY of plans 101, 401
// and 501. Results and section properties are not converted (the next preparation recomputes
// the properties). An empty field stays empty; it is not turned into 0.
#include <QString>
#include <string>
#include <string_view>

#include "common/dorvek_error.h"

namespace dorvek {

class ColumnDesigner;
class Project;
class RunProgress;
class Table;

// The mark written after the faulty coordinate line of a unit change that stopped on it.
inline constexpr const char* kUnitChangeFaultMark = "<-Hata !";

// A pair of working units: a force unit of "N", "kN", "kgf", "tf" and a length unit of "m",
// "cm", "mm" (the ones a project may choose).
struct ProjectUnits {
    std::string force;
    std::string length;
};

// What the project may choose; the factor tables know more units than these.
bool IsOfferedForceUnit(std::string_view unit);
bool IsOfferedLengthUnit(std::string_view unit);

// A coordinate line that cannot be read as numbers.
class UnreadableCoordinateLine : public DorvekError {
  public:
    UnreadableCoordinateLine(int lineIndex, std::string line, std::string markedLine);
    int LineIndex() const { return lineIndex_; }  // 0-based
    const std::string& Line() const { return line_; }
    // The field of the text, once a column's conversion has named it ("KesitXY", "DonatiXY").
    const QString& Field() const { return field_; }
    void SetField(const QString& field) { field_ = field; }
    // The line as it is left for the user to mend: its part before any "<" (trimmed, upper-cased
    // in a bar text) followed by kUnitChangeFaultMark.
    const std::string& MarkedLine() const { return marked_; }

  private:
    int lineIndex_;
    std::string line_;
    std::string marked_;
    QString field_;
};

// One "X Y" line in another length unit, in its canonical form: each number in the general
// format and one blank between them ("250.0   400" in mm is "25 40" in cm). A line of one number
// stays one number, converted. Throws UnreadableCoordinateLine (line index 0) when a part is not
// a number.
std::string ConvertCoordinateLine(std::string_view line, std::string_view fromLength,
                                  std::string_view toLength);

// A KesitXY or DonatiXY text in another length unit, line by line: a remark from "<" on is kept
// after the converted part, an empty line stays, and in a bar text (barText) a bar line "T i j"
// (any letter case) stays unchanged. Throws UnreadableCoordinateLine naming the first faulty
// line.
std::string ConvertCoordinateText(std::string_view text, std::string_view fromLength,
                                  std::string_view toLength, bool barText);

// Converts the stored values of the current Kolonlar row from one pair of units to another and
// leaves the row in edit state; the caller posts. Throws UnreadableCoordinateLine for a faulty
// coordinate line and StoreError for a stored number that cannot be read; the row is then
// left half written for the caller to cancel.
void ConvertColumnUnits(Table& columns, const ProjectUnits& from, const ProjectUnits& to);

struct [[nodiscard]] UnitChangeOutcome {
    bool ok = false;
    QString error;  // why the change was refused or stopped; the project kept its old units
    ProjectUnits from, to;
    int columns = 0;  // columns converted
    // Where a change stopped on a faulty coordinate line: the column's name, the field, the
    // 1-based line and whether the line now carries kUnitChangeFaultMark.
    QString column;
    QString field;
    int line = 0;
    bool marked = false;

    explicit operator bool() const { return ok; }
};

struct UnitChangeOptions {
    // After a stop on a faulty coordinate line, write the line back with kUnitChangeFaultMark
    // (the window does, so the user sees which line to mend).
    bool markFaultyLine = true;
};

// Changes the units of the open project: every column, whatever filter Kolonlar shows them
// through (the filter stays). Kolonlar moves without its reactions (afterScroll,
// fieldChanged) and with its controls disabled, and comes back to the row that was current.
// A pending edit of Kolonlar is posted first. `progress` is told of every column done; the
// change is all or nothing, so a cancel is never asked for.
// On any failure every table is as it was before (units and values), apart from the mark of
// a faulty line; the outcome says why.
UnitChangeOutcome ChangeProjectUnits(Project& project, const ProjectUnits& to,
                                     const UnitChangeOptions& options = {},
                                     RunProgress* progress = nullptr);

// The unit change of the column window: the project's change, then the designer's unit texts,
// working limits and design-force boxes rebuilt from what is stored (also after a failure).
// The window then sets its unit captions and redraws the current column. Throws RunRefused
// while a design run is in progress.
UnitChangeOutcome ChangeUnits(ColumnDesigner& designer, const ProjectUnits& to,
                              RunProgress* progress = nullptr);

}  // namespace dorvek
