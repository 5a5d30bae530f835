#pragma once
// Shows a Table in Qt item views: one row per table row, one column per field. An edited cell
// is written into its row and posted at once.
#include <QAbstractTableModel>

#include "store/table.h"

namespace dorvek {

class TableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TableModel(Table& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    Table& SourceTable() { return table_; }

  signals:
    // The table's current row moved to this 0-based row (-1: none).
    void currentRowChanged(int row);

  private:
    void OnTableEvent(const TableViewEvent& event);

    Table& table_;
    Subscription subscription_;
};

}  // namespace dorvek
