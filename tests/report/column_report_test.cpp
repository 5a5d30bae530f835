/*
 * Tests the column report in three layers: laying out report content as pages of bands, painting
 * one page onto an image, and writing PDFs whose text and metadata are read back. Content() builds
 * reports of numbered, identical rows, and PageImage() gives the page's printable area at 96 dpi.
 * Against that image, Prepare lays out the bands and PaintPage draws them. The tests call Prepare
 * before reading Pages, DetailOf or painting. ReportOfProjectTest writes the example project into
 * a temporary folder and changes single stored fields through Set. It then checks what
 * ReadReportContent makes of them: name order, header units, results hidden beside an error, and a
 * StoreError when the columns file is gone.
 */
#include "report/column_report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "report/report_pdf.h"
#include "store/connection.h"
#include "store/schemas.h"
#include "store/table.h"
#include "store/template_project.h"
#include "support/pdf_text.h"

using namespace dorvek;
using dorvek::testing::PdfPageTexts;

namespace {

// A row of the report with its name and explanation; the other cells hold plain values.
QStringList Row(const QString& name, const QString& explanation = {}) {
    // Twelve cells, one per report column. Index 0 is the name, 9 the chosen bars (the tests put a
    // "?" there for a failed design) and 11 the explanation.
    return {name,
            QStringLiteral("Dikdörtgen"),
            QStringLiteral("101"),
            QStringLiteral("C30/37"),
            QStringLiteral("B420C"),
            QStringLiteral("1500"),
            QStringLiteral("90"),
            QStringLiteral("60"),
            QStringLiteral("2412"),
            QStringLiteral("12Ø16"),
            QStringLiteral("0.0151"),
            explanation};
}

ReportContent Content(int rows) {
    ReportContent content;
    content.title = QStringLiteral("/p/test.dvk (TEK tasarım üçlüsü)");
    content.forceUnit = QStringLiteral("kN");
    content.lengthUnit = QStringLiteral("m");
    for (int i = 1; i <= rows; ++i)
        content.rows.push_back(Row(QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0'))));
    return content;
}

// The printable area of the report's page at 96 dots per inch.
QImage PageImage() {
    // Layout and painting use the same pixel rectangle, so band positions can be compared with the
    // image height directly.
    const QRect paint = ReportPageLayout().paintRectPixels(96);
    QImage image(paint.size(), QImage::Format_RGB32);
    // 3780 dots per metre is 96 dpi (96 / 0.0254 ≈ 3779.5), so text painted on the image is
    // measured at the resolution the layout assumed.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

// Searches every page for the detail band of `row` and returns nullptr when that row was not laid
// out.
const ReportBand* DetailOf(const ColumnReport& report, int row) {
    for (const ReportPage& page : report.Pages())
        for (const ReportBand& band : page.bands)
            if (band.kind == ReportBand::Kind::Detail && band.row == row) return &band;
    return nullptr;
}

// The title says the triple mode, and theory mode where the folder's name switches it on; the
// triple mode is still read back from it.
TEST(ColumnReportTitle, SaysTheModesOfTheRun) {
    // With false the title names the single triple ("TEK"); the "Teorik" folder name adds theory
    // mode before the multi-triple note.
    EXPECT_EQ(ReportTitle(u"/p/test.dvk"_qs, false), u"/p/test.dvk (TEK tasarım üçlüsü)"_qs);
    const QString theory = ReportTitle(u"/p/Teorik_L.dvk"_qs, true);
    EXPECT_EQ(theory, u"/p/Teorik_L.dvk (teorik mod) (ÇOK tasarım üçlüsü)"_qs);
    // The triple mode is read back from the title text even with the theory note in front of it.
    EXPECT_TRUE(IsMultiTripleTitle(theory));
}

TEST(ColumnReportLayout, EmptyTableHasNoPageAndPrintsNothing) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bos.pdf"));
    {
        // The inner scope destroys the writer, so whatever it would write is finished before the
        // file is checked below.
        QPdfWriter writer(file);
        ColumnReport report(Content(0));
        EXPECT_TRUE(report.Print(writer));
        EXPECT_EQ(report.PageCount(), 0);
    }
    // Printing an empty table may leave no file or an empty one, never a file with content.
    EXPECT_FALSE(QFileInfo(file).exists() && QFileInfo(file).size() > 0);
    const ReportPdfResult result =
        WriteReportPdf(Content(0), dir.filePath(QStringLiteral("b.pdf")));
    // For empty content WriteReportPdf reports "not written" with an empty error: nothing to print
    // is not a failure, and no file is created.
    EXPECT_FALSE(result.written);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("b.pdf"))));
}

