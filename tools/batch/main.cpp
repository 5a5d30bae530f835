// dorvek-batch: the design run of the column design window with "Rapor" checked, or the
// preparation of every column, on a project folder, from the command line.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <exception>

#include "batch.h"

using namespace dorvek;
using namespace dorvek::batch;

namespace {

int Design(ColumnDesigner& designer, const Arguments& arguments, Console& console) {
    try {
        RunDesignOfAllColumns(designer, arguments);
    } catch (const std::exception& error) {
        // The columns designed before the error are stored; the others keep their results.
        console.ErrLine(QStringLiteral("HATA: ") + QString::fromUtf8(error.what()));
        if (designer.LastMessages().columnCount > 0)
            console.Out(FormatColumnMessages(designer.LastMessages()));
        return kStoppedOnError;
    }
    console.EndProgress();
    if (designer.Columns().RecordCount() == 0) {
        console.Out(QStringLiteral("Projede kolon yok.\n"));
        return kFinished;
    }
    const ResultsTable table = ReadResultsTable(designer);
    console.Out(FormatTable(table) + QLatin1Char('\n') +
                FormatColumnMessages(designer.LastMessages()));
    if (!arguments.csvFile.isEmpty()) {
        QSaveFile file(arguments.csvFile);
        const QByteArray bytes = FormatCsv(table).toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.commit()) {
            console.ErrLine(QStringLiteral("HATA: %1 yazılamadı: %2")
                                .arg(arguments.csvFile, file.errorString()));
            return kStoppedOnError;
        }
    }
    return kFinished;
}

int Prepare(ColumnDesigner& designer, const Arguments& arguments, Console& console) {
    std::vector<PreparedColumn> columns;
    try {
        designer.RefreshUnits();
        columns = PrepareAllColumns(designer);
    } catch (const std::exception& error) {
        console.ErrLine(QStringLiteral("HATA: ") + QString::fromUtf8(error.what()));
        return kStoppedOnError;
    }
    console.Out(arguments.json ? FormatPreparedJson(columns)
                               : FormatPreparedText(columns, designer.Units()));
    return kFinished;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    Console console;
    const ParsedArguments parsed = ParseArguments(app.arguments().mid(1));
    const Arguments& arguments = parsed.arguments;
    if (arguments.help) {
        console.Out(HelpText());
        return kFinished;
    }
    if (arguments.version) {
        console.Out(VersionText());
        return kFinished;
    }
    if (!parsed.error.isEmpty()) {
        console.ErrLine(QStringLiteral("dorvek-batch: ") + parsed.error);
        console.ErrLine(UsageText().trimmed());
        return kUnusable;
    }

    ProcessState state;
    state.programFolder = QCoreApplication::applicationDirPath();
    state.projectFolder = QDir::cleanPath(QFileInfo(arguments.project).absoluteFilePath());
    state.writtenMessages = true;  // every message of the run is printed
    state.soundsOn = false;
    StderrMessagePlatform platform(console);
    MessageService messages(state, platform);

    const QString problem = CheckProjectFolder(state.projectFolder);
    if (!problem.isEmpty()) {
        console.ErrLine(QStringLiteral("dorvek-batch: ") + problem);
        console.ErrLine(UsageText().trimmed());
        return kUnusable;
    }
    Project project(state, messages);
    const TableResult opened = project.OpenTables();
    if (!opened) {
        console.ErrLine(QStringLiteral("dorvek-batch: ") + state.projectFolder +
                        QStringLiteral(" açılamadı: ") + opened.error);
        return kUnusable;
    }
    Table& columns = project.Table5();
    columns.postError = [&messages](Table& table, const QString&) {
        Table5PostError(table, messages);
    };

    ProgressView progress(console, columns);
    ColumnDesigner designer(project, messages, console.ErrIsTerminal() ? &progress : nullptr);
    const int code = arguments.prepare ? Prepare(designer, arguments, console)
                                       : Design(designer, arguments, console);
    project.CloseTables();
    return code;
}
