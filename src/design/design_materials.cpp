// Materials of the current column: the concrete and steel classes it names, with the fixed
// classes in their place when missing, converted from N/mm² to the working units.
#include "common/number_format.h"
#include "common/turkish_text.h"
#include "design/column_designer.h"
#include "design/row_access.h"

namespace dorvek {

namespace {
const QString kFallbackConcrete = QStringLiteral("C25/30");
const QString kFallbackSteel = QStringLiteral("B420C");

QString TwoDecimals(long double value) { return FormatGeneral(RoundHalfEven(value * 100) / 100); }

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

bool ColumnDesigner::LoadDesignMaterials() {
    Table& k = Columns();
    Table& concrete = project_.Table2();
    Table& steel = project_.Table3();
    project_.State().pendingExtraSound.clear();
    concreteWarning_.clear();
    steelWarning_.clear();
    concreteHint_.clear();
    steelHint_.clear();

    // Positions the class table on the column's class, or on the fixed class in its place.
    const auto locateClass = [&](Table& classes, const char* classField, const char* columnField,
                                 const QString& fallback, const QString& missingText,
                                 const QString& caption, const QString& specification,
                                 const QString& fallbackMissingText) {
        if (classes.Locate(classField, RowText(k, columnField))) return true;
        const QString text = "UYARI: " + RowText(k, "Adi") + " kolonunda\r" +
                             RowText(k, columnField) + missingText;
        messages_.ShowMessageBox(text, caption, specification);
        SetRowText(k, columnField, fallback);
        SetRowText(k, "Aciklama", text);
        if (classes.Locate(classField, fallback)) return true;
        SetRowText(k, "Aciklama", fallbackMissingText);
        return false;
    };
    if (!locateClass(concrete, "BetonSinifi", "BetonSinifi", kFallbackConcrete,
                     u" betonu bulunamadı\rBeton C25/30 alındı"_qs, "UYARI:", u"TamamUyarı1"_qs,
                     u"HATA: Beton C25/30 projede tanımlı değil, kolon hesaplanamaz"_qs))
        return false;
    material_.fck = RowReal(concrete, "Fck");
    material_.fcd = RowReal(concrete, "Fcd");
    material_.ecu = RowReal(concrete, "Ecu");
    material_.gmc = RowReal(concrete, "Gmc");
    material_.k1 = RowReal(concrete, "K1");
    material_.k3 = RowReal(concrete, "K3");

    if (!locateClass(steel, "CelikSinifi", "Celikboyuna", kFallbackSteel,
                     u" çeliği bulunamadı\rÇelik B420C alındı"_qs, "UYARI", "Tamam1",
                     u"HATA: Çelik B420C projede tanımlı değil, kolon hesaplanamaz"_qs))
        return false;
    material_.fyk = RowReal(steel, "Fyk");
    material_.fyd = RowReal(steel, "Fyd");
    material_.es = RowReal(steel, "Es");

    Table& main = project_.Table1();
    material_.forceUnit = RowText(main, "KuvvetbirimiKOL").toStdString();
    material_.lengthUnit = RowText(main, "UzunlukbirimiKOL").toStdString();
    const auto toWorking = [this](long double value) {
        return ConvertStress(value, "N", material_.forceUnit, "mm", material_.lengthUnit);
    };
    material_.fck = toWorking(material_.fck);
    material_.fcd = toWorking(material_.fcd);
    material_.fyk = toWorking(material_.fyk);
    material_.fyd = toWorking(material_.fyd);
    material_.es = toWorking(material_.es);

    concreteWarning_ = ConcreteWarningOf(RowText(k, "BetonSinifi"));
    steelWarning_ = SteelWarningOf(RowText(k, "Celikboyuna"));
    concreteHint_ = "fcd=" + TwoDecimals(RowReal(concrete, "Fcd")) + u" N/mm²"_qs;
    steelHint_ = "fyd=" + TwoDecimals(RowReal(steel, "Fyd")) + u" N/mm²"_qs;
    return true;
}

}  // namespace dorvek
