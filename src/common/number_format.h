#pragma once
// The one number format of the program on QString: the general format for numbers written into
// texts and the reading of numbers with "."; both are those of number_text.
#include <QString>
#include <optional>

#include "common/number_text.h"

namespace dorvek {

// NumberText as QString.
QString FormatGeneral(long double value);

// ParseNumberText of the text, after blanks at both ends are removed.
std::optional<long double> ParseNumber(const QString& text);

// The refusal of a typed text that is not a number: "'1,5' geçerli bir sayı değil", and for a
// text that would be a number with "." in place of its "," the hint to type it so.
QString NotANumberMessage(const QString& typed);

}  // namespace dorvek
