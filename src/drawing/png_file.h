#pragma once
// Pictures as PNG files, written for line art: each row stored as its difference from the row
// above (the "Up" filter), then deflated at a fast level. Lines and white space repeat from row
// to row, so this is nearly as small as the adaptive filters and many times faster to write.
#include <QByteArray>
#include <QImage>

namespace dorvek {

// The picture as an 8-bit RGB PNG with its resolution; an alpha channel is not kept. Empty
// when the picture is null or cannot be compressed.
QByteArray LineArtPng(const QImage& image);

}  // namespace dorvek
