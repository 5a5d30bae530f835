#pragma once
// A dataset over one table of one SQLite file. Rows are read in sort order at open and at
// refresh and addressed by position (a static cursor). A post writes the current row at once,
// inside a transaction, with bound parameters; a refused post leaves the stored row and the
// row in memory as they were, reaches the postError event and comes back as an error value
// saying why.
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/dorvek_error.h"
#include "common/events.h"
#include "store/schemas.h"

class QSqlQuery;

namespace dorvek {

class SqlConnection;
class Table;

// A failure the caller does not handle itself (an unknown field name), with its message text.
class StoreError : public DorvekError {
  public:
    explicit StoreError(const QString& message) : DorvekError(message.toStdString()) {}
    QString Text() const { return QString::fromUtf8(what()); }
};

// Thrown by a beforePost listener to refuse the post, as answering false does.
class PostCancelled : public DorvekError {
  public:
    PostCancelled() : DorvekError("Kayıt reddedildi") {}
};

// Why an operation of the table failed.
enum class TableFailure {
    None,
    Refused,       // a beforePost listener refused the row
    InvalidValue,  // a value does not suit its field (type, finiteness, text length)
    Duplicate,     // a unique field already holds the value
    Missing,       // the row is no longer in the file
    Changed,       // another writer changed the row since it was read; it is read again
    Storage,       // the file or the database engine failed (read-only, locked, not open, ...)
};

struct [[nodiscard]] TableResult {
    bool ok = true;
    QString error;
    // A beforePost or postError listener has dealt with the refusal (told the user or not).
    bool reported = false;
    TableFailure failure = TableFailure::None;

    explicit operator bool() const { return ok; }
    static TableResult Success() { return {}; }
    static TableResult Failure(const QString& text, TableFailure failure = TableFailure::Storage) {
        return {false, text, false, failure};
    }
};

enum class TableState { Inactive, Browse, Edit, Insert };
enum class TableAccess { ReadWrite, ReadOnly };
enum class LocateMatch { Exact, Prefix };

// Which rows a table shows: those whose field holds one of the values, compared exactly.
struct RowFilter {
    QString fieldName;
    std::vector<QVariant> values;
};

struct Bookmark {
    qint64 rowId = -1;
    bool IsValid() const { return rowId >= 0; }
};

// What attached views are told; held while the controls are disabled.
struct TableViewEvent {
    enum Kind { Reset, RowChanged, CurrentChanged } kind = Reset;
    int row = -1;  // 0-based position for RowChanged and CurrentChanged
};

// The text of a grid cell: reals with the field's precision in significant digits, null as "".
QString DisplayTextOf(const FieldDef& field, const QVariant& value);

// A handle on one field of a table; reads the current row, or the given 0-based row
// (RecNo - 1) without moving to it.
class Field {
  public:
    Field(Table* table, int index) : table_(table), index_(index) {}
    Field(Table* table, int index, int row) : table_(table), index_(index), row_(row) {}

    const QString& Name() const;
    int Index() const { return index_; }
    FieldType Type() const;
    int Size() const;
    int Precision() const;

    QVariant Value() const;
    bool IsNull() const;
    long double AsReal() const;  // null reads 0
    int AsInteger() const;       // null reads 0
    QString AsText() const;      // null reads ""
    // The text of a grid cell: reals with the field's precision in significant digits.
    QString DisplayText() const;

    // Each returns false when the value does not suit the field's type; the value is kept and
    // the next post refuses it.
    bool SetValue(const QVariant& value);
    bool SetReal(long double value);
    bool SetInteger(int value);
    bool SetText(const QString& value);
    void Clear();

  private:
    Table* table_;
    int index_;
    int row_ = -1;  // the current row
};

class Table {
  public:
    explicit Table(const QString& objectName = QString());
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const QString& ObjectName() const { return objectName_; }

