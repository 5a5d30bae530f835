#include "store/project.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>

#include "common/turkish_text.h"
#include "store/connection.h"
#include "store/material_classes.h"
#include "store/schemas.h"

namespace dorvek {

namespace fs = std::filesystem;

namespace {

fs::path ToPath(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

bool HasParentComponent(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    return text.split(separators).contains(QStringLiteral(".."));
}

bool IsInside(const QString& path, const QString& folder) {
    std::error_code ec1, ec2;
    const fs::path inner = fs::weakly_canonical(ToPath(path), ec1);
    const fs::path outer = fs::weakly_canonical(ToPath(folder), ec2);
    if (ec1 || ec2) return false;
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator of the folder
        if (i == inner.end() || *i != *o) return false;
    }
    return i != inner.end();
}

// The project path a typed folder name stands for, and whether it stays inside the program
// folder.
struct TypedPath {
    QString path;
    bool inside = false;
};

TypedPath ResolveTypedName(const QString& programFolder, const QString& typedText) {
    QString text = TurkishLower(typedText.trimmed());
    if (text.isEmpty()) text = kDefaultProjectName;
    TypedPath result;
    // ".." never names a project of the program folder, before or after the cutting.
    if (HasParentComponent(text)) {
        result.path = programFolder + QLatin1Char('/') + QString(text).replace(u'\\', u'/');
        return result;
    }
    // A typed path of up to four levels keeps its last part: c:\dorvek\proje.dvk -> proje.dvk.
    for (int i = 0; i < 4; ++i) {
        const qsizetype backslash = text.indexOf(QLatin1Char('\\'));
        const qsizetype slash = text.indexOf(QLatin1Char('/'));
        const qsizetype separator =
            backslash < 0 ? slash : (slash < 0 ? backslash : std::min(backslash, slash));
        if (separator >= 0) text = text.mid(separator + 1);
    }
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!text.contains(QStringLiteral(".dvk"))) text += QStringLiteral(".dvk");

    result.path = programFolder + QLatin1Char('/') + text;
    if (QDir::isAbsolutePath(text)) return result;

    // Names inside the program folder are matched without regard to letter case.
    QString path = programFolder;
    for (const QString& part : text.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) continue;
        const QString found = FindFileNoCase(path, part);
        path = found.isEmpty() ? path + QLatin1Char('/') + part : found;
    }
    result.path = path;
    result.inside = IsInside(path, programFolder);
    return result;
}

bool HasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.category() == QChar::Other_Control;
    });
}

const QCollator& ListCollator() {
    static const QCollator collator(QLocale(QLocale::Turkish, QLocale::Turkey));
    return collator;
}

}  // namespace

QString CopyProjectDatabases(const QString& folder, const QTemporaryDir& target, QString& copy) {
    if (!target.isValid())
        return QStringLiteral("geçici klasör kurulamadı: ") + target.errorString();
    copy = target.filePath(QFileInfo(folder).fileName());
    if (!QDir().mkpath(copy)) return copy + QStringLiteral(" kurulamadı");
    for (const TableSchema* schema : ProjectSchemas()) {
        const QString file = FindFileNoCase(folder, schema->fileName);
        const QString name = QFileInfo(file).fileName();
        if (!QFile::copy(file, copy + QLatin1Char('/') + name))
            return file + QStringLiteral(" geçici klasöre kopyalanamadı");
        // A read-only project file gives a read-only copy; the run writes into the copy.
        const auto writable = [](const QString& path) {
            return QFile::setPermissions(
                path, QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner);
        };
        if (!writable(copy + QLatin1Char('/') + name))
            return copy + QLatin1Char('/') + name + QStringLiteral(" yazılabilir yapılamadı");
        // A journal left by a crash goes with its database: opening the copy then rolls the
        // half-written transaction back, as opening the project would, instead of reading it.
        for (const QString& suffix : {QStringLiteral("-journal"), QStringLiteral("-wal")}) {
            if (!QFileInfo::exists(file + suffix)) continue;
            if (!QFile::copy(file + suffix, copy + QLatin1Char('/') + name + suffix))
                return file + suffix + QStringLiteral(" geçici klasöre kopyalanamadı");
            if (!writable(copy + QLatin1Char('/') + name + suffix))
                return copy + QLatin1Char('/') + name + suffix +
                       QStringLiteral(" yazılabilir yapılamadı");
        }
    }
    return QString();
}

