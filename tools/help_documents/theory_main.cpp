// Writes "TeoriVeÖrnekler.pdf" of the help folder: the theory text of its Turkish source with
// the engine's tables, the plan pictures and the worked examples, each designed by the engine
// while the document is made so that its numbers are the program's own.
// With --manual it writes the user manual instead: its source with the window pictures of a
// folder and the table of every message text found in the program's sources.
//   dorvek-make-theory-document KAYNAK.html YARDIM_KLASÖRÜ
//   dorvek-make-theory-document --manual KAYNAK.html RESİM_KLASÖRÜ KOD_KLASÖRÜ HEDEF.PDF
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "report/theory_document.h"
#include "report/worked_examples.h"

namespace {

int Fail(const QString& text) {
    std::fprintf(stderr, "dorvek-make-theory-document: %s\n", qPrintable(text));
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() == 6 && arguments[1] == u"--manual"_qs) {
        QFile source(arguments[2]);
        if (!source.open(QIODevice::ReadOnly)) return Fail(arguments[2] + u" okunamadı"_qs);
        const std::vector<QString> messages = dorvek::ScanMessageTexts(arguments[4]);
        if (messages.empty()) return Fail(arguments[4] + u": ileti bulunamadı"_qs);
        const dorvek::HtmlDocument manual = dorvek::BuildManualDocument(
            QString::fromUtf8(source.readAll()), arguments[3], messages);
        QDir().mkpath(QFileInfo(arguments[5]).path());
        if (!dorvek::WriteHtmlPdf(manual, arguments[5]))
            return Fail(arguments[5] + u" yazılamadı"_qs);
        return 0;
    }
    if (arguments.size() != 3) {
        std::fputs("kullanım: dorvek-make-theory-document KAYNAK.html YARDIM_KLASÖRÜ\n", stderr);
        return 2;
    }
    QFile source(arguments[1]);
    if (!source.open(QIODevice::ReadOnly)) return Fail(arguments[1] + u" okunamadı"_qs);
    const QString text = QString::fromUtf8(source.readAll());
    if (!QDir().mkpath(arguments[2])) return Fail(arguments[2] + u" kurulamadı"_qs);
    QTemporaryDir scratch;
    if (!scratch.isValid()) return Fail(u"geçici klasör kurulamadı"_qs);

    std::vector<dorvek::WorkedExample> examples;
    for (const dorvek::WorkedExampleSpec& spec : dorvek::WorkedExampleSpecs()) {
        examples.push_back(dorvek::RunWorkedExample(spec, scratch.path(), true));
        if (!examples.back().error.isEmpty()) return Fail(examples.back().error);
    }
    const std::vector<dorvek::PlanPicture> plans = dorvek::DrawPlanPictures(scratch.path());
    if (plans.empty()) return Fail(u"plan resimleri çizilemedi"_qs);
    const dorvek::HtmlDocument document = dorvek::BuildTheoryDocument(text, examples, plans);
    const QString target = QDir(arguments[2]).filePath(u"TeoriVeÖrnekler.pdf"_qs);
    if (!dorvek::WriteHtmlPdf(document, target)) return Fail(target + u" yazılamadı"_qs);
    return 0;
}
