#pragma once
// A project made from the template in a temporary program folder, opened, with a column
// designer on it. Columns are added row by row with the fields a test names.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <initializer_list>
#include <utility>

#include "design/column_designer.h"
#include "store/project.h"
#include "store/template_project.h"
#include "support/scripted_messages.h"

namespace dorvek::testing {

using FieldValues = std::initializer_list<std::pair<const char*, QVariant>>;

class DesignerFixture : public ::testing::Test {
  protected:
    void SetUp() override { OpenProjectIn("proje.dvk", "kN", "m"); }

    // Writes the template (or the default project with its example columns) into program
    // folder/name and opens it in the given units.
    void OpenProjectIn(const QString& name, const QString& forceUnit, const QString& lengthUnit,
                       bool examples = false) {
        ASSERT_TRUE(temp.isValid());
        messages.state.programFolder = temp.path();
        const QString folder = temp.path() + "/" + name;
        ASSERT_TRUE(examples ? WriteExampleProject(folder, {}).ok
                             : WriteTemplateProject(folder, {}).ok);
        messages.state.projectFolder = folder;
        project = std::make_unique<Project>(messages.state);
        ASSERT_TRUE(project->OpenTables().ok);
        Table& main = project->Table1();
        ASSERT_TRUE(main.Edit().ok);
        main.SetValue("KuvvetbirimiKOL", forceUnit);
        main.SetValue("UzunlukbirimiKOL", lengthUnit);
        ASSERT_TRUE(main.Post().ok);
        designer = std::make_unique<ColumnDesigner>(*project, messages.messages);
        designer->RefreshUnits();
        designer->RefreshCombinationList();
    }

    // Appends a column with the given fields and leaves Kolonlar on it.
    void AddColumn(FieldValues values) {
        Table& k = project->Table5();
        ASSERT_TRUE(k.Append().ok);
        k.SetValue("BetonSinifi", "C25/30");
        k.SetValue("Celikboyuna", "B420C");
        k.SetValue("NoktaSayisi", 4);
        for (const auto& [field, value] : values) ASSERT_TRUE(k.SetValue(field, value)) << field;
        const TableResult posted = k.Post();
        ASSERT_TRUE(posted.ok) << posted.error.toStdString();
        ASSERT_TRUE(k.Locate("Adi", k.Value("Adi")));
    }

    // A rectangle with covers 4 and spacings 20 in the working length unit.
    void AddRectangle(const char* name, double b, double d, int plan = 110) {
        AddColumn({{"Adi", name},
                   {"Kesittipi", u"Dikdörtgen"_qs},
                   {"Donatiplani", plan},
                   {"B", b},
                   {"D", d},
                   {"Paspayix", 4},
                   {"Paspayiy", 4},
                   {"Maxara_b", 20},
                   {"Maxara_d", 20}});
    }

    // The worked example, 0.3 × 0.5 m with four corner bars of plan 101, in kN and m, with
    // more fields as given.
    void AddWorkedExample(const char* name, FieldValues more = {}) {
        AddColumn({{"Adi", name},
                   {"Kesittipi", u"Dikdörtgen"_qs},
                   {"Donatiplani", 101},
                   {"B", 0.3},
                   {"D", 0.5},
                   {"Paspayix", 0.04},
                   {"Paspayiy", 0.04},
                   {"Maxara_b", 0.2},
                   {"Maxara_d", 0.2}});
        Table& k = project->Table5();
        ASSERT_TRUE(k.Edit().ok);
        for (const auto& [field, value] : more) ASSERT_TRUE(k.SetValue(field, value)) << field;
        const TableResult posted = k.Post();
        ASSERT_TRUE(posted.ok) << posted.error.toStdString();
    }
    // A 0.3 × 0.5 m polygon given by its corners with no bar text, with a triple of its own:
    // a column that cannot be designed.
    void AddColumnWithoutBars(const char* name) {
        AddColumn({{"Adi", name},
                   {"Kesittipi", u"Çokgen"_qs},
                   {"Donatiplani", 401},
                   {"Paspayix", 0.04},
                   {"Paspayiy", 0.04},
                   {"Maxara_b", 0.2},
                   {"Nd", 1000},
                   {"Mxd", 150},
                   {"Myd", 90},
                   {"KesitXY", "0 0\r\n0 0.5\r\n0.3 0.5\r\n0.3 0\r\n"},
                   {"DonatiXY", ""}});
    }
    QVariant Field(const char* name) { return project->Table5().Value(name); }
    Table& Columns() { return project->Table5(); }

    QTemporaryDir temp;
    MessageFixture messages;
    std::unique_ptr<Project> project;
    std::unique_ptr<ColumnDesigner> designer;
};

}  // namespace dorvek::testing
