#include "combinations/combination_text.h"

#include <algorithm>

#include "common/number_format.h"
#include "common/plain_text.h"
#include "common/turkish_text.h"
#include "store/schemas.h"

namespace dorvek {

namespace {

bool IsDigitOrPoint(QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'.';
}
bool IsSign(QChar c) {
    return c == u'+' || c == u'-';
}

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.mid(first, last - first);
}

}  // namespace

QString LoadCaseSymbol(LoadCase loadCase) {
    return LoadCaseSymbols().at(LoadCaseIndex(loadCase));
}

bool IsLoadCaseUsed(const QString& presenceField) {
    return presenceField.left(3) != QStringLiteral("Yok");
}

std::optional<long double> ReadCoefficientNumber(const QString& text) {
    const QString number = TrimBlanks(text);
    qsizetype i = 0;
    if (i < number.size() && IsSign(number[i])) ++i;
    bool anyDigit = false;
    bool point = false;
    for (; i < number.size(); ++i) {
        const QChar c = number[i];
        if (c == u'.') {
            if (point) return std::nullopt;
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            anyDigit = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    return ParseNumber(number);
}

std::optional<long double> ReadCoefficientBefore(const QString& text, qsizetype symbolIndex) {
    qsizetype start = std::max<qsizetype>(0, symbolIndex - 4);
    if (start < symbolIndex && IsDigitOrPoint(text[start])) {
        while (start > 0 && IsDigitOrPoint(text[start - 1])) --start;
        if (start > 0 && IsSign(text[start - 1])) --start;
    }
    return ReadCoefficientNumber(text.mid(start, symbolIndex - start));
}

CoefficientReading CombinationCoefficient(const QString& line, const QString& symbol) {
    QString terms = TextAfter(RemoveBlanks(line), QStringLiteral("="));
    if (terms.isEmpty()) return {CoefficientReading::Status::kUnreadable};
    if (!IsSign(terms[0])) terms.prepend(u'+');
    const qsizetype at = terms.indexOf(symbol);
    if (at < 0) return {CoefficientReading::Status::kAbsent};
    const auto value = ReadCoefficientBefore(terms, at);
    if (!value) return {CoefficientReading::Status::kUnreadable};
    return {CoefficientReading::Status::kPresent, *value};
}

CombinationLineCheck CheckCombinationLine(const QString& line, const LoadCaseFields& presence) {
    using enum CombinationLineCheck;
    if (!line.startsWith(QStringLiteral("Fd="))) return kInvalid;
    QString terms = TextAfter(line, QStringLiteral("="));
    // Only the form is checked, so every sign counts as "+".
    terms.replace(u'-', u'+');
    if (!terms.startsWith(u'+')) terms.prepend(u'+');
    // The padding keeps every position looked at below inside the text.
    const QString p = QStringLiteral("     ") + terms + QStringLiteral("+      ");
    if (p.contains(QStringLiteral("++"))) return kInvalid;

    const auto isAbsent = [&](LoadCase loadCase) {
        return presence[LoadCaseIndex(loadCase)] == QStringLiteral("Yok");
    };
    const auto occursTwice = [&](const QString& symbol) {
        return p.indexOf(symbol, p.indexOf(symbol) + 1) >= 0;
    };
    const auto windowReads = [&](qsizetype at) { return ReadCoefficientBefore(p, at).has_value(); };
    // A term whose sign must stand four characters before its symbol and a "+" right after it.
    const auto checkSignedTerm = [&](const QString& symbol) -> std::optional<CombinationLineCheck> {
        const qsizetype at = p.indexOf(symbol);
        if (occursTwice(symbol)) return kInvalid;
        if (p[at - 4] != u'+' || p[at + symbol.size()] != u'+') return kInvalid;
        if (!windowReads(at)) return kUnreadableNumber;
        return std::nullopt;
    };
    // A term of which only the coefficient window is read.
    const auto checkLooseTerm = [&](const QString& symbol) -> std::optional<CombinationLineCheck> {
        if (occursTwice(symbol)) return kInvalid;
        if (!windowReads(p.indexOf(symbol))) return kUnreadableNumber;
        return std::nullopt;
    };

    for (const char* symbol : {"G", "Q"}) {
        if (!p.contains(QLatin1String(symbol))) continue;
        if (auto failure = checkSignedTerm(QString::fromLatin1(symbol))) return *failure;
    }
    if (p.contains(u'E')) {
        if (isAbsent(LoadCase::Ex)) return kInvalid;
        if (p.contains(u'W')) return kInvalid;
        const auto isDirection = [&](qsizetype at) { return p[at] == u'x' || p[at] == u'y'; };
        const qsizetype first = p.indexOf(u'E');
        if (!isDirection(first + 1)) return kInvalid;
        const qsizetype second = p.indexOf(u'E', first + 1);
        if (second >= 0) {
            if (!isDirection(second + 1)) return kInvalid;
            if (p.indexOf(u'E', second + 1) >= 0) return kInvalid;
        }
        for (const char* symbol : {"Ex", "Ey"}) {
            if (!p.contains(QLatin1String(symbol))) continue;
            if (auto failure = checkSignedTerm(QString::fromLatin1(symbol))) return *failure;
        }
    }
    if (p.contains(u'W')) {
        if (isAbsent(LoadCase::Wx)) return kInvalid;
        if (occursTwice(QStringLiteral("W"))) return kInvalid;
        if (p.contains(u'E')) return kInvalid;
        // The letter after "W" is not looked at; the sign and the "+" two places on are.
        const qsizetype at = p.indexOf(u'W');
        if (p[at - 4] != u'+' || p[at + 2] != u'+') return kInvalid;
        if (!windowReads(at)) return kUnreadableNumber;
    }
    if (p.contains(u'T')) {
        if (auto failure = checkLooseTerm(QStringLiteral("T"))) return *failure;
    }
    if (p.contains(u'H')) {
        if (isAbsent(LoadCase::H)) return kInvalid;
        if (auto failure = checkLooseTerm(QStringLiteral("H"))) return *failure;
    }
    if (p.contains(u'S')) {
        if (isAbsent(LoadCase::S)) return kInvalid;
        if (auto failure = checkLooseTerm(QStringLiteral("S"))) return *failure;
    }
    return kValid;
}

QStringList SplitMemoLines(const QString& text) {
    QStringList lines;
    for (const std::string& line : SplitLines(text.toStdString()))
        lines << QString::fromStdString(line);
    return lines;
}

QString JoinMemoLines(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace dorvek
