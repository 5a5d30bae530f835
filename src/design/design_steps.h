#pragma once
// The steps of the design of a column as functions over a column record, its section model,
// the material record, the working units and the options. They change the record and the
// model they are given and return what the column design window would tell: notices (dialogs,
// sounds, redraws) in their order. Only the designer writes rows and shows notices.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "combinations/design_forces.h"
#include "design/column_record.h"
#include "design/material_record.h"
#include "design/solver.h"
#include "design/units.h"
#include "section/section_model.h"

namespace dorvek {

// Something the window shows or does, in the order the steps produced it.
struct DesignNotice {
    enum class Kind {
        kMessage,       // a dialog: text, caption, button specification, extra sound
        kSound,         // a sound of the sound folder, played at once
        kPendingSound,  // the sound the next dialog plays (empty: none)
        kDrawSection,   // the section with its bars
        kRedraw,        // the redraw through the zoom handler
        kDrawCompressionZone,
    };
    Kind kind = Kind::kMessage;
    QString text;
    QString caption;
    QString specification;
    QString sound;

    static DesignNotice Message(const QString& text, const QString& caption,
                                const QString& specification, const QString& sound = {}) {
        return {Kind::kMessage, text, caption, specification, sound};
    }
    static DesignNotice Sound(const QString& file) { return {Kind::kSound, {}, {}, {}, file}; }
    static DesignNotice PendingSound(const QString& file) {
        return {Kind::kPendingSound, {}, {}, {}, file};
    }
    static DesignNotice View(Kind kind) { return {kind, {}, {}, {}, {}}; }
    bool operator==(const DesignNotice&) const = default;
};
using DesignNotices = std::vector<DesignNotice>;

// What the designer's controls hold: "Max itrasyon", "Tolerans", "Tek"/"Çok", "Rapor",
// "Alan-atalet" and the ticked diameters.
enum class TripleMode { kSingle = 0, kMulti = 1 };  // "Tek", "Çok"

struct DesignerOptions {
    std::string maxIterationsText = "100";  // "Max itrasyon"
    std::string toleranceText = "0.1";      // "Tolerans"
    TripleMode tripleMode = TripleMode::kSingle;
    bool report = false;      // "Rapor"
    bool areaInertia = true;  // "Alan-atalet"
    // After every start point has failed, the smallest steel area is sought on the capacity
    // surface; off, the search of the start points alone decides. The largest area sought is
    // the whole section's area.
    bool capacityFallback = true;
    // Items of the "Çaplar" list in order and their check marks.
    std::array<int, 13> diameters{14, 16, 18, 20, 22, 24, 25, 26, 28, 30, 32, 40, 50};
    std::array<bool, 13> ticked{};
};

// The design-force boxes: Nd, Mxd, Myd as texts. The minimum-moment raise writes its general
// text into them and the solve reads them back.
using ForceTexts = std::array<QString, 3>;

// A design-force box text read as a number; throws UnreadableDesignInput for any other text,
// which ends a design run.
long double ReadForceBox(const QString& text);

// The text of an error that ends a run, as the exception carries it: a NUL of a stored text
// would cut the message where it stands, so it is written out as \x00.
std::string RunErrorText(const QString& message);

// A force text or a load combination of the column that the design cannot read; it ends the
// run with its text (RunErrorText).
class UnreadableDesignInput : public DorvekError {
  public:
    using DorvekError::DorvekError;
};

// ---- materials
struct ConcreteClass {
    long double fck = 0, fcd = 0, ecu = 0, gmc = 0, k1 = 0, k3 = 0;  // N/mm² and ratios
};
struct SteelClass {
    long double fyk = 0, fyd = 0, es = 0;  // N/mm²
};
// Finds a class by name; the designer locates it in the class table.
using ConcreteLookup = std::function<std::optional<ConcreteClass>(const QString& name)>;
using SteelLookup = std::function<std::optional<SteelClass>(const QString& name)>;

struct MaterialsResult {
    bool found = false;  // false when even the fallback class is missing
    MaterialRecord material;
    QString concreteWarning, steelWarning, concreteHint, steelHint;
    DesignNotices notices;
};
// The classes the record names, with the fixed classes C25/30 and B420C in their place when
// missing, converted from N/mm² to the working units. `previous` is the material record the
// values are written over (a missing class leaves the rest of it as it was).
MaterialsResult LookUpMaterials(ColumnRecord& record, const MaterialRecord& previous,
                                const ConcreteLookup& concrete, const SteelLookup& steel,
                                const std::string& forceUnit, const std::string& lengthUnit);

// ---- preparation
// The plan of the record's type and plan number, written into the record.
int ResolvePlan(ColumnRecord& record);
// The dimensions and covers raised to the project minima of the record's type.
void RaiseToMinima(ColumnRecord& record, const ColumnLimits& limits);
// The section of the record built, moved to the origin and measured; the derived values and
// generated texts are written into the record. model.failure is not 0 when it cannot be used.
DesignNotices BuildSection(ColumnRecord& record, SectionModel& model, const WorkingUnits& units,
                           bool areaInertia);
// The first number of the record's dimensions, of the project limits or of the material that
// is not finite or lies out of range, as "HATA: ..." naming its field; empty when all are sane.
QString CheckColumnNumbers(const ColumnRecord& record, const MaterialRecord& material,
                           const WorkingUnits& units);
// The first coordinate of the built section out of range, or else (with barsInside) the first
// bar outside the outline (one on its edge is inside), as "HATA: ..."; empty when there is none.
std::string CheckSectionCoordinates(const SectionModel& model, const WorkingUnits& units,
                                    bool barsInside = true);
// The first bar (0-based, in list order) whose circle overlaps that of an earlier bar: their
// centres lie closer than `closest`, the diameter of the thinnest bar the program offers in the
// working length unit (kThinnestBarMm). -1 when no two bars overlap. The check is geometric, so
// it does not depend on how large the section is drawn.
inline constexpr long double kThinnestBarMm = 14;
int FirstRepeatedBar(const BarList& bars, long double closest);
// For every bar, whether its circle overlaps that of an earlier bar.
std::vector<bool> RepeatedBars(const BarList& bars, long double closest);
// The warning of a section area below the project minimum.
DesignNotices CheckSectionArea(ColumnRecord& record, const ColumnLimits& limits);

// What the preparation of a column needs from the one who runs it: the materials looked up
// into the material record it was given (false when even the fallback class is missing), the
// notices shown and the row stored.
class PreparationHost {
  public:
    virtual ~PreparationHost() = default;
    virtual bool LoadMaterials(ColumnRecord& record) = 0;
    virtual void Tell(const DesignNotices& notices, ColumnRecord& record) = 0;
    virtual void Store(ColumnRecord& record) = 0;
};
// The preparation of a column: materials, number checks, plan, minima, section and area
// warning, with the row stored where the column window stores it. True when the section
// cannot be used (model.failure is then 1); a refused number or coordinate is in inputError
// and the record's explanation.
bool PrepareColumnRecord(ColumnRecord& record, SectionModel& model, const MaterialRecord& material,
                         const WorkingUnits& units, bool areaInertia, PreparationHost& host,
                         QString& inputError);

// ---- checks and bar choice
struct ForceCheck {
    int failure = 0;  // 1: the triple cannot be designed (its error is in the explanation)
    DesignNotices notices;
};
// Tension and the largest normal force, then the minimum moments raised into the boxes.
ForceCheck CheckDesignForces(ColumnRecord& record, ForceTexts& boxes,
                             const MaterialRecord& material, const WorkingUnits& units);
// The triple that a design of these box texts solves: the texts after the minimum-moment
// raise of the checks, read (user's signs); nothing when the checks refuse the triple.
std::optional<Forces> DesignedTriple(ColumnRecord record, ForceTexts boxes,
                                     const MaterialRecord& material, const WorkingUnits& units);
// Whether bars of this total area (mm²) carry what the column was designed for.
using CarriedBy = std::function<bool(long double totalMm2)>;
// The first ticked diameter whose bars give the required area (mm²), with the minimum and
// maximum ratios of the project. With `carried`, a diameter whose bars do not carry the design
// is passed over for the next one that does, and the explanation says so.
DesignNotices SelectBars(ColumnRecord& record, long double requiredMm2,
                         const DesignerOptions& options, const WorkingUnits& units,
                         const CarriedBy& carried = {});

// ---- the design of a triple and of the combinations
// Called where the column's row is stored in the middle of a design, with the notices not yet
// shown; the designer shows them, writes the record and stores the row (and may read it again).
using RowCheckpoint = std::function<void(ColumnRecord& record, DesignNotices& pending)>;

struct TripleWork {
    SectionModel& model;
    SolverState& solver;
    const MaterialRecord& material;
    const WorkingUnits& units;
    const DesignerOptions& options;
    RowCheckpoint checkpoint;  // may be empty
    // Triples (user's signs) the chosen bars must carry besides the one designed: the other
    // combinations of a many-triple design. May be null.
    const std::vector<Forces>* alsoCarried = nullptr;
};

struct TripleResult {
    QString resultText;  // "?" or, in mode kReturnText, the general text of Ast in mm²
    DesignNotices notices;
};
// The design of the triple in the boxes: checks, the solver frame, the start area and up to
// 21 start points. `previousText` is returned unchanged when the record already holds an error.
TripleResult DesignTriple(ColumnRecord& record, ForceTexts& boxes, SolveMode mode,
                          const TripleWork& work, const QString& previousText = QString());

// The combination forces of the record into the grid; throws UnreadableDesignInput for a
// combination that cannot be read.
void FillCombinationForces(const ColumnRecord& record, const QStringList& combinationLines,
                           const LoadCaseFields& presence, DesignForcesGrid& grid);
// Every combination designed into the grid; the last one's triple stays in the boxes. With
// `designed`, the triples solved (after the minimum-moment raise) are added to it.
DesignNotices DesignEachCombination(ColumnRecord& record, ForceTexts& boxes, DesignForcesGrid& grid,
                                    const QStringList& combinationLines,
                                    const LoadCaseFields& presence, const TripleWork& work,
                                    std::vector<Forces>* designed = nullptr);
// Every combination, then the one needing the largest area designed again into the record.
DesignNotices DesignGoverningCombination(ColumnRecord& record, ForceTexts& boxes,
                                         DesignForcesGrid& grid,
                                         const QStringList& combinationLines,
                                         const LoadCaseFields& presence, const TripleWork& work);

}  // namespace dorvek
