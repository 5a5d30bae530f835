#pragma once
// The five tables of a project: file names, table names, sort fields and every field with its
// type, text size and display precision. Table and field names used in SQL come only from here.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace dorvek {

enum class FieldType { Text, Memo, Integer, Real };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Real;
    int size = 0;        // largest number of characters of a text field
    int precision = 15;  // significant digits shown for a real field
    bool unique = false;
};

struct TableSchema {
    QString tableName;
    QString fileName;
    QString sortField;  // empty: no sort order
    std::vector<FieldDef> fields;
    // Positions of the fields by name, made by IndexFields once `fields` is complete; every row
    // access by name goes through it. Without it IndexOf walks the fields.
    QHash<QString, int> positions;

    int IndexOf(const QString& fieldName) const;  // -1 when the table has no such field
    void IndexFields();
};

// File names inside a project folder.
inline const QString kAnaVerilerFile = QStringLiteral("Anaveriler.mdb");
inline const QString kBetonSiniflariFile = QStringLiteral("BetonSiniflari.mdb");
inline const QString kCelikSiniflariFile = QStringLiteral("CelikSiniflari.mdb");
inline const QString kCelikCubuklarFile = QStringLiteral("CelikCubuklar.mdb");
inline const QString kKolonlarFile = QStringLiteral("Kolonlar.mdb");

// Table names.
inline const QString kAnaVerilerTable = QStringLiteral("AnaVeriler");
inline const QString kBetonSiniflariTable = QStringLiteral("BetonSiniflari");
inline const QString kCelikSiniflariTable = QStringLiteral("CelikSiniflari");
inline const QString kCelikCubuklarTable = QStringLiteral("CelikCubuklar");
inline const QString kKolonlarTable = QStringLiteral("Kolonlar");

// Sort fields of the open tables (AnaVeriler has none).
inline const QString kBetonSiniflariSort = QStringLiteral("No");
inline const QString kCelikSiniflariSort = QStringLiteral("No");
inline const QString kCelikCubuklarSort = QStringLiteral("Cap");
inline const QString kKolonlarSort = QStringLiteral("Adi");

const TableSchema& AnaVerilerSchema();
const TableSchema& BetonSiniflariSchema();
const TableSchema& CelikSiniflariSchema();
const TableSchema& CelikCubuklarSchema();
const TableSchema& KolonlarSchema();

// The five schemas in the order Table1 ... Table5.
const std::vector<const TableSchema*>& ProjectSchemas();
// The schema of a table name, or nullptr.
const TableSchema* FindSchema(const QString& tableName);

// Load-case symbols in the order of Fk1 ... Fk9.
const QStringList& LoadCaseSymbols();
// One characteristic-force field of Kolonlar and the force it holds.
struct CharacteristicForceField {
    QString name;      // e.g. "Myk_Ex_alt"; the torsion of G at the bottom is "Mbk_G_Alt"
    int end = 0;       // 0 the top end ("ust"), 1 the bottom end ("alt")
    int loadCase = 0;  // position of the load case in LoadCaseSymbols()
    int quantity = 0;  // 0 … 5: Nk, Mxk, Myk, Vxk, Vyk, Mbk
};
// The 108 characteristic-force fields of Kolonlar in their field order: the top end with the
// load cases G … S, then the bottom end with G, Q, Ex, Ey, Wx, T, H, Wy, S; the six quantities
// within each.
const std::vector<CharacteristicForceField>& CharacteristicForceFieldList();
// Their names.
const QStringList& CharacteristicForceFields();
// Names of the 26 limit fields of AnaVeriler, in field order.
const QStringList& LimitFields();

// Creates the file path holding one empty table of the schema; fails when the file exists.
// Returns an empty text on success, else the error.
QString CreateEmptyTableFile(const QString& filePath, const TableSchema& schema);

// An identifier quoted for SQL.
QString QuoteIdentifier(const QString& name);

}  // namespace dorvek
