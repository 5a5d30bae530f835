// Checks of a design triple before it is solved, and the choice of the bars after.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/number_format.h"
#include "design/chosen_bar_capacity.h"
#include "design/design_steps.h"

namespace dorvek {

namespace {
// The longest explanation the row stores.
constexpr qsizetype kExplanationLength = 255;

// The general text of a whole number below 1e15 in size: its digits.
QString WholeNumberText(long double value) {
    if (std::fabs(value) < 1e15L) return QString::number(static_cast<qint64>(value));
    return FormatGeneral(value);
}
}  // namespace

long double ReadForceBox(const QString& text) {
    const std::optional<long double> value = ParseNumber(text);
    if (!value) throw UnreadableDesignInput(RunErrorText("'" + text + "' geçerli bir sayı değil"));
    return *value;
}

std::string RunErrorText(const QString& message) {
    QString text = message;
    text.replace(QChar(0), QStringLiteral("\\x00"));
    return text.toStdString();
}

ForceCheck CheckDesignForces(ColumnRecord& record, ForceTexts& boxes,
                             const MaterialRecord& material, const WorkingUnits& units) {
    ForceCheck result;
    if (units.limits.theoryMode) return result;
    const long double ac = record.Area();
    const long double b = record.b;
    const long double d = record.d;
    const long double nd = ReadForceBox(boxes[0]);
    const long double mxd = ReadForceBox(boxes[1]);
    const long double myd = ReadForceBox(boxes[2]);

    QString message;
    if (nd < 0) {
        message = u"HATA: Normal kuvvet çekme olamaz"_qs;
        result.notices.push_back(DesignNotice::Sound(QStringLiteral("HCekmeOlamaz.wav")));
    }
    const long double nmax = DesignAxialLimit(material, ac);
    // 1e-8 N, and the last digits that the unit conversions leave on Nd and Nmax.
    const long double slack = ConvertForce(1e-8L, "N", units.forceUnit) + 1e-12L * std::fabs(nmax);
    if (nd > nmax + slack) {
        message = u"HATA: Normal kuvvet çok büyük, en fazla "_qs + FormatGeneral(nmax) + " " +
                  QString::fromStdString(units.forceUnit) + " olabilir";
        result.notices.push_back(DesignNotice::Sound(QStringLiteral("HNormalKuvvetCokBuyuk.wav")));
    }
    // A rectangle whose long side exceeds the project's ratio to the short one is a wall, not a
    // column.
    const long double sideRatio = units.limits.MaxB_DoraniDikdortgen;
    if (message.isEmpty() && record.type == u"Dikdörtgen"_qs && sideRatio > 0) {
        const long double shorter = std::min(b, d), longer = std::max(b, d);
        if (shorter > 0 && longer > sideRatio * shorter * (1 + 1e-12L))
            message = u"HATA: İki kenarın oranı "_qs +
                      FormatGeneral(RoundHalfEven(longer / shorter * 100) / 100) +
                      u", en fazla "_qs + FormatGeneral(sideRatio) + u" olabilir"_qs;
    }
    if (!message.isEmpty()) {
        record.ast = 0;
        record.explanation = message;
        record.selectedBars = u"?"_qs;
        record.ratio = 0;
        result.failure = 1;
        return result;
    }

    const long double e0 = ConvertLength(15, "mm", units.lengthUnit);
    const long double minimum[2] = {units.RoundForDisplay("M", nd * (e0 + 0.03L * d)),
                                    units.RoundForDisplay("M", nd * (e0 + 0.03L * b))};
    const long double given[2] = {mxd, myd};
    const char* const names[2] = {"Mxd", "Myd"};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(minimum[i]) <= std::fabs(given[i])) continue;
        const long double raised = given[i] >= 0 ? minimum[i] : -minimum[i];
        boxes[1 + i] = FormatGeneral(raised);
        const QString text = "UYARI: " + QString(names[i]) + "=" + boxes[1 + i] + " " +
                             QString::fromStdString(units.momentLabel) + " (Min moment)";
        record.SetExplanationUnlessError(text);
        result.notices.push_back(DesignNotice::PendingSound(QString()));
        result.notices.push_back(
            DesignNotice::Message(record.explanation, "UYARI", u"TamamUyarı1"_qs));
    }
    return result;
}

