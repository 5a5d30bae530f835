#pragma once
// A program folder in a temporary directory with the template and the default project, and
// helpers to reach its files.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "qt_printers.h"
#include "store/connection.h"
#include "store/project.h"
#include "store/schemas.h"
#include "store/table.h"
#include "store/template_project.h"
#include "support/scripted_messages.h"

namespace dorvek::testing {

class ProgramFolderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        // The program folder lies one level down, so that "outside" has somewhere to be.
        programFolder = temp.path() + QStringLiteral("/Dorvek");
        ASSERT_TRUE(QDir().mkpath(programFolder));
        ASSERT_TRUE(WriteTemplateProject(programFolder + "/bos.dvk", {}).ok);
        ASSERT_TRUE(WriteExampleProject(programFolder + "/test.dvk", {}).ok);
        fixture.state.programFolder = programFolder;
    }

    QString Folder(const QString& name) const { return programFolder + QLatin1Char('/') + name; }

    // Opens one table of a project folder on its own (not through the project).
    static TableResult OpenTable(Table& table, const QString& folder, const TableSchema& schema) {
        return table.Open(JetConnectionString(folder, schema.fileName), schema, schema.sortField);
    }

    QTemporaryDir temp;
    QString programFolder;
    MessageFixture fixture;
};

}  // namespace dorvek::testing
