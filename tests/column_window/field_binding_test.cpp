/*
 * Tests FieldBindings, which ties line edits to fields of the column table's current row, on an
 * integer field and a real field. Each edit is simulated by setting the text, marking the box
 * modified and emitting editingFinished. Refusals are read from the dialogs that the fixture's
 * message platform records.
 */
#include "column_window/field_binding.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "support/designer_fixture.h"

using namespace dorvek;
using namespace dorvek::testing;

namespace {
class FieldBindingTest : public DesignerFixture {};
}  // namespace

// Whatever is typed into a box, the row keeps a value its field holds: a refused text is told
// with its reason, the stored value stays and is shown again.
TEST_F(FieldBindingTest, AnEntryThatIsNoValueOfItsFieldIsToldAndChangesNothing) {
    // The starting values 4 and 0.4 are what every refused case must leave both in the row and in
    // the boxes.
    AddColumn({{"Adi", "K1"}, {"NoktaSayisi", 4}, {"B", 0.4}});
    Table& k = project->Table5();
    FieldBindings bindings(k, messages.messages);
    QLineEdit whole, real;
    bindings.Bind(&whole, QStringLiteral("NoktaSayisi"));
    bindings.Bind(&real, QStringLiteral("B"));
    const auto enter = [](QLineEdit& box, const QString& text) {
        box.setText(text);
        box.setModified(true);  // as typing leaves it
        emit box.editingFinished();
    };
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* reason;
    } refused[] = {
        {&whole, "1e20", "-2147483648 ile 2147483647 arasında bir tam sayı yazın"},
        {&whole, "-1e20", "-2147483648 ile 2147483647 arasında bir tam sayı yazın"},
        {&whole, "4.5", "tam sayı yazın"},
        {&real, "1e400", "en çok ±1.79769313486232E308"},
        {&real, "1e-400", "0 olarak saklanırdı"},
        {&real, "0,5", "ondalık işareti olarak nokta yazın (0.5)"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.typed);
        // Clearing the record before each entry lets the size check count only that entry's
        // dialog.
        messages.platform.dialogs.clear();
        enter(*r.box, QString::fromUtf8(r.typed));
        ASSERT_EQ(messages.platform.dialogs.size(), 1u);
        EXPECT_TRUE(messages.platform.dialogs[0].message.contains(QString::fromUtf8(r.reason)))
            << messages.platform.dialogs[0].message.toStdString();
        EXPECT_EQ(k.FieldByName("NoktaSayisi").AsInteger(), 4);
        EXPECT_EQ(static_cast<double>(k.FieldByName("B").AsReal()), 0.4);
        // A refused entry also puts the box back to the stored value's text, not only the row.
        EXPECT_EQ(whole.text(), QStringLiteral("4"));
        EXPECT_EQ(real.text(), QStringLiteral("0.4"));
    }

    messages.platform.dialogs.clear();
    enter(whole, QStringLiteral("6"));
    // Exponent form is accepted for the real field, so 5e-1 is stored as 0.5.
    enter(real, QStringLiteral("5e-1"));
    EXPECT_TRUE(messages.platform.dialogs.empty());
    EXPECT_EQ(k.FieldByName("NoktaSayisi").AsInteger(), 6);
    EXPECT_EQ(static_cast<double>(k.FieldByName("B").AsReal()), 0.5);
}
