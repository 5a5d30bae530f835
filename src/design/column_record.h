#pragma once
// The Kolonlar fields the design engine uses, as numbers and texts, and the one mapper between
// such a record and the current row of the table.
#include <QString>
#include <array>
#include <optional>

#include "combinations/design_forces.h"

namespace dorvek {

class Table;

// A real as the row stores it (a double): what a write followed by a read gives back. Every
// real the engine puts into a record goes through it, so that the record holds what the row
// would hold.
inline long double StoredReal(long double value) {
    return static_cast<long double>(static_cast<double>(value));
}

struct ColumnRecord {
    QString name;                                        // Adi
    QString type;                                        // Kesittipi
    int plan = 0;                                        // Donatiplani
    QString concrete;                                    // BetonSinifi
    QString steel;                                       // Celikboyuna
    long double b = 0, d = 0;                            // B, D
    long double b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0;  // B1 … B5
    long double d1 = 0, d2 = 0, d3 = 0;                  // D1 … D3
    long double coverX = 0, coverY = 0;                  // Paspayix, Paspayiy
    long double maxSpacingB = 0, maxSpacingD = 0;        // Maxara_b, Maxara_d
    int barCount = 0;                                    // Donatisayisi
    QString outlineText;                                 // KesitXY
    QString barText;                                     // DonatiXY
    // Values the engine derives: empty while the row holds none.
    std::optional<long double> area, xg, yg;  // Alan, Xg, Yg
    std::optional<long double> ix, iy, ixy;   // Ix, Iy, Ixy
    // Nd, Mxd, Myd as the grid shows them: the texts the design-force boxes take.
    std::array<QString, 3> designForceTexts;
    std::optional<long double> ndDesigned, mxdDesigned, mydDesigned;  // NdHesaplanan …
    std::optional<long double> ast;                                   // Ast (mm²)
    QString selectedBars;                                             // Secilendonati
    std::optional<long double> ratio;                                 // DonatiOrani
    QString explanation;                                              // Aciklama
    // The 108 characteristic forces as shown, in their Kolonlar order.
    std::array<QString, kCharacteristicForceCount> characteristicForces;

    bool operator==(const ColumnRecord&) const = default;
    long double Area() const { return area.value_or(0); }
    bool HasError() const { return explanation.contains(QStringLiteral("HATA")); }
    // Messages replace the explanation unless it already holds an error.
    void SetExplanationUnlessError(const QString& text) {
        if (!explanation.contains(QStringLiteral("HATA:"))) explanation = text;
    }
};

// Reads every field of the record from the current row; a stored value that does not read as
// its field's kind is a StoreError naming the field.
ColumnRecord ReadColumnRecord(Table& columns);
// The same without the texts of Nd, Mxd, Myd and of the characteristic forces, which stay
// empty: the record of the steps that do not read them.
ColumnRecord ReadColumnRecordWithoutForces(Table& columns);
// The texts of Nd, Mxd, Myd and of the characteristic forces, as ReadColumnRecord reads them.
void ReadForceTexts(Table& columns, ColumnRecord& record);
// The record's reals as a write into the row and a read back give them: as doubles.
ColumnRecord AsStored(ColumnRecord record);
// Writes the fields whose stored value differs from the record into the current row (putting
// it into edit state only then); the caller posts. An empty field and 0, an empty text or an
// empty derived value are the same. Nd, Mxd, Myd and the characteristic forces
// are inputs of the engine and never written.
void WriteColumnRecord(Table& columns, const ColumnRecord& record);

}  // namespace dorvek
