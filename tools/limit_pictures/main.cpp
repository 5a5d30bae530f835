// Draws the section pictures of the settings window's limits page into the program folder's
// "Yardim" folder, one bitmap per section type with its dimensions marked:
//   dorvek-make-limit-pictures YARDIM_FOLDER
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "app/section_pictures.h"
#include "app/settings_window.h"

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("kullanım: dorvek-make-limit-pictures YARDIM_KLASÖRÜ\n", stderr);
        return 2;
    }
    QDir().mkpath(arguments[1]);
    for (const QString& name : dorvek::LimitPictureFileNames()) {
        const QString target = arguments[1] + QLatin1Char('/') + name;
        if (!dorvek::SectionTypePicture(name.chopped(4)).save(target, "BMP")) {
            std::fprintf(stderr, "dorvek-make-limit-pictures: %s yazılamadı\n", qPrintable(target));
            return 1;
        }
    }
    return 0;
}
