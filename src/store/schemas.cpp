#include "store/schemas.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <array>

#include "store/project_limits.h"
#include "store/sql_connection.h"

namespace dorvek {

int TableSchema::IndexOf(const QString& fieldName) const {
    if (!positions.isEmpty()) return positions.value(fieldName, -1);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == fieldName) return static_cast<int>(i);
    return -1;
}

void TableSchema::IndexFields() {
    positions.clear();
    positions.reserve(static_cast<qsizetype>(fields.size()));
    // A repeated name keeps its first position, as the walk finds it.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!positions.contains(fields[i].name))
            positions.insert(fields[i].name, static_cast<int>(i));
    }
}

namespace {

FieldDef Text(const QString& name, int size, bool unique = false) {
    return {name, FieldType::Text, size, 15, unique};
}
FieldDef Memo(const QString& name) {
    return {name, FieldType::Memo, 0, 15, false};
}
FieldDef Integer(const QString& name) {
    return {name, FieldType::Integer, 0, 15, false};
}
FieldDef Real(const QString& name, int precision = 15) {
    return {name, FieldType::Real, 0, precision, false};
}

TableSchema MakeAnaVeriler() {
    TableSchema s{kAnaVerilerTable, kAnaVerilerFile, QString(), {}, {}};
    auto& f = s.fields;
    // Yol holds a full path; Linux paths outgrow 80 characters easily, so it takes the
    // largest text size.
    f.push_back(Text(QStringLiteral("Yol"), 255));
    f.push_back(Memo(QStringLiteral("Aciklama")));
    f.push_back(Text(QStringLiteral("Kuvvetbirimi"), 21));
    f.push_back(Text(QStringLiteral("KuvvetbirimiKOL"), 21));
    f.push_back(Text(QStringLiteral("UzunlukbirimiKOL"), 15));
    for (const ProjectLimit& limit : kProjectLimits) {
        const QString name = QString::fromLatin1(limit.name);
        f.push_back(limit.kind == LimitKind::kWholeLength ? Integer(name) : Real(name));
    }
    for (int n = 1; n <= 9; ++n) f.push_back(Text(QStringLiteral("Fk%1").arg(n), 3));
    f.push_back(Memo(QStringLiteral("YukBirlesimleri")));
    f.push_back(Memo(QStringLiteral("YukBirlesimleriOzel")));
    return s;
}

TableSchema MakeBetonSiniflari() {
    return {kBetonSiniflariTable,
            kBetonSiniflariFile,
            kBetonSiniflariSort,
            {Integer(QStringLiteral("No")), Text(QStringLiteral("BetonSinifi"), 10, true),
             Real(QStringLiteral("Fck"), 3), Real(QStringLiteral("Fctk"), 3),
             Real(QStringLiteral("Gmc"), 3), Real(QStringLiteral("Fcd"), 4),
             Real(QStringLiteral("Ec"), 5), Real(QStringLiteral("Fctd"), 3),
             Real(QStringLiteral("Ecu"), 2), Real(QStringLiteral("K3"), 2),
             Real(QStringLiteral("K1"), 2), Text(QStringLiteral("Aciklama"), 255)},
            {}};
}

TableSchema MakeCelikSiniflari() {
    return {kCelikSiniflariTable,
            kCelikSiniflariFile,
            kCelikSiniflariSort,
            {Integer(QStringLiteral("No")), Text(QStringLiteral("CelikSinifi"), 10, true),
             Real(QStringLiteral("Fyk"), 5), Real(QStringLiteral("Esu"), 2),
             Real(QStringLiteral("Es"), 6), Real(QStringLiteral("Gms"), 3),
             Real(QStringLiteral("Fyd"), 5), Real(QStringLiteral("Esd"), 3),
             Text(QStringLiteral("Aciklama"), 255)},
            {}};
}

TableSchema MakeCelikCubuklar() {
    return {kCelikCubuklarTable,
            kCelikCubuklarFile,
            kCelikCubuklarSort,
            {Real(QStringLiteral("Cap"), 3), Real(QStringLiteral("Alan"), 5),
             Real(QStringLiteral("Cevre"), 4), Real(QStringLiteral("Kutle"), 3),
             Text(QStringLiteral("Kullan"), 5)},
            {}};
}

TableSchema MakeKolonlar() {
    TableSchema s{kKolonlarTable, kKolonlarFile, kKolonlarSort, {}, {}};
    auto& f = s.fields;
    f.push_back(Text(QStringLiteral("Adi"), 25, true));
    f.push_back(Text(QStringLiteral("BetonSinifi"), 10));
    f.push_back(Text(QStringLiteral("Celikboyuna"), 10));
    f.push_back(Text(QStringLiteral("Kesittipi"), 10));
    f.push_back(Integer(QStringLiteral("NoktaSayisi")));
    for (const char* name :
         {"B", "D", "Paspayix", "Paspayiy", "B1", "B2", "B3", "B4", "B5", "D1", "D2", "D3", "Alfa"})
        f.push_back(Real(QString::fromLatin1(name)));
    f.push_back(Integer(QStringLiteral("Donatiplani")));
    f.push_back(Integer(QStringLiteral("Donatisayisi")));
    for (const char* name : {"Maxara_b", "Maxara_d", "Nd", "Mxd", "Myd", "Alan", "Xg", "Yg", "Ix",
                             "Iy", "Ixy", "Vd", "Mbd"})
        f.push_back(Real(QString::fromLatin1(name)));
    f.push_back(Memo(QStringLiteral("KesitXY")));
    f.push_back(Memo(QStringLiteral("DonatiXY")));
    for (const char* name : {"NdHesaplanan", "MxdHesaplanan", "MydHesaplanan", "Ast"})
        f.push_back(Real(QString::fromLatin1(name)));
    f.push_back(Text(QStringLiteral("Secilendonati"), 255));
    f.push_back(Real(QStringLiteral("DonatiOrani")));
    f.push_back(Text(QStringLiteral("Aciklama"), 255));
    for (const QString& name : CharacteristicForceFields()) f.push_back(Real(name));
    return s;
}

TableSchema Indexed(TableSchema schema) {
    schema.IndexFields();
    return schema;
}

}  // namespace

