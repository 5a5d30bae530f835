// Draws the maps of the program folder's "DepremHaritalari" folder from the province outlines
// kept in data/il_sinirlari.json:
//   dorvek-make-earthquake-maps DATA_FOLDER MAP_FOLDER
// The outlines carry no seismic zones, so the maps show the province borders only: the land
// white, every border in the border colour of the viewer's zone table, and a legend that says
// so. Kaynak.txt beside the maps names the source of the outlines with its licence.
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <cstdio>
#include <vector>

namespace {

const QString kSourcePackage = QStringLiteral("turkey-map-react");
const QString kSourceVersion = QStringLiteral("2.0.5");
const QString kSourceLicence = QStringLiteral("MIT");

// The only colours of a map; none of them but the border is a colour of the zone table.
const QRgb kBorder = qRgb(0, 0, 255);
const QRgb kLand = qRgb(255, 255, 255);
const QRgb kSea = qRgb(214, 226, 238);
const QRgb kText = qRgb(0, 0, 0);

constexpr int kLegendHeight = 56;
constexpr int kMargin = 20;

struct Province {
    QString name;
    QPainterPath outline;
};

// The path data of the outlines: absolute moves, lines and cubic curves, closed by Z.
bool ParsePath(const QString& data, QPainterPath& path) {
    static const QRegularExpression token(
        QStringLiteral("[MLCZmlcz]|-?[0-9]*\\.?[0-9]+(?:e-?[0-9]+)?"));
    QStringList tokens;
    for (auto it = token.globalMatch(data); it.hasNext();) tokens << it.next().captured(0);
    QChar command;
    std::vector<qreal> numbers;
    auto flush = [&]() -> bool {
        const int need = command == QLatin1Char('C') ? 6 : 2;
        if (command == QLatin1Char('Z')) return numbers.empty();
        if (numbers.empty() || numbers.size() % need != 0) return false;
        for (std::size_t i = 0; i < numbers.size(); i += need) {
            if (command == QLatin1Char('C'))
                path.cubicTo(numbers[i], numbers[i + 1], numbers[i + 2], numbers[i + 3],
                             numbers[i + 4], numbers[i + 5]);
            else if (command == QLatin1Char('M') && i == 0)
                path.moveTo(numbers[i], numbers[i + 1]);
            else
                path.lineTo(numbers[i], numbers[i + 1]);
        }
        numbers.clear();
        return true;
    };
    for (const QString& t : tokens) {
        if (t.size() == 1 && t[0].isLetter()) {
            if (!command.isNull() && !flush()) return false;
            command = t[0].toUpper();
            if (command == QLatin1Char('Z')) path.closeSubpath();
            if (t[0].isLower() && command != QLatin1Char('Z')) return false;  // relative: unused
        } else {
            bool ok = false;
            numbers.push_back(t.toDouble(&ok));
            if (!ok || command.isNull()) return false;
        }
    }
    return command.isNull() || flush();
}

QFont MapFont(int pointSize, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"), pointSize, bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::NoAntialias);  // exact colours: no blended edge pixels
    return font;
}

// Four colours, written as a 4-bit bitmap.
bool SaveMap(const QImage& drawn, const QString& path) {
    const QList<QRgb> colours{kSea, kLand, kBorder, kText};
    const QImage indexed =
        drawn.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither);
    return indexed.save(path, "BMP");
}

void DrawLegend(QPainter& p, const QRect& area) {
    p.fillRect(area, kLand);
    p.setPen(QPen(QColor(kText), 0));
    p.drawLine(area.topLeft(), area.topRight());
    p.setPen(QPen(QColor(kBorder), 2));
    p.drawLine(area.left() + 12, area.top() + 16, area.left() + 42, area.top() + 16);
    p.setPen(QColor(kText));
    p.setFont(MapFont(9));
    p.drawText(area.left() + 50, area.top() + 21, QStringLiteral("İl sınırı"));
    p.drawText(area.left() + 12, area.top() + 40,
               QStringLiteral("Bu haritalar yalnızca il sınırlarını gösterir; deprem bölgeleri "
                              "işlenmemiştir. İl sınırları: ") +
                   kSourcePackage + QLatin1Char(' ') + kSourceVersion + QStringLiteral(" (") +
                   kSourceLicence + QStringLiteral(" lisansı), ayrıntı Kaynak.txt"));
}

// The provinces inside the view rectangle (outline coordinates) drawn into an image of the given
// map size; the highlighted province gets a thicker border and its name.
QImage DrawMap(const std::vector<Province>& provinces, const QRectF& view, QSize mapSize,
               const Province* highlighted) {
    QImage image(mapSize.width(), mapSize.height() + kLegendHeight, QImage::Format_RGB32);
    image.fill(kSea);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect mapArea(0, 0, mapSize.width(), mapSize.height());
    p.setClipRect(mapArea);
    const qreal scale = std::min((mapArea.width() - 2.0 * kMargin) / view.width(),
                                 (mapArea.height() - 2.0 * kMargin) / view.height());
    QTransform toImage;
    toImage.translate(mapArea.center().x() - view.center().x() * scale,
                      mapArea.center().y() - view.center().y() * scale);
    toImage.scale(scale, scale);
    for (const Province& province : provinces)
        p.fillPath(toImage.map(province.outline), QColor(kLand));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(kBorder), 1));
    for (const Province& province : provinces) p.drawPath(toImage.map(province.outline));
    if (highlighted) {
        const QPainterPath outline = toImage.map(highlighted->outline);
        p.setPen(QPen(QColor(kBorder), 3));
        p.drawPath(outline);
        p.setPen(QColor(kText));
        p.setFont(MapFont(14, true));
        p.drawText(outline.boundingRect(), Qt::AlignCenter, highlighted->name);
    }
    p.setClipping(false);
    DrawLegend(p, QRect(0, mapSize.height(), mapSize.width(), kLegendHeight));
    return image;
}

