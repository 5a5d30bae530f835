#include "app/check_list_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QListWidget>
#include <QPointer>
#include <map>
#include <mutex>

namespace dorvek {

namespace {

constexpr char kCheckListProperty[] = "dorvekCheckList";

// One item of the list, seen as a check box.
class CheckItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    CheckItemAccessible(QListWidget* list, int row) : list_(list), row_(row) {}

    bool isValid() const override { return list_ && row_ >= 0 && row_ < list_->count(); }
    // No object of its own: the accessibility cache keeps one interface per object, and the
    // list's belongs to the list.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return list_ ? QAccessible::queryAccessibleInterface(list_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return QString();
        const QListWidgetItem* item = list_->item(row_);
        switch (kind) {
            case QAccessible::Name:
                return item->text();
            case QAccessible::Description:
                return item->toolTip();
            default:
                return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return QRect();
        const QRect area = list_->visualItemRect(list_->item(row_));
        return QRect(list_->viewport()->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const QListWidgetItem* item = list_->item(row_);
        state.checkable = (item->flags() & Qt::ItemIsUserCheckable) != 0;
        state.checked = item->checkState() == Qt::Checked;
        state.checkStateMixed = item->checkState() == Qt::PartiallyChecked;
        state.disabled = !list_->isEnabled() || !(item->flags() & Qt::ItemIsEnabled);
        state.focusable = true;
        state.focused = list_->hasFocus() && list_->currentRow() == row_;
        state.invisible = !list_->isVisible() || item->isHidden() ||
                          !list_->viewport()->rect().intersects(list_->visualItemRect(item));
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        if (!Tickable()) return {};
        return {toggleAction(), pressAction()};
    }
    // "Toggle" and "Press" tick or untick the item as a click on its box does.
    void doAction(const QString& action) override {
        if (!Tickable() || (action != toggleAction() && action != pressAction())) return;
        QListWidgetItem* item = list_->item(row_);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    bool Tickable() const {
        if (!isValid() || !list_->isEnabled()) return false;
        const Qt::ItemFlags flags = list_->item(row_)->flags();
        return (flags & Qt::ItemIsEnabled) && (flags & Qt::ItemIsUserCheckable);
    }

    QPointer<QListWidget> list_;
    int row_;
};

// The list: its children are its items and nothing else.
class CheckListAccessible : public QAccessibleWidget {
  public:
    explicit CheckListAccessible(QListWidget* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~CheckListAccessible() override {
        for (const auto& [row, id] : ids_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return List()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= List()->count()) return nullptr;
        if (const auto found = ids_.find(index); found != ids_.end())
            if (QAccessibleInterface* known = QAccessible::accessibleInterface(found->second))
                return known;
        auto* item = new CheckItemAccessible(List(), index);
        ids_[index] = QAccessible::registerAccessibleInterface(item);
        return item;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [row, id] : ids_)
            if (QAccessible::accessibleInterface(id) == child) return row;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QListWidgetItem* item =
            List()->itemAt(List()->viewport()->mapFromGlobal(QPoint(x, y)));
        return item ? child(List()->row(item)) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return List()->hasFocus() ? child(List()->currentRow()) : nullptr;
    }

  private:
    QListWidget* List() const { return static_cast<QListWidget*>(widget()); }

    mutable std::map<int, QAccessible::Id> ids_;
};

QAccessibleInterface* CheckListFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QListWidget") && object &&
        object->property(kCheckListProperty).toBool())
        return new CheckListAccessible(static_cast<QListWidget*>(object));
    return nullptr;
}

}  // namespace

QListWidget* ExposeCheckItems(QListWidget* list) {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(CheckListFactory); });
    list->setProperty(kCheckListProperty, true);
    // An interface made before (a name change of the list makes one) is the item-view one: it
    // is dropped so that the next query makes the check-box list.
    QAccessibleInterface* current = QAccessible::queryAccessibleInterface(list);
    if (current && !dynamic_cast<CheckListAccessible*>(current))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
    // A tick changed by any means (a click, a key, the program, an assistive technology) is
    // told to the screen reader. The model's signal also comes while the list's are blocked.
    QObject::connect(
        list->model(), &QAbstractItemModel::dataChanged, list,
        [list](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
            if (!QAccessible::isActive() ||
                (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole)))
                return;
            QAccessibleInterface* listInterface = QAccessible::queryAccessibleInterface(list);
            if (!listInterface) return;
            for (int row = first.row(); row <= last.row(); ++row) {
                QAccessibleInterface* item = listInterface->child(row);
                if (!item) continue;
                QAccessible::State changed;
                changed.checked = true;
                QAccessibleStateChangeEvent event(item, changed);
                QAccessible::updateAccessibility(&event);
            }
        });
    return list;
}

}  // namespace dorvek
