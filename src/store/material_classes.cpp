#include "store/material_classes.h"

#include <QFileInfo>
#include <cmath>
#include <numbers>

#include "common/number_format.h"
#include "common/turkish_text.h"
#include "store/connection.h"

namespace dorvek {

namespace {

const QString kConcreteName = QStringLiteral("BetonSinifi");
const QString kSteelName = QStringLiteral("CelikSinifi");
const QString kNo = QStringLiteral("No");
const QString kError = QStringLiteral("HATA");

bool AllFinite(std::initializer_list<long double> values) {
    for (long double value : values)
        if (!std::isfinite(value)) return false;
    return true;
}

QChar FirstLetter(const QString& name) {
    return name.isEmpty() ? QChar() : TurkishUpperChar(name.front());
}

}  // namespace

std::optional<ConcreteClassValues> ComputeConcreteClass(const QString& upperName, long double fck,
                                                        long double gmc, long double typedEcu) {
    // A material coefficient must be positive: 0 fails on the division, and a negative one
    // would give negative design strengths.
    if (!(fck > 0) || !(gmc > 0) || upperName.isEmpty()) return std::nullopt;
    ConcreteClassValues v;
    v.fctk = 0.35L * std::sqrt(fck);
    v.ec = 3250.0L * std::sqrt(fck) + 14000.0L;
    v.fcd = fck / gmc;
    v.fctd = v.fctk / gmc;
    const QChar first = upperName.front();
    if (first == u'C')
        v.ecu = 0.003L;
    else if (first == u'B')
        v.ecu = typedEcu < 0.0025L ? 0.0025L : typedEcu;
    else
        v.ecu = typedEcu;
    v.k3 = 0.85L;
    v.k1 = fck > 25 ? 1.0L - 0.006L * fck : 0.85L;
    if (v.k1 < 0.70L) v.k1 = 0.70L;
    if (first != u'C') v.remark = kUserConcreteRemark;
    if (!AllFinite({v.fctk, v.ec, v.fcd, v.fctd, v.ecu, v.k1})) return std::nullopt;
    return v;
}

std::optional<SteelClassValues> ComputeSteelClass(const QString& upperName, long double fyk) {
    if (!(fyk > 0) || upperName.isEmpty()) return std::nullopt;
    SteelClassValues v;
    v.es = 200000.0L;
    v.fyd = fyk / 1.15L;  // the coefficient is fixed; Gms is only shown
    v.esd = v.fyd / v.es;
    if (upperName.front() == u'Ç') v.remark = kUserSteelRemark;
    if (!AllFinite({v.fyd, v.esd})) return std::nullopt;
    return v;
}

std::optional<long double> FckOfClassName(const QString& name) {
    const qsizetype slash = name.indexOf(QLatin1Char('/'));
    if (name.size() < 2 || slash < 2) return std::nullopt;
    return ParseNumber(name.mid(1, slash - 1));
}

std::optional<long double> FykOfClassName(const QString& name) {
    QString digits;
    for (QChar c : name)
        if (c.isDigit()) digits += c;
    if (digits.isEmpty()) return std::nullopt;
    return ParseNumber(digits);
}

namespace {
MessageNotice ErrorNotice(const QString& text, const QString& specification) {
    return {text, kError, specification, QString()};
}

StoreOutcome Failed(const MessageNotice& notice) {
    return {false, notice};
}

// The outcome of storing a derived row: a refusal that a beforePost listener already reported
// is not told twice.
StoreOutcome StoredOrFailed(const TableResult& stored, const MessageNotice& failure) {
    if (stored) return {true, std::nullopt};
    return {false, stored.reported ? std::nullopt : std::optional<MessageNotice>(failure)};
}
}  // namespace

StoreOutcome DeriveConcreteClass(Table& concrete) {
    const MessageNotice failure = ErrorNotice(QStringLiteral("fck veya malzeme katsayısı hatalı"),
                                              QStringLiteral("TamamHata1"));
    auto fail = [&] {
        concrete.Cancel();
        return Failed(failure);
    };
    try {
        if (!concrete.IsOpen() || !concrete.Edit()) return fail();
        Field name = concrete.FieldByName(kConcreteName);
        const QString upperName = TurkishUpper(name.AsText());
        name.SetText(upperName);
        const std::optional<ConcreteClassValues> v =
            ComputeConcreteClass(upperName, concrete.FieldByName(QStringLiteral("Fck")).AsReal(),
                                 concrete.FieldByName(QStringLiteral("Gmc")).AsReal(),
                                 concrete.FieldByName(QStringLiteral("Ecu")).AsReal());
        if (!v) return fail();
        concrete.FieldByName(QStringLiteral("Fctk")).SetReal(v->fctk);
        concrete.FieldByName(QStringLiteral("Ec")).SetReal(v->ec);
        concrete.FieldByName(QStringLiteral("Fcd")).SetReal(v->fcd);
        concrete.FieldByName(QStringLiteral("Fctd")).SetReal(v->fctd);
        concrete.FieldByName(QStringLiteral("Ecu")).SetReal(v->ecu);
        concrete.FieldByName(QStringLiteral("K3")).SetReal(v->k3);
        concrete.FieldByName(QStringLiteral("K1")).SetReal(v->k1);
        if (v->remark) concrete.FieldByName(QStringLiteral("Aciklama")).SetText(*v->remark);
        return StoredOrFailed(concrete.Post(), failure);
    } catch (const StoreError&) {
        return fail();
    }
}

StoreOutcome DeriveSteelClass(Table& steel) {
    const MessageNotice failure =
        ErrorNotice(QStringLiteral("fyk hatalı"), QStringLiteral("Tamam1"));
    auto fail = [&] {
        steel.Cancel();
        return Failed(failure);
    };
    try {
        if (!steel.IsOpen() || !steel.Edit()) return fail();
        Field name = steel.FieldByName(kSteelName);
        const QString upperName = TurkishUpper(name.AsText());
        name.SetText(upperName);
        const std::optional<SteelClassValues> v =
            ComputeSteelClass(upperName, steel.FieldByName(QStringLiteral("Fyk")).AsReal());
        if (!v) return fail();
        steel.FieldByName(QStringLiteral("Es")).SetReal(v->es);
        steel.FieldByName(QStringLiteral("Fyd")).SetReal(v->fyd);
        steel.FieldByName(QStringLiteral("Esd")).SetReal(v->esd);
        if (v->remark) steel.FieldByName(QStringLiteral("Aciklama")).SetText(*v->remark);
        return StoredOrFailed(steel.Post(), failure);
    } catch (const StoreError&) {
        return fail();
    }
}

std::optional<MessageNotice> Table2BeforePost(Table& concrete) {
    const QString name = concrete.FieldByName(kConcreteName).AsText();
    const QChar first = FirstLetter(name);
    if (first == u'C' || first == u'B') return std::nullopt;
    return ErrorNotice(name + QStringLiteral(" adının ilk harfı C veya B olmalı"),
                       QStringLiteral("TamamHata1"));
}

std::optional<MessageNotice> Table3BeforePost(Table& steel) {
    const QString name = steel.FieldByName(kSteelName).AsText();
    const QChar first = FirstLetter(name);
    if (first == u'S' || first == u'B' || first == u'Ç') return std::nullopt;
    return ErrorNotice(name + QStringLiteral(" adının ilk harfi S, B veya Ç olmalı"),
                       QStringLiteral("TamamHata1"));
}

MessageNotice Table2PostError(Table& concrete) {
    return ErrorNotice(QStringLiteral("Muhtemelen ") +
                           concrete.FieldByName(kConcreteName).AsText() +
                           QStringLiteral(" betonu zaten var"),
                       QStringLiteral("TamamHata1"));
}

MessageNotice Table3PostError(Table& steel) {
    return ErrorNotice(QStringLiteral("Muhtemelen ") + steel.FieldByName(kSteelName).AsText() +
                           QStringLiteral(" çeliği zaten var"),
                       QStringLiteral("TamamHata1"));
}

void Table4PostError(Table& bars) {
    bars.Cancel();
}

std::vector<Subscription> InstallMaterialClassHandlers(
    Table& concrete, Table& steel, Table& bars, std::function<void(const MessageNotice&)> show) {
    // A check that refuses tells why before the table cancels the change.
    const auto check = [show](std::optional<MessageNotice> (*nameCheck)(Table&)) {
        return [show, nameCheck](Table& t) {
            const std::optional<MessageNotice> refusal = nameCheck(t);
            if (refusal) show(*refusal);
            return !refusal;
        };
    };
    std::vector<Subscription> subscriptions;
    subscriptions.push_back(concrete.beforePost.Subscribe(check(Table2BeforePost)));
    subscriptions.push_back(steel.beforePost.Subscribe(check(Table3BeforePost)));
    subscriptions.push_back(concrete.postError.Subscribe(
        [show](Table& t, const TableResult&) { show(Table2PostError(t)); }));
    subscriptions.push_back(steel.postError.Subscribe(
        [show](Table& t, const TableResult&) { show(Table3PostError(t)); }));
    subscriptions.push_back(
        bars.postError.Subscribe([](Table& t, const TableResult&) { Table4PostError(t); }));
    return subscriptions;
}

StoreOutcome AddMaterialClass(MaterialPage page, Table& concrete, Table& steel) {
    const bool isConcrete = page == MaterialPage::Concrete;
    Table& table = isConcrete ? concrete : steel;
    const QString newName = isConcrete ? kNewConcreteName : kNewSteelName;
    const QString nameField = isConcrete ? kConcreteName : kSteelName;
    auto fail = [&] {
        concrete.Cancel();
        steel.Cancel();
        return Failed(ErrorNotice(QStringLiteral("EKLE Başarısız oldu. Muhtemelen ") + newName +
                                      QStringLiteral(" zaten var"),
                                  QStringLiteral("TamamHata1")));
    };
    try {
        if (!table.IsOpen() || table.Locate(nameField, newName)) return fail();
        const int count = table.RecordCount();
        if (!table.Append()) return fail();
        table.SetValue(nameField, newName);
        table.SetValue(kNo, count + 1);
        if (!table.Post() || !table.Refresh()) return fail();
        table.MoveTo(count + 1);
    } catch (const StoreError&) {
        return fail();
    }
    // The new row has no strength yet, so the derivation's message follows.
    const StoreOutcome derived =
        isConcrete ? DeriveConcreteClass(concrete) : DeriveSteelClass(steel);
    return {true, derived.notice};
}

StoreOutcome DeleteMaterialClass(MaterialPage page, Table& concrete, Table& steel) {
    const bool isConcrete = page == MaterialPage::Concrete;
    Table& table = isConcrete ? concrete : steel;
    const int lastStandardRow = isConcrete ? 15 : 7;
    const QString nameField = isConcrete ? kConcreteName : kSteelName;
    auto fail = [] {
        return Failed(
            ErrorNotice(QStringLiteral("SİL Başarısız oldu"), QStringLiteral("TamamHata1")));
    };
    bool deleted = false;
    try {
        if (!table.IsOpen() || table.RecNo() == 0) return {};
        if (table.FieldByName(kNo).AsInteger() <= lastStandardRow) return {};

        TableResult removal = TableResult::Success();
        if (!table.FieldByName(nameField).AsText().isEmpty()) {
            removal = table.Delete();
            deleted = removal.ok;
        }
        if (!removal || !table.Refresh()) {
            const QFileInfo file(table.FilePath());
            const TableSchema& schema = table.Schema();
            const QString sort = table.SortField();
            if (!table.Open(JetConnectionString(file.absolutePath(), file.fileName()), schema,
                            sort))
                return fail();
        }

        // Number the rows 1 ... n again in the order of No, all in one transaction.
        if (!table.BeginGroup()) return fail();
        table.First();
        for (int number = 1; !table.Eof(); ++number) {
            if (table.FieldByName(kNo).AsInteger() != number) {
                table.FieldByName(kNo).SetInteger(number);
                if (!table.Post()) {
                    static_cast<void>(table.RollbackGroup());  // the failure is told instead
                    return fail();
                }
            }
            table.Next();
        }
        if (!table.CommitGroup()) return fail();
        table.First();
    } catch (const StoreError&) {
        if (table.InGroup()) static_cast<void>(table.RollbackGroup());
        return fail();
    }
    return {deleted, std::nullopt};
}

std::vector<long double> BarDiameters() {
    struct Range {
        long double start, end, step;
    };
    const Range ranges[] = {{4, 12, 0.5L}, {14, 24, 2}, {25, 25, 2},
                            {26, 32, 2},   {40, 40, 2}, {50, 50, 2}};
    std::vector<long double> diameters;
    for (const Range& range : ranges) {
        long double c = range.start;
        do {
            diameters.push_back(c);
            c += range.step;
        } while (c <= range.end);
    }
    return diameters;
}

TableResult GenerateBarTable(Table& bars) {
    if (!bars.IsOpen()) return TableResult::Failure(QStringLiteral("CelikCubuklar açık değil"));
    const TableResult group = bars.BeginGroup();
    if (!group) return group;
    constexpr long double pi = std::numbers::pi_v<long double>;
    for (long double c : BarDiameters()) {
        const long double area = pi * c * c / 4;
        const bool used = c == std::floor(c) && c >= 14 && c != 25;
        if (const TableResult appended = bars.Append(); !appended) {
            static_cast<void>(bars.RollbackGroup());
            return appended;
        }
        bars.FieldByName(QStringLiteral("Cap")).SetReal(c);
        bars.FieldByName(QStringLiteral("Alan")).SetReal(area);
        bars.FieldByName(QStringLiteral("Cevre")).SetReal(pi * c);
        bars.FieldByName(QStringLiteral("Kutle")).SetReal(area * 1000 * 7.85e-6L);
        bars.FieldByName(QStringLiteral("Kullan"))
            .SetText(used ? QStringLiteral("evet") : QStringLiteral("HAYIR"));
        const TableResult stored = bars.Post();
        if (!stored) {
            static_cast<void>(bars.RollbackGroup());  // the post's failure is the one told
            return stored;
        }
    }
    const TableResult committed = bars.CommitGroup();
    if (!committed) return committed;
    const TableResult read = bars.Refresh();
    bars.First();
    return read;
}

}  // namespace dorvek
