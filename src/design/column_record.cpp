/*
 * Maps a ColumnRecord to and from the current row of a table through four arrays of field names
 * and member pointers, one per kind of value. The positions of these fields are looked up by name
 * once per opening of the table and cached per thread, so reads and writes index fields directly.
 * A field the table lacks falls back to a look-up by name. Reading fills texts, integers and
 * reals, and fills derived values only where the row is not null; the force texts are read by a
 * separate call. Writing compares each field with the record, rounding reals to double first, and
 * puts the row into edit state only at the first difference.
 */
#include "design/column_record.h"

#include "store/table.h"

namespace dorvek {

namespace {
// Pairs a field name with the record member it fills. Every read, write and position loop walks
// these arrays by index, so a new field needs one entry here and nothing else.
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
// Derived values are optional. A null field leaves the member empty, and an empty member is never
// written back.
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
// These three are read only as display text and are never written.
const char* const kDesignForceFields[3] = {"Nd", "Mxd", "Myd"};

// The positions of the record's fields in the table, found by name once per opening of the
// table; -1 for a field the table lacks.
struct RecordFieldPositions {
    // The opening id these positions belong to. A closed table gives 0, which the check in
    // PositionsIn never accepts, so 0 also marks a cache that holds nothing yet.
    quint64 opening = 0;
    // Index i holds the position of kTexts[i]; the other arrays follow their own name arrays in
    // the same way.
    std::array<int, std::size(kTexts)> texts{};
    std::array<int, std::size(kIntegers)> integers{};
    std::array<int, std::size(kReals)> reals{};
    std::array<int, std::size(kDerived)> derived{};
    std::array<int, 3> designForces{};
    std::array<int, kCharacteristicForceCount> characteristicForces{};
};

int PositionOf(Table& table, const QString& name) {
    const std::optional<Field> field = table.FindField(name);
    // A missing field is -1, which FieldAt turns into a look-up by name.
    return field ? field->Index() : -1;
}

template <typename Names, std::size_t N>
void FindPositions(Table& table, const Names& names, std::array<int, N>& positions) {
    for (std::size_t i = 0; i < N; ++i)
        positions[i] = PositionOf(table, QLatin1String(names[i].name));
}

// Kept per thread, as the report reads rows on a thread of its own. The cache is measured:
// finding the positions by name at every read made a single-triple run of 5,000 columns
// (design_engine_bench) take 6.4-6.9 s of CPU time instead of 5.4-5.5 s.
const RecordFieldPositions& PositionsIn(Table& columns) {
    thread_local RecordFieldPositions cached;
    // A closed table keeps no opening to key on: its positions are found anew.
    if (cached.opening == columns.OpeningId() && cached.opening != 0) return cached;
    cached.opening = columns.OpeningId();
    FindPositions(columns, kTexts, cached.texts);
    FindPositions(columns, kIntegers, cached.integers);
    FindPositions(columns, kReals, cached.reals);
    FindPositions(columns, kDerived, cached.derived);
    for (int i = 0; i < 3; ++i)
        cached.designForces[i] = PositionOf(columns, QLatin1String(kDesignForceFields[i]));
    // Positions follow CharacteristicForceFieldOrder, the same order record.characteristicForces
    // uses, so index i matches on both sides.
    const auto& forceNames = CharacteristicForceFieldOrder();
    for (int i = 0; i < kCharacteristicForceCount; ++i)
        cached.characteristicForces[i] = PositionOf(columns, forceNames[i]);
    return cached;
}

// The field at a position found by PositionsIn, of the current row; a missing one fails as a
// look-up by name does.
Field FieldAt(Table& table, int position, const QString& name) {
    return Field(&table, position >= 0 ? position : table.FieldByName(name).Index());
}
Field FieldAt(Table& table, int position, const char* name) {
    return Field(&table, position >= 0 ? position : table.FieldByName(QLatin1String(name)).Index());
}
}  // namespace

ColumnRecord ReadColumnRecordWithoutForces(Table& columns) {
    // The reference points at this thread's cache, which a later PositionsIn call for another
    // opening overwrites. It is used only within this call.
    const RecordFieldPositions& at = PositionsIn(columns);
    ColumnRecord record;
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        record.*kTexts[i].member = FieldAt(columns, at.texts[i], kTexts[i].name).AsText();
    for (std::size_t i = 0; i < std::size(kIntegers); ++i)
        record.*kIntegers[i].member =
            FieldAt(columns, at.integers[i], kIntegers[i].name).AsInteger();
    for (std::size_t i = 0; i < std::size(kReals); ++i)
        record.*kReals[i].member = FieldAt(columns, at.reals[i], kReals[i].name).AsReal();
    for (std::size_t i = 0; i < std::size(kDerived); ++i) {
        const Field field = FieldAt(columns, at.derived[i], kDerived[i].name);
        // The value is read before the null check and dropped when the field is null, so the
        // member stays std::nullopt rather than taking whatever AsReal gives for null.
        const long double value = field.AsReal();
        if (!field.IsNull()) record.*kDerived[i].member = value;
    }
    return record;
}

void ReadForceTexts(Table& columns, ColumnRecord& record) {
    const RecordFieldPositions& at = PositionsIn(columns);
    for (int i = 0; i < 3; ++i)
        record.designForceTexts[i] =
            FieldAt(columns, at.designForces[i], kDesignForceFields[i]).DisplayText();
    const auto& forceNames = CharacteristicForceFieldOrder();
    for (int i = 0; i < kCharacteristicForceCount; ++i)
        record.characteristicForces[i] =
            FieldAt(columns, at.characteristicForces[i], forceNames[i]).DisplayText();
}

// Each real is rounded through double, and derived values are rounded only where present, so a
// record compared with one read back from the row matches field for field.
ColumnRecord AsStored(ColumnRecord record) {
    for (const auto& real : kReals) record.*real.member = StoredReal(record.*real.member);
    for (const auto& derived : kDerived)
        if (std::optional<long double>& value = record.*derived.member) *value = StoredReal(*value);
    return record;
}

ColumnRecord ReadColumnRecord(Table& columns) {
    ColumnRecord record = ReadColumnRecordWithoutForces(columns);
    ReadForceTexts(columns, record);
    return record;
}

void WriteColumnRecord(Table& columns, const ColumnRecord& record) {
    const RecordFieldPositions& at = PositionsIn(columns);
    // Calls Edit only while the table browses, so the first changed field enters edit state and
    // later ones find it already editing. A failed Edit throws StoreError before that field is
    // set.
    const auto edit = [&] {
        if (columns.State() != TableState::Browse) return;
        if (const TableResult edited = columns.Edit(); !edited) throw StoreError(edited.error);
    };
    for (std::size_t i = 0; i < std::size(kTexts); ++i) {
        Field field = FieldAt(columns, at.texts[i], kTexts[i].name);
        const QString& value = record.*kTexts[i].member;
        // An unchanged field is skipped. A record equal to the row therefore leaves the table in
        // Browse, with nothing for the caller to post.
        if (field.AsText() == value) continue;
        edit();
        field.SetText(value);
    }
    for (std::size_t i = 0; i < std::size(kIntegers); ++i) {
        Field field = FieldAt(columns, at.integers[i], kIntegers[i].name);
        const int value = record.*kIntegers[i].member;
        if (field.AsInteger() == value) continue;
        edit();
        field.SetInteger(value);
    }
    for (std::size_t i = 0; i < std::size(kReals); ++i) {
        Field field = FieldAt(columns, at.reals[i], kReals[i].name);
        const long double value = record.*kReals[i].member;
        // The comparison uses the value as the row would store it. For example, a long double that
        // differs from the field only below double precision counts as unchanged and is not
        // written.
        if (field.AsReal() == StoredReal(value)) continue;
        edit();
        field.SetReal(value);
    }
    for (std::size_t i = 0; i < std::size(kDerived); ++i) {
        const std::optional<long double>& value = record.*kDerived[i].member;
        // An empty derived value leaves the field as it is, so this never clears a value the row
        // already holds.
        if (!value) continue;
        Field field = FieldAt(columns, at.derived[i], kDerived[i].name);
        // A null field is always written, even if AsReal on it equals the value, so a derived 0
        // does land in an empty field.
        if (!field.IsNull() && field.AsReal() == StoredReal(*value)) continue;
        edit();
        field.SetReal(*value);
    }
}

}  // namespace dorvek
