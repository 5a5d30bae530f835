// The plan pictures and faces of the help folder, drawn by dorvek-make-plan-pictures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "drawing/section_drawing.h"

namespace {

int argc = 1;
char name[] = "test_tools";
char* argv[] = {name, nullptr};

int CountColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) | 0xff000000u) == colour;
    return n;
}

// Every plan gets the drawing of an example section whose bars pass the bar check.
TEST(PlanPicturesTest, EveryPlanIsDrawnWithCleanBarsAndBothFacesExist) {
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString help = temp.filePath("Yardim");
    QProcess process;
    process.start(QStringLiteral(DORVEK_PLAN_PICTURES_COMMAND), {help});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    for (const int plan : {101, 110, 202, 302, 304, 401, 403, 501, 502, 602, 604, 702}) {
        SCOPED_TRACE(plan);
        const QImage picture(
            QDir(help).filePath(u"DonatıPlanı"_qs + QString::number(plan) + u".bmp"_qs));
        ASSERT_FALSE(picture.isNull());
        EXPECT_GT(CountColour(picture, dorvek::kSectionColour), 0);
        EXPECT_GT(CountColour(picture, dorvek::kBarColour), 0);
        EXPECT_EQ(CountColour(picture, dorvek::kFaultyBarColour), 0);
    }
    for (const char* face : {"Sevincli.bmp", "uzgun.bmp"})
        EXPECT_FALSE(QImage(QDir(help).filePath(face)).isNull()) << face;
}

}  // namespace
