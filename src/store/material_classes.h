#pragma once
// Concrete and steel classes (derived values, name checks, add and delete) and the bar table.
// The operations work on the open class tables and talk to the user through the message
// service.
#include <QString>
#include <optional>

#include "common/message_service.h"
#include "store/table.h"

namespace dorvek {

struct ConcreteClassValues {
    long double fctk = 0, ec = 0, fcd = 0, fctd = 0, ecu = 0, k3 = 0, k1 = 0;
    std::optional<QString> remark;  // written into Aciklama when present
};

struct SteelClassValues {
    long double es = 0, fyd = 0, esd = 0;
    std::optional<QString> remark;
};

// Values derived from an upper-cased class name, fck, γmc and the typed εcu; nothing when fck
// is not above 0, γmc is 0, the name is empty or a result is not a finite number.
std::optional<ConcreteClassValues> ComputeConcreteClass(const QString& upperName, long double fck,
                                                        long double gmc, long double typedEcu);
// Values derived from an upper-cased steel class name and fyk; nothing when fyk is not above 0
// or the name is empty.
std::optional<SteelClassValues> ComputeSteelClass(const QString& upperName, long double fyk);

// Fck of a standard class name: the number between "C" and "/" ("C30/37" -> 30).
std::optional<long double> FckOfClassName(const QString& name);
// Fyk of a standard steel class name: its digits ("B420C" -> 420).
std::optional<long double> FykOfClassName(const QString& name);

inline const QString kUserConcreteRemark = QStringLiteral(
    "Kullanıcı tanımlamıştır. TS500/2000 ve TS EN206-1/2002 de tanımlı olmayabilir.");
inline const QString kUserSteelRemark = QStringLiteral(
    "Bu çeliği kullanıcı tanımlamıştır. TS 708/2010 da tanımlı olmayabilir ve DY 2007 Madde "
    "3.2.5 koşullarını sağlamayabilir.");

// Derive the current row of BetonSiniflari / CelikSiniflari and store it. On failure the row
// keeps its stored values and the user is told once. True when the row was stored.
bool DeriveConcreteClass(Table& concrete, MessageService& messages);
bool DeriveSteelClass(Table& steel, MessageService& messages);

// Name checks before a class row is stored (beforePost handlers): false refuses the row.
bool Table2BeforePost(Table& concrete, MessageService& messages);
bool Table3BeforePost(Table& steel, MessageService& messages);
// Reactions to a refused store (postError handlers); the table layer then cancels the edit.
void Table2PostError(Table& concrete, MessageService& messages);
void Table3PostError(Table& steel, MessageService& messages);
void Table4PostError(Table& bars);

// Installs the checks and reactions above on the three material tables.
void InstallMaterialClassHandlers(Table& concrete, Table& steel, Table& bars,
                                  MessageService& messages);

enum class MaterialPage { Concrete, Steel };

inline const QString kNewConcreteName = QStringLiteral("BETON?");
inline const QString kNewSteelName = QStringLiteral("ÇELİK?");

// Adds a row "BETON?" / "ÇELİK?" numbered after the last and derives it; the table of the page
// is left on the new row. True when the row was added.
bool AddMaterialClass(MaterialPage page, Table& concrete, Table& steel, MessageService& messages);
// Deletes the current row of the page's table unless it is a standard class (No 1 ... 15 for
// concrete, 1 ... 7 for steel), then numbers the rows 1 ... n again. True when a row was deleted.
bool DeleteMaterialClass(MaterialPage page, Table& concrete, Table& steel,
                         MessageService& messages);

// Diameters of the bar table, in mm, in the order they are written.
std::vector<long double> BarDiameters();
// Fills CelikCubuklar with the 30 diameters; the table is left on its first row.
TableResult GenerateBarTable(Table& bars);

}  // namespace dorvek
