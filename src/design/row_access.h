#pragma once
// Short reads and writes of the current row of a table by field name.
#include <QString>

#include "store/table.h"

namespace dorvek {

inline long double RowReal(Table& table, const QString& field) {
    return table.FieldByName(field).AsReal();
}
inline int RowInteger(Table& table, const QString& field) {
    return table.FieldByName(field).AsInteger();
}
inline QString RowText(Table& table, const QString& field) {
    return table.FieldByName(field).AsText();
}
// Puts the row into edit state unless it is already being edited or inserted; a table that
// cannot be edited (closed) is a StoreError.
inline void EnsureEditing(Table& table) {
    if (table.State() != TableState::Browse) return;
    if (const TableResult edited = table.Edit(); !edited) throw StoreError(edited.error);
}
inline void SetRowReal(Table& table, const QString& field, long double value) {
    EnsureEditing(table);
    table.FieldByName(field).SetReal(value);
}
inline void SetRowInteger(Table& table, const QString& field, int value) {
    EnsureEditing(table);
    table.FieldByName(field).SetInteger(value);
}
inline void SetRowText(Table& table, const QString& field, const QString& value) {
    EnsureEditing(table);
    table.FieldByName(field).SetText(value);
}
inline bool ExplanationHasError(Table& table) {
    return RowText(table, QStringLiteral("Aciklama")).contains(QStringLiteral("HATA"));
}
// Messages replace the explanation unless it already holds an error.
inline void SetExplanationUnlessError(Table& table, const QString& text) {
    if (!RowText(table, QStringLiteral("Aciklama")).contains(QStringLiteral("HATA:")))
        SetRowText(table, QStringLiteral("Aciklama"), text);
}

}  // namespace dorvek
