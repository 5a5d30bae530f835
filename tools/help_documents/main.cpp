// Writes the read-me of the program folder's "Yardim" folder from its Turkish source (the
// theory document and the user manual have a tool of their own):
//   dorvek-make-help-documents SOURCE_FOLDER YARDIM_FOLDER
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

namespace {

bool WritePdf(const QString& sourcePath, const QString& target) {
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) return false;
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    document.setHtml(QString::fromUtf8(source.readAll()));
    QPdfWriter writer(target);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setTitle(QFileInfo(target).completeBaseName());
    writer.setCreator(QStringLiteral("Dorvek"));
    document.print(&writer);
    return QFileInfo(target).size() > 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("kullanım: dorvek-make-help-documents KAYNAK_KLASÖRÜ YARDIM_KLASÖRÜ\n", stderr);
        return 2;
    }
    QDir().mkpath(arguments[2]);
    const struct {
        const char* source;
        QString target;
    } documents[] = {{"BeniOku.html", QStringLiteral("BeniOku.PDF")}};
    for (const auto& d : documents) {
        if (!WritePdf(arguments[1] + QLatin1Char('/') + QLatin1String(d.source),
                      arguments[2] + QLatin1Char('/') + d.target)) {
            std::fprintf(stderr, "dorvek-make-help-documents: %s yazılamadı\n",
                         qPrintable(d.target));
            return 1;
        }
    }
    return 0;
}
