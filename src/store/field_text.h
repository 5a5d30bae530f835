#pragma once
// The one reading of a typed text as the value of a table field, for every place a user types
// one: the grids, the edit boxes and the settings window.
#include <QString>
#include <QVariant>
#include <optional>

#include "store/schemas.h"

namespace dorvek {

struct FieldTextValue {
    // The value to store: a null QVariant when a number field is left empty.
    std::optional<QVariant> value;
    // Why the text is no value of the field, said to the user; empty when it is one.
    QString refusal;
};

// Text and memo fields take the text as typed. A number field reads an empty text as no value
// and a number written with "." (a "," gets the hint to type "."); a real must be one that a
// stored real keeps (not beyond its range, and not a non-zero number that would be stored as 0),
// an integer a whole number of the 32-bit range.
FieldTextValue ReadFieldText(FieldType type, const QString& text);

}  // namespace dorvek
