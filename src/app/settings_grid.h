#pragma once
// The grids of the settings window: a table shown with chosen columns under their own titles,
// read-only columns, the current row on the highlight colour or a text colour per row, and
// editors that hand numbers to the table in the program's number format.
#include <QAbstractTableModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>
#include <map>
#include <vector>

#include "store/table.h"
#include "store/table_model.h"

class QTableView;

namespace dorvek {

struct GridColumn {
    GridColumn(QString fieldName, QString columnTitle, bool isReadOnly = false,
               QStringList choices = {})
        : field(std::move(fieldName)),
          title(std::move(columnTitle)),
          readOnly(isReadOnly),
          pickList(std::move(choices)) {}

    QString field;
    QString title;
    bool readOnly = false;
    QStringList pickList;  // offered by the cell's drop-down editor when not empty
};

// The model of a settings grid holds the listed columns only, in the listed order, so that a
// view and a screen reader see exactly the fields shown. Columns are numbered among the shown
// ones; SourceColumn gives the table's field position.
class SettingsGridModel : public QAbstractTableModel {
  public:
    SettingsGridModel(Table& table, const TableSchema& schema, std::vector<GridColumn> columns,
                      QObject* parent = nullptr);

    Table& SourceTable() { return table_; }
    TableModel& Source() { return *source_; }
    // The listed column shown at `column`; null outside.
    const GridColumn* ColumnOf(int column) const;
    // The table's field position of a shown column; -1 outside.
    int SourceColumn(int column) const;
    // The shown column of a field; -1 when it is not shown.
    int ColumnOfField(const QString& field) const;

    // The whole grid read-only.
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Paint the table's current row on the highlight colour.
    void SetHighlightCurrentRow(bool on) { highlightCurrentRow_ = on; }
    // A text colour for each row (0-based); none when empty.
    std::function<QColor(int row)> rowColour;

    // Shows the model in the grid, its columns sized to their contents.
    void Attach(QTableView* grid);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  private:
    QModelIndex SourceIndex(const QModelIndex& index) const;

    Table& table_;
    TableModel* source_;
    QTableView* grid_ = nullptr;
    std::vector<GridColumn> columns_;  // the shown ones
    std::vector<int> sourceColumns_;   // their field positions
    bool readOnly_ = false;
    bool highlightCurrentRow_ = false;
};

// Cell editors of a settings grid: a line edit, or an editable drop-down for a pick list. A
// typed text is read by ReadFieldText; a refusal is handed to `refused` with its reason and
// leaves the stored value. Each editor gets `keyFilter` installed.
class SettingsGridDelegate : public QStyledItemDelegate {
  public:
    SettingsGridDelegate(SettingsGridModel& model, QObject* keyFilter, QObject* parent = nullptr);

    std::function<void(const QString& why)> refused;
    // A further check of a value read for a field: the reason it is refused, or empty.
    std::function<QString(const FieldDef& field, const QVariant& value)> check;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

  private:
    SettingsGridModel& model_;
    QObject* keyFilter_;
};

// The text a cell editor starts with: a number in the general format, a text as it is.
QString EditTextOf(const FieldDef& field, const QVariant& value);

}  // namespace dorvek
