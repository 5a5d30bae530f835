#pragma once
// Letter case by the Turkish rules and the small text helpers every window uses.
#include <QChar>
#include <QString>

namespace dorvek {

QChar TurkishUpperChar(QChar c);
QString TurkishUpper(const QString& text);
QString TurkishLower(const QString& text);
QString TextBefore(const QString& text, const QString& separator);
QString TextAfter(const QString& text, const QString& separator);
QString RemoveBlanks(const QString& text);

// -1, 0 or +1; -0.0 gives 0.
template <typename Number>
int Sign(Number value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

}  // namespace dorvek
