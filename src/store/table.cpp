#include "store/table.h"

#include <QCollator>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>

#include "common/number_format.h"
#include "store/connection.h"
#include "store/field_text.h"
#include "store/sql_connection.h"

namespace dorvek {

namespace {

const QString kSavepoint = QStringLiteral("dorvek_post");

bool IsNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
    }
}

bool IsIntegerNumber(const QVariant& value) {
    return IsNumber(value) && value.typeId() != QMetaType::Double &&
           value.typeId() != QMetaType::Float;
}

bool SameValue(const QVariant& a, const QVariant& b);

bool FitsInt(long double value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// A text given for a number field, read as a typed one is; a refused text is kept as it came.
bool ReadTypedText(FieldType type, const QVariant& in, QVariant* out) {
    const FieldTextValue read = ReadFieldText(type, in.toString());
    *out = read.value.value_or(in);
    return read.value.has_value();
}

// Brings a value into the form the field keeps in memory: QString for texts, double for reals,
// int for integers, an invalid QVariant for null. A value that does not fit is kept as it came
// and false is returned; the next post refuses it.
bool Normalize(const FieldDef& field, const QVariant& in, QVariant* out) {
    if (!in.isValid() || in.isNull()) {
        *out = QVariant();
        return true;
    }
    switch (field.type) {
        case FieldType::Text:
        case FieldType::Memo:
            if (in.typeId() == QMetaType::QString) {
                *out = in;
            } else if (IsIntegerNumber(in)) {
                *out = QString::number(in.toLongLong());
            } else if (IsNumber(in)) {
                *out = FormatGeneral(in.toDouble());
            } else if (in.canConvert<QString>()) {
                *out = in.toString();
            } else {
                *out = in;
                return false;
            }
            return true;
        case FieldType::Real: {
            std::optional<long double> number;
            if (IsNumber(in)) {
                number = IsIntegerNumber(in) ? static_cast<long double>(in.toLongLong())
                                             : static_cast<long double>(in.toDouble());
            } else if (in.typeId() == QMetaType::QString) {
                return ReadTypedText(FieldType::Real, in, out);
            }
            if (!number || !std::isfinite(static_cast<double>(*number))) {
                *out = in;
                return false;
            }
            *out = static_cast<double>(*number);
            return true;
        }
        case FieldType::Integer: {
            std::optional<long double> number;
            if (IsIntegerNumber(in)) {
                number = static_cast<long double>(in.toLongLong());
            } else if (IsNumber(in)) {
                number = in.toDouble();
            } else if (in.typeId() == QMetaType::QString) {
                return ReadTypedText(FieldType::Integer, in, out);
            }
            if (!number || !std::isfinite(static_cast<double>(*number)) ||
                std::floor(*number) != *number || !FitsInt(*number)) {
                *out = in;
                return false;
            }
            *out = static_cast<int>(*number);
            return true;
        }
    }
    return false;
}

bool HasFieldForm(const FieldDef& field, const QVariant& value) {
    if (!value.isValid()) return true;
    switch (field.type) {
        case FieldType::Text:
        case FieldType::Memo:
            return value.typeId() == QMetaType::QString;
        case FieldType::Real:
            return value.typeId() == QMetaType::Double && std::isfinite(value.toDouble());
        case FieldType::Integer:
            return value.typeId() == QMetaType::Int;
    }
    return false;
}

const QCollator& TurkishCollator() {
    static const QCollator collator(QLocale(QLocale::Turkish, QLocale::Turkey));
    return collator;
}

// Null first, numbers by value, texts in Turkish alphabetical order.
int CompareValues(const QVariant& a, const QVariant& b) {
    const bool aNull = !a.isValid(), bNull = !b.isValid();
    if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
    if (IsNumber(a) && IsNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return TurkishCollator().compare(a.toString(), b.toString());
}

// Exact equality for a filter: numbers by value, texts letter by letter.
bool PassesFilter(const QVariant& stored, const QVariant& wanted) {
    if (!stored.isValid() || !wanted.isValid()) return stored.isValid() == wanted.isValid();
    if (IsNumber(stored) && IsNumber(wanted)) return stored.toDouble() == wanted.toDouble();
    return stored.toString() == wanted.toString();
}

}  // namespace

// ---------------------------------------------------------------------------------- Field

const QString& Field::Name() const {
    return table_->Schema().fields[index_].name;
}
FieldType Field::Type() const {
    return table_->Schema().fields[index_].type;
}
int Field::Size() const {
    return table_->Schema().fields[index_].size;
}
int Field::Precision() const {
    return table_->Schema().fields[index_].precision;
}

QVariant Field::Value() const {
    return row_ < 0 ? table_->CurrentValue(index_) : table_->ValueAt(row_, index_);
}
bool Field::IsNull() const {
    return !Value().isValid();
}

long double Field::AsReal() const {
    const QVariant value = Value();
    if (!value.isValid()) return 0;
    if (IsIntegerNumber(value)) return static_cast<long double>(value.toLongLong());
    if (IsNumber(value)) return value.toDouble();
    const QString text = value.toString();
    if (text.trimmed().isEmpty()) return 0;
    const std::optional<long double> number = ParseNumber(text);
    if (!number)
        throw StoreError(QStringLiteral("'%1' geçerli bir sayı değil (%2)").arg(text, Name()));
    return *number;
}

int Field::AsInteger() const {
    const long double value = RoundHalfEven(AsReal());
    if (!FitsInt(value))
        throw StoreError(
            QStringLiteral("%1 alanının değeri tamsayı sınırlarını aşıyor").arg(Name()));
    return static_cast<int>(value);
}

QString Field::AsText() const {
    const QVariant value = Value();
    if (!value.isValid()) return QString(QLatin1String(""));
    if (IsIntegerNumber(value)) return QString::number(value.toLongLong());
    if (IsNumber(value)) return FormatGeneral(value.toDouble());
    return value.toString();
}

QString DisplayTextOf(const FieldDef& field, const QVariant& value) {
    if (!value.isValid()) return QString(QLatin1String(""));
    if (field.type == FieldType::Real && value.typeId() == QMetaType::Double) {
        const QString rounded = QString::number(value.toDouble(), 'g', field.precision);
        return FormatGeneral(QLocale::c().toDouble(rounded));
    }
    if (IsIntegerNumber(value)) return QString::number(value.toLongLong());
    if (IsNumber(value)) return FormatGeneral(value.toDouble());
    return value.toString();
}

QString Field::DisplayText() const {
    return DisplayTextOf(table_->Schema().fields[index_], Value());
}

bool Field::SetValue(const QVariant& value) {
    return table_->SetCurrentValue(index_, value);
}
bool Field::SetReal(long double value) {
    return SetValue(static_cast<double>(value));
}
bool Field::SetInteger(int value) {
    return SetValue(value);
}
bool Field::SetText(const QString& value) {
    return SetValue(value);
}
void Field::Clear() {
    SetValue(QVariant());
}

// ---------------------------------------------------------------------------------- Table

Table::Table(const QString& objectName) : objectName_(objectName) {}

Table::~Table() {
    Close();
}

const TableSchema& Table::Schema() const {
    if (!schema_) throw StoreError(objectName_ + QStringLiteral(": tablo açık değil"));
    return *schema_;
}

TableResult Table::Open(const QString& connectionText, const QString& tableName,
                        const QString& sortField, TableAccess access) {
    const TableSchema* schema = FindSchema(tableName);
    if (!schema) {
        Close();
        return TableResult::Failure(tableName + QStringLiteral(" adlı tablo tanımlı değil"));
    }
    return Open(connectionText, *schema, sortField, access);
}

TableResult Table::Open(const QString& connectionText, const TableSchema& schema,
                        const QString& sortField, TableAccess access) {
    Close();
    if (!sortField.isEmpty() && schema.IndexOf(sortField) < 0)
        return TableResult::Failure(schema.tableName + QStringLiteral(" tablosunda ") + sortField +
                                    QStringLiteral(" alanı yok"));
    const std::optional<DataSource> source = ParseJetConnectionString(connectionText);
    if (!source)
        return TableResult::Failure(connectionText + QStringLiteral(" geçerli bir bağlantı değil"));
    const QString path = FindFileNoCase(source->folder, source->file);
    if (path.isEmpty())
        return TableResult::Failure(source->folder + QLatin1Char('/') + source->file +
                                    QStringLiteral(" dosyası bulunamadı"));

    auto connection = std::make_unique<SqlConnection>(path, true, access == TableAccess::ReadOnly);
    if (!connection->IsOpen()) return TableResult::Failure(connection->Error());

    // Every field of the schema must be in the file; its physical column order is free.
    {
        QSqlQuery info(connection->Database());
        if (!info.exec(
                QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(schema.tableName))))
            return TableResult::Failure(path + QStringLiteral(": ") + info.lastError().text());
        QStringList columns;
        while (info.next()) columns << info.value(1).toString();
        info.finish();
        if (columns.isEmpty())
            return TableResult::Failure(path + QStringLiteral(" dosyasında ") + schema.tableName +
                                        QStringLiteral(" tablosu yok"));
        for (const FieldDef& field : schema.fields)
            if (!columns.contains(field.name))
                return TableResult::Failure(schema.tableName + QStringLiteral(" tablosunda ") +
                                            field.name + QStringLiteral(" alanı yok"));
    }

    QStringList names, marks;
    for (const FieldDef& field : schema.fields) {
        names << QuoteIdentifier(field.name);
        marks << QStringLiteral("?");
    }
    const QString table = QuoteIdentifier(schema.tableName);
    insertQuery_ = std::make_unique<QSqlQuery>(connection->Database());
    deleteQuery_ = std::make_unique<QSqlQuery>(connection->Database());
    const bool prepared =
        insertQuery_->prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))) &&
        deleteQuery_->prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(table));
    if (!prepared) {
        const QString error = path + QStringLiteral(": ") + insertQuery_->lastError().text() +
                              deleteQuery_->lastError().text();
        insertQuery_.reset();
        deleteQuery_.reset();
        return TableResult::Failure(error);
    }

    connection_ = std::move(connection);
    schema_ = &schema;
    filePath_ = path;
    sortField_ = sortField;
    TableResult read = ReadRows();
    if (!read) {
        Close();
        if (!read.error.contains(path)) read.error = path + QStringLiteral(": ") + read.error;
        return read;
    }
    static std::atomic<quint64> openings{0};
    openingId_ = ++openings;
    state_ = TableState::Browse;
    SetPosition(rows_.empty() ? -1 : 0);
    Notify(TableViewEvent::Reset);
    FireAfterScroll();
    return TableResult::Success();
}

