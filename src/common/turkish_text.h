#pragma once
// Letter case by the Turkish rules and the small text helpers every window uses.
#include <QChar>
#include <QString>

#include "common/number_text.h"

namespace dorvek {

QChar TurkishUpperChar(QChar c);
QString TurkishUpper(const QString& text);
QString TurkishLower(const QString& text);
QString TextBefore(const QString& text, const QString& separator);
QString TextAfter(const QString& text, const QString& separator);
QString RemoveBlanks(const QString& text);

}  // namespace dorvek