std::optional<Forces> DesignedTriple(ColumnRecord record, ForceTexts boxes,
                                     const MaterialRecord& material, const WorkingUnits& units) {
    if (CheckDesignForces(record, boxes, material, units).failure != 0) return std::nullopt;
    return Forces{ReadForceBox(boxes[0]), ReadForceBox(boxes[1]), ReadForceBox(boxes[2])};
}

DesignNotices SelectBars(ColumnRecord& record, long double required, const DesignerOptions& options,
                         const WorkingUnits& units, const CarriedBy& carried) {
    DesignNotices notices;
    record.ast = StoredReal(RoundHalfEven(required));
    const int barCount = record.barCount;
    const long double acMm2 = ConvertArea(record.Area(), units.lengthUnit, "mm");
    const bool theory = units.limits.theoryMode;

    if (!theory) {
        const long double minimum = units.limits.MinRO * acMm2;
        if (required <= minimum) {
            record.SetExplanationUnlessError(u"Min donatı"_qs);
            required = minimum;
        }
    }
    const auto barsText = [&](int diameter) {
        return QString::number(barCount) + u"Ø"_qs + QString::number(diameter);
    };
    int passedOver = 0;  // the first diameter whose bars do not carry the design
    for (std::size_t i = 0; i < options.diameters.size(); ++i) {
        if (!options.ticked[i]) continue;
        const int diameter = options.diameters[i];
        if (barCount <= 5 && diameter <= 14) continue;
        const long double total =
            barCount * std::numbers::pi_v<long double> * diameter * diameter / 4;
        if (required > total) continue;
        // Where the capacity does not grow with the area (every bar on one side), the bars
        // that cover the area may not carry the triple.
        if (carried && !carried(total)) {
            if (passedOver == 0) passedOver = diameter;
            continue;
        }
        if (!theory && total > units.limits.MaxRO * acMm2) {
            record.SetExplanationUnlessError(u"UYARI: Max oran aşıldı"_qs);
            notices.push_back(DesignNotice::PendingSound(QStringLiteral("HDonatiOraniAsildi.wav")));
            notices.push_back(
                DesignNotice::Message(record.explanation, "UYARI", u"TamamUyarı1"_qs));
        }
        record.selectedBars =
            barsText(diameter) + "(" + WholeNumberText(RoundHalfEven(total)) + u" mm²)"_qs;
        record.ratio = StoredReal(acMm2 > 0 ? RoundHalfEven(total / acMm2 * 10000) / 10000 : 0);
        if (passedOver != 0 && !record.explanation.contains(u"HATA:"_qs)) {
            const QString note = u"UYARI: "_qs + barsText(passedOver) + u" taşımadı, "_qs +
                                 barsText(diameter) + u" seçildi"_qs;
            const QString both = record.explanation + u"; "_qs + note;
            record.explanation =
                record.explanation.isEmpty() || both.size() > kExplanationLength ? note : both;
        }
        return notices;
    }
    // Bars that cover the area but do not carry the design: larger ones did not either.
    record.SetExplanationUnlessError(passedOver == 0
                                         ? u"UYARI: Donatı çapları yetersiz kaldı"_qs
                                         : u"UYARI: Donatı çapları yetersiz kaldı; "_qs +
                                               barsText(passedOver) + u" ve üstü taşımadı"_qs);
    record.selectedBars = u"?"_qs;
    record.ratio = 0;
    notices.push_back(DesignNotice::PendingSound(QStringLiteral("HDonatiCaplariYetersiz.wav")));
    notices.push_back(DesignNotice::Message(record.explanation, "UYARI", u"TamamUyarı1"_qs));
    return notices;
}

}  // namespace dorvek