void Table::Close() {
    if (connection_ && groupDepth_ > 0) ExecControl(QStringLiteral("ROLLBACK"), nullptr);
    groupDepth_ = 0;
    writtenInGroup_ = -1;
    openingId_ = 0;
    insertQuery_.reset();
    updateQueries_.clear();
    deleteQuery_.reset();
    readRowQuery_.reset();
    controlQueries_.clear();
    connection_.reset();
    const bool wasOpen = state_ != TableState::Inactive;
    rows_.clear();
    current_ = -1;
    eof_ = bof_ = true;
    state_ = TableState::Inactive;
    if (wasOpen) Notify(TableViewEvent::Reset);
}

TableResult Table::ReadRows() {
    QStringList names;
    for (const FieldDef& field : schema_->fields) names << QuoteIdentifier(field.name);
    QSqlQuery query(connection_->Database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                        .arg(names.join(QLatin1Char(',')), QuoteIdentifier(schema_->tableName))))
        return TableResult::Failure(query.lastError().text());
    std::vector<Row> rows;
    const std::size_t count = schema_->fields.size();
    while (query.next()) {
        Row row;
        row.rowId = query.value(0).toLongLong();
        row.values.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            Normalize(schema_->fields[i], query.value(static_cast<int>(i) + 1), &row.values[i]);
        rows.push_back(std::move(row));
    }
    query.finish();
    if (filter_) {
        const int index = schema_->IndexOf(filter_->fieldName);
        std::erase_if(rows, [&](const Row& row) {
            return std::none_of(
                filter_->values.begin(), filter_->values.end(),
                [&](const QVariant& value) { return PassesFilter(row.values[index], value); });
        });
    }
    rows_ = std::move(rows);
    SortRows();
    return TableResult::Success();
}