TEST(ColumnReportLayout, PagesHoldTheirBandsAndRepeatTheHeaders) {
    // A handful of columns fit one page; many need several, each row exactly once, in order.
    for (const int rows : {1, 5, 120}) {
        SCOPED_TRACE(rows);
        const QImage image = PageImage();
        ColumnReport report(Content(rows));
        report.Prepare(image);
        ASSERT_GE(report.PageCount(), 1);
        if (rows == 120) {
            EXPECT_GE(report.PageCount(), 3);
        } else {
            EXPECT_EQ(report.PageCount(), 1);
        }
        int nextRow = 0;
        for (std::size_t p = 0; p < report.Pages().size(); ++p) {
            const auto& bands = report.Pages()[p].bands;
            std::vector<ReportBand::Kind> heads;
            for (const ReportBand& band : bands) {
                // Half a pixel of slack, because band positions are real numbers while the image
                // height is whole pixels.
                EXPECT_LE(band.top + band.height, image.height() + 0.5);
                if (band.kind == ReportBand::Kind::Detail) {
                    // nextRow runs on across pages, so a row that is skipped, repeated or out of
                    // order fails here.
                    EXPECT_EQ(band.row, nextRow++);
                } else {
                    heads.push_back(band.kind);
                }
            }
            // The non-detail bands must come in this order: the first page has page header, title
            // and column header, and each later page repeats only the two headers.
            const std::vector<ReportBand::Kind> expected =
                p == 0 ? std::vector{ReportBand::Kind::PageHeader, ReportBand::Kind::Title,
                                     ReportBand::Kind::ColumnHeader}
                       : std::vector{ReportBand::Kind::PageHeader, ReportBand::Kind::ColumnHeader};
            EXPECT_EQ(heads, expected);
        }
        // Every row was placed somewhere.
        EXPECT_EQ(nextRow, rows);
    }
}

TEST(ColumnReportLayout, WrappingCellsStretchTheirBand) {
    ReportContent content = Content(3);
    // Long enough to need three lines or more in the 66 mm explanation column, and a name with
    // no space that is wider than its 22 mm column.
    content.rows[1].back() = QStringLiteral(
        "UYARI: Donatı oranı en küçük değerin altında kaldığı için en küçük donatı seçildi; "
        "kesit boyutlarını küçültmeyi ve tasarım kuvvetlerini yeniden gözden geçirmeyi düşünün");
    // A name with no space cannot wrap at a word, so the layout must break it inside the word.
    content.rows[2].front() = QStringLiteral("KOLONADININUZUNHALIBUDURYAZ");
    const QImage image = PageImage();
    ColumnReport report(content);
    report.Prepare(image);
    const qreal plain = DetailOf(report, 0)->height;
    // The thresholds leave room for padding: a band more than 2.5 times a one-line band holds at
    // least three lines, and one more than 1.5 times holds at least two.
    EXPECT_GT(DetailOf(report, 1)->height, 2.5 * plain);
    EXPECT_GT(DetailOf(report, 2)->height, 1.5 * plain);
    // Bands stack with no gap. Each band's top is exactly the previous band's top plus its height.
    EXPECT_DOUBLE_EQ(DetailOf(report, 2)->top,
                     DetailOf(report, 1)->top + DetailOf(report, 1)->height);
}

// Red ink only inside the explanation column, and there for an explanation.
TEST(ColumnReportPaint, ExplanationIsRedAndNothingElseIs) {
    ReportContent content = Content(2);
    content.rows[0].back() = QStringLiteral("HATA: Kesit verileri yetersiz");
    // A "?" in the chosen-bars cell must still be drawn in the ordinary colour; only the
    // explanation is red.
    content.rows[0][9] = QStringLiteral("?");
    QImage image = PageImage();
    ColumnReport report(content);
    report.Prepare(image);
    {
        QPainter painter(&image);
        report.PaintPage(painter, 0);
    }
    // The explanation column begins 210.3 mm into the printable area. At 96 dpi that is 210.3 /
    // 25.4 × 96 ≈ 794.8, so pixel 795.
    const int explanationLeft = qRound(210.3 / 25.4 * 96);
    const ReportBand* failed = DetailOf(report, 0);
    int redInside = 0, redOutside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only strongly red pixels count. Black and grey text, including its anti-aliased
            // edges, has nearly equal channels and is excluded.
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                // One pixel of slack on the left for anti-aliasing; vertically, the pixel must lie
                // within the failed row's band.
                const bool inside = x >= explanationLeft - 1 && y >= failed->top &&
                                    y <= failed->top + failed->height;
                ++(inside ? redInside : redOutside);
            }
        }
    // More than 20 red pixels shows the explanation was really drawn in red.
    EXPECT_GT(redInside, 20);
    EXPECT_EQ(redOutside, 0);
}

