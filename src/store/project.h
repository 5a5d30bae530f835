#pragma once
// The open project: a folder "*.dvk" inside the program folder holding the five tables, which
// this object owns as Table1 ... Table5. It chooses the project at start-up, lists, opens and
// creates projects, and remembers the last one in Yol of the default project.
#include <QString>
#include <QStringList>
#include <optional>
#include <system_error>

class QTemporaryDir;

#include "common/message_service.h"
#include "common/process_state.h"
#include "store/table.h"

namespace dorvek {

inline const QString kDefaultProjectName = QStringLiteral("test.dvk");
inline const QString kTemplateProjectName = QStringLiteral("bos.dvk");

// Copies every file and folder of source into target (created when missing), overwriting
// without asking. Returns the failure, if any.
[[nodiscard]] std::error_code CopyFolderContents(const QString& source, const QString& target);

// Copies the databases of the project `folder` into `target` under the folder's own name, so
// that a design on the copy reads the same project in the same mode; each copy is writable, and
// a journal a crash left goes with its database. Sets `copy` to the copied folder; empty on
// success, otherwise what failed.
QString CopyProjectDatabases(const QString& folder, const QTemporaryDir& target, QString& copy);

enum class OpenProjectResult {
    Opened,         // the project folder is the new path and the five tables are open on it
    ConfirmCreate,  // the folder is missing: the notice asks whether to create it
    // no "Anaveriler.mdb" in the folder, a name that leads outside or holds a control
    // character, or databases that are links to files elsewhere
    NotAProject,
    OpenFailed,  // switching failed part-way (" klasörü açılamadı!")
};

struct [[nodiscard]] OpenProjectOutcome {
    OpenProjectResult result = OpenProjectResult::NotAProject;
    QString path;        // the project folder path built from the typed text
    QString folderText;  // what the settings window's folder box shows afterwards
    // The message to show: the question of ConfirmCreate, the failure of the others.
    std::optional<MessageNotice> notice;
    QString error;  // the store's reason of an OpenFailed
};

// Why the databases of a project folder cannot be used (one of them is a link, or resolves to a
// file outside the folder); empty when they can. Missing files are left to the opening.
QString CheckProjectFiles(const QString& folder);

// Stores the current row of an open table (an edit and a post, so the row is written as the
// table holds it) and closes the table. A closed table is left as it is.
TableResult StoreCurrentRowAndClose(Table& table);

class Project {
  public:
    explicit Project(ProcessState& state);
    ~Project();
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    Table& Table1() { return table1_; }  // AnaVeriler
    Table& Table2() { return table2_; }  // BetonSiniflari
    Table& Table3() { return table3_; }  // CelikSiniflari
    Table& Table4() { return table4_; }  // CelikCubuklar
    Table& Table5() { return table5_; }  // Kolonlar

    ProcessState& State() { return state_; }

    // Start-up: the project is program folder + "/test.dvk", or the folder its Yol names when
    // that differs and holds a project. Opens the five tables there; Kolonlar on its first row.
    // On failure the tables not yet opened stay closed.
    TableResult OpenAtStartup();

    // Names of the projects in the program folder, Turkish lower case, sorted; the template
    // and folders without "Anaveriler.mdb" are left out.
    QStringList ListProjects() const;

    // Opens the project named by the text of the folder box. A missing folder is created from
    // the template only with createMissing; otherwise the outcome is ConfirmCreate with the
    // question, and the caller asks again with createMissing when the answer is "E".
    OpenProjectOutcome OpenProject(const QString& typedText, bool createMissing = false);

    // The path that a typed folder name stands for: program folder + "/" + the name after the
    // cutting of leading folders, in Turkish lower case, ".dvk" appended when missing. Empty
    // when the name would lead outside the program folder or holds a control character.
    QString ProjectPathOfTypedName(const QString& typedText) const;

    // Closing: stores the current row of every table, writes the project folder into Yol of
    // the default project and closes the tables. Stops at the first failure.
    TableResult CloseProject();
    // Writes the project folder into Yol of the default project.
    TableResult RememberLastProject();

    // Opens the five tables on the project folder, in the order Table1 ... Table5.
    TableResult OpenTables();
    void CloseTables();

  private:
    ProcessState& state_;
    Table table1_{QStringLiteral("Table1")};
    Table table2_{QStringLiteral("Table2")};
    Table table3_{QStringLiteral("Table3")};
    Table table4_{QStringLiteral("Table4")};
    Table table5_{QStringLiteral("Table5")};
};

// The message of a refused Kolonlar store of the column named columnName: its first 10
// characters + "->Bilgiler kaydedilirken hata oluştu." and, for a name that is already taken,
// " Muhtemelen " + name + " kolonu zaten var"; for any other refusal the store's reason.
MessageNotice Table5PostError(const QString& columnName, const TableResult& failure);
// The same for a postError listener of Kolonlar, which still sees the refused row.
MessageNotice Table5PostError(Table& columns, const TableResult& failure);
// A refused AnaVeriler store is cancelled without a message.
void Table1PostError(Table& settings);

}  // namespace dorvek