void Table::SortRows() {
    if (sortField_.isEmpty()) return;
    const int index = schema_->IndexOf(sortField_);
    std::stable_sort(rows_.begin(), rows_.end(), [index](const Row& a, const Row& b) {
        return CompareValues(a.values[index], b.values[index]) < 0;
    });
}

int Table::RecordCount() const {
    const int count = static_cast<int>(rows_.size());
    return state_ == TableState::Insert ? count - 1 : count;
}

int Table::RecNo() const {
    return current_ >= 0 ? current_ + 1 : 0;
}

void Table::SetPosition(int index) {
    current_ = index;
    eof_ = bof_ = rows_.empty();
    Notify(TableViewEvent::CurrentChanged, current_);
}

TableResult Table::CheckBrowseMode() {
    if (state_ == TableState::Edit || state_ == TableState::Insert) return Post();
    return TableResult::Success();
}

// A move stores a pending edit first. A refused edit is cancelled and reaches the postError
// listeners; the move goes on, as it does in a grid.
void Table::PostBeforeMove() {
    static_cast<void>(CheckBrowseMode());
}

void Table::First() {
    if (!IsOpen()) return;
    PostBeforeMove();
    SetPosition(rows_.empty() ? -1 : 0);
    bof_ = true;
    FireAfterScroll();
}

void Table::Last() {
    if (!IsOpen()) return;
    PostBeforeMove();
    SetPosition(static_cast<int>(rows_.size()) - 1);
    eof_ = true;
    FireAfterScroll();
}

void Table::Next() {
    if (!IsOpen()) return;
    PostBeforeMove();
    if (current_ + 1 < static_cast<int>(rows_.size())) {
        SetPosition(current_ + 1);
        FireAfterScroll();
    } else {
        eof_ = true;
    }
}

void Table::Prior() {
    if (!IsOpen()) return;
    PostBeforeMove();
    if (current_ > 0) {
        SetPosition(current_ - 1);
        FireAfterScroll();
    } else {
        bof_ = true;
    }
}

bool Table::MoveTo(int recNo) {
    if (!IsOpen()) return false;
    PostBeforeMove();
    if (recNo < 1 || recNo > static_cast<int>(rows_.size())) return false;
    SetPosition(recNo - 1);
    FireAfterScroll();
    return true;
}

