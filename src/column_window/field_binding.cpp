#include "column_window/field_binding.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "common/message_service.h"
#include "common/number_format.h"

namespace dorvek {

namespace {

// Leaving a memo stores its text: a memo has no editingFinished of its own.
class FocusOutFilter : public QObject {
  public:
    FocusOutFilter(QObject* parent, std::function<void()> left)
        : QObject(parent), left_(std::move(left)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) left_();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> left_;
};

}  // namespace

FieldBindings::FieldBindings(Table& table, MessageService& messages)
    : table_(table),
      messages_(messages),
      subscription_(table.viewChanged.Subscribe([this](const TableViewEvent&) { Refresh(); })) {}

FieldBindings::~FieldBindings() {
    for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
    for (const QPointer<QObject>& filter : filters_) delete filter.data();
}

void FieldBindings::Bind(QLineEdit* edit, const QString& fieldName) {
    bindings_.push_back({edit, fieldName, [this, edit, fieldName] {
                             const QString text = table_.IsOpen() && table_.RecNo() > 0
                                                      ? table_.FieldByName(fieldName).DisplayText()
                                                      : QString();
                             if (edit->text() != text) edit->setText(text);
                             edit->setCursorPosition(0);
                         }});
    connections_.push_back(
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [this, edit, fieldName] {
            if (edit->isModified()) {
                edit->setModified(false);
                Store(fieldName, edit->text());
            }
        }));
    bindings_.back().show();
}

void FieldBindings::Bind(QPlainTextEdit* memo, const QString& fieldName) {
    // The stored texts end their lines with CR LF; the memo shows plain lines and stores them
    // back with CR LF.
    bindings_.push_back({memo, fieldName, [this, memo, fieldName] {
                             QString text = table_.IsOpen() && table_.RecNo() > 0
                                                ? table_.FieldByName(fieldName).AsText()
                                                : QString();
                             text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                             if (memo->toPlainText() != text) memo->setPlainText(text);
                         }});
    auto* filter = new FocusOutFilter(memo, [this, memo, fieldName] {
        if (!memo->document()->isModified()) return;
        memo->document()->setModified(false);
        QString text = memo->toPlainText();
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        Store(fieldName, text);
    });
    memo->installEventFilter(filter);
    filters_.emplace_back(filter);
    bindings_.back().show();
}

void FieldBindings::Bind(QComboBox* list, const QString& fieldName) {
    bindings_.push_back({list, fieldName, [this, list, fieldName] {
                             const QSignalBlocker quiet(list);
                             const QString text = table_.IsOpen() && table_.RecNo() > 0
                                                      ? table_.FieldByName(fieldName).AsText()
                                                      : QString();
                             const int index = list->findText(text);
                             if (index >= 0 || !list->isEditable())
                                 list->setCurrentIndex(index);
                             else
                                 list->setEditText(text);
                         }});
    connections_.push_back(
        QObject::connect(list, &QComboBox::textActivated, list,
                         [this, fieldName](const QString& text) { Store(fieldName, text); }));
    bindings_.back().show();
}

void FieldBindings::Bind(QButtonGroup* group, const QStringList& texts, const QString& fieldName) {
    QWidget* first = group->buttons().isEmpty() ? nullptr : group->buttons().front();
    bindings_.push_back({first, fieldName, [this, group, texts, fieldName] {
                             const QString text = table_.IsOpen() && table_.RecNo() > 0
                                                      ? table_.FieldByName(fieldName).AsText()
                                                      : QString();
                             const int index = static_cast<int>(texts.indexOf(text));
                             const QList<QAbstractButton*> buttons = group->buttons();
                             const bool exclusive = group->exclusive();
                             group->setExclusive(false);
                             for (int i = 0; i < buttons.size(); ++i) {
                                 const QSignalBlocker quiet(buttons[i]);
                                 buttons[i]->setChecked(i == index);
                             }
                             group->setExclusive(exclusive);
                         }});
    connections_.push_back(
        QObject::connect(group, &QButtonGroup::idClicked, group, [this, texts, fieldName](int id) {
            if (id >= 0 && id < texts.size()) Store(fieldName, texts[id]);
        }));
    bindings_.back().show();
}

void FieldBindings::Refresh() {
    if (storing_) return;
    for (const Binding& binding : bindings_) binding.show();
}

QString FieldBindings::FieldOf(const QWidget* control) const {
    for (const Binding& binding : bindings_)
        if (binding.control == control) return binding.fieldName;
    return QString();
}

void FieldBindings::Store(const QString& fieldName, const QString& text) {
    if (!table_.IsOpen() || table_.RecNo() == 0) {
        Refresh();
        return;
    }
    Field field = table_.FieldByName(fieldName);
    QVariant value;
    const QString trimmed = text.trimmed();
    if (field.Type() == FieldType::Text || field.Type() == FieldType::Memo) {
        value = text;
    } else if (!trimmed.isEmpty()) {
        const std::optional<long double> number = ParseNumber(trimmed);
        if (!number || (field.Type() == FieldType::Integer &&
                        *number != static_cast<long double>(static_cast<int>(*number)))) {
            messages_.ShowMessageBox(NotANumberMessage(text) + QStringLiteral(". ") + fieldName +
                                         QStringLiteral(" değişmedi."),
                                     QStringLiteral("HATA"), QStringLiteral("TamamHata"));
            Refresh();
            return;
        }
        value = field.Type() == FieldType::Integer ? QVariant(static_cast<int>(*number))
                                                   : QVariant(static_cast<double>(*number));
    }
    {
        storing_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{storing_};
        if (table_.State() == TableState::Browse && !table_.Edit()) return;
        if (value.isValid())
            field.SetValue(value);
        else
            field.Clear();
        (void)table_.Post();  // a refusal reaches the table's postError listeners
    }
    Refresh();
    if (afterStore) afterStore(fieldName);
}

}  // namespace dorvek
