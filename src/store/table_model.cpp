#include "store/table_model.h"

namespace dorvek {

TableModel::TableModel(Table& table, QObject* parent)
    : QAbstractTableModel(parent),
      table_(table),
      subscription_(table_.viewChanged.Subscribe(
          [this](const TableViewEvent& event) { OnTableEvent(event); })) {}

int TableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !table_.IsOpen()) return 0;
    return static_cast<int>(table_.RecordCount() + (table_.State() == TableState::Insert ? 1 : 0));
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.FieldCount();
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !table_.IsOpen()) return QVariant();
    const QVariant value = table_.ValueAt(index.row(), index.column());
    if (role == Qt::EditRole) return value;
    if (role != Qt::DisplayRole) return QVariant();
    return DisplayTextOf(table_.Schema().fields[index.column()], value);
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= table_.FieldCount()) return QVariant();
    return table_.Schema().fields[section].name;
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool TableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !table_.IsOpen()) return false;
    if (table_.RecNo() != index.row() + 1 && !table_.MoveTo(index.row() + 1)) return false;
    if (!table_.Fields(index.column()).SetValue(value)) {
        table_.Cancel();
        return false;
    }
    return static_cast<bool>(table_.Post());
}

void TableModel::OnTableEvent(const TableViewEvent& event) {
    switch (event.kind) {
        case TableViewEvent::Reset:
            beginResetModel();
            endResetModel();
            break;
        case TableViewEvent::RowChanged:
            if (event.row >= 0 && event.row < rowCount())
                emit dataChanged(index(event.row, 0), index(event.row, columnCount() - 1));
            break;
        case TableViewEvent::CurrentChanged:
            emit currentRowChanged(event.row);
            break;
    }
}

}  // namespace dorvek