bool Table::Locate(const QString& fieldName, const QVariant& value, LocateMatch match) {
    if (!IsOpen()) return false;
    const int index = FieldByName(fieldName).Index();
    PostBeforeMove();
    const FieldDef& field = schema_->fields[index];
    QVariant wanted;
    if (!Normalize(field, value, &wanted)) return false;
    const bool textual = field.type == FieldType::Text || field.type == FieldType::Memo;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const QVariant& stored = rows_[i].values[index];
        bool found;
        if (!wanted.isValid()) {
            found = !stored.isValid();
        } else if (!stored.isValid()) {
            found = false;
        } else if (match == LocateMatch::Prefix) {
            const QString text = textual ? stored.toString() : Field(this, index).AsText();
            found = text.startsWith(textual ? wanted.toString() : value.toString());
        } else if (textual) {
            found = stored.toString() == wanted.toString();
        } else {
            found = stored.toDouble() == wanted.toDouble();
        }
        if (found) {
            SetPosition(static_cast<int>(i));
            FireAfterScroll();
            return true;
        }
    }
    return false;
}

TableResult Table::Append() {
    if (!IsOpen()) return TableResult::Failure(objectName_ + QStringLiteral(": tablo açık değil"));
    PostBeforeMove();
    positionBeforeInsert_ = current_;
    rows_.push_back(Row{-1, std::vector<QVariant>(schema_->fields.size())});
    state_ = TableState::Insert;
    SetPosition(static_cast<int>(rows_.size()) - 1);
    Notify(TableViewEvent::Reset);
    FireAfterScroll();
    return TableResult::Success();
}

TableResult Table::Insert() {
    if (!IsOpen()) return TableResult::Failure(objectName_ + QStringLiteral(": tablo açık değil"));
    PostBeforeMove();
    positionBeforeInsert_ = current_;
    const int at = current_ < 0 ? 0 : current_;
    rows_.insert(rows_.begin() + at, Row{-1, std::vector<QVariant>(schema_->fields.size())});
    state_ = TableState::Insert;
    SetPosition(at);
    Notify(TableViewEvent::Reset);
    FireAfterScroll();
    return TableResult::Success();
}

TableResult Table::Edit() {
    if (!IsOpen()) return TableResult::Failure(objectName_ + QStringLiteral(": tablo açık değil"));
    if (state_ == TableState::Edit || state_ == TableState::Insert) return TableResult::Success();
    // Editing an empty table starts a new row, as data-aware editing does.
    if (rows_.empty()) return Append();
    if (current_ < 0) SetPosition(0);
    editBackup_ = rows_[current_];
    state_ = TableState::Edit;
    return TableResult::Success();
}

QString Table::CurrentRowProblem() const {
    if (!schema_ || current_ < 0) return QString();
    return ValidateRow(rows_[current_]);
}

bool Table::PostCertain() const {
    if (state_ != TableState::Edit || groupDepth_ == 0 || current_ < 0 ||
        rows_[current_].rowId != writtenInGroup_ || beforePost.IsLive())
        return false;
    const Row& row = rows_[current_];
    for (std::size_t i = 0; i < schema_->fields.size(); ++i)
        if (schema_->fields[i].unique && !SameValue(row.values[i], editBackup_.values[i]))
            return false;
    return ValidateRow(row).isEmpty();
}

QString Table::ValidateRow(const Row& row) const {
    for (std::size_t i = 0; i < schema_->fields.size(); ++i) {
        const FieldDef& field = schema_->fields[i];
        const QVariant& value = row.values[i];
        if (!HasFieldForm(field, value))
            return QStringLiteral("%1 alanının değeri geçersiz: %2")
                .arg(field.name, value.toString());
        if (field.type == FieldType::Text && value.isValid() &&
            value.toString().size() > field.size)
            return QStringLiteral("%1 alanına en çok %2 karakter yazılabilir")
                .arg(field.name)
                .arg(field.size);
    }
    return QString();
}

// The few control texts (savepoints around every post, group transactions) are prepared once
// per open table.
bool Table::ExecControl(const QString& sql, QString* error) {
    std::unique_ptr<QSqlQuery>& query = controlQueries_[sql];
    if (!query) {
        query = std::make_unique<QSqlQuery>(connection_->Database());
        if (!query->prepare(sql)) {
            if (error) *error = query->lastError().text();
            controlQueries_.erase(sql);
            return false;
        }
    }
    const bool ok = query->exec();
    if (!ok && error) *error = query->lastError().text();
    query->finish();
    return ok;
}

