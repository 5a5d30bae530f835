#pragma once
// One uniquely named Qt SQL connection to one SQLite file, removed again when it goes away.
#include <QSqlDatabase>
#include <QString>

namespace dorvek {

class SqlConnection {
  public:
    // Opens the file; with mustExist a missing file is an error instead of a new database. A
    // read-only connection refuses every write.
    SqlConnection(const QString& filePath, bool mustExist, bool readOnly = false);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    bool IsOpen() const { return error_.isEmpty(); }
    const QString& Error() const { return error_; }
    QSqlDatabase& Database() { return db_; }

  private:
    QString name_;
    QSqlDatabase db_;
    QString error_;
};

}  // namespace dorvek
