#include "combinations/design_forces.h"

#include "common/number_format.h"
#include "store/schemas.h"

namespace dorvek {

namespace {

constexpr LoadCase kAllLoadCases[kLoadCaseCount] = {LoadCase::G,  LoadCase::Q,  LoadCase::Ex,
                                                    LoadCase::Ey, LoadCase::Wx, LoadCase::Wy,
                                                    LoadCase::T,  LoadCase::H,  LoadCase::S};

// The value a grid cell gives back after holding `value` as general number text.
// FormatGeneral is NumberText as QString, an ASCII text that ParseNumber reads as
// ParseNumberText does: the round trip is made without the QString.
long double AsCellValue(long double value) {
    return ParseNumberText(NumberText(value)).value_or(value);
}

QString CombinationError(const QString& line) {
    return line + QStringLiteral("\rhatalı");
}

}  // namespace

QString CharacteristicForceFieldName(ColumnEnd end, LoadCase loadCase, ForceQuantity quantity) {
    for (const CharacteristicForceField& field : CharacteristicForceFieldList())
        if (field.end == static_cast<int>(end) && field.loadCase == LoadCaseIndex(loadCase) &&
            field.quantity == static_cast<int>(quantity))
            return field.name;
    return QString();
}

const std::array<QString, kCharacteristicForceCount>& CharacteristicForceFieldOrder() {
    static const std::array<QString, kCharacteristicForceCount> names = [] {
        std::array<QString, kCharacteristicForceCount> result;
        const auto& fields = CharacteristicForceFieldList();
        for (std::size_t i = 0; i < result.size(); ++i) result[i] = fields.at(i).name;
        return result;
    }();
    return names;
}

CharacteristicForces CharacteristicForcesFromFieldOrder(
    const std::array<long double, kCharacteristicForceCount>& values) {
    CharacteristicForces forces{};
    const auto& fields = CharacteristicForceFieldList();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const CharacteristicForceField& field = fields.at(i);
        forces[field.end][field.loadCase][field.quantity] = values[i];
    }
    return forces;
}

long double ReadCharacteristicForceText(const QString& text) {
    return ParseNumber(text.trimmed()).value_or(0);
}

CombinationFactorsReading ReadCombinationFactors(const QString& line,
                                                 const LoadCaseFields& presence) {
    CombinationFactorsReading reading;
    for (LoadCase loadCase : kAllLoadCases) {
        if (!IsLoadCaseUsed(presence[LoadCaseIndex(loadCase)])) continue;
        const CoefficientReading coefficient =
            CombinationCoefficient(line, LoadCaseSymbol(loadCase));
        if (coefficient.status == CoefficientReading::Status::kUnreadable) {
            reading.error = CombinationError(line);
            return reading;
        }
        if (coefficient.status == CoefficientReading::Status::kPresent)
            reading.factors[LoadCaseIndex(loadCase)] = coefficient.value;
    }
    return reading;
}

EndDesignForces SumDesignForces(const CombinationFactors& factors,
                                const CharacteristicForces& forces) {
    EndDesignForces sums{};
    for (int loadCase = 0; loadCase < kLoadCaseCount; ++loadCase) {
        const auto& factor = factors[loadCase];
        if (!factor) continue;
        for (int end = 0; end < kEndCount; ++end)
            for (int quantity = 0; quantity < kQuantityCount; ++quantity)
                sums[end][quantity] =
                    AsCellValue(sums[end][quantity] + *factor * forces[end][loadCase][quantity]);
    }
    return sums;
}

namespace {
// The factors of every line of a list of combinations, or the error of its first unreadable
// line.
struct CombinationFactorList {
    std::vector<CombinationFactors> factors;
    std::optional<QString> error;
};

CombinationFactorList ReadFactorsOfLines(const QStringList& combinationLines,
                                         const LoadCaseFields& presence) {
    // Load case by load case, line by line: the first unreadable line met this way is the one
    // reported.
    CombinationFactorList list;
    list.factors.resize(static_cast<std::size_t>(combinationLines.size()));
    for (LoadCase loadCase : kAllLoadCases) {
        if (!IsLoadCaseUsed(presence[LoadCaseIndex(loadCase)])) continue;
        for (qsizetype j = 0; j < combinationLines.size(); ++j) {
            const CoefficientReading coefficient =
                CombinationCoefficient(combinationLines[j], LoadCaseSymbol(loadCase));
            if (coefficient.status == CoefficientReading::Status::kUnreadable)
                return {{}, CombinationError(combinationLines[j])};
            if (coefficient.status == CoefficientReading::Status::kPresent)
                list.factors[j][LoadCaseIndex(loadCase)] = coefficient.value;
        }
    }
    return list;
}

}  // namespace

CombinationForcesResult CombinationDesignForces(const QStringList& combinationLines,
                                                const LoadCaseFields& presence,
                                                const CharacteristicForces& forces) {
    const CombinationFactorList list = ReadFactorsOfLines(combinationLines, presence);
    if (list.error) return {{}, list.error};
    CombinationForcesResult result;
    result.combinations.reserve(list.factors.size());
    for (const CombinationFactors& combination : list.factors)
        result.combinations.push_back(SumDesignForces(combination, forces));
    return result;
}

void DesignForcesGrid::SetCombinationCount(int combinationCount) {
    const int rows = combinationCount > 1 ? 2 * combinationCount + 1 : 3;
    cells_.resize(static_cast<std::size_t>(rows));
    for (int row = 1; row < rows; ++row) cells_[row][0].clear();
    for (int n = 1; n <= combinationCount; ++n) {
        cells_[TopRow(n)][0] = QString::number(n) + QStringLiteral("-üst");
        cells_[BottomRow(n)][0] = QString::number(n) + QStringLiteral("-alt");
    }
}

void DesignForcesGrid::SetHeadings(const QString& forceLabel, const QString& momentLabel) {
    const auto withUnit = [](const char* name, const QString& label) {
        return QString::fromLatin1(name) + u'(' + label + u')';
    };
    auto& headings = cells_[0];
    headings[1] = withUnit("Nd", forceLabel);
    headings[2] = withUnit("Mxd", momentLabel);
    headings[3] = withUnit("Myd", momentLabel);
    headings[4] = withUnit("Vxd", forceLabel);
    headings[5] = withUnit("Vyd", forceLabel);
    headings[6] = withUnit("Mbd", momentLabel);
    headings[kAstColumn] = QStringLiteral("Ast(mm²)");
    headings[kBarsColumn] = QStringLiteral("Seçilen donatı");
    headings[kExplanationColumn] = QStringLiteral("Açıklama");
}

void WriteCombinationForces(DesignForcesGrid& grid,
                            const std::vector<EndDesignForces>& combinations) {
    const int count = static_cast<int>(combinations.size());
    if (grid.RowCount() < 2 * count + 1) grid.SetCombinationCount(count);
    for (int n = 1; n <= count; ++n) {
        for (ColumnEnd end : {ColumnEnd::kTop, ColumnEnd::kBottom}) {
            const int row = end == ColumnEnd::kTop ? DesignForcesGrid::TopRow(n)
                                                   : DesignForcesGrid::BottomRow(n);
            const auto& values = combinations[n - 1][static_cast<int>(end)];
            for (int quantity = 0; quantity < kQuantityCount; ++quantity)
                grid.SetCell(quantity + 1, row, FormatGeneral(values[quantity]));
            for (int column = DesignForcesGrid::kAstColumn; column < DesignForcesGrid::kColumnCount;
                 ++column)
                grid.SetCell(column, row, QString());
        }
    }
}

}  // namespace dorvek
