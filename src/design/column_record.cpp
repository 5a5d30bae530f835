#include "design/column_record.h"

#include "store/table.h"

namespace dorvek {

namespace {
template <typename Member>
struct FieldOf {
    const char* name;
    Member ColumnRecord::*member;
};

const FieldOf<QString> kTexts[] = {
    {"Adi", &ColumnRecord::name},
    {"Kesittipi", &ColumnRecord::type},
    {"BetonSinifi", &ColumnRecord::concrete},
    {"Celikboyuna", &ColumnRecord::steel},
    {"KesitXY", &ColumnRecord::outlineText},
    {"DonatiXY", &ColumnRecord::barText},
    {"Secilendonati", &ColumnRecord::selectedBars},
    {"Aciklama", &ColumnRecord::explanation},
};
const FieldOf<int> kIntegers[] = {
    {"Donatiplani", &ColumnRecord::plan},
    {"Donatisayisi", &ColumnRecord::barCount},
};
const FieldOf<long double> kReals[] = {
    {"B", &ColumnRecord::b},
    {"D", &ColumnRecord::d},
    {"B1", &ColumnRecord::b1},
    {"B2", &ColumnRecord::b2},
    {"B3", &ColumnRecord::b3},
    {"B4", &ColumnRecord::b4},
    {"B5", &ColumnRecord::b5},
    {"D1", &ColumnRecord::d1},
    {"D2", &ColumnRecord::d2},
    {"D3", &ColumnRecord::d3},
    {"Paspayix", &ColumnRecord::coverX},
    {"Paspayiy", &ColumnRecord::coverY},
    {"Maxara_b", &ColumnRecord::maxSpacingB},
    {"Maxara_d", &ColumnRecord::maxSpacingD},
};
const FieldOf<std::optional<long double>> kDerived[] = {
    {"Alan", &ColumnRecord::area},
    {"Xg", &ColumnRecord::xg},
    {"Yg", &ColumnRecord::yg},
    {"Ix", &ColumnRecord::ix},
    {"Iy", &ColumnRecord::iy},
    {"Ixy", &ColumnRecord::ixy},
    {"NdHesaplanan", &ColumnRecord::ndDesigned},
    {"MxdHesaplanan", &ColumnRecord::mxdDesigned},
    {"MydHesaplanan", &ColumnRecord::mydDesigned},
    {"Ast", &ColumnRecord::ast},
    {"DonatiOrani", &ColumnRecord::ratio},
};
const char* const kDesignForceFields[3] = {"Nd", "Mxd", "Myd"};
}  // namespace

ColumnRecord ReadColumnRecord(Table& columns) {
    ColumnRecord record;
    for (const auto& [name, member] : kTexts)
        record.*member = columns.FieldByName(QLatin1String(name)).AsText();
    for (const auto& [name, member] : kIntegers)
        record.*member = columns.FieldByName(QLatin1String(name)).AsInteger();
    for (const auto& [name, member] : kReals)
        record.*member = columns.FieldByName(QLatin1String(name)).AsReal();
    for (const auto& [name, member] : kDerived) {
        const Field field = columns.FieldByName(QLatin1String(name));
        const long double value = field.AsReal();
        if (!field.IsNull()) record.*member = value;
    }
    for (int i = 0; i < 3; ++i)
        record.designForceTexts[i] =
            columns.FieldByName(QLatin1String(kDesignForceFields[i])).DisplayText();
    const auto& forceNames = CharacteristicForceFieldOrder();
    for (int i = 0; i < kCharacteristicForceCount; ++i)
        record.characteristicForces[i] = columns.FieldByName(forceNames[i]).DisplayText();
    return record;
}

void WriteColumnRecord(Table& columns, const ColumnRecord& record) {
    const auto edit = [&] {
        if (columns.State() != TableState::Browse) return;
        if (const TableResult edited = columns.Edit(); !edited) throw StoreError(edited.error);
    };
    for (const auto& [name, member] : kTexts) {
        Field field = columns.FieldByName(QLatin1String(name));
        if (field.AsText() == record.*member) continue;
        edit();
        field.SetText(record.*member);
    }
    for (const auto& [name, member] : kIntegers) {
        Field field = columns.FieldByName(QLatin1String(name));
        if (field.AsInteger() == record.*member) continue;
        edit();
        field.SetInteger(record.*member);
    }
    for (const auto& [name, member] : kReals) {
        Field field = columns.FieldByName(QLatin1String(name));
        if (field.AsReal() == StoredReal(record.*member)) continue;
        edit();
        field.SetReal(record.*member);
    }
    for (const auto& [name, member] : kDerived) {
        const std::optional<long double>& value = record.*member;
        if (!value) continue;
        Field field = columns.FieldByName(QLatin1String(name));
        if (!field.IsNull() && field.AsReal() == StoredReal(*value)) continue;
        edit();
        field.SetReal(*value);
    }
}

}  // namespace dorvek
