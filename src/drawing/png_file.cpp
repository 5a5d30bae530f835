#include "drawing/png_file.h"

#include <zlib.h>

#include <QtEndian>
#include <vector>

namespace dorvek {

namespace {

constexpr unsigned char kFilterUp = 2;
// Fast deflate: line art gains little from the slower levels.
constexpr int kCompressionLevel = 1;

void AppendWord(QByteArray& out, quint32 value) {
    uchar bytes[4];
    qToBigEndian(value, bytes);
    out.append(reinterpret_cast<const char*>(bytes), 4);
}

// A chunk: its length, type and data, and the CRC of type and data.
void AppendChunk(QByteArray& out, const char (&type)[5], const QByteArray& data) {
    AppendWord(out, static_cast<quint32>(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* crcStart = reinterpret_cast<const Bytef*>(out.constData() + start);
    AppendWord(out, static_cast<quint32>(crc32(crc32(0, nullptr, 0), crcStart,
                                               static_cast<uInt>(out.size() - start))));
}

}  // namespace

QByteArray LineArtPng(const QImage& image) {
    if (image.isNull()) return {};
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width(), height = rgb.height();
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(width);

    // Row by row into the stream, so that no copy of the whole picture is made: the filter byte,
    // then each byte less the one above it (0 above the first row).
    z_stream stream{};
    if (deflateInit(&stream, kCompressionLevel) != Z_OK) return {};
    QByteArray packed;
    unsigned char chunk[1 << 16];
    const auto pack = [&](unsigned char* data, std::size_t size, int flush) {
        stream.next_in = data;
        stream.avail_in = static_cast<uInt>(size);
        do {
            stream.next_out = chunk;
            stream.avail_out = sizeof chunk;
            if (deflate(&stream, flush) == Z_STREAM_ERROR) return false;
            packed.append(reinterpret_cast<const char*>(chunk),
                          static_cast<qsizetype>(sizeof chunk - stream.avail_out));
        } while (stream.avail_out == 0);
        return true;
    };
    std::vector<unsigned char> above(rowBytes, 0), current(rowBytes), row(rowBytes + 1);
    row[0] = kFilterUp;
    bool packedAll = true;
    for (int y = 0; y < height && packedAll; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            current[3 * x] = static_cast<unsigned char>(qRed(line[x]));
            current[3 * x + 1] = static_cast<unsigned char>(qGreen(line[x]));
            current[3 * x + 2] = static_cast<unsigned char>(qBlue(line[x]));
        }
        for (std::size_t i = 0; i < rowBytes; ++i)
            row[i + 1] = static_cast<unsigned char>(current[i] - above[i]);
        above.swap(current);
        packedAll = pack(row.data(), row.size(), y + 1 == height ? Z_FINISH : Z_NO_FLUSH);
    }
    deflateEnd(&stream);
    if (!packedAll) return {};

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    AppendWord(header, static_cast<quint32>(width));
    AppendWord(header, static_cast<quint32>(height));
    header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, row filters, not interlaced
    AppendChunk(png, "IHDR", header);
    if (rgb.dotsPerMeterX() > 0 && rgb.dotsPerMeterY() > 0) {
        QByteArray resolution;
        AppendWord(resolution, static_cast<quint32>(rgb.dotsPerMeterX()));
        AppendWord(resolution, static_cast<quint32>(rgb.dotsPerMeterY()));
        resolution.append('\x01');  // per metre
        AppendChunk(png, "pHYs", resolution);
    }
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return png;
}

}  // namespace dorvek
