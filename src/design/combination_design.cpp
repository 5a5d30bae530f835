// Design of the current column over every load combination at both ends; the combination
// that needs the largest steel area governs.
#include <stdexcept>

#include "common/number_format.h"
#include "design/column_designer.h"
#include "design/row_access.h"

namespace dorvek {

void ColumnDesigner::FillCombinationForces() {
    Table& k = Columns();
    if (ExplanationHasError(k)) return;
    Table& main = project_.Table1();
    LoadCaseFields presence;
    for (int p = 0; p < kLoadCaseCount; ++p) presence[p] = RowText(main, "Fk" + QString::number(p + 1));

    const auto& names = CharacteristicForceFieldOrder();
    std::array<long double, kCharacteristicForceCount> values{};
    for (int i = 0; i < kCharacteristicForceCount; ++i)
        values[i] = ReadCharacteristicForceText(k.FieldByName(names[i]).DisplayText());

    grid_.SetCombinationCount(static_cast<int>(combinationLines_.size()));
    const CombinationForcesResult result = CombinationDesignForces(
        combinationLines_, presence, CharacteristicForcesFromFieldOrder(values));
    if (result.error) throw std::invalid_argument(result.error->toStdString());
    WriteCombinationForces(grid_, result.combinations);
}

void ColumnDesigner::DesignEachCombination() {
    Table& k = Columns();
    if (ExplanationHasError(k)) return;
    FillCombinationForces();
    QString resultText;
    for (int r = 1; r < grid_.RowCount(); ++r) {
        section_->failure = 0;
        grid_.SetCell(DesignForcesGrid::kAstColumn, r, "0");
        grid_.SetCell(DesignForcesGrid::kBarsColumn, r, QString());
        grid_.SetCell(DesignForcesGrid::kExplanationColumn, r, QString());
        bool anyForce = false;
        for (int i = 0; i < 3; ++i) {
            forceBoxes_[i] = grid_.Cell(1 + i, r);
            anyForce = anyForce || forceBoxes_[i] != "0";
        }
        if (anyForce)
            DesignTriple(resultText, SolveMode::kReturnText);
        else
            resultText = "0";
        if (section_->failure != 0 || resultText == "?") {
            grid_.SetCell(DesignForcesGrid::kBarsColumn, r, "?");
            grid_.SetCell(DesignForcesGrid::kExplanationColumn, r, RowText(k, "Aciklama"));
            section_->failure = 0;
        } else {
            grid_.SetCell(DesignForcesGrid::kAstColumn, r,
                          FormatGeneral(RoundHalfEven(ReadForceBox(resultText))));
            SetRowText(k, "Aciklama", QString());
        }
    }
}

void ColumnDesigner::DesignGoverningCombination() {
    Table& k = Columns();
    if (ExplanationHasError(k)) return;
    DesignEachCombination();
    long double best = -1e99L;
    int governing = 0;
    for (int r = 1; r < grid_.RowCount(); ++r) {
        if (grid_.Cell(DesignForcesGrid::kBarsColumn, r) == "?" ||
            grid_.Cell(DesignForcesGrid::kExplanationColumn, r).contains("HATA")) {
            SetRowText(k, "Aciklama", grid_.Cell(DesignForcesGrid::kExplanationColumn, r));
            governing = 0;
            break;
        }
        const long double area = ReadForceBox(grid_.Cell(DesignForcesGrid::kAstColumn, r));
        if (area > best) {
            best = area;
            governing = r;
        }
    }
    if (governing == 0) {
        view_->DrawSection();
        return;
    }
    SetRowText(k, "Aciklama", QString());
    for (int i = 0; i < 3; ++i) forceBoxes_[i] = grid_.Cell(1 + i, governing);
    QString resultText;
    DesignTriple(resultText, SolveMode::kReturnText);
    const std::optional<long double> area = ParseNumber(resultText);
    grid_.SetCell(DesignForcesGrid::kAstColumn, governing,
                  area ? FormatGeneral(RoundHalfEven(*area)) : resultText);
    grid_.SetCell(DesignForcesGrid::kBarsColumn, governing, RowText(k, "Secilendonati"));
    grid_.SetCell(DesignForcesGrid::kExplanationColumn, governing,
                  RowText(k, "Aciklama") + u" EN BÜYÜK DONATI ALANI VEREN ÇÖZÜM"_qs);
}

}  // namespace dorvek