class ReportPdfTest : public ::testing::Test {
  protected:
    // Always writes rapor.pdf in the fixture's folder; the test below reopens that same path for
    // the metadata checks.
    QString WritePdf(const ReportContent& content) {
        const QString file = dir.filePath(QStringLiteral("rapor.pdf"));
        const ReportPdfResult result = WriteReportPdf(content, file);
        EXPECT_TRUE(result.written) << result.error.toStdString();
        return file;
    }
    QTemporaryDir dir;
};

TEST_F(ReportPdfTest, EveryPageCarriesBothHeadersAsText) {
    // Ninety rows need at least two pages, so the repeated headers are tested on a later page.
    ReportContent content = Content(90);
    content.rows[4][9] = QStringLiteral("?");
    const QStringList pages = PdfPageTexts(WritePdf(content));
    ASSERT_GE(pages.size(), 2);
    QString all;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        const QString& text = pages[p];
        // The credit, the title and every header caption must appear on each page. The report
        // heading must appear on the first page only.
        EXPECT_TRUE(text.contains(kReportCredit)) << text.toStdString();
        EXPECT_TRUE(text.contains(content.title));
        for (const char* caption : {"Kolon", "Kesit tipi", "Çelik", "(kN)", "(kNm)", "(mm²)",
                                    "Seçilen donatı", "Açıklama"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
        EXPECT_EQ(text.contains(kReportHeading), p == 0);
        all += text;
    }
    // Title and author for readers of the document's metadata.
    const QString file = dir.filePath(QStringLiteral("rapor.pdf"));
    EXPECT_EQ(dorvek::testing::PdfMetaText(file, QPdfDocument::MetaDataField::Title),
              content.title);
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The author is searched for in the raw bytes, as the creator entry of the document's XMP
    // metadata.
    EXPECT_TRUE(raw.readAll().contains(
        (QStringLiteral("<dc:creator><rdf:Seq><rdf:li>") + kReportCredit).toUtf8()));

    // Each name must appear exactly once and later than the name before it in the joined text. A
    // row repeated on two pages, or printed out of order, fails.
    qsizetype at = -1;
    for (const QStringList& row : content.rows) {
        const qsizetype next = all.indexOf(row.front());
        EXPECT_GT(next, at) << row.front().toStdString();
        EXPECT_EQ(all.count(row.front()), 1);
        at = next;
    }
}

// The default project: its columns in name order, the units of its AnaVeriler in the header.
class ReportOfProjectTest : public ::testing::Test {
  protected:
    // Each test gets a fresh example project in its own temporary folder, so changes made through
    // Set never reach another test.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("test.dvk"));
        ASSERT_TRUE(WriteExampleProject(folder, {}).ok);
    }

    // Opens `table` in `file`, moves to the first row, or with `name` to the row whose Adi equals
    // it, and stores `value` in `field`. A failed ASSERT here ends only this helper, and the test
    // goes on.
    void Set(const QString& file, const QString& table, const QString& field, const QVariant& value,
             const QString& name = {}) {
        Table t;
        ASSERT_TRUE(t.Open(JetConnectionString(folder, file), table, {}).ok);
        t.First();
        if (!name.isEmpty()) {
            ASSERT_TRUE(t.Locate(QStringLiteral("Adi"), name));
        }
        ASSERT_TRUE(t.Edit().ok);
        t.SetValue(field, value);
        ASSERT_TRUE(t.Post().ok);
    }

    QTemporaryDir dir;
    QString folder;
};

