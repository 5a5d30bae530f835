#pragma once
// A dataset over one table of one SQLite file. Rows are read in sort order at open and at
// refresh and addressed by position (a static cursor). A post writes the current row at once,
// inside a transaction, with bound parameters; a refused post leaves the stored row and the
// row in memory as they were, reaches the postError event and comes back as an error value.
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "store/schemas.h"

class QSqlQuery;

namespace dorvek {

class SqlConnection;
class Table;

// A failure the caller does not handle itself (an unknown field name), with its message text.
class StoreError : public std::runtime_error {
  public:
    explicit StoreError(const QString& message)
        : std::runtime_error(message.toStdString()), text_(message) {}
    const QString& Text() const { return text_; }

  private:
    QString text_;
};

// Thrown by a beforePost handler to refuse the post, as returning false does.
struct PostCancelled {};

struct TableResult {
    bool ok = true;
    QString error;
    // A beforePost or postError handler has dealt with the refusal (told the user or not).
    bool reported = false;

    explicit operator bool() const { return ok; }
    static TableResult Success() { return {}; }
    static TableResult Failure(const QString& text) { return {false, text, false}; }
};

enum class TableState { Inactive, Browse, Edit, Insert };
enum class LocateMatch { Exact, Prefix };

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

// A handle on one field of a table; reads the current row.
class Field {
  public:
    Field(Table* table, int index) : table_(table), index_(index) {}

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
};

class Table {
  public:
    explicit Table(const QString& objectName = QString());
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const QString& ObjectName() const { return objectName_; }

    // Opens the table named tableName (one of the project schemas) in the file named by the
    // connection text, sorted by sortField (empty: in stored order).
    TableResult Open(const QString& connectionText, const QString& tableName,
                     const QString& sortField);
    TableResult Open(const QString& connectionText, const TableSchema& schema,
                     const QString& sortField);
    // Discards a pending edit and an open group.
    void Close();
    bool IsOpen() const { return state_ != TableState::Inactive; }
    TableState State() const { return state_; }
    const TableSchema& Schema() const;
    const QString& FilePath() const { return filePath_; }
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

    // Events. beforePost refuses by returning false or throwing PostCancelled; the refused
    // change is cancelled. postError gets the error text before the change is cancelled.
    std::function<bool(Table&)> beforePost;
    std::function<void(Table&, const QString& error)> postError;
    std::function<void(Table&)> afterScroll;
    std::function<void(Table&, const QString& fieldName)> fieldChanged;

    int AddViewListener(std::function<void(const TableViewEvent&)> listener);
    void RemoveViewListener(int id);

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
    TableResult ReadRows();
    void SortRows();
    TableResult WriteRow(Row& row, bool isNew);
    QSqlQuery* UpdateQueryFor(const std::vector<int>& fieldIndexes, QString* error);
    QString ValidateRow(const Row& row) const;
    void FireAfterScroll();
    void Notify(TableViewEvent::Kind kind, int row = -1);
    void SetPosition(int index);
    bool ExecControl(const QString& sql, QString* error);

    QString objectName_;
    const TableSchema* schema_ = nullptr;
    QString filePath_;
    QString sortField_;
    std::unique_ptr<SqlConnection> connection_;
    std::unique_ptr<QSqlQuery> insertQuery_;
    // UPDATE statements prepared once per set of written fields, keyed by the field positions.
    std::map<std::vector<int>, std::unique_ptr<QSqlQuery>> updateQueries_;
    std::unique_ptr<QSqlQuery> deleteQuery_;
    std::map<QString, std::unique_ptr<QSqlQuery>> controlQueries_;

    std::vector<Row> rows_;
    int current_ = -1;  // 0-based position of the current row
    bool eof_ = true;
    bool bof_ = true;
    TableState state_ = TableState::Inactive;
    Row editBackup_;
    int positionBeforeInsert_ = -1;

    int groupDepth_ = 0;
    int controlsDisabled_ = 0;
    bool viewsMissedEvents_ = false;
    int nextListenerId_ = 1;
    std::map<int, std::function<void(const TableViewEvent&)>> listeners_;
};

}  // namespace dorvek