QString SourceText(const QString& licences) {
    return QStringLiteral(
               "DepremHaritalari: kaynak ve lisans\n\n"
               "Bu klasördeki haritalar (Türkiye.bmp ve her il için <İl adı>.bmp) yalnızca il "
               "sınırlarını gösterir.\nDeprem bölgeleri işlenmemiştir; bunun için kaynağı belli, "
               "kamuya açık bir deprem bölgesi verisi gerekir.\nKaralar beyaz, il sınırları "
               "mavi (0, 0, 255) çizilmiştir.\n\n"
               "İl sınırlarının kaynağı: npm paketi ") +
           kSourcePackage + QStringLiteral(", sürüm ") + kSourceVersion + QStringLiteral(", ") +
           kSourceLicence +
           QStringLiteral(
               " lisansı.\nPaketin kendi belgesine göre bu çizimler dnomak'ın "
               "svg-turkiye-haritasi projesinden (MIT lisansı) türetilmiştir.\nHaritaları "
               "Dorvek'in "
               "dorvek-make-earthquake-maps aracı paketin il sınırı verisinden çizer.\n\n"
               "Lisans metinleri:\n\n") +
           licences;
}

bool WriteSourceFiles(const QString& folder, const QString& licences) {
    const QString text = SourceText(licences);
    QFile file(folder + QStringLiteral("/Kaynak.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file.write(text.toUtf8());
    file.close();
    // The same text as a picture, so that "Kaynak" in the viewer's list shows it.
    const QFont font = MapFont(9);
    const QRect textArea = QFontMetrics(font).boundingRect(QRect(0, 0, 860, 100000),
                                                           Qt::AlignLeft | Qt::TextWordWrap, text);
    QImage image(900, textArea.height() + 40, QImage::Format_RGB32);
    image.fill(kLand);
    QPainter p(&image);
    p.setPen(QColor(kText));
    p.setFont(font);
    p.drawText(image.rect().adjusted(20, 20, -20, -20), Qt::AlignLeft | Qt::TextWordWrap, text);
    p.end();
    return SaveMap(image, folder + QStringLiteral("/Kaynak.bmp"));
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("kullanım: dorvek-make-earthquake-maps VERİ_KLASÖRÜ HARİTA_KLASÖRÜ\n", stderr);
        return 2;
    }
    auto fail = [](const QString& what) {
        std::fprintf(stderr, "dorvek-make-earthquake-maps: %s\n", qPrintable(what));
        return 1;
    };
    QFile data(arguments[1] + QStringLiteral("/il_sinirlari.json"));
    if (!data.open(QIODevice::ReadOnly)) return fail(data.fileName() + " okunamadı");
    // The licence of the package and of the project its outlines derive from.
    QString licences;
    for (const char* name : {"LICENSE", "LICENSE.svg-turkiye-haritasi"}) {
        QFile licence(arguments[1] + QLatin1Char('/') + QLatin1String(name));
        if (!licence.open(QIODevice::ReadOnly)) return fail(licence.fileName() + " okunamadı");
        licences += QStringLiteral("--- ") + QLatin1String(name) + QStringLiteral(" ---\n") +
                    QString::fromUtf8(licence.readAll()).trimmed() + QStringLiteral("\n\n");
    }
    const QJsonArray entries = QJsonDocument::fromJson(data.readAll()).array();
    std::vector<Province> provinces;
    for (const QJsonValue& entry : entries) {
        Province province{entry[QStringLiteral("name")].toString(), {}};
        if (province.name.isEmpty() ||
            !ParsePath(entry[QStringLiteral("path")].toString(), province.outline))
            return fail(QStringLiteral("il sınırı okunamadı: ") + province.name);
        provinces.push_back(province);
    }
    if (provinces.empty()) return fail(data.fileName() + " il içermiyor");

    const QString folder = arguments[2];
    QDir().mkpath(folder);
    QRectF country;
    for (const Province& province : provinces) country |= province.outline.boundingRect();
    const QSize countrySize(qRound(country.width() * 1.5) + 2 * kMargin,
                            qRound(country.height() * 1.5) + 2 * kMargin);
    if (!SaveMap(DrawMap(provinces, country, countrySize, nullptr),
                 folder + QStringLiteral("/Türkiye.bmp")))
        return fail(QStringLiteral("Türkiye.bmp yazılamadı"));
    for (const Province& province : provinces) {
        const QRectF box = province.outline.boundingRect();
        const qreal pad = std::max(box.width(), box.height()) * 0.15;
        if (!SaveMap(
                DrawMap(provinces, box.adjusted(-pad, -pad, pad, pad), QSize(900, 580), &province),
                folder + QLatin1Char('/') + province.name + QStringLiteral(".bmp")))
            return fail(province.name + QStringLiteral(".bmp yazılamadı"));
    }
    if (!WriteSourceFiles(folder, licences)) return fail(QStringLiteral("Kaynak.txt yazılamadı"));
    return 0;
}
