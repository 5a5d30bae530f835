#pragma once
// Concrete and steel classes (derived values, name checks, add and delete) and the bar table.
// The operations work on the open class tables; their messages come back to the caller as
// notices.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "store/store_outcome.h"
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

// Derive the current row of BetonSiniflari / CelikSiniflari and store it; ok when the row was
// stored. On failure the row keeps its stored values and the outcome holds the one message
// to show (none when a beforePost listener already refused the row).
StoreOutcome DeriveConcreteClass(Table& concrete);
StoreOutcome DeriveSteelClass(Table& steel);

// Name checks before a class row is stored: the refusal to show, or nothing when the name is
// acceptable.
std::optional<MessageNotice> Table2BeforePost(Table& concrete);
std::optional<MessageNotice> Table3BeforePost(Table& steel);
// The messages of a refused store of a class row; the table layer then cancels the edit.
MessageNotice Table2PostError(Table& concrete);
MessageNotice Table3PostError(Table& steel);
// A refused store of CelikCubuklar is cancelled without a message.
void Table4PostError(Table& bars);

// Subscribes the checks and reactions above to the three material tables; their messages go
// to show. The listeners stay while the subscriptions live.
[[nodiscard]] std::vector<Subscription> InstallMaterialClassHandlers(
    Table& concrete, Table& steel, Table& bars, std::function<void(const MessageNotice&)> show);

enum class MaterialPage { Concrete, Steel };

inline const QString kNewConcreteName = QStringLiteral("BETON?");
inline const QString kNewSteelName = QStringLiteral("ÇELİK?");

// Adds a row "BETON?" / "ÇELİK?" numbered after the last and derives it; the table of the page
// is left on the new row. ok when the row was added; the notice is then the derivation's.
StoreOutcome AddMaterialClass(MaterialPage page, Table& concrete, Table& steel);
// Deletes the current row of the page's table unless it is a standard class (No 1 ... 15 for
// concrete, 1 ... 7 for steel), then numbers the rows 1 ... n again. ok when a row was deleted.
StoreOutcome DeleteMaterialClass(MaterialPage page, Table& concrete, Table& steel);

// Diameters of the bar table, in mm, in the order they are written.
std::vector<long double> BarDiameters();
// Fills CelikCubuklar with the 30 diameters; the table is left on its first row.
TableResult GenerateBarTable(Table& bars);

}  // namespace dorvek