namespace {
TableResult WriteFailure(const QSqlError& error) {
    const QString text = error.databaseText();
    const QString unique = QStringLiteral("UNIQUE constraint failed: ");
    const qsizetype at = text.indexOf(unique);
    if (at >= 0) {
        QString column = text.mid(at + unique.size()).section(QLatin1Char(','), 0, 0).trimmed();
        column = column.section(QLatin1Char('.'), -1);
        return TableResult::Failure(QStringLiteral("%1 alanında aynı değer zaten var").arg(column),
                                    TableFailure::Duplicate);
    }
    return TableResult::Failure(error.text());
}

QVariant BindableValue(const FieldDef& field, const QVariant& value) {
    if (value.isValid()) return value;
    // A typed null, so that the driver binds NULL whatever the field.
    const QMetaType::Type nullType = field.type == FieldType::Real      ? QMetaType::Double
                                     : field.type == FieldType::Integer ? QMetaType::Int
                                                                        : QMetaType::QString;
    return QVariant(QMetaType(nullType));
}

// Whether a value in field form is the same as another, to the bit (-0 is not 0).
bool SameValue(const QVariant& a, const QVariant& b) {
    if (a.isValid() != b.isValid()) return false;
    if (!a.isValid()) return true;
    if (a.typeId() != b.typeId()) return false;
    switch (a.typeId()) {
        case QMetaType::QString:
            return *static_cast<const QString*>(a.constData()) ==
                   *static_cast<const QString*>(b.constData());
        case QMetaType::Double:
            return std::bit_cast<quint64>(*static_cast<const double*>(a.constData())) ==
                   std::bit_cast<quint64>(*static_cast<const double*>(b.constData()));
        case QMetaType::Int:
            return *static_cast<const int*>(a.constData()) ==
                   *static_cast<const int*>(b.constData());
        default:
            return false;
    }
}

// Whether a value read from the file is still the one read before, as far as the file can hold
// it: an empty text may come back as null, and -0 as 0.
bool SameStoredValue(const QVariant& a, const QVariant& b) {
    const auto empty = [](const QVariant& v) {
        return !v.isValid() || (v.typeId() == QMetaType::QString &&
                                static_cast<const QString*>(v.constData())->isEmpty());
    };
    if (empty(a) || empty(b)) return empty(a) && empty(b);
    if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double)
        return a.toDouble() == b.toDouble();
    return SameValue(a, b);
}

}  // namespace

// Inside the post's savepoint: the row as the file holds it now must be the row as it was read
// (or last written by this table). Another writer (a second window, dorvek-batch) may have
// stored the row meanwhile; writing only the fields edited here would then mix its values with
// ours, so the post is refused and the row read again instead.
TableResult Table::CheckUnchangedUnderneath(const Row& asRead, std::vector<QVariant>* stored) {
    if (!readRowQuery_) {
        QStringList names;
        for (const FieldDef& field : schema_->fields) names << QuoteIdentifier(field.name);
        readRowQuery_ = std::make_unique<QSqlQuery>(connection_->Database());
        readRowQuery_->setForwardOnly(true);
        if (!readRowQuery_->prepare(
                QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                    .arg(names.join(QLatin1Char(',')), QuoteIdentifier(schema_->tableName)))) {
            const QString error = readRowQuery_->lastError().text();
            readRowQuery_.reset();
            return TableResult::Failure(error);
        }
    }
    readRowQuery_->bindValue(0, asRead.rowId);
    if (!readRowQuery_->exec()) {
        const QString error = readRowQuery_->lastError().text();
        readRowQuery_->finish();
        return TableResult::Failure(error);
    }
    if (!readRowQuery_->next()) {
        readRowQuery_->finish();
        return TableResult::Failure(QStringLiteral("Kayıt tabloda bulunamadı"),
                                    TableFailure::Missing);
    }
    const std::size_t count = schema_->fields.size();
    stored->assign(count, QVariant());
    bool same = true;
    for (std::size_t i = 0; i < count; ++i) {
        Normalize(schema_->fields[i], readRowQuery_->value(static_cast<int>(i)), &(*stored)[i]);
        if (!SameStoredValue((*stored)[i], asRead.values[i])) same = false;
    }
    readRowQuery_->finish();
    if (same) return TableResult::Success();
    return TableResult::Failure(
        QStringLiteral("Kayıt okunduktan sonra başka bir yerde (başka bir pencere ya da "
                       "dorvek-batch) değiştirildi; kayıt yeniden okundu, bu değişiklik "
                       "kaydedilmedi"),
        TableFailure::Changed);
}

TableResult Table::CheckCurrentRowUnchanged() {
    if (!IsOpen()) return TableResult::Failure(objectName_ + QStringLiteral(": tablo açık değil"));
    if (current_ < 0 || state_ == TableState::Insert) return TableResult::Success();
    std::vector<QVariant> stored;
    return CheckUnchangedUnderneath(state_ == TableState::Edit ? editBackup_ : rows_[current_],
                                    &stored);
}

