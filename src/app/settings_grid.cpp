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
    : QIdentityProxyModel(parent),
      table_(table),
      schema_(schema),
      source_(new TableModel(table, this)),
      columns_(std::move(columns)) {
    setSourceModel(source_);
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
        const int source = schema_.IndexOf(columns_[i].field);
        if (source >= 0) listed_[source] = i;
    }
    connect(this, &QAbstractItemModel::modelReset, this, [this] { ArrangeColumns(); });
}

const GridColumn* SettingsGridModel::ColumnOf(int sourceColumn) const {
    const auto found = listed_.find(sourceColumn);
    return found == listed_.end() ? nullptr : &columns_[found->second];
}

void SettingsGridModel::Attach(QTableView* grid) {
    grid_ = grid;
    grid->setModel(this);
    ArrangeColumns();
}

void SettingsGridModel::ArrangeColumns() {
    if (!grid_) return;
    for (int c = 0; c < static_cast<int>(schema_.fields.size()); ++c)
        grid_->setColumnHidden(c, !listed_.contains(c));
    QHeaderView* header = grid_->horizontalHeader();
    int visual = 0;
    for (const GridColumn& column : columns_) {
        const int logical = schema_.IndexOf(column.field);
        if (logical < 0) continue;
        header->moveSection(header->visualIndex(logical), visual++);
    }
    grid_->resizeColumnsToContents();
}

QVariant SettingsGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        if (const GridColumn* column = ColumnOf(section)) return column->title;
    return QIdentityProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags SettingsGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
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
    return QIdentityProxyModel::data(index, role);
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
    const QString text = EditTextOf(table.Schema().fields[index.column()],
                                    table.ValueAt(index.row(), index.column()));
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
    const FieldDef& field = table.Schema().fields[index.column()];
    const QVariant stored = table.ValueAt(index.row(), index.column());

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