    // Opens the table named tableName (one of the project schemas) in the file named by the
    // connection text, sorted by sortField (empty: in stored order). A read-only table's posts
    // and deletes fail as Storage failures and leave the file as it was.
    TableResult Open(const QString& connectionText, const QString& tableName,
                     const QString& sortField, TableAccess access = TableAccess::ReadWrite);
    TableResult Open(const QString& connectionText, const TableSchema& schema,
                     const QString& sortField, TableAccess access = TableAccess::ReadWrite);
    // Discards a pending edit and an open group.
    void Close();
    bool IsOpen() const { return state_ != TableState::Inactive; }
    TableState State() const { return state_; }
    const TableSchema& Schema() const;
    const QString& FilePath() const { return filePath_; }
    // A number no other opening of a table in the process has had; 0 while closed. What is
    // derived from the schema (field positions) may be kept under it.
    quint64 OpeningId() const { return openingId_; }
    const QString& SortField() const { return sortField_; }

    // Stored rows; a row being inserted is not counted.
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }

    // Moving posts a pending edit first.
    void First();
    void Last();
    void Next();   // at the last row sets Eof and stays
    void Prior();  // at the first row sets Bof and stays
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecNo() const;  // 1-based; 0 when there is no current row
    bool MoveTo(int recNo);
    bool Locate(const QString& fieldName, const QVariant& value,
                LocateMatch match = LocateMatch::Exact);

    TableResult Append();  // a new row at the end, in insert state
    TableResult Insert();  // a new row before the current one, in insert state
    TableResult Edit();
    TableResult Post();
    void Cancel();
    TableResult Delete();
    // Reads the rows again in sort order; keeps the current row when it still exists.
    TableResult Refresh();

    // Shows only the rows that pass the filter, read again in sort order; the current row stays
    // when it passes, else the first row becomes current. An unknown field is refused and the
    // rows stay as they were. Rows posted meanwhile stay until the next reading.
    TableResult SetFilter(const RowFilter& filter);
    // Shows every row again.
    TableResult ClearFilter();
    bool Filtered() const { return filter_.has_value(); }
    const std::optional<RowFilter>& Filter() const { return filter_; }

    Bookmark GetBookmark() const;
    bool GotoBookmark(const Bookmark& bookmark);
    void FreeBookmark(Bookmark& bookmark) { bookmark = Bookmark(); }

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return controlsDisabled_ > 0; }

    int FieldCount() const;
    Field FieldByName(const QString& name);  // throws StoreError for an unknown name
    std::optional<Field> FindField(const QString& name);
    Field Fields(int index);  // throws StoreError outside 0 ... FieldCount()-1
    QVariant Value(const QString& fieldName) const;
    bool SetValue(const QString& fieldName, const QVariant& value);

    // Many posts in one transaction: a failed post inside still rolls back alone; Rollback
    // discards every post of the innermost group and reads the rows again. Groups nest, the
    // inner ones as savepoints of the outermost transaction.
    TableResult BeginGroup();
    TableResult CommitGroup();
    TableResult RollbackGroup();
    bool InGroup() const { return groupDepth_ > 0; }

    // Whether the file still holds the current row as this table read it (or is editing it
    // from): a Changed failure when another writer (a second window, dorvek-batch) stored it
    // meanwhile, Missing when it is gone. Reads only.
    TableResult CheckCurrentRowUnchanged();

    // What a stored value of the current row that the table's own post would refuse (wrong
    // type, not finite, too long); empty when the row can be stored as it is.
    QString CurrentRowProblem() const;

    // True when a post of the pending edit, made now, would certainly store it: an edit of a
    // row already written inside the open group (the transaction then holds the file's write
    // lock, so the row is still there), no beforePost listener, every value fit for its field
    // and no unique field changed. A caller that posts the row again before the group ends may
    // then leave this post out: the later post stores the same row.
    bool PostCertain() const;

    // Events, each with any number of listeners. beforePost refuses by a listener answering
    // false or throwing PostCancelled; the refused change is cancelled. postError gets the
    // refusal before the change is cancelled. afterScroll follows a move to another row,
    // fieldChanged a value set through a field. viewChanged tells attached views what to
    // repaint; it is held while the controls are disabled.
    Event<bool(Table&)> beforePost;
    Event<void(Table&, const TableResult&)> postError;
    Event<void(Table&)> afterScroll;
    Event<void(Table&, const QString& fieldName)> fieldChanged;
    Event<void(const TableViewEvent&)> viewChanged;

    // Row access by position for views: the value of a field of the 0-based row.
    QVariant ValueAt(int row, int fieldIndex) const;
    QVariant CurrentValue(int fieldIndex) const;
    bool SetCurrentValue(int fieldIndex, const QVariant& value);

  private:
    struct Row {
        qint64 rowId = -1;
        std::vector<QVariant> values;
    };

    TableResult CheckBrowseMode();
    void PostBeforeMove();
    TableResult ReadRows();
    void SortRows();
    TableResult WriteRow(Row& row, bool isNew);
    QSqlQuery* UpdateQueryFor(const std::vector<int>& fieldIndexes, QString* error);
    TableResult CheckUnchangedUnderneath(const Row& asRead, std::vector<QVariant>* stored);
    QString ValidateRow(const Row& row) const;
    void FireAfterScroll();
    void Notify(TableViewEvent::Kind kind, int row = -1);
    void SetPosition(int index);
    bool ExecControl(const QString& sql, QString* error);

    QString objectName_;
    std::optional<RowFilter> filter_;
    const TableSchema* schema_ = nullptr;
    QString filePath_;
    QString sortField_;
    quint64 openingId_ = 0;
    std::unique_ptr<SqlConnection> connection_;
    std::unique_ptr<QSqlQuery> insertQuery_;
    // UPDATE statements prepared once per set of written fields, keyed by the field positions.
    std::map<std::vector<int>, std::unique_ptr<QSqlQuery>> updateQueries_;
    std::unique_ptr<QSqlQuery> deleteQuery_;
    std::unique_ptr<QSqlQuery> readRowQuery_;  // one row's stored values, by rowid
    // The stored values of a row found changed by another writer, for the post to show.
    std::vector<QVariant> changedUnderneath_;
    std::map<QString, std::unique_ptr<QSqlQuery>> controlQueries_;

    std::vector<Row> rows_;
    int current_ = -1;  // 0-based position of the current row
    bool eof_ = true;
    bool bof_ = true;
    TableState state_ = TableState::Inactive;
    Row editBackup_;
    int positionBeforeInsert_ = -1;

    int groupDepth_ = 0;
    // The row last written inside the open group; -1 when none, or when a rollback may have
    // undone the write.
    qint64 writtenInGroup_ = -1;
    int controlsDisabled_ = 0;
    bool viewsMissedEvents_ = false;
};