QSqlQuery* Table::UpdateQueryFor(const std::vector<int>& fieldIndexes, QString* error) {
    const auto found = updateQueries_.find(fieldIndexes);
    if (found != updateQueries_.end()) return found->second.get();
    // A run writes the same few sets again and again; an unusual mix of edits must not make
    // the cache grow without end.
    constexpr std::size_t kMostStatements = 64;
    if (updateQueries_.size() >= kMostStatements) updateQueries_.clear();
    QStringList assignments;
    for (const int i : fieldIndexes)
        assignments << QuoteIdentifier(schema_->fields[i].name) + QStringLiteral(" = ?");
    auto query = std::make_unique<QSqlQuery>(connection_->Database());
    if (!query->prepare(
            QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                .arg(QuoteIdentifier(schema_->tableName), assignments.join(QLatin1Char(','))))) {
        *error = query->lastError().text();
        return nullptr;
    }
    return updateQueries_.emplace(fieldIndexes, std::move(query)).first->second.get();
}

// Writes one row inside its own savepoint, so that a failure inside a group rolls back alone.
// A new row is written whole; an edited row only in the fields that differ from the row as it
// was read, which is what the file holds, through statements prepared once per set of fields.
TableResult Table::WriteRow(Row& row, bool isNew) {
    const int count = static_cast<int>(schema_->fields.size());
    QString error;
    QSqlQuery* query = insertQuery_.get();
    std::vector<int> written;
    if (!isNew) {
        for (int i = 0; i < count; ++i)
            if (!SameValue(row.values[i], editBackup_.values[i])) written.push_back(i);
        // With nothing changed one field is still written, so that a row that is no longer in
        // the file is found missing, as a full write finds it.
        if (written.empty()) written.push_back(0);
        query = UpdateQueryFor(written, &error);
        if (!query) return TableResult::Failure(error);
    }
    if (!ExecControl(QStringLiteral("SAVEPOINT ") + kSavepoint, &error))
        return TableResult::Failure(error);
    if (isNew) {
        for (int i = 0; i < count; ++i)
            query->bindValue(i, BindableValue(schema_->fields[i], row.values[i]));
    } else {
        const int n = static_cast<int>(written.size());
        for (int k = 0; k < n; ++k)
            query->bindValue(k, BindableValue(schema_->fields[written[k]], row.values[written[k]]));
        query->bindValue(n, row.rowId);
    }
    TableResult result = TableResult::Success();
    // A row this table wrote inside the open transaction cannot have changed since: the
    // transaction holds the file's write lock.
    std::vector<QVariant> stored;
    if (!isNew && row.rowId != writtenInGroup_)
        result = CheckUnchangedUnderneath(editBackup_, &stored);
    if (!result) {
        if (result.failure == TableFailure::Changed) changedUnderneath_ = std::move(stored);
    } else if (!query->exec())
        result = WriteFailure(query->lastError());
    else if (!isNew && query->numRowsAffected() != 1)
        result =
            TableResult::Failure(QStringLiteral("Kayıt tabloda bulunamadı"), TableFailure::Missing);
    const qint64 newRowId = result && isNew ? query->lastInsertId().toLongLong() : -1;
    query->finish();
    if (result && !ExecControl(QStringLiteral("RELEASE ") + kSavepoint, &error))
        result = TableResult::Failure(error);
    if (!result) {
        writtenInGroup_ = -1;
        ExecControl(QStringLiteral("ROLLBACK TO ") + kSavepoint, nullptr);
        ExecControl(QStringLiteral("RELEASE ") + kSavepoint, nullptr);
        return result;
    }
    if (isNew) row.rowId = newRowId;
    writtenInGroup_ = groupDepth_ > 0 ? row.rowId : -1;
    return TableResult::Success();
}

TableResult Table::Post() {
    if (state_ != TableState::Edit && state_ != TableState::Insert) return TableResult::Success();
    if (beforePost.IsLive()) {
        bool accepted;
        try {
            accepted = beforePost.Raise(*this);
        } catch (const PostCancelled&) {
            accepted = false;
        }
        if (!accepted || (state_ != TableState::Edit && state_ != TableState::Insert)) {
            Cancel();
            TableResult refused =
                TableResult::Failure(QStringLiteral("Kayıt reddedildi"), TableFailure::Refused);
            refused.reported = true;
            return refused;
        }
    }
    const bool isNew = state_ == TableState::Insert;
    const int position = current_;
    const QString invalid = ValidateRow(rows_[position]);
    TableResult result = invalid.isEmpty()
                             ? WriteRow(rows_[position], isNew)
                             : TableResult::Failure(invalid, TableFailure::InvalidValue);
    if (!result) {
        if (postError.IsLive()) {
            try {
                postError.Raise(*this, result);
            } catch (...) {
                Cancel();
                throw;
            }
            result.reported = true;
        }
        // The row shows what the file holds now, not the stale copy it was edited from.
        if (result.failure == TableFailure::Changed &&
            changedUnderneath_.size() == editBackup_.values.size() && state_ == TableState::Edit)
            editBackup_.values = std::move(changedUnderneath_);
        changedUnderneath_.clear();
        Cancel();
        return result;
    }
    state_ = TableState::Browse;
    Notify(TableViewEvent::RowChanged, position);
    return TableResult::Success();
}