const TableSchema& AnaVerilerSchema() {
    static const TableSchema schema = Indexed(MakeAnaVeriler());
    return schema;
}
const TableSchema& BetonSiniflariSchema() {
    static const TableSchema schema = Indexed(MakeBetonSiniflari());
    return schema;
}
const TableSchema& CelikSiniflariSchema() {
    static const TableSchema schema = Indexed(MakeCelikSiniflari());
    return schema;
}
const TableSchema& CelikCubuklarSchema() {
    static const TableSchema schema = Indexed(MakeCelikCubuklar());
    return schema;
}
const TableSchema& KolonlarSchema() {
    static const TableSchema schema = Indexed(MakeKolonlar());
    return schema;
}

const std::vector<const TableSchema*>& ProjectSchemas() {
    static const std::vector<const TableSchema*> schemas = {
        &AnaVerilerSchema(), &BetonSiniflariSchema(), &CelikSiniflariSchema(),
        &CelikCubuklarSchema(), &KolonlarSchema()};
    return schemas;
}

const TableSchema* FindSchema(const QString& tableName) {
    for (const TableSchema* schema : ProjectSchemas())
        if (schema->tableName == tableName) return schema;
    return nullptr;
}

const QStringList& LoadCaseSymbols() {
    static const QStringList symbols = {"G", "Q", "Ex", "Ey", "Wx", "Wy", "T", "H", "S"};
    return symbols;
}

const std::vector<CharacteristicForceField>& CharacteristicForceFieldList() {
    static const std::vector<CharacteristicForceField> fields = [] {
        const char* const quantities[] = {"Nk", "Mxk", "Myk", "Vxk", "Vyk", "Mbk"};
        // The bottom end lists its load cases in an order of its own.
        const std::array<int, 9> caseOrders[2] = {{0, 1, 2, 3, 4, 5, 6, 7, 8},
                                                  {0, 1, 2, 3, 4, 6, 7, 5, 8}};
        std::vector<CharacteristicForceField> list;
        for (int end = 0; end < 2; ++end) {
            for (const int loadCase : caseOrders[end]) {
                for (int quantity = 0; quantity < 6; ++quantity) {
                    const QString endName = end == 0 ? QStringLiteral("ust")
                                            : loadCase == 0 && quantity == 5
                                                ? QStringLiteral("Alt")
                                                : QStringLiteral("alt");
                    list.push_back({QString::fromLatin1(quantities[quantity]) + u'_' +
                                        LoadCaseSymbols()[loadCase] + u'_' + endName,
                                    end, loadCase, quantity});
                }
            }
        }
        return list;
    }();
    return fields;
}

const QStringList& CharacteristicForceFields() {
    static const QStringList names = [] {
        QStringList list;
        for (const CharacteristicForceField& field : CharacteristicForceFieldList())
            list << field.name;
        return list;
    }();
    return names;
}

const QStringList& LimitFields() {
    static const QStringList names = [] {
        QStringList list;
        for (const ProjectLimit& limit : kProjectLimits) list << QString::fromLatin1(limit.name);
        return list;
    }();
    return names;
}

QString QuoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {
QString ColumnDefinition(const FieldDef& field) {
    const QString name = QuoteIdentifier(field.name);
    QString sql = name;
    switch (field.type) {
        case FieldType::Text:
            sql += QStringLiteral(" TEXT");
            if (field.unique) sql += QStringLiteral(" UNIQUE");
            sql += QStringLiteral(" CHECK (length(%1) <= %2)").arg(name).arg(field.size);
            break;
        case FieldType::Memo:
            sql += QStringLiteral(" TEXT");
            break;
        case FieldType::Integer:
            sql += QStringLiteral(" INTEGER");
            break;
        case FieldType::Real:
            sql += QStringLiteral(" REAL");
            break;
    }
    if (field.unique && field.type != FieldType::Text) sql += QStringLiteral(" UNIQUE");
    return sql;
}
}  // namespace

QString CreateEmptyTableFile(const QString& filePath, const TableSchema& schema) {
    if (QFileInfo::exists(filePath)) return filePath + QStringLiteral(" dosyası zaten var");
    SqlConnection connection(filePath, false);
    if (!connection.IsOpen()) return connection.Error();
    QStringList columns;
    for (const FieldDef& field : schema.fields) columns << ColumnDefinition(field);
    QSqlQuery query(connection.Database());
    const QString sql =
        QStringLiteral("CREATE TABLE %1 (%2)")
            .arg(QuoteIdentifier(schema.tableName), columns.join(QStringLiteral(", ")));
    if (!query.exec(sql)) return query.lastError().text();
    return QString();
}

}  // namespace dorvek
