// The PNG files of the pictures: read back, every pixel and the resolution are the picture's.
#include "drawing/png_file.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace dorvek;

TEST(LineArtPng, ReadsBackPixelForPixel) {
    // Lines, a smooth fill and colours in every channel, on a picture of odd size.
    QImage picture(301, 77, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setDotsPerMeterX(5906);
    picture.setDotsPerMeterY(3780);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, 301, 77);
        gradient.setColorAt(0, QColor(255, 0, 10));
        gradient.setColorAt(1, QColor(3, 200, 250));
        painter.fillRect(QRect(0, 40, 301, 37), gradient);
        painter.setPen(QPen(Qt::blue, 2.5));
        painter.drawEllipse(QPointF(150, 38), 60, 30);
        painter.drawText(QPointF(5, 20), QStringLiteral("Mx–My eğrisi"));
    }
    const QByteArray png = LineArtPng(picture);
    ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    QImage read;
    ASSERT_TRUE(read.loadFromData(png, "PNG"));
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(read.dotsPerMeterX(), 5906);
    EXPECT_EQ(read.dotsPerMeterY(), 3780);

    // Another format is written as its opaque colours.
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8);
    ASSERT_TRUE(read.loadFromData(LineArtPng(indexed), "PNG"));
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32),
              indexed.convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(LineArtPng(QImage()).isEmpty());
}
