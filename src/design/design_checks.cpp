// Checks of a design triple before it is solved, and the choice of the bars after.
#include <cmath>
#include <numbers>

#include "common/number_format.h"
#include "design/column_designer.h"
#include "design/row_access.h"

namespace dorvek {

namespace {
// The general text of a whole number below 1e15 in size: its digits.
QString WholeNumberText(long double value) {
    if (std::fabs(value) < 1e15L) return QString::number(static_cast<qint64>(value));
    return FormatGeneral(value);
}
}  // namespace

long double ReadForceBox(const QString& text) {
    const std::optional<long double> value = ParseNumber(text);
    if (!value)
        throw std::invalid_argument(("'" + text + "' geçerli bir sayı değil").toStdString());
    return *value;
}

int ColumnDesigner::CheckDesignForces() {
    if (units_.limits.theoryMode) return 0;
    Table& k = Columns();
    const long double ac = RowReal(k, u"Alan"_qs);
    const long double b = RowReal(k, u"B"_qs);
    const long double d = RowReal(k, u"D"_qs);
    const long double nd = ReadForceBox(forceBoxes_[0]);
    const long double mxd = ReadForceBox(forceBoxes_[1]);
    const long double myd = ReadForceBox(forceBoxes_[2]);
    ProcessState& state = project_.State();

    QString message;
    if (nd < 0) {
        message = u"HATA: Normal kuvvet çekme olamaz"_qs;
        messages_.PlaySoundFile(state.SoundFolder() + "HCekmeOlamaz.wav", state.soundsOn);
    }
    const long double nmax = std::min(0.5L * material_.fck * ac, 0.9L * material_.fcd * ac);
    // 1e-8 N, and the last digits that the unit conversions leave on Nd and Nmax.
    const long double slack = ConvertForce(1e-8L, "N", units_.forceUnit) + 1e-12L * std::fabs(nmax);
    if (nd > nmax + slack) {
        message = u"HATA: Normal kuvvet çok büyük, en fazla "_qs + FormatGeneral(nmax) + " " +
                  QString::fromStdString(units_.forceUnit) + " olabilir";
        messages_.PlaySoundFile(state.SoundFolder() + "HNormalKuvvetCokBuyuk.wav", state.soundsOn);
    }
    if (!message.isEmpty()) {
        SetRowReal(k, u"Ast"_qs, 0);
        SetRowText(k, u"Aciklama"_qs, message);
        SetRowText(k, u"Secilendonati"_qs, u"?"_qs);
        SetRowReal(k, u"DonatiOrani"_qs, 0);
        return 1;
    }

    const long double e0 = ConvertLength(15, "mm", units_.lengthUnit);
    const long double minimum[2] = {units_.RoundForDisplay("M", nd * (e0 + 0.03L * d)),
                                    units_.RoundForDisplay("M", nd * (e0 + 0.03L * b))};
    const long double given[2] = {mxd, myd};
    const char* const names[2] = {"Mxd", "Myd"};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(minimum[i]) <= std::fabs(given[i])) continue;
        const long double raised = given[i] >= 0 ? minimum[i] : -minimum[i];
        forceBoxes_[1 + i] = FormatGeneral(raised);
        const QString text = "UYARI: " + QString(names[i]) + "=" + forceBoxes_[1 + i] + " " +
                             QString::fromStdString(units_.momentLabel) + " (Min moment)";
        SetExplanationUnlessError(k, text);
        state.pendingExtraSound.clear();
        messages_.ShowMessageBox(RowText(k, u"Aciklama"_qs), "UYARI", u"TamamUyarı1"_qs);
    }
    return 0;
}

void ColumnDesigner::SelectBars(long double required) {
    Table& k = Columns();
    SetRowReal(k, u"Ast"_qs, RoundHalfEven(required));
    const int barCount = RowInteger(k, u"Donatisayisi"_qs);
    const long double acMm2 = ConvertArea(RowReal(k, u"Alan"_qs), units_.lengthUnit, "mm");
    const bool theory = units_.limits.theoryMode;
    ProcessState& state = project_.State();

    if (!theory) {
        const long double minimum = units_.limits.MinRO * acMm2;
        if (required <= minimum) {
            SetExplanationUnlessError(k, u"Min donatı"_qs);
            required = minimum;
        }
    }
    for (std::size_t i = 0; i < options_.diameters.size(); ++i) {
        if (!options_.ticked[i]) continue;
        const int diameter = options_.diameters[i];
        if (barCount <= 5 && diameter <= 14) continue;
        const long double total =
            barCount * std::numbers::pi_v<long double> * diameter * diameter / 4;
        if (required > total) continue;
        if (!theory && total > units_.limits.MaxRO * acMm2) {
            SetExplanationUnlessError(k, u"UYARI: Max oran aşıldı"_qs);
            state.pendingExtraSound = QStringLiteral("HDonatiOraniAsildi.wav");
            messages_.ShowMessageBox(RowText(k, u"Aciklama"_qs), "UYARI", u"TamamUyarı1"_qs);
        }
        SetRowText(k, u"Secilendonati"_qs,
                   QString::number(barCount) + u"Ø"_qs + QString::number(diameter) + "(" +
                       WholeNumberText(RoundHalfEven(total)) + u" mm²)"_qs);
        SetRowReal(k, u"DonatiOrani"_qs,
                   acMm2 > 0 ? RoundHalfEven(total / acMm2 * 10000) / 10000 : 0);
        return;
    }
    SetExplanationUnlessError(k, u"UYARI: Donatı çapları yetersiz kaldı"_qs);
    SetRowText(k, u"Secilendonati"_qs, u"?"_qs);
    SetRowReal(k, u"DonatiOrani"_qs, 0);
    state.pendingExtraSound = QStringLiteral("HDonatiCaplariYetersiz.wav");
    messages_.ShowMessageBox(RowText(k, u"Aciklama"_qs), "UYARI", u"TamamUyarı1"_qs);
}

}  // namespace dorvek
