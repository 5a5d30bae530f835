#include "common/number_format.h"

namespace dorvek {

QString FormatGeneral(long double value) {
    return QString::fromStdString(NumberText(value));
}

std::optional<long double> ParseNumber(const QString& text) {
    return ParseNumberText(text.trimmed().toStdString());
}

}  // namespace dorvek
