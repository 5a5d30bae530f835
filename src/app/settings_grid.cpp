#include "app/settings_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QTableView>
#include <cmath>

#include "common/number_format.h"
#include "store/field_text.h"

namespace dorvek {

SettingsGridModel::SettingsGridModel(Table& table, const TableSchema& schema,
                                     std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), table_(table), source_(new TableModel(table, this)) {
    for (GridColumn& column : columns) {
        const int field = schema.IndexOf(column.field);
        if (field < 0) continue;
        columns_.push_back(std::move(column));
        sourceColumns_.push_back(field);
    }
    // The table's reset and changed rows, passed on in the shown columns.
    connect(source_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source_, &QAbstractItemModel::modelReset, this, [this] {
        endResetModel();
        if (grid_) grid_->resizeColumnsToContents();
    });
    connect(source_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                if (columns_.empty()) return;
                emit dataChanged(index(first.row(), 0),
                                 index(last.row(), static_cast<int>(columns_.size()) - 1), roles);
            });
}

const GridColumn* SettingsGridModel::ColumnOf(int column) const {
    return column >= 0 && column < static_cast<int>(columns_.size())
               ? &columns_[static_cast<std::size_t>(column)]
               : nullptr;
}

int SettingsGridModel::SourceColumn(int column) const {
    return column >= 0 && column < static_cast<int>(sourceColumns_.size())
               ? sourceColumns_[static_cast<std::size_t>(column)]
               : -1;
}

int SettingsGridModel::ColumnOfField(const QString& field) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].field == field) return static_cast<int>(i);
    return -1;
}

QModelIndex SettingsGridModel::SourceIndex(const QModelIndex& index) const {
    if (!index.isValid()) return QModelIndex();
    return source_->index(index.row(), SourceColumn(index.column()));
}

void SettingsGridModel::Attach(QTableView* grid) {
    grid_ = grid;
    grid->setModel(this);
    grid->resizeColumnsToContents();
}

int SettingsGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : source_->rowCount();
}

int SettingsGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant SettingsGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            if (const GridColumn* column = ColumnOf(section)) return column->title;
        return source_->headerData(SourceColumn(section), orientation, role);
    }
    return source_->headerData(section, orientation, role);
}

Qt::ItemFlags SettingsGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = source_->flags(SourceIndex(index));
    const GridColumn* column = ColumnOf(index.column());
    if (readOnly_ || !column || column->readOnly) f &= ~Qt::ItemIsEditable;
    return f;
}

QVariant SettingsGridModel::data(const QModelIndex& index, int role) const {
    if (index.isValid()) {
        if (role == Qt::BackgroundRole && highlightCurrentRow_ && index.row() == table_.RecNo() - 1)
            return QApplication::palette().brush(QPalette::Highlight);
        if (role == Qt::ForegroundRole) {
            if (highlightCurrentRow_ && index.row() == table_.RecNo() - 1)
                return QApplication::palette().brush(QPalette::HighlightedText);
            if (rowColour) return rowColour(index.row());
        }
    }
    return source_->data(SourceIndex(index), role);
}

bool SettingsGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!(flags(index) & Qt::ItemIsEditable)) return false;
    return source_->setData(SourceIndex(index), value, role);
}

SettingsGridDelegate::SettingsGridDelegate(SettingsGridModel& model, QObject* keyFilter,
                                           QObject* parent)
    : QStyledItemDelegate(parent), model_(model), keyFilter_(keyFilter) {}

QWidget* SettingsGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
    const GridColumn* column = model_.ColumnOf(index.column());
    QWidget* editor = nullptr;
    if (column && !column->pickList.isEmpty()) {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->addItems(column->pickList);
        box->setAccessibleName(column->title);
        if (box->lineEdit()) box->lineEdit()->installEventFilter(keyFilter_);
        editor = box;
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        if (column) edit->setAccessibleName(column->title);
        editor = edit;
    }
    editor->installEventFilter(keyFilter_);
    return editor;
}

void SettingsGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    Table& table = model_.SourceTable();
    if (!table.IsOpen()) return;
    const int field = model_.SourceColumn(index.column());
    if (field < 0) return;
    const QString text = EditTextOf(table.Schema().fields[static_cast<std::size_t>(field)],
                                    table.ValueAt(index.row(), field));
    if (auto* box = qobject_cast<QComboBox*>(editor))
        box->setEditText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(text);
}

void SettingsGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const {
    Table& table = model_.SourceTable();
    if (!table.IsOpen()) return;
    QString text;
    if (auto* box = qobject_cast<QComboBox*>(editor))
        text = box->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        text = edit->text();
    const int position = model_.SourceColumn(index.column());
    if (position < 0) return;
    const FieldDef& field = table.Schema().fields[static_cast<std::size_t>(position)];
    const QVariant stored = table.ValueAt(index.row(), position);

    if (text == EditTextOf(field, stored)) return;  // nothing typed: nothing to store
    const FieldTextValue read = ReadFieldText(field.type, text);
    const QString refusal = !read.value ? read.refusal
                            : check     ? check(field, *read.value)
                                        : QString();
    if (!refusal.isEmpty()) {
        if (refused) refused(refusal);
        return;
    }
    model->setData(index, *read.value, Qt::EditRole);
}

QString EditTextOf(const FieldDef& field, const QVariant& value) {
    if (value.isNull()) return QString();
    if (field.type == FieldType::Real) return FormatGeneral(value.toDouble());
    return value.toString();
}

}  // namespace dorvek