std::error_code CopyFolderContents(const QString& source, const QString& target) {
    std::error_code ec;
    fs::create_directories(ToPath(target), ec);
    if (ec) return ec;
    fs::copy(ToPath(source), ToPath(target),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    return ec;
}

MessageNotice Table5PostError(const QString& columnName, const TableResult& failure) {
    const QString name = columnName.left(10);
    QString text = name + QStringLiteral("->Bilgiler kaydedilirken hata oluştu.");
    if (failure.failure == TableFailure::Duplicate)
        text += QStringLiteral(" Muhtemelen ") + name + QStringLiteral(" kolonu zaten var");
    else
        text += QLatin1Char(' ') + failure.error;
    return {text, QStringLiteral("HATA"), QStringLiteral("TamamHata1"), QString()};
}

MessageNotice Table5PostError(Table& columns, const TableResult& failure) {
    return Table5PostError(columns.FieldByName(QStringLiteral("Adi")).AsText(), failure);
}

void Table1PostError(Table& settings) {
    settings.Cancel();
}

Project::Project(ProcessState& state) : state_(state) {}

Project::~Project() {
    CloseTables();
}

QString CheckProjectFiles(const QString& folder) {
    std::error_code ec;
    const fs::path canonicalFolder = fs::canonical(ToPath(folder), ec);
    for (const QString& name : {kAnaVerilerFile, kBetonSiniflariFile, kCelikSiniflariFile,
                                kCelikCubuklarFile, kKolonlarFile}) {
        const QString file = FindFileNoCase(folder, name);
        if (file.isEmpty()) continue;  // reported by the opening of its table
        // Another project's file reached through a link would be written through.
        const fs::path canonicalFile = fs::canonical(ToPath(file), ec);
        if (QFileInfo(file).isSymLink() || ec || canonicalFile.parent_path() != canonicalFolder)
            return file + QStringLiteral(" dosyası proje klasörünün kendi dosyası değil");
    }
    return QString();
}

TableResult Project::OpenTables() {
    const QString folder = state_.projectFolder;
    if (const QString problem = CheckProjectFiles(folder); !problem.isEmpty())
        return TableResult::Failure(problem);
    TableResult result =
        table1_.Open(JetConnectionString(folder, kAnaVerilerFile), kAnaVerilerTable, QString());
    if (result)
        result = table2_.Open(JetConnectionString(folder, kBetonSiniflariFile),
                              kBetonSiniflariTable, kBetonSiniflariSort);
    if (result)
        result = table3_.Open(JetConnectionString(folder, kCelikSiniflariFile),
                              kCelikSiniflariTable, kCelikSiniflariSort);
    if (result)
        result = table4_.Open(JetConnectionString(folder, kCelikCubuklarFile), kCelikCubuklarTable,
                              kCelikCubuklarSort);
    if (result)
        result =
            table5_.Open(JetConnectionString(folder, kKolonlarFile), kKolonlarTable, kKolonlarSort);
    if (result) table5_.First();
    return result;
}

void Project::CloseTables() {
    table1_.Close();
    table2_.Close();
    table3_.Close();
    table4_.Close();
    table5_.Close();
}

TableResult Project::OpenAtStartup() {
    CloseTables();
    state_.projectFolder = state_.programFolder + QLatin1Char('/') + kDefaultProjectName;
    TableResult result = table1_.Open(JetConnectionString(state_.projectFolder, kAnaVerilerFile),
                                      kAnaVerilerTable, QString());
    if (!result) return result;
    const QString yol = table1_.FieldByName(QStringLiteral("Yol")).AsText();
    // Yol is followed only to a folder that still holds a project; otherwise a deleted
    // project would keep every later start from opening its tables.
    if (!yol.isEmpty() && yol != state_.projectFolder && QFileInfo(yol).isDir() &&
        !FindFileNoCase(yol, kAnaVerilerFile).isEmpty()) {
        state_.projectFolder = yol;
    }
    return OpenTables();
}

QStringList Project::ListProjects() const {
    QStringList names;
    const QDir dir(state_.programFolder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString name = TurkishLower(entry.fileName());
        if (!name.endsWith(QStringLiteral(".dvk")) || name.contains(QStringLiteral("bos.dvk")))
            continue;
        if (entry.isDir() && !FindFileNoCase(entry.filePath(), kAnaVerilerFile).isEmpty())
            names << name;
    }
    names.removeDuplicates();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return ListCollator().compare(a, b) < 0; });
    return names;
}

