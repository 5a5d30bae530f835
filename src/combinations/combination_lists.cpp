#include "combinations/combination_lists.h"

#include "common/turkish_text.h"

namespace dorvek {

namespace {

bool IsExactlyVar(const LoadCaseFields& presence, LoadCase loadCase) {
    return presence[LoadCaseIndex(loadCase)] == QStringLiteral("Var");
}

void CopyPresence(LoadCaseFields& presence, LoadCase from, LoadCase to) {
    presence[LoadCaseIndex(to)] = presence[LoadCaseIndex(from)];
}

}  // namespace

CombinationSettings GenerateStandardCombinations(const CombinationSettings& settings,
                                                 std::optional<LoadCase> changedList) {
    CombinationSettings result = settings;
    LoadCaseFields& presence = result.presence;
    if (changedList == LoadCase::Ex) CopyPresence(presence, LoadCase::Ex, LoadCase::Ey);
    if (changedList == LoadCase::Ey) CopyPresence(presence, LoadCase::Ey, LoadCase::Ex);
    if (changedList == LoadCase::Wx) CopyPresence(presence, LoadCase::Wx, LoadCase::Wy);
    if (changedList == LoadCase::Wy) CopyPresence(presence, LoadCase::Wy, LoadCase::Wx);

    // An empty Fk9 counts as present; every other case needs an exact "Var".
    const QString liquid = presence[LoadCaseIndex(LoadCase::S)] != QStringLiteral("Yok")
                               ? QStringLiteral("+1.4S")
                               : QString();
    QStringList combinations;
    combinations << QStringLiteral("Fd=1.4G+1.6Q") + liquid
                 << QStringLiteral("Fd=1.0G+1.2Q+1.2T") + liquid;
    const auto addLateral = [&](const QString& symbol, const QString& factor) {
        combinations << QStringLiteral("Fd=1.0G+%1Q+%1%2").arg(factor, symbol) + liquid
                     << QStringLiteral("Fd=1.0G+%1Q-%1%2").arg(factor, symbol) + liquid
                     << QStringLiteral("Fd=0.9G+%1%2").arg(factor, symbol)
                     << QStringLiteral("Fd=0.9G-%1%2").arg(factor, symbol);
    };
    const struct {
        LoadCase loadCase;
        const char* factor;
    } lateralCases[] = {
        {LoadCase::Ex, "1.0"}, {LoadCase::Ey, "1.0"}, {LoadCase::Wx, "1.3"}, {LoadCase::Wy, "1.3"}};
    for (const auto& lateral : lateralCases) {
        if (IsExactlyVar(presence, lateral.loadCase))
            addLateral(LoadCaseSymbol(lateral.loadCase), QString::fromLatin1(lateral.factor));
    }
    if (IsExactlyVar(presence, LoadCase::H)) {
        combinations << QStringLiteral("Fd=1.4G+1.6Q+1.6H") + liquid
                     << QStringLiteral("Fd=0.9G+1.6H");
    }

    QStringList lines;
    for (qsizetype n = 1; n <= combinations.size(); ++n)
        lines << QStringLiteral("%1)").arg(n, 2) + combinations[n - 1];
    result.standardCombinations = JoinMemoLines(lines);
    return result;
}

UserCombinationsCheck CheckUserCombinations(const CombinationSettings& settings) {
    const QString& text = settings.customCombinations;
    QStringList lines = SplitMemoLines(text);
    std::optional<QString> error;
    bool changed = false;
    int count = 0;
    for (QString& line : lines) {
        const QString cut = TextBefore(line, kCombinationErrorMark);
        changed = changed || cut != line;
        line = cut;
        if (line.isEmpty()) continue;
        if (++count > kMaxCustomCombinations) {
            error = QStringLiteral(
                        "Özel yük birleşimi en fazla %1 satır olabilir; %2. satır ve "
                        "sonrası dikkate alınmaz")
                        .arg(kMaxCustomCombinations)
                        .arg(count);
            line += kCombinationErrorMark;
            changed = true;
            break;
        }
        if (line.size() > kMaxCombinationLineLength ||
            CheckCombinationLine(line, settings.presence) != CombinationLineCheck::kValid) {
            error = line + QStringLiteral("\rhatalı");
            line += kCombinationErrorMark;
            changed = true;
            break;
        }
    }
    if (!changed) return {text, error};
    const bool trailingBreak = text.endsWith(u'\r') || text.endsWith(u'\n');
    return {JoinMemoLines(lines) + (trailingBreak ? QStringLiteral("\r\n") : QString()), error};
}

std::optional<QChar> FilterCombinationKey(QChar typed) {
    QChar c = typed;
    if (QStringLiteral("efghqstw").contains(c)) c = TurkishUpperChar(c);
    if (QStringLiteral("DXY").contains(c)) c = TurkishLower(QString(c))[0];
    static const QString kAllowed = QStringLiteral("\b\r%'+-.0123456789=EFGHQSTWdxy");
    if (!kAllowed.contains(c)) return std::nullopt;
    return c;
}

CombinationList FillCombinationList(const QString& standardCombinations,
                                    const QString& customCombinations) {
    CombinationList list;
    list.items = SplitMemoLines(standardCombinations);
    int count = 0;
    for (const QString& line : SplitMemoLines(customCombinations)) {
        if (line.isEmpty()) continue;
        if (++count > kMaxCustomCombinations) {
            list.notices.push_back(
                {QStringLiteral("Özel yük birleşimlerinden ilk %1 tanesi dikkate alındı, "
                                "sonrakiler alınmadı.")
                     .arg(kMaxCustomCombinations),
                 QStringLiteral("BİLGİ"), QStringLiteral("Tamamİnformasyon")});
            break;
        }
        if (line.contains(kCombinationErrorMark)) {
            // An information box with OK that is shown even with written messages off.
            list.notices.push_back(
                {line + QStringLiteral("\n\rÖzel yük birleşimi hatalı. Dikkate alınmadı."),
                 QStringLiteral("BİLGİ"), QStringLiteral("Tamamİnformasyon")});
            continue;
        }
        list.items << QString::number(list.items.size() + 1) + u')' + line;
    }
    return list;
}

}  // namespace dorvek