void Table::Cancel() {
    if (state_ == TableState::Edit) {
        rows_[current_] = editBackup_;
        state_ = TableState::Browse;
        Notify(TableViewEvent::RowChanged, current_);
    } else if (state_ == TableState::Insert) {
        rows_.erase(rows_.begin() + current_);
        state_ = TableState::Browse;
        const int last = static_cast<int>(rows_.size()) - 1;
        SetPosition(std::min(std::max(positionBeforeInsert_, rows_.empty() ? -1 : 0), last));
        Notify(TableViewEvent::Reset);
        FireAfterScroll();
    }
}

TableResult Table::Delete() {
    if (!IsOpen()) return TableResult::Failure(objectName_ + QStringLiteral(": tablo açık değil"));
    if (state_ == TableState::Insert) {
        Cancel();
        return TableResult::Success();
    }
    if (state_ == TableState::Edit) Cancel();
    if (current_ < 0)
        return TableResult::Failure(objectName_ + QStringLiteral(": silinecek kayıt yok"));

    QString error;
    if (!ExecControl(QStringLiteral("SAVEPOINT ") + kSavepoint, &error))
        return TableResult::Failure(error);
    deleteQuery_->bindValue(0, rows_[current_].rowId);
    bool deleted = deleteQuery_->exec();
    if (!deleted) error = deleteQuery_->lastError().text();
    deleteQuery_->finish();
    if (deleted && !ExecControl(QStringLiteral("RELEASE ") + kSavepoint, &error)) deleted = false;
    if (!deleted) {
        ExecControl(QStringLiteral("ROLLBACK TO ") + kSavepoint, nullptr);
        ExecControl(QStringLiteral("RELEASE ") + kSavepoint, nullptr);
        return TableResult::Failure(error);
    }
    writtenInGroup_ = -1;
    rows_.erase(rows_.begin() + current_);
    SetPosition(std::min(current_, static_cast<int>(rows_.size()) - 1));
    Notify(TableViewEvent::Reset);
    FireAfterScroll();
    return TableResult::Success();
}

TableResult Table::Refresh() {
    if (!IsOpen()) return TableResult::Failure(objectName_ + QStringLiteral(": tablo açık değil"));
    PostBeforeMove();
    const qint64 currentRowId = current_ >= 0 ? rows_[current_].rowId : -1;
    const int oldPosition = current_;
    const TableResult read = ReadRows();
    if (!read) return read;
    int position = -1;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].rowId == currentRowId) position = static_cast<int>(i);
    if (position < 0 && !rows_.empty())
        position = std::clamp(oldPosition, 0, static_cast<int>(rows_.size()) - 1);
    SetPosition(position);
    Notify(TableViewEvent::Reset);
    return TableResult::Success();
}

TableResult Table::SetFilter(const RowFilter& filter) {
    if (!IsOpen()) return TableResult::Failure(objectName_ + QStringLiteral(": tablo açık değil"));
    if (schema_->IndexOf(filter.fieldName) < 0)
        return TableResult::Failure(objectName_ + QStringLiteral(": alan yok: ") + filter.fieldName,
                                    TableFailure::InvalidValue);
    std::optional<RowFilter> previous = std::move(filter_);
    filter_ = filter;
    const TableResult read = Refresh();
    if (!read) filter_ = std::move(previous);
    return read;
}

TableResult Table::ClearFilter() {
    if (!filter_) return TableResult::Success();
    filter_.reset();
    if (!IsOpen()) return TableResult::Success();
    return Refresh();
}

Bookmark Table::GetBookmark() const {
    if (current_ < 0) return Bookmark();
    return Bookmark{rows_[current_].rowId};
}

bool Table::GotoBookmark(const Bookmark& bookmark) {
    if (!IsOpen() || !bookmark.IsValid()) return false;
    PostBeforeMove();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].rowId == bookmark.rowId) {
            SetPosition(static_cast<int>(i));
            FireAfterScroll();
            return true;
        }
    }
    return false;
}

void Table::DisableControls() {
    ++controlsDisabled_;
}

void Table::EnableControls() {
    if (controlsDisabled_ > 0) --controlsDisabled_;
    if (controlsDisabled_ == 0 && viewsMissedEvents_) {
        viewsMissedEvents_ = false;
        Notify(TableViewEvent::Reset);
    }
}

int Table::FieldCount() const {
    return schema_ ? static_cast<int>(schema_->fields.size()) : 0;
}

Field Table::FieldByName(const QString& name) {
    const std::optional<Field> field = FindField(name);
    if (!field)
        throw StoreError(objectName_ + QStringLiteral(": ") + name +
                         QStringLiteral(" alanı bulunamadı"));
    return *field;
}

std::optional<Field> Table::FindField(const QString& name) {
    const int index = schema_ ? schema_->IndexOf(name) : -1;
    if (index < 0) return std::nullopt;
    return Field(this, index);
}

