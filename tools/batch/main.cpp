// dorvek-batch: the design run of the column design window with "Rapor" checked, or the
// preparation of every column, on a project folder, from the command line.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <exception>

#include "batch.h"

using namespace dorvek;
using namespace dorvek::batch;

namespace {

// Errors of the run (DorvekError) pass to main. A column that could not be stored is an error
// of the run too: the results are printed and the exit code says so.
int Design(ColumnDesigner& designer, const Arguments& arguments, Console& console,
           RunProgress* progress) {
    RunDesignOfAllColumns(designer, arguments, progress);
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
    return designer.LastMessages().unstored > 0 ? kStoppedOnError : kFinished;
}

int Prepare(ColumnDesigner& designer, const Arguments& arguments, Console& console) {
    designer.RefreshUnits();
    const std::vector<PreparedColumn> columns = PrepareAllColumns(designer);
    console.Out(arguments.json ? FormatPreparedJson(columns)
                               : FormatPreparedText(columns, designer.Units()));
    const bool allStored = std::all_of(columns.begin(), columns.end(),
                                       [](const PreparedColumn& column) { return column.stored; });
    return allStored ? kFinished : kStoppedOnError;
}

// The failure that stopped a run; the columns designed before it are stored.
int Stopped(const QString& text, ColumnDesigner& designer, const Arguments& arguments,
            Console& console) {
    console.ErrLine(QStringLiteral("HATA: ") + text);
    if (!arguments.prepare && designer.LastMessages().columnCount > 0)
        console.Out(FormatColumnMessages(designer.LastMessages()));
    return kStoppedOnError;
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
    Project project(state);
    const TableResult opened = project.OpenTables();
    if (!opened) {
        console.ErrLine(QStringLiteral("dorvek-batch: ") + state.projectFolder +
                        QStringLiteral(" açılamadı: ") + opened.error);
        return kUnusable;
    }
    ProgressView progress(console);
    ColumnDesigner designer(project, messages);
    int code = kStoppedOnError;
    try {
        code = arguments.prepare ? Prepare(designer, arguments, console)
                                 : Design(designer, arguments, console,
                                          console.ErrIsTerminal() ? &progress : nullptr);
    } catch (const DorvekError& error) {
        code = Stopped(QString::fromUtf8(error.what()), designer, arguments, console);
    } catch (const std::exception& error) {
        // Failures of the numeric code that carry no program text of their own.
        code = Stopped(QString::fromUtf8(error.what()), designer, arguments, console);
    }
    project.CloseTables();
    return code;
}
