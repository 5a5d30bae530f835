#include "store/sql_connection.h"

#include <QFileInfo>
#include <QSqlError>
#include <atomic>

namespace dorvek {

namespace {
QString NewConnectionName() {
    static std::atomic<unsigned long long> counter{0};
    return QStringLiteral("dorvek_table_%1").arg(++counter);
}
}  // namespace

SqlConnection::SqlConnection(const QString& filePath, bool mustExist, bool readOnly)
    : name_(NewConnectionName()) {
    if (mustExist && !QFileInfo(filePath).isFile()) {
        error_ = filePath + QStringLiteral(" dosyası bulunamadı");
        return;
    }
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(filePath);
    if (readOnly) db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db_.open()) {
        error_ = filePath + QStringLiteral(" açılamadı: ") + db_.lastError().text();
        return;
    }
}

SqlConnection::~SqlConnection() {
    if (db_.isValid()) db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

}  // namespace dorvek