// Keeps the views of a table from repainting for a scope; they are repainted once at its end
// when they missed anything. Nests.
class [[nodiscard]] ViewsPaused {
  public:
    explicit ViewsPaused(Table& table) : table_(table) { table_.DisableControls(); }
    ~ViewsPaused() { table_.EnableControls(); }
    ViewsPaused(const ViewsPaused&) = delete;
    ViewsPaused& operator=(const ViewsPaused&) = delete;

  private:
    Table& table_;
};

// Silences the reactions of a table (afterScroll and fieldChanged) for a scope, while a row is
// half written or many rows move. Blockers nest. The post checks (beforePost, postError) go on,
// and views follow DisableControls.
class [[nodiscard]] TableReactionBlocker {
  public:
    explicit TableReactionBlocker(const Table& table)
        : scroll_(table.afterScroll), change_(table.fieldChanged) {}

  private:
    Event<void(Table&)>::Blocker scroll_;
    Event<void(Table&, const QString&)>::Blocker change_;
};

// Shows every stored row of a table for a scope, whatever its filter, and puts the filter back
// at its end (the current row stays when it passes, else the first row becomes current). Work
// that must reach every row (a unit change, clearing every result) holds one, so that a view's
// filter never limits it. False when the rows could not be read without the filter.
class [[nodiscard]] FilterSuspended {
  public:
    explicit FilterSuspended(Table& table) : table_(table), filter_(table.Filter()) {
        if (filter_) cleared_ = table_.ClearFilter();
    }
    ~FilterSuspended() {
        if (filter_) static_cast<void>(table_.SetFilter(*filter_));
    }
    FilterSuspended(const FilterSuspended&) = delete;
    FilterSuspended& operator=(const FilterSuspended&) = delete;
    explicit operator bool() const { return cleared_.ok; }
    const QString& Error() const { return cleared_.error; }

  private:
    Table& table_;
    std::optional<RowFilter> filter_;
    TableResult cleared_;
};

}  // namespace dorvek
