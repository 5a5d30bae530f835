#pragma once
// Data-aware controls: edit boxes, memos, drop-down lists and radio groups that show a field of
// the current row of a table and write what the user enters back into it. Nothing is kept in
// the control behind the table's back: every change of the table repaints the controls from
// the row, and every entry is written into the row and posted at once.
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "common/events.h"
#include "store/table.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace dorvek {

class MessageService;

class FieldBindings {
  public:
    FieldBindings(Table& table, MessageService& messages);
    ~FieldBindings();
    FieldBindings(const FieldBindings&) = delete;
    FieldBindings& operator=(const FieldBindings&) = delete;

    // Each control shows its field; an entry is written when the control is left (edit box,
    // memo) or chosen (list, radio button).
    void Bind(QLineEdit* edit, const QString& fieldName);
    void Bind(QPlainTextEdit* memo, const QString& fieldName);
    void Bind(QComboBox* list, const QString& fieldName);
    // The radio buttons stand for the texts in their order.
    void Bind(QButtonGroup* group, const QStringList& texts, const QString& fieldName);

    // Called after an entry has been stored (the redraw of the column, for instance).
    std::function<void(const QString& fieldName)> afterStore;

    // Repaints every control from the current row.
    void Refresh();
    // The field a control is bound to; empty for an unbound control.
    QString FieldOf(const QWidget* control) const;

  private:
    struct Binding {
        QWidget* control = nullptr;
        QString fieldName;
        std::function<void()> show;
    };
    // Writes the text into the field of the current row and posts it. A number field refuses a
    // text that is no number with a message and shows the stored value again.
    void Store(const QString& fieldName, const QString& text);

    Table& table_;
    MessageService& messages_;
    std::vector<Binding> bindings_;
    // Cut when the bindings go, so that a control that outlives them writes nothing.
    std::vector<QMetaObject::Connection> connections_;
    std::vector<QPointer<QObject>> filters_;
    Subscription subscription_;
    bool storing_ = false;
};

}  // namespace dorvek
