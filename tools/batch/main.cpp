// dorvek-batch: the design run of the column design window with "Rapor" checked, or the
// preparation of every column, on a project folder, from the command line.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "batch.h"
#include "store/connection.h"
#include "store/program_folders.h"
#include "store/project.h"
#include "store/schemas.h"

using namespace dorvek;
using namespace dorvek::batch;

namespace {

struct Session {
    const Arguments& arguments;
    Console& console;
    StderrMessagePlatform& platform;
    RunRecorder& recorder;
    QString shownFolder;      // the project as given, also when --no-save works on a copy
    PictureWriter* pictures;  // --picture, else null
    DiagramWriter* diagrams;  // --diagram, --diagram-csv, else null
    StepsWriter* steps;       // --steps, else null
    bool outputsReported = false;
};

// The last line of stdout: how the run ended, as its exit code tells.
QString Summary(int code, int inError, int unstored, bool noSave, bool outputFailed = false) {
    QString text;
    if (code == kStoppedOnError && outputFailed && unstored == 0)
        text = QStringLiteral(
            "Sonuç: hesap tamamlandı, ama bazı çıktı dosyaları yazılamadı (çıkış kodu 1)");
    else if (code == kStoppedOnError && unstored > 0)
        text = QStringLiteral("Sonuç: hesap tamamlandı, ama %1 kolon kaydedilemedi (çıkış kodu 1)")
                   .arg(unstored);
    else if (code == kStoppedOnError)
        text = QStringLiteral("Sonuç: hesap bir hatayla durdu (çıkış kodu 1)");
    else if (code == kColumnsInError)
        text = QStringLiteral("Sonuç: hesap tamamlandı, ama %1 kolonda hata var (çıkış kodu 3)")
                   .arg(inError);
    else
        text = QStringLiteral("Sonuç: hesap tamamlandı, hatalı kolon yok (çıkış kodu 0)");
    if (noSave) text += QStringLiteral("; proje değiştirilmedi (--no-save)");
    return text + QLatin1Char('\n');
}

// The first line of the output in theory mode, which the project folder's name switches on.
QString TheoryModeLine(const ColumnDesigner& designer) {
    if (!designer.Units().limits.theoryMode) return QString();
    return u"teorik mod: proje klasörünün adında \"teorik\" var; yönetmelik sınırları ve "
           u"denetimleri uygulanmaz\n\n"_qs;
}

// Dialogs held during the run are written now, except those the columns' explanations hold.
void ReleaseDialogs(Session& s, const ColumnMessages& messages) {
    s.console.EndProgress();
    QStringList explanations;
    for (const ColumnMessage& entry : messages.entries) explanations << entry.value;
    s.platform.Hold(false);
    s.platform.Flush(explanations);
}

// The pictures, diagrams and solution steps that could not be written, told once on stderr;
// true when any.
bool ReportOutputFailures(Session& s) {
    if (s.outputsReported) return false;
    s.outputsReported = true;
    bool failed = false;
    if (s.pictures && !s.pictures->Failed().isEmpty()) {
        s.console.ErrLine(QStringLiteral("HATA: yazılamayan çizimler: ") +
                          s.pictures->Failed().join(QStringLiteral(", ")));
        failed = true;
    }
    if (s.diagrams && !s.diagrams->Failed().isEmpty()) {
        s.console.ErrLine(QStringLiteral("HATA: yazılamayan diyagramlar: ") +
                          s.diagrams->Failed().join(QStringLiteral(", ")));
        failed = true;
    }
    if (s.steps && !s.steps->Failed().isEmpty()) {
        s.console.ErrLine(QStringLiteral("HATA: yazılamayan çözüm adımları: ") +
                          s.steps->Failed().join(QStringLiteral(", ")));
        failed = true;
    }
    return failed;
}

// Errors of the run (DorvekError) pass to main. A column that could not be stored is an error
// of the run too: the results are printed and the exit code says so.
int Design(ColumnDesigner& designer, Session& s) {
    s.platform.Hold(true);
    RunDesignOfAllColumns(designer, s.arguments);
    ReleaseDialogs(s, designer.LastMessages());
    Table& k = designer.Columns();
    if (k.RecordCount() == 0) {
        s.console.Out(QStringLiteral("Projede kolon yok.\n"));
        return kFinished;
    }
    const ResultsTable table = ReadResultsTable(
        designer, s.arguments.mode == TripleMode::kMulti ? &s.recorder.Records() : nullptr);
    const ColumnMessages& messages = designer.LastMessages();
    QString text = TheoryModeLine(designer) + FormatTable(table) + QLatin1Char('\n') +
                   FormatColumnMessages(messages);
    if (s.arguments.details) {
        text += QStringLiteral("\nAYRINTILAR:\n----------------------\n");
        const Bookmark current = k.GetBookmark();
        for (k.First(); !k.Eof(); k.Next()) {
            const auto record = s.recorder.Records().find(k.GetBookmark().rowId);
            if (record != s.recorder.Records().end()) text += record->second.details;
        }
        if (current.IsValid()) k.GotoBookmark(current);
    }
    int code = messages.unstored > 0 ? kStoppedOnError
               : messages.errors > 0 ? kColumnsInError
                                     : kFinished;
    bool outputFailed = false;
    if (!s.arguments.csvFile.isEmpty()) {
        const QString error = WriteOutputFile(s.arguments.csvFile, FormatCsv(table).toUtf8());
        if (!error.isEmpty()) {
            s.console.ErrLine(
                QStringLiteral("HATA: %1 yazılamadı: %2").arg(s.arguments.csvFile, error));
            code = kStoppedOnError;
            outputFailed = true;
        }
    }
    if (!s.arguments.pdfFile.isEmpty()) {
        bool failed = false;
        const QString report = WriteReport(s.arguments, designer.project().State().projectFolder,
                                           s.shownFolder, failed);
        if (failed) {
            s.console.ErrLine(QStringLiteral("HATA: ") + report);
            code = kStoppedOnError;
            outputFailed = true;
        } else {
            text += QLatin1Char('\n') + report;
        }
    }
    if (ReportOutputFailures(s)) {
        code = kStoppedOnError;
        outputFailed = true;
    }
    s.console.Out(
        text + QLatin1Char('\n') +
        Summary(code, messages.errors, messages.unstored, s.arguments.noSave, outputFailed));
    return code;
}

int Prepare(ColumnDesigner& designer, Session& s) {
    designer.RefreshUnits();
    const std::vector<PreparedColumn> columns = PrepareAllColumns(designer);
    if (s.pictures) {
        Table& k = designer.Columns();
        for (k.First(); !k.Eof(); k.Next()) s.pictures->Prepared();
    }
    const int unstored = static_cast<int>(std::count_if(
        columns.begin(), columns.end(), [](const PreparedColumn& c) { return !c.stored; }));
    const int inError = PreparedColumnsInError(columns);
    const bool outputFailed = ReportOutputFailures(s);
    const int code = unstored > 0 || outputFailed ? kStoppedOnError
                     : inError > 0                ? kColumnsInError
                                                  : kFinished;
    // The JSON document stands alone on stdout; the exit code tells how the run ended.
    if (s.arguments.json)
        s.console.Out(FormatPreparedJson(columns, designer.Units()));
    else
        s.console.Out(TheoryModeLine(designer) + FormatPreparedText(columns, designer.Units()) +
                      QLatin1Char('\n') +
                      Summary(code, inError, unstored, s.arguments.noSave, outputFailed));
    return code;
}

// The failure that stopped a run; the columns designed before it are stored, unless the project
// file refused the run (rolledBack): then none is.
int Stopped(const QString& text, ColumnDesigner& designer, Session& s, bool rolledBack = false) {
    ReleaseDialogs(s, designer.LastMessages());
    s.console.ErrLineOnce(QStringLiteral("HATA: ") + text);
    QString out;
    if (!s.arguments.prepare && designer.LastMessages().columnCount > 0)
        out = FormatColumnMessages(designer.LastMessages()) + QLatin1Char('\n');
    if (s.arguments.json) return kStoppedOnError;
    if (rolledBack)
        s.console.Out(out +
                      QStringLiteral("Sonuç: proje dosyasına yazılamadı; hesabın hiçbir sonucu "
                                     "kaydedilmedi, proje hesaptan önceki hâliyle kaldı "
                                     "(çıkış kodu 1)\n"));
    else
        s.console.Out(out + Summary(kStoppedOnError, 0, 0, s.arguments.noSave));
    return kStoppedOnError;
}

int Unusable(Console& console, const QString& problem) {
    console.ErrLine(QStringLiteral("dorvek-batch: ") + problem);
    console.ErrLine(UsageText().trimmed());
    return kUnusable;
}

// The report and the drawings are painted with fonts, which need a GUI application: on the
// offscreen platform unless another is asked for, so that no display is needed.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--pdf", 5) == 0 || std::strncmp(argv[i], "--picture", 9) == 0 ||
            std::strncmp(argv[i], "--diagram", 9) == 0 ||
            std::strncmp(argv[i], "--steps", 7) == 0) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            // Qt's notes on setting up the platform (a missing runtime folder) are no messages
            // of the run; stderr keeps its own lines only.
            qInstallMessageHandler(
                [](QtMsgType type, const QMessageLogContext&, const QString& text) {
                    if (type == QtCriticalMsg || type == QtFatalMsg)
                        std::fprintf(stderr, "%s\n", qPrintable(text));
                });
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
    Console console;
    const ParsedArguments parsed = ParseArguments(QCoreApplication::arguments().mid(1));
    const Arguments& arguments = parsed.arguments;
    if (arguments.help) {
        console.Out(HelpText());
        return kFinished;
    }
    if (arguments.version) {
        console.Out(VersionText());
        return kFinished;
    }
    if (!parsed.error.isEmpty()) return Unusable(console, parsed.error);

    ProcessState state;
    state.programFolder = QCoreApplication::applicationDirPath();
    state.dataFolder = LocateProgramFolders().dataFolder;  // the shipped pictures
    state.projectFolder = QDir::cleanPath(QFileInfo(arguments.project).absoluteFilePath());
    state.writtenMessages = true;  // every message of the run is printed
    state.soundsOn = false;
    StderrMessagePlatform platform(console);
    MessageService messages(state, platform);

    QString problem = CheckProjectFolder(state.projectFolder);
    if (problem.isEmpty() && !arguments.csvFile.isEmpty())
        problem = CheckOutputFile(arguments.csvFile, state.projectFolder);
    if (problem.isEmpty() && !arguments.pdfFile.isEmpty())
        problem = CheckOutputFile(arguments.pdfFile, state.projectFolder);
    if (problem.isEmpty() && !arguments.pictureFolder.isEmpty() &&
        !QDir().mkpath(arguments.pictureFolder))
        problem = arguments.pictureFolder + QStringLiteral(": klasör kurulamadı");
    for (const QString& folder :
         {arguments.diagramFolder, arguments.diagramCsvFolder, arguments.stepsFolder})
        if (problem.isEmpty() && !folder.isEmpty())
            problem = CheckOutputFolder(folder, state.projectFolder);
    if (!problem.isEmpty()) return Unusable(console, problem);
    if (arguments.reportOnly) {
        bool failed = false;
        const QString report =
            WriteReport(arguments, state.projectFolder, state.projectFolder, failed);
        if (failed)
            console.ErrLine(QStringLiteral("HATA: ") + report);
        else
            console.Out(report);
        return failed ? kStoppedOnError : kFinished;
    }
    // Lives as long as the run: --no-save works on a copy removed at the end.
    const QTemporaryDir scratch;
    if (arguments.noSave) {
        QString copy;
        const QString copyProblem = CopyProjectDatabases(state.projectFolder, scratch, copy);
        if (!copyProblem.isEmpty()) return Unusable(console, copyProblem);
        state.projectFolder = copy;
    }
    Project project(state);
    const TableResult opened = project.OpenTables();
    if (!opened) {
        console.ErrLine(QStringLiteral("dorvek-batch: ") +
                        QDir::cleanPath(QFileInfo(arguments.project).absoluteFilePath()) +
                        QStringLiteral(" açılamadı: ") + opened.error);
        return kUnusable;
    }
    RunRecorder recorder(console, platform, arguments.details);
    ColumnDesigner designer(project, messages, &recorder);
    recorder.Attach(&designer);
    std::unique_ptr<PictureWriter> pictures;
    if (!arguments.pictureFolder.isEmpty())
        pictures = std::make_unique<PictureWriter>(designer, arguments.pictureFolder);
    std::unique_ptr<DiagramWriter> diagrams;
    if (!arguments.diagramFolder.isEmpty() || !arguments.diagramCsvFolder.isEmpty())
        diagrams = std::make_unique<DiagramWriter>(designer, arguments.diagramFolder,
                                                   arguments.diagramCsvFolder);
    std::unique_ptr<StepsWriter> steps;
    if (!arguments.stepsFolder.isEmpty())
        steps = std::make_unique<StepsWriter>(designer, arguments.stepsFolder);
    recorder.afterColumn = [&pictures, &diagrams, &steps] {
        if (pictures) pictures->Designed();
        if (diagrams) diagrams->Designed();
        if (steps) steps->Designed();
    };
    Session session{arguments,
                    console,
                    platform,
                    recorder,
                    QDir::cleanPath(QFileInfo(arguments.project).absoluteFilePath()),
                    pictures.get(),
                    diagrams.get(),
                    steps.get()};
    int code = kStoppedOnError;
    try {
        code = arguments.units     ? ChangeUnitsOfProject(project, arguments, console)
               : arguments.prepare ? Prepare(designer, session)
                                   : Design(designer, session);
    } catch (const RunRolledBack& error) {
        code = Stopped(error.Text(), designer, session, true);
    } catch (const DorvekError& error) {
        code = Stopped(QString::fromUtf8(error.what()), designer, session);
    } catch (const std::exception& error) {
        // Failures of the numeric code that carry no program text of their own.
        code = Stopped(QString::fromUtf8(error.what()), designer, session);
    }
    // A run stopped by an error tells its unwritten files here; its exit code is 1 already.
    if (ReportOutputFailures(session)) code = kStoppedOnError;
    project.CloseTables();
    return code;
}
