// Design of a column record over every load combination at both ends; the combination that
// needs the largest steel area governs.
#include <stdexcept>

#include "common/number_format.h"
#include "design/design_steps.h"

namespace dorvek {

void FillCombinationForces(const ColumnRecord& record, const QStringList& combinationLines,
                           const LoadCaseFields& presence, DesignForcesGrid& grid) {
    std::array<long double, kCharacteristicForceCount> values{};
    for (int i = 0; i < kCharacteristicForceCount; ++i)
        values[i] = ReadCharacteristicForceText(record.characteristicForces[i]);
    grid.SetCombinationCount(static_cast<int>(combinationLines.size()));
    const CombinationForcesResult result = CombinationDesignForces(
        combinationLines, presence, CharacteristicForcesFromFieldOrder(values));
    if (result.error) throw UnreadableDesignInput(RunErrorText(*result.error));
    WriteCombinationForces(grid, result.combinations);
}

namespace {
// The triple designs of a combination run store the row where a single design does; the
// notices gathered before such a point are shown first.
TripleWork WithPending(const TripleWork& work, DesignNotices& gathered) {
    TripleWork inner = work;
    if (work.checkpoint)
        inner.checkpoint = [&gathered, outer = work.checkpoint](ColumnRecord& record,
                                                                DesignNotices& pending) {
            gathered.insert(gathered.end(), pending.begin(), pending.end());
            pending.clear();
            outer(record, gathered);
            gathered.clear();
        };
    return inner;
}

void Append(DesignNotices& to, const DesignNotices& from) {
    to.insert(to.end(), from.begin(), from.end());
}
}  // namespace

DesignNotices DesignEachCombination(ColumnRecord& record, ForceTexts& boxes, DesignForcesGrid& grid,
                                    const QStringList& combinationLines,
                                    const LoadCaseFields& presence, const TripleWork& work,
                                    std::vector<Forces>* designed) {
    DesignNotices notices;
    if (record.HasError()) return notices;
    FillCombinationForces(record, combinationLines, presence, grid);
    const TripleWork inner = WithPending(work, notices);
    // Each row is designed on its own: the error of a failed row stays in its cells and does
    // not keep the rows after it from being designed.
    const QString explanationBefore = record.explanation;
    QString resultText;
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (record.HasError()) record.explanation = explanationBefore;
        work.model.failure = 0;
        grid.SetCell(DesignForcesGrid::kAstColumn, r, "0");
        grid.SetCell(DesignForcesGrid::kBarsColumn, r, QString());
        grid.SetCell(DesignForcesGrid::kExplanationColumn, r, QString());
        bool anyForce = false;
        for (int i = 0; i < 3; ++i) {
            boxes[i] = grid.Cell(1 + i, r);
            anyForce = anyForce || boxes[i] != "0";
        }
        if (anyForce) {
            TripleResult triple =
                DesignTriple(record, boxes, SolveMode::kReturnText, inner, resultText);
            resultText = triple.resultText;
            Append(notices, triple.notices);
        } else {
            resultText = "0";
        }
        if (work.model.failure != 0 || resultText == "?") {
            grid.SetCell(DesignForcesGrid::kBarsColumn, r, "?");
            grid.SetCell(DesignForcesGrid::kExplanationColumn, r, record.explanation);
            work.model.failure = 0;
        } else {
            grid.SetCell(DesignForcesGrid::kAstColumn, r,
                         FormatGeneral(RoundHalfEven(ReadForceBox(resultText))));
            record.explanation.clear();
            if (designed != nullptr && anyForce)
                designed->push_back({record.ndDesigned.value_or(0), record.mxdDesigned.value_or(0),
                                     record.mydDesigned.value_or(0)});
        }
    }
    return notices;
}

DesignNotices DesignGoverningCombination(ColumnRecord& record, ForceTexts& boxes,
                                         DesignForcesGrid& grid,
                                         const QStringList& combinationLines,
                                         const LoadCaseFields& presence, const TripleWork& work) {
    DesignNotices notices;
    if (record.HasError()) return notices;
    // The bars of the governing combination carry every other one too.
    std::vector<Forces> designed;
    notices =
        DesignEachCombination(record, boxes, grid, combinationLines, presence, work, &designed);
    long double best = -1e99L;
    int governing = 0;
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (grid.Cell(DesignForcesGrid::kBarsColumn, r) == "?" ||
            grid.Cell(DesignForcesGrid::kExplanationColumn, r).contains("HATA")) {
            record.explanation = grid.Cell(DesignForcesGrid::kExplanationColumn, r);
            governing = 0;
            break;
        }
        const long double area = ReadForceBox(grid.Cell(DesignForcesGrid::kAstColumn, r));
        if (area > best) {
            best = area;
            governing = r;
        }
    }
    if (governing == 0) {
        // A failed column holds no result of the rows designed after its failed one.
        if (record.HasError()) {
            record.ast = 0;
            record.selectedBars = u"?"_qs;
            record.ratio = 0;
        }
        notices.push_back(DesignNotice::View(DesignNotice::Kind::kDrawSection));
        return notices;
    }
    record.explanation.clear();
    for (int i = 0; i < 3; ++i) boxes[i] = grid.Cell(1 + i, governing);
    TripleWork inner = WithPending(work, notices);
    inner.alsoCarried = &designed;
    const TripleResult triple = DesignTriple(record, boxes, SolveMode::kReturnText, inner);
    Append(notices, triple.notices);
    const std::optional<long double> area = ParseNumber(triple.resultText);
    grid.SetCell(DesignForcesGrid::kAstColumn, governing,
                 area ? FormatGeneral(RoundHalfEven(*area)) : triple.resultText);
    grid.SetCell(DesignForcesGrid::kBarsColumn, governing, record.selectedBars);
    grid.SetCell(DesignForcesGrid::kExplanationColumn, governing,
                 record.explanation + u" EN BÜYÜK DONATI ALANI VEREN ÇÖZÜM"_qs);
    return notices;
}

}  // namespace dorvek
