// Materials of a column: the concrete and steel classes it names, with the fixed
// classes in their place when missing, converted from N/mm² to the working units.
#include "common/number_format.h"
#include "common/turkish_text.h"
#include "design/design_steps.h"
#include "design/units.h"

namespace dorvek {

namespace {
const QString kFallbackConcrete = QStringLiteral("C25/30");
const QString kFallbackSteel = QStringLiteral("B420C");

QString TwoDecimals(long double value) {
    return FormatGeneral(RoundHalfEven(value * 100) / 100);
}

QString ConcreteWarningOf(const QString& name) {
    if (name.isEmpty()) return {};
    if (name[0] == u'B')
        return u"UYARI: Bu betonu kullanıcı tanımlamıştır, yönetmeliklere uygun olmayabilir."_qs;
    if (name[0] != u'C') return {};
    const QString strength = TextBefore(TextAfter(name, "C"), "/");
    bool ok = false;
    const int n = strength.trimmed().toInt(&ok);
    // A class like CX/10 has no strength to judge; it is shown without a warning.
    if (!ok) return {};
    if (n <= 19) return u"UYARI: Bu beton deprem bölgelerinde kullanılamaz"_qs;
    if (n >= 25) return {};
    return u"UYARI: C25/30 dan daha düşük dayanımlı beton önerilmez"_qs;
}

QString SteelWarningOf(const QString& name) {
    if (name.isEmpty()) return {};
    QString warning;
    if (name[0] == u'B') {
        if (name.contains("500")) warning = u"UYARI: Bu çeliğin kolonlarda kullanımı yasaktır"_qs;
        if (name == "B420B") warning = u"UYARI: Bu çelik Deprem Yönetmeliğini sağlamaz"_qs;
    } else if (name[0] == u'S') {
        warning = name == "S220"
                      ? u"UYARI: Bu çeliğin kolonlarda kullanımı yasaktır"_qs
                      : u"UYARI: Bu çelik çok gevrektir, kolonlarda kullanılması önerilmez."_qs;
    } else if (name[0] == u'Ç') {
        warning = u"UYARI: Bu çeliği kullanıcı tanımlamıştır, yönetmeliklere uygun olmayabilir."_qs;
    }
    return warning;
}
}  // namespace

MaterialsResult LookUpMaterials(ColumnRecord& record, const MaterialRecord& previous,
                                const ConcreteLookup& concrete, const SteelLookup& steel,
                                const std::string& forceUnit, const std::string& lengthUnit) {
    MaterialsResult result;
    result.material = previous;
    MaterialRecord& material = result.material;
    result.notices.push_back(DesignNotice::PendingSound(QString()));

    // The column's class, or the fixed class in its place with a warning.
    const auto locate = [&](const auto& lookup, QString ColumnRecord::*columnField,
                            const QString& fallback, const QString& missingText,
                            const QString& caption, const QString& specification,
                            const QString& fallbackMissingText) {
        if (auto found = lookup(record.*columnField)) return found;
        const QString text =
            "UYARI: " + record.name + " kolonunda\r" + record.*columnField + missingText;
        result.notices.push_back(DesignNotice::Message(text, caption, specification));
        record.*columnField = fallback;
        record.explanation = text;
        auto found = lookup(fallback);
        if (!found) record.explanation = fallbackMissingText;
        return found;
    };
    const std::optional<ConcreteClass> c =
        locate(concrete, &ColumnRecord::concrete, kFallbackConcrete,
               u" betonu bulunamadı\rBeton C25/30 alındı"_qs, "UYARI:", u"TamamUyarı1"_qs,
               u"HATA: Beton C25/30 projede tanımlı değil, kolon hesaplanamaz"_qs);
    if (!c) return result;
    material.fck = c->fck;
    material.fcd = c->fcd;
    material.ecu = c->ecu;
    material.gmc = c->gmc;
    material.k1 = c->k1;
    material.k3 = c->k3;

    const std::optional<SteelClass> s = locate(
        steel, &ColumnRecord::steel, kFallbackSteel, u" çeliği bulunamadı\rÇelik B420C alındı"_qs,
        "UYARI", "Tamam1", u"HATA: Çelik B420C projede tanımlı değil, kolon hesaplanamaz"_qs);
    if (!s) return result;
    material.fyk = s->fyk;
    material.fyd = s->fyd;
    material.es = s->es;

    material.forceUnit = forceUnit;
    material.lengthUnit = lengthUnit;
    const auto toWorking = [&](long double value) {
        return ConvertStress(value, "N", material.forceUnit, "mm", material.lengthUnit);
    };
    material.fck = toWorking(material.fck);
    material.fcd = toWorking(material.fcd);
    material.fyk = toWorking(material.fyk);
    material.fyd = toWorking(material.fyd);
    material.es = toWorking(material.es);

    result.concreteWarning = ConcreteWarningOf(record.concrete);
    result.steelWarning = SteelWarningOf(record.steel);
    result.concreteHint = "fcd=" + TwoDecimals(c->fcd) + u" N/mm²"_qs;
    result.steelHint = "fyd=" + TwoDecimals(s->fyd) + u" N/mm²"_qs;
    result.found = true;
    return result;
}

}  // namespace dorvek
