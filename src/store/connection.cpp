#include "store/connection.h"

#include <QDir>

#include "common/turkish_text.h"

namespace dorvek {

namespace {
const QString kProviderPart = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");
const QString kSecurityPart = QStringLiteral(";Persist Security Info=False");
}  // namespace

QString JetConnectionString(const QString& folder, const QString& file) {
    return kProviderPart + folder + QLatin1Char('/') + file + kSecurityPart;
}

std::optional<DataSource> ParseJetConnectionString(const QString& connectionText) {
    QString path;
    if (connectionText.startsWith(kProviderPart) && connectionText.endsWith(kSecurityPart)) {
        // The path itself may hold ";", so it is cut out between the fixed parts.
        path =
            connectionText.mid(kProviderPart.size(),
                               connectionText.size() - kProviderPart.size() - kSecurityPart.size());
    } else {
        const qsizetype start =
            connectionText.indexOf(QStringLiteral("Data Source="), 0, Qt::CaseInsensitive);
        if (start < 0) return std::nullopt;
        path = connectionText.mid(start + 12);
        const qsizetype end = path.indexOf(QLatin1Char(';'));
        if (end >= 0) path.truncate(end);
    }
    path = path.trimmed();
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (slash < 0 || slash == path.size() - 1) return std::nullopt;
    return DataSource{path.left(slash), path.mid(slash + 1)};
}

QString FindFileNoCase(const QString& folder, const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')))
        return QString();
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name))) return dir.filePath(name);
    const QString lowered = TurkishLower(name);
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0 || TurkishLower(entry) == lowered)
            return dir.filePath(entry);
    }
    return QString();
}

}  // namespace dorvek