QString Project::ProjectPathOfTypedName(const QString& typedText) const {
    if (HasControlCharacter(typedText)) return QString();
    const TypedPath typed = ResolveTypedName(state_.programFolder, typedText);
    return typed.inside ? typed.path : QString();
}

OpenProjectOutcome Project::OpenProject(const QString& typedText, bool createMissing) {
    const TypedPath typed = ResolveTypedName(state_.programFolder, typedText);
    const QString& path = typed.path;
    OpenProjectOutcome outcome{OpenProjectResult::NotAProject, path, state_.projectFolder,
                               std::nullopt, QString()};
    auto notAProject = [&] {
        outcome.notice =
            MessageNotice{path + QStringLiteral(" klasörü Dorvek bilgileri içermiyor"),
                          QStringLiteral("UYARI"), QStringLiteral("TamamUyarı1"), QString()};
        return outcome;
    };
    if (HasControlCharacter(typedText)) {
        outcome.path.clear();
        outcome.notice =
            MessageNotice{QStringLiteral("Klasör adında denetim karakteri olamaz"),
                          QStringLiteral("UYARI"), QStringLiteral("TamamUyarı1"), QString()};
        return outcome;
    }
    if (!typed.inside) return notAProject();

    if (!QFileInfo(path).isDir()) {
        if (!createMissing) {
            outcome.result = OpenProjectResult::ConfirmCreate;
            outcome.notice = MessageNotice{path + QStringLiteral(" klasörü yok, oluşturayım mı?"),
                                           QStringLiteral("UYARI"),
                                           QStringLiteral("EvetHayırUyarı2"), QString()};
            return outcome;
        }
        std::error_code ec;
        fs::create_directories(ToPath(path), ec);
        const QString templateFolder = FindFileNoCase(state_.programFolder, kTemplateProjectName);
        if (!ec && !templateFolder.isEmpty()) ec = CopyFolderContents(templateFolder, path);
        // A folder that could not be filled is no project; the notice below says so.
        if (ec) outcome.error = QString::fromStdString(ec.message());
    }
    if (!QFileInfo(path).isDir() || FindFileNoCase(path, kAnaVerilerFile).isEmpty())
        return notAProject();

    if (const QString problem = CheckProjectFiles(path); !problem.isEmpty()) {
        outcome.notice =
            MessageNotice{problem, QStringLiteral("HATA"), QStringLiteral("Tamam1"), QString()};
        return outcome;
    }

    state_.projectFolder = path;
    outcome.folderText = path;
    // A project whose AnaVeriler could not be opened must not block the switch to another.
    TableResult result = TableResult::Success();
    if (table1_.IsOpen()) {
        result = table1_.Edit();
        if (result) {
            table1_.FieldByName(QStringLiteral("Yol")).SetText(path);
            result = table1_.Post();
        }
    }
    if (result) {
        CloseTables();
        result = OpenTables();
    }
    if (result && table4_.RecordCount() == 0) result = GenerateBarTable(table4_);
    if (!result) {
        outcome.notice = MessageNotice{path + QStringLiteral(" klasörü açılamadı!"),
                                       QStringLiteral("HATA"), QStringLiteral("Tamam1"), QString()};
        outcome.error = result.error;
        outcome.result = OpenProjectResult::OpenFailed;
        return outcome;
    }
    outcome.result = OpenProjectResult::Opened;
    return outcome;
}

TableResult Project::RememberLastProject() {
    Table defaultSettings(QStringLiteral("Table1"));
    const QString folder = state_.programFolder + QLatin1Char('/') + kDefaultProjectName;
    TableResult result = defaultSettings.Open(JetConnectionString(folder, kAnaVerilerFile),
                                              kAnaVerilerTable, QString());
    if (result) result = defaultSettings.Edit();
    if (result) {
        defaultSettings.FieldByName(QStringLiteral("Yol")).SetText(state_.projectFolder);
        result = defaultSettings.Post();
    }
    defaultSettings.Close();
    return result;
}

TableResult StoreCurrentRowAndClose(Table& table) {
    if (!table.IsOpen()) return TableResult::Success();
    if (table.RecordCount() > 0) {
        TableResult result = table.Edit();
        if (result) result = table.Post();
        if (!result) return result;
    }
    table.Close();
    return TableResult::Success();
}

TableResult Project::CloseProject() {
    TableResult result = StoreCurrentRowAndClose(table1_);
    if (result) result = RememberLastProject();
    for (Table* table : {&table2_, &table3_, &table4_, &table5_})
        if (result) result = StoreCurrentRowAndClose(*table);
    return result;
}

}  // namespace dorvek