TEST_F(ReportOfProjectTest, ColumnsInNameOrderWithTheirStoredResults) {
    ReportContent content;
    ReadReportContent(folder, content);
    ASSERT_GE(content.rows.size(), 3u);
    // The first row read is the first in name order; renaming it "ZZZ" moves it to the end of the
    // name order while its stored position stays.
    const QString first = content.rows[0][0];
    // Renamed so that the stored order differs from the name order.
    Set(kKolonlarFile, kKolonlarTable, QStringLiteral("Adi"), QStringLiteral("ZZZ"), first);
    // The renamed column also gets a failed result: "?" as its bars and an error as its
    // explanation.
    Set(kKolonlarFile, kKolonlarTable, QStringLiteral("Secilendonati"), QStringLiteral("?"),
        QStringLiteral("ZZZ"));
    Set(kKolonlarFile, kKolonlarTable, QStringLiteral("Aciklama"),
        QStringLiteral("HATA: Kesit verileri yetersiz"), QStringLiteral("ZZZ"));
    ReadReportContent(folder, content);
    QStringList names;
    for (const QStringList& row : content.rows) {
        // Every row has exactly one cell per report column.
        ASSERT_EQ(row.size(), static_cast<qsizetype>(ReportColumns().size()));
        names << row[0];
    }
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(content.rows.back()[0], QStringLiteral("ZZZ"));
    EXPECT_EQ(content.rows.back()[9], QStringLiteral("?"));
    EXPECT_EQ(content.rows.back()[11], QStringLiteral("HATA: Kesit verileri yetersiz"));

    // A result stored before the error is not printed beside it.
    Set(kKolonlarFile, kKolonlarTable, QStringLiteral("Ast"), 2410, QStringLiteral("ZZZ"));
    Set(kKolonlarFile, kKolonlarTable, QStringLiteral("Secilendonati"), QStringLiteral("6Ø24"),
        QStringLiteral("ZZZ"));
    ReadReportContent(folder, content);
    // Looks a cell up by its field name in ReportColumns rather than by a fixed index; it returns
    // an empty string for an unknown field.
    const auto cell = [&](const char* field) {
        for (std::size_t i = 0; i < ReportColumns().size(); ++i)
            if (ReportColumns()[i].field == QLatin1String(field)) return content.rows.back()[i];
        return QString();
    };
    EXPECT_EQ(cell("Ast"), QStringLiteral("0"));
    EXPECT_EQ(cell("Secilendonati"), QStringLiteral("?"));
    EXPECT_EQ(cell("DonatiOrani"), QStringLiteral("0"));
}

TEST_F(ReportOfProjectTest, HeaderUnitsFollowAnaVeriler) {
    struct Case {
        const char* force;
        const char* length;
        const char* nd;
        const char* moment;
    };
    // The moment unit is the force unit followed by the length unit, e.g. "tf" and "cm" give
    // "(tfcm)".
    for (const Case& c : {Case{"kN", "m", "(kN)", "(kNm)"}, Case{"tf", "cm", "(tf)", "(tfcm)"},
                          Case{"N", "mm", "(N)", "(Nmm)"}}) {
        SCOPED_TRACE(c.force);
        Set(kAnaVerilerFile, kAnaVerilerTable, QStringLiteral("KuvvetbirimiKOL"),
            QString::fromUtf8(c.force));
        Set(kAnaVerilerFile, kAnaVerilerTable, QStringLiteral("UzunlukbirimiKOL"),
            QString::fromUtf8(c.length));
        ReportContent content;
        ReadReportContent(folder, content);
        const auto& columns = ReportColumns();
        // Column 5 (axial force) shows the force unit and columns 6 and 7 show the moment unit.
        // Column 8 always shows mm², and column 0's caption has no unit.
        EXPECT_EQ(HeaderLowerLine(columns[5], content), QString::fromUtf8(c.nd));
        EXPECT_EQ(HeaderLowerLine(columns[6], content), QString::fromUtf8(c.moment));
        EXPECT_EQ(HeaderLowerLine(columns[7], content), QString::fromUtf8(c.moment));
        EXPECT_EQ(HeaderLowerLine(columns[8], content), QStringLiteral("(mm²)"));
        EXPECT_EQ(HeaderLowerLine(columns[0], content), QStringLiteral("Kolon"));
    }
}

TEST_F(ReportOfProjectTest, MissingColumnsFileIsAStoreError) {
    // Without the columns file, ReadReportContent throws StoreError rather than returning an empty
    // table.
    ASSERT_TRUE(QFile::remove(QDir(folder).filePath(kKolonlarFile)));
    ReportContent content;
    EXPECT_THROW(ReadReportContent(folder, content), StoreError);
}

}  // namespace
