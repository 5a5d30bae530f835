#pragma once
// The connection text of a project table and the file lookup that ignores letter case.
#include <QString>
#include <optional>

namespace dorvek {

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + "/" + file + ";" +
// "Persist Security Info=False".
QString JetConnectionString(const QString& folder, const QString& file);

struct DataSource {
    QString folder;
    QString file;
};

// Folder and file named by a connection text; nothing when it names no file.
std::optional<DataSource> ParseJetConnectionString(const QString& connectionText);

// Full path of the entry of the folder whose name equals name without regard to letter case
// (an exact match wins); empty when there is none.
QString FindFileNoCase(const QString& folder, const QString& name);

}  // namespace dorvek