Field Table::Fields(int index) {
    if (index < 0 || index >= FieldCount())
        throw StoreError(objectName_ + QStringLiteral(": %1 numaralı alan yok").arg(index));
    return Field(this, index);
}

QVariant Table::Value(const QString& fieldName) const {
    const int index = schema_ ? schema_->IndexOf(fieldName) : -1;
    if (index < 0)
        throw StoreError(objectName_ + QStringLiteral(": ") + fieldName +
                         QStringLiteral(" alanı bulunamadı"));
    return CurrentValue(index);
}

bool Table::SetValue(const QString& fieldName, const QVariant& value) {
    return FieldByName(fieldName).SetValue(value);
}

QVariant Table::ValueAt(int row, int fieldIndex) const {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || fieldIndex < 0 ||
        fieldIndex >= FieldCount())
        return QVariant();
    return rows_[row].values[fieldIndex];
}

QVariant Table::CurrentValue(int fieldIndex) const {
    return ValueAt(current_, fieldIndex);
}

bool Table::SetCurrentValue(int fieldIndex, const QVariant& value) {
    if (!IsOpen() || fieldIndex < 0 || fieldIndex >= FieldCount()) return false;
    if (state_ == TableState::Browse && !Edit()) return false;
    if (current_ < 0) return false;
    QVariant normalized;
    const bool fits = Normalize(schema_->fields[fieldIndex], value, &normalized);
    rows_[current_].values[fieldIndex] = normalized;
    Notify(TableViewEvent::RowChanged, current_);
    fieldChanged.Raise(*this, schema_->fields[fieldIndex].name);
    return fits;
}

namespace {
// The savepoint of a group nested at the given depth (2 and more).
QString GroupSavepoint(int depth) {
    return QStringLiteral("dorvek_group_%1").arg(depth);
}
}  // namespace

TableResult Table::BeginGroup() {
    if (!IsOpen()) return TableResult::Failure(objectName_ + QStringLiteral(": tablo açık değil"));
    QString error;
    const QString command = groupDepth_ == 0
                                ? QStringLiteral("BEGIN")
                                : QStringLiteral("SAVEPOINT ") + GroupSavepoint(groupDepth_ + 1);
    if (!ExecControl(command, &error)) return TableResult::Failure(error);
    if (groupDepth_ == 0) writtenInGroup_ = -1;
    ++groupDepth_;
    return TableResult::Success();
}

TableResult Table::CommitGroup() {
    if (!IsOpen() || groupDepth_ == 0)
        return TableResult::Failure(QStringLiteral("Açık bir işlem grubu yok"));
    PostBeforeMove();
    QString error;
    if (groupDepth_ > 1) {
        const bool released =
            ExecControl(QStringLiteral("RELEASE ") + GroupSavepoint(groupDepth_), &error);
        --groupDepth_;
        return released ? TableResult::Success() : TableResult::Failure(error);
    }
    groupDepth_ = 0;
    writtenInGroup_ = -1;
    if (ExecControl(QStringLiteral("COMMIT"), &error)) return TableResult::Success();
    ExecControl(QStringLiteral("ROLLBACK"), nullptr);
    // The rows in memory follow the file again, without the rolled-back posts.
    const TableResult read = Refresh();
    if (!read) error += QStringLiteral("; ") + read.error;
    return TableResult::Failure(error);
}

TableResult Table::RollbackGroup() {
    if (!IsOpen() || groupDepth_ == 0)
        return TableResult::Failure(QStringLiteral("Açık bir işlem grubu yok"));
    Cancel();
    writtenInGroup_ = -1;
    QString error;
    bool rolledBack = false;
    if (groupDepth_ > 1) {
        // Only the innermost group is undone; the groups around it go on.
        const QString savepoint = GroupSavepoint(groupDepth_);
        rolledBack = ExecControl(QStringLiteral("ROLLBACK TO ") + savepoint, &error) &&
                     ExecControl(QStringLiteral("RELEASE ") + savepoint, &error);
        --groupDepth_;
    } else {
        groupDepth_ = 0;
        rolledBack = ExecControl(QStringLiteral("ROLLBACK"), &error);
    }
    const TableResult read = Refresh();
    if (!rolledBack) return TableResult::Failure(error);
    return read;
}

void Table::FireAfterScroll() {
    afterScroll.Raise(*this);
}

void Table::Notify(TableViewEvent::Kind kind, int row) {
    if (!viewChanged.HasListeners()) return;
    if (controlsDisabled_ > 0) {
        viewsMissedEvents_ = true;
        return;
    }
    viewChanged.Raise(TableViewEvent{kind, row});
    // A reset makes the views forget their current row; they are told it again at once, so that
    // none takes its first row for the current one (and moves the table there).
    if (kind == TableViewEvent::Reset)
        viewChanged.Raise(TableViewEvent{TableViewEvent::CurrentChanged, current_});
}

}  // namespace dorvek
