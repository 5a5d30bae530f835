#include "store/field_text.h"

#include <cmath>
#include <limits>

#include "common/number_format.h"

namespace dorvek {

FieldTextValue ReadFieldText(FieldType type, const QString& text) {
    if (type == FieldType::Text || type == FieldType::Memo) return {QVariant(text), QString()};
    if (text.trimmed().isEmpty()) return {QVariant(), QString()};
    const std::optional<long double> number = ParseNumber(text);
    if (!number) return {std::nullopt, NotANumberMessage(text)};
    const QString refused =
        QStringLiteral("'") + text.trimmed() + QStringLiteral("' geçerli bir sayı değil: ");
    if (type == FieldType::Integer) {
        if (std::floor(*number) != *number) return {std::nullopt, refused + u"tam sayı yazın"_qs};
        if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
            return {std::nullopt, refused +
                                      u"-2147483648 ile 2147483647 arasında bir tam sayı "
                                      u"yazın"_qs};
        return {QVariant(static_cast<int>(*number)), QString()};
    }
    const double stored = static_cast<double>(*number);
    if (!std::isfinite(stored))
        return {std::nullopt, refused + u"bir sayı en çok ±1.79769313486232E308 olabilir"_qs};
    if (stored == 0 && *number != 0)
        return {std::nullopt,
                refused + u"bu kadar küçük bir sayı 0 olarak saklanırdı; 0 ise 0 yazın"_qs};
    return {QVariant(stored), QString()};
}

}  // namespace dorvek
