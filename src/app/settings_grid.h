#pragma once
// The grids of the settings window: a table shown with chosen columns under their own titles,
// read-only columns, the current row on the highlight colour or a text colour per row, and
// editors that hand numbers to the table in the program's number format.
#include <QIdentityProxyModel>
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

class SettingsGridModel : public QIdentityProxyModel {
  public:
    SettingsGridModel(Table& table, const TableSchema& schema, std::vector<GridColumn> columns,
                      QObject* parent = nullptr);

    Table& SourceTable() { return table_; }
    TableModel& Source() { return *source_; }
    const GridColumn* ColumnOf(int sourceColumn) const;

    // The whole grid read-only.
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Paint the table's current row on the highlight colour.
    void SetHighlightCurrentRow(bool on) { highlightCurrentRow_ = on; }
    // A text colour for each row (0-based); none when empty.
    std::function<QColor(int row)> rowColour;

    // Shows the model in the grid: the listed columns only, in the listed order, also after the
    // table is opened again.
    void Attach(QTableView* grid);

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    void ArrangeColumns();

    Table& table_;
    const TableSchema& schema_;
    TableModel* source_;
    QTableView* grid_ = nullptr;
    std::vector<GridColumn> columns_;
    std::map<int, int> listed_;  // source column -> position in columns_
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
