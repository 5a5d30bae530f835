/*
 * Builds the column results report and paints it on any paint device. ReadReportContent fills the
 * units and the table rows. ReadReportDiagrams computes each column's diagrams, on a second thread
 * as well when the machine has two cores, and ReportDiagramCache skips that work while
 * ProjectDiagramStamp stays the same. Prepare measures every band with WrappedText on the device
 * that will paint it, so the measured height and the painted height agree, and it orders the pages
 * as table pages, then one diagram page per column, then the step pages. PaintPage relies on
 * device_, pages_ and stepDocuments_ from the last Prepare, and Print calls both in that order.
 */
#include "report/column_report.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <atomic>
#include <thread>

#include "drawing/interaction_diagram.h"
#include "report/solution_steps_html.h"
#include "store/connection.h"
#include "store/schemas.h"
#include "store/table.h"

namespace dorvek {

namespace {

// Millimetres become device pixels through the logical DPI: at 300 dpi the 2 mm band gap is 2 ×
// 300 / 25.4 ≈ 23.6 px.
constexpr qreal kMmPerInch = 25.4;
constexpr qreal kCellPaddingMm = 0.4;
constexpr qreal kBandGapMm = 2.0;

// The sans-serif hint lets a system without Arial fall back to another sans font.
QFont ReportFont(qreal points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Each font is built once, on its first call, and is then shared by reference; UnitFont and
// DetailFont are equal but kept apart so that either can change alone.
const QFont& CreditFont() {
    static const QFont font = ReportFont(8, false);
    return font;
}
const QFont& TitleLineFont() {
    static const QFont font = ReportFont(11, false);
    return font;
}
const QFont& HeadingFont() {
    static const QFont font = ReportFont(12, true);
    return font;
}
const QFont& CaptionFont() {
    static const QFont font = ReportFont(10, true);
    return font;
}
const QFont& UnitFont() {
    static const QFont font = ReportFont(9, false);
    return font;
}
const QFont& DetailFont() {
    static const QFont font = ReportFont(9, false);
    return font;
}
const QFont& ExplanationFont() {
    static const QFont font = ReportFont(9, true);
    return font;
}

// X and Y are separate because a device may have different horizontal and vertical resolutions:
// for example, 10 mm at 96 dpi is about 37.8 px.
qreal MmX(const QPaintDevice& device, qreal mm) {
    return mm * device.logicalDpiX() / kMmPerInch;
}
qreal MmY(const QPaintDevice& device, qreal mm) {
    return mm * device.logicalDpiY() / kMmPerInch;
}

// Lays text out `width` wide, wrapping at word boundaries and, for a longer word, anywhere;
// draws it with its top left at `origin` when a painter is given. Returns its height.
qreal WrappedText(const QString& text, const QFont& font, qreal width, Qt::Alignment align,
                  const QPaintDevice& device, QPainter* painter = nullptr, QPointF origin = {}) {
    // CRLF is replaced first so that it becomes one forced break and not two; each break style
    // ends up as the line separator that QTextLayout breaks on.
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator))
        .replace(QLatin1Char('\n'), QChar::LineSeparator)
        .replace(QLatin1Char('\r'), QChar::LineSeparator);
    QTextLayout layout(lines, font, &device);
    // Only the horizontal alignment is used; the caller's origin sets the vertical place.
    QTextOption option(align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    // Lines are stacked from y 0, and each adds its own height, so the sum is the height of the
    // whole text.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    // Empty text still takes one line of the font, so an empty cell or caption keeps a band at
    // least one line high.
    if (text.isEmpty()) height = QFontMetricsF(font, &device).height();
    // The layout that was measured is the one drawn, so the painted height equals the returned
    // one.
    if (painter) layout.draw(painter, origin);
    return height;
}

qreal LineHeight(const QFont& font, const QPaintDevice& device) {
    return QFontMetricsF(font, &device).height();
}

// A lower caption without a unit is bold like the upper one; a unit line uses the regular 9 pt
// font. Prepare and PaintPage both choose through this function, so measuring and painting agree.
const QFont& LowerLineFont(const ReportColumn& column) {
    return column.unit == ReportColumn::Unit::None ? CaptionFont() : UnitFont();
}

// A column's steps under their heading, or the heading and why the column has none.
QString StepsPageHtml(const ReportSteps& page) {
    // The name and the problem are HTML-escaped, so characters such as '<' in them show as text.
    QString html = QStringLiteral("<h2>Çözüm adımları: ") + page.name.toHtmlEscaped() +
                   QStringLiteral("</h2>");
    if (page.steps) return html + SolutionStepsHtml(*page.steps);
    return html + QStringLiteral("<p><b>Çözüm yok:</b> ") + page.problem.toHtmlEscaped() +
           QStringLiteral("</p>");
}

}  // namespace

// Each column starts just after the one before it: the first spans 0 to 22.2 mm, and the next
// starts at 22.8 mm. The last ends at 210.3 + 66.1 = 276.4 mm, inside the 277 mm printable width
// of A4 landscape with 10 mm margins. The last entry must stay Aciklama, because Prepare and
// PaintPage treat the last column as the explanation.
const std::array<ReportColumn, 12>& ReportColumns() {
    using U = ReportColumn::Unit;
    static const std::array<ReportColumn, 12> columns{{
        {0, 22.2, Qt::AlignLeft, {}, QStringLiteral("Kolon"), U::None, QStringLiteral("Adi")},
        {22.8,
         18.3,
         Qt::AlignLeft,
         {},
         QStringLiteral("Kesit tipi"),
         U::None,
         QStringLiteral("Kesittipi")},
        {41.8,
         10.1,
         Qt::AlignLeft,
         {},
         QStringLiteral("Plan"),
         U::None,
         QStringLiteral("Donatiplani")},
        {52.7,
         13.2,
         Qt::AlignLeft,
         {},
         QStringLiteral("Beton"),
         U::None,
         QStringLiteral("BetonSinifi")},
        {66.5,
         13.2,
         Qt::AlignLeft,
         {},
         QStringLiteral("Çelik"),
         U::None,
         QStringLiteral("Celikboyuna")},
        {80.4,
         19.2,
         Qt::AlignRight,
         QStringLiteral("Nd"),
         {},
         U::Force,
         QStringLiteral("NdHesaplanan")},
        {99.9,
         19.2,
         Qt::AlignRight,
         QStringLiteral("Mxd"),
         {},
         U::Moment,
         QStringLiteral("MxdHesaplanan")},
        {119.4,
         19.2,
         Qt::AlignRight,
         QStringLiteral("Myd"),
         {},
         U::Moment,
         QStringLiteral("MydHesaplanan")},
        {138.9, 17.2, Qt::AlignRight, QStringLiteral("Ast"), {}, U::Area, QStringLiteral("Ast")},
        {158.5,
         33.9,
         Qt::AlignRight,
         {},
         QStringLiteral("Seçilen donatı"),
         U::None,
         QStringLiteral("Secilendonati")},
        {192.6, 16.9, Qt::AlignRight, QStringLiteral("Seçilen"), QStringLiteral("oranı"), U::None,
         QStringLiteral("DonatiOrani")},
        {210.3,
         66.1,
         Qt::AlignLeft,
         {},
         QStringLiteral("Açıklama"),
         U::None,
         QStringLiteral("Aciklama")},
    }};
    return columns;
}

// Only the first AnaVeriler record is read; the units are trimmed because they are pasted into
// captions such as "(kNm)".
void ReadReportContent(const QString& projectFolder, ReportContent& content) {
    Table settings(QStringLiteral("QRAnaVeriler"));
    TableResult opened = settings.Open(JetConnectionString(projectFolder, kAnaVerilerFile),
                                       kAnaVerilerTable, {}, TableAccess::ReadOnly);
    if (!opened) throw StoreError(opened.error);
    settings.First();
    content.forceUnit = settings.FieldByName(QStringLiteral("KuvvetbirimiKOL")).AsText().trimmed();
    content.lengthUnit =
        settings.FieldByName(QStringLiteral("UzunlukbirimiKOL")).AsText().trimmed();
    settings.Close();

    Table columns(QStringLiteral("QRKolonlar"));
    opened = columns.Open(JetConnectionString(projectFolder, kKolonlarFile), kKolonlarTable,
                          QStringLiteral("Adi"), TableAccess::ReadOnly);
    if (!opened) throw StoreError(opened.error);
    // Fields are looked up once, in ReportColumns order, so cell i of every row belongs to column
    // i.
    std::vector<Field> fields;
    for (const ReportColumn& column : ReportColumns())
        fields.push_back(columns.FieldByName(column.field));
    content.rows.clear();
    // RecordCount only sizes the reservation; the loop below decides how many rows there are.
    content.rows.reserve(static_cast<std::size_t>(columns.RecordCount()));
    // A column with an error shows no result of an earlier design beside it: "?" and 0, as a
    // run stores for a column it could not design.
    const auto at = [](const char* field) {
        // Finds a column by its field name and gives -1 when it is absent, so the error patch
        // below survives a reordered or shortened column table.
        for (std::size_t i = 0; i < ReportColumns().size(); ++i)
            if (ReportColumns()[i].field == QLatin1String(field)) return static_cast<qsizetype>(i);
        return qsizetype{-1};
    };
    const qsizetype explanation = at("Aciklama"), ast = at("Ast"), bars = at("Secilendonati"),
                    ratio = at("DonatiOrani");
    for (columns.First(); !columns.Eof(); columns.Next()) {
        QStringList cells;
        for (const Field& field : fields) cells << field.DisplayText();
        // For example, a row whose explanation contains "HATA" shows Ast "0", DonatiOrani "0" and
        // Secilendonati "?", whatever the table holds.
        if (explanation >= 0 && cells[explanation].contains(QStringLiteral("HATA"))) {
            for (const qsizetype zero : {ast, ratio})
                if (zero >= 0) cells[zero] = QStringLiteral("0");
            if (bars >= 0) cells[bars] = QStringLiteral("?");
        }
        content.rows.push_back(cells);
    }
    columns.Close();
}

namespace {
// A column that already has a problem is skipped. A CapacityError becomes its problem, which
// leaves result empty so that its page shows why instead of a diagram.
void ComputePage(ReportDiagram& page) {
    if (!page.column.problem.isEmpty()) return;
    try {
        page.result = ComputeColumnDiagram(page.column);
    } catch (const CapacityError& error) {
        page.column.problem = QString::fromUtf8(error.what());
    }
}
}  // namespace

bool ReadReportDiagrams(const QString& projectFolder, bool multiTriple, ReportContent& content,
                        const DiagramProgress& progress) {
    // Cleared first, so that a stopped run leaves no diagrams, as the declaration promises.
    content.diagrams.clear();
    std::vector<ReportDiagram> pages;
    for (ColumnDiagram& column : ReadColumnDiagrams(projectFolder, multiTriple))
        pages.push_back({std::move(column), std::nullopt});
    const int total = static_cast<int>(pages.size());
    // Each column's diagrams depend on that column alone: with two cores a second thread takes
    // the next column whenever it is free. Progress is told from this thread only.
    std::atomic<std::size_t> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> stop{false};
    // next++ is an atomic fetch-and-add, so each index goes to one thread only. With three pages,
    // the main thread takes 0 and the helper 1, the first to finish takes 2, and the other draws 3
    // and stops. stop is checked between columns, so a column already started is finished.
    const auto work = [&] {
        for (std::size_t i = next++; i < pages.size() && !stop; i = next++) {
            ComputePage(pages[i]);
            ++done;
        }
    };
    {
        // The jthread joins when this block ends, so every started page is complete before pages
        // is checked or moved. The helper is started only for more than one page and at least two
        // hardware threads.
        std::jthread helper;
        if (pages.size() > 1 && std::thread::hardware_concurrency() >= 2)
            helper = std::jthread(work);
        for (std::size_t i = next++; i < pages.size() && !stop; i = next++) {
            ComputePage(pages[i]);
            ++done;
            // done counts the work of both threads, so between two calls it may rise by more than
            // one.
            if (progress && !progress(done, total)) stop = true;
        }
    }
    // After the last column, progress is asked once more with done equal to total; false there
    // also discards the work and leaves content.diagrams empty.
    if (stop || (progress && !progress(total, total))) return false;
    content.diagrams = std::move(pages);
    return true;
}

// For every database of the folder its size, its time of change and the change counter in its
// header, which each committed write transaction raises (bytes 24 to 27), so that two writes
// within one tick of the file system's clock are told apart too.
QByteArray ProjectDiagramStamp(const QString& projectFolder, bool multiTriple) {
    // The stamp holds the folder, the mode, then for each file a '|' followed by size,
    // modification time, metadata change time and the hex counter. A missing file adds only its
    // '|', so a file that appears or disappears changes the stamp. When the file cannot be opened
    // or seeked, the counter part is left empty.
    QByteArray stamp = projectFolder.toUtf8();
    stamp += multiTriple ? "|1" : "|0";
    for (const QString& name : {kAnaVerilerFile, kBetonSiniflariFile, kCelikSiniflariFile,
                                kCelikCubuklarFile, kKolonlarFile}) {
        const QString path = QDir(projectFolder).filePath(name);
        const QFileInfo info(path);
        stamp += '|';
        if (!info.exists()) continue;
        stamp += QByteArray::number(info.size()) + ':' +
                 QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ':' +
                 QByteArray::number(info.metadataChangeTime().toMSecsSinceEpoch()) + ':';
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.seek(24)) stamp += file.read(4).toHex();
    }
    return stamp;
}

bool ReportDiagramCache::Read(const QString& projectFolder, bool multiTriple,
                              ReportContent& content, const DiagramProgress& progress) {
    // The stamp always holds the folder and "|0" or "|1", so it is never empty and differs from
    // the empty stamp_ of a fresh or cleared cache; the first Read therefore always computes.
    QByteArray stamp = ProjectDiagramStamp(projectFolder, multiTriple);
    if (stamp != stamp_) {
        ReportContent read;
        // A stopped computation returns before Keep, so the diagrams kept before stay as they
        // were.
        if (!ReadReportDiagrams(projectFolder, multiTriple, read, progress)) return false;
        Keep(std::move(stamp), std::move(read.diagrams));
    }
    // The caller gets a copy; the cache keeps its own diagrams for the next Read.
    content.diagrams = diagrams_;
    return true;
}

bool ReportDiagramCache::Holds(const QString& projectFolder, bool multiTriple) const {
    // An empty stamp_ means nothing is kept, before the first Keep or after Clear.
    return !stamp_.isEmpty() && stamp_ == ProjectDiagramStamp(projectFolder, multiTriple);
}

void ReportDiagramCache::Keep(QByteArray stamp, std::vector<ReportDiagram> diagrams) {
    stamp_ = std::move(stamp);
    diagrams_ = std::move(diagrams);
    // Counts every Keep, including calls from outside Read; Clear does not reset it.
    ++computations_;
}

void ReportDiagramCache::Clear() {
    stamp_.clear();
    diagrams_.clear();
}

bool IsMultiTripleTitle(const QString& title) {
    // This relies on ReportTitle putting the mode text last.
    return title.endsWith(kMultiTripleTitle);
}

QString ReportTitle(const QString& projectFolder, bool multiTriple) {
    // The order is folder, then theory mark, then mode: "Proje", in theory mode, many-triple,
    // gives "Proje (teorik mod) (ÇOK tasarım üçlüsü)".
    return projectFolder + (IsTheoryMode(projectFolder) ? kTheoryModeTitle : QString()) +
           (multiTriple ? kMultiTripleTitle : kSingleTripleTitle);
}

QString HeaderLowerLine(const ReportColumn& column, const ReportContent& content) {
    switch (column.unit) {
        case ReportColumn::Unit::Force:
            return QLatin1Char('(') + content.forceUnit + QLatin1Char(')');
        case ReportColumn::Unit::Moment:
            // The force unit and the length unit are joined: "kN" and "m" give "(kNm)".
            return QLatin1Char('(') + content.forceUnit + content.lengthUnit + QLatin1Char(')');
        case ReportColumn::Unit::Area:
            return QStringLiteral("(mm²)");
        case ReportColumn::Unit::None:
            break;
    }
    // Columns without a unit, and any unit value not listed above, show their own lower text.
    return column.lower;
}

QPageLayout ReportPageLayout() {
    // A4 is 297 × 210 mm in landscape, so the printable area is 277 × 190 mm.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

ColumnReport::ColumnReport(ReportContent content) : content_(std::move(content)) {}

ColumnReport::~ColumnReport() = default;

void ColumnReport::Prepare(const QPaintDevice& device) {
    device_ = &device;
    // The pages and documents of an earlier device are dropped, so the layout always matches the
    // device given now.
    pages_.clear();
    stepDocuments_.clear();
    // With no rows there are no pages at all, so diagrams and steps are not shown either.
    if (content_.rows.empty()) return;
    const qreal pageHeight = device.height();
    const qreal gap = MmY(device, kBandGapMm);
    const qreal padding = MmY(device, kCellPaddingMm);
    const qreal width = device.width();
    // The page header is the credit and the title, each wrapped to the full width, plus one band
    // gap; every page type uses this same height.
    const qreal pageHeaderHeight =
        WrappedText(content_.credit, CreditFont(), width, Qt::AlignHCenter, device) +
        WrappedText(content_.title, TitleLineFont(), width, Qt::AlignHCenter, device) + gap;
    const qreal titleHeight = LineHeight(HeadingFont(), device) + gap;
    qreal columnHeaderHeight = 0;
    // The header is as tall as the tallest lower caption, plus one caption line for the upper text
    // and padding above and below; an upper text is counted as one line.
    for (const ReportColumn& column : ReportColumns())
        columnHeaderHeight =
            std::max(columnHeaderHeight,
                     WrappedText(HeaderLowerLine(column, content_), LowerLineFont(column),
                                 MmX(device, column.widthMm), column.align, device));
    columnHeaderHeight += LineHeight(CaptionFont(), device) + 2 * padding;

    qreal y = 0;
    bool pageHasDetail = false;
    // Every page gets the page header and the column header, and only the first page gets the
    // title band; y restarts at 0 on each page.
    const auto startPage = [&] {
        pages_.emplace_back();
        y = 0;
        pageHasDetail = false;
        auto& bands = pages_.back().bands;
        bands.push_back({ReportBand::Kind::PageHeader, -1, y, pageHeaderHeight});
        y += pageHeaderHeight;
        if (pages_.size() == 1) {
            bands.push_back({ReportBand::Kind::Title, -1, y, titleHeight});
            y += titleHeight;
        }
        bands.push_back({ReportBand::Kind::ColumnHeader, -1, y, columnHeaderHeight});
        y += columnHeaderHeight;
    };
    startPage();
    const auto& columns = ReportColumns();
    for (std::size_t row = 0; row < content_.rows.size(); ++row) {
        const QStringList& cells = content_.rows[row];
        qreal height = 0;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // The last column is measured in the bold explanation font it is painted in.
            const QFont& font = c + 1 == columns.size() ? ExplanationFont() : DetailFont();
            height = std::max(
                height, WrappedText(cells.value(static_cast<qsizetype>(c)), font,
                                    MmX(device, columns[c].widthMm), columns[c].align, device));
        }
        height += 2 * padding;
        // A band taller than a whole page still gets a page of its own, cut at its foot.
        if (pageHasDetail && y + height > pageHeight) startPage();
        pages_.back().bands.push_back({ReportBand::Kind::Detail, static_cast<int>(row), y, height});
        y += height;
        pageHasDetail = true;
    }
    // A page of each column's diagrams under the page header.
    for (std::size_t i = 0; i < content_.diagrams.size(); ++i) {
        pages_.emplace_back();
        auto& bands = pages_.back().bands;
        bands.push_back({ReportBand::Kind::PageHeader, -1, 0, pageHeaderHeight});
        // The diagram band fills everything under the page header.
        bands.push_back({ReportBand::Kind::Diagram, static_cast<int>(i), pageHeaderHeight,
                         pageHeight - pageHeaderHeight});
    }
    // Each column's steps from a new page on, laid out to the space under the page header and
    // cut into as many pages as they take.
    const QSizeF stepsPage(width, pageHeight - pageHeaderHeight);
    // The page size makes the document break itself into pages of stepsPage height. count is at
    // least 1, so a column whose steps lay out to no page still gets one. Each page band points at
    // the same document, and its part number picks the slice.
    for (std::size_t i = 0; i < content_.steps.size(); ++i) {
        auto document = std::make_unique<QTextDocument>();
        // The layout measures with the device's metrics, so its page breaks match what is painted;
        // the cast is there because this setter takes a non-const device.
        document->documentLayout()->setPaintDevice(const_cast<QPaintDevice*>(&device));
        document->setDefaultFont(ReportFont(9, false));
        document->setDefaultStyleSheet(
            QStringLiteral("h2 { font-size: 12pt; } h3 { font-size: 10pt; } "
                           "th { background-color: #e8e8e8; }"));
        document->setHtml(StepsPageHtml(content_.steps[i]));
        document->setPageSize(stepsPage);
        const int count = std::max(document->pageCount(), 1);
        for (int part = 0; part < count; ++part) {
            pages_.emplace_back();
            auto& bands = pages_.back().bands;
            bands.push_back({ReportBand::Kind::PageHeader, -1, 0, pageHeaderHeight});
            bands.push_back({ReportBand::Kind::Steps, static_cast<int>(i), pageHeaderHeight,
                             stepsPage.height(), part});
        }
        stepDocuments_.push_back(std::move(document));
    }
}

bool ColumnReport::Print(QPagedPaintDevice& device, int from, int to) {
    // The layout is set before Prepare, so the device size that Prepare reads is already A4
    // landscape with its margins.
    device.setPageLayout(ReportPageLayout());
    Prepare(device);
    const int count = PageCount();
    if (count == 0) return true;
    // from is raised to 1, and a to of 0 or less means the last page: with 5 pages, from 0 and to
    // 9 print pages 1 to 5. If from is still greater than to, nothing is painted and the result is
    // true.
    from = std::max(from, 1);
    to = to <= 0 ? count : std::min(to, count);
    if (from > to) return true;
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (int page = from; page <= to; ++page) {
        // A new page is started before each page but the first, so no blank leading page is made.
        if (page > from) device.newPage();
        PaintPage(painter, page - 1);
    }
    return painter.end();
}

void ColumnReport::PaintPage(QPainter& painter, int index) const {
    // Nothing is painted without an earlier Prepare or for an index outside the pages.
    if (!device_ || index < 0 || index >= PageCount()) return;
    const QPaintDevice& device = *device_;
    const qreal width = device.width();
    const qreal padding = MmY(device, kCellPaddingMm);
    const auto& columns = ReportColumns();
    // The painter is saved and restored so that pen changes made here do not reach the caller.
    painter.save();
    painter.setPen(Qt::black);
    for (const ReportBand& band : pages_[static_cast<std::size_t>(index)].bands) {
        switch (band.kind) {
            case ReportBand::Kind::PageHeader: {
                // The title is placed under the measured credit height, as Prepare measured it.
                const qreal credit =
                    WrappedText(content_.credit, CreditFont(), width, Qt::AlignHCenter, device,
                                &painter, QPointF(0, band.top));
                WrappedText(content_.title, TitleLineFont(), width, Qt::AlignHCenter, device,
                            &painter, QPointF(0, band.top + credit));
                break;
            }
            case ReportBand::Kind::Title:
                WrappedText(kReportHeading, HeadingFont(), width, Qt::AlignHCenter, device,
                            &painter, QPointF(0, band.top));
                break;
            case ReportBand::Kind::ColumnHeader: {
                const qreal upperHeight = LineHeight(CaptionFont(), device);
                for (const ReportColumn& column : columns) {
                    const qreal left = MmX(device, column.leftMm);
                    const qreal columnWidth = MmX(device, column.widthMm);
                    // The lower line always starts one caption line below the padding, so lower
                    // captions line up whether or not a column has an upper line.
                    if (!column.upper.isEmpty())
                        WrappedText(column.upper, CaptionFont(), columnWidth, column.align, device,
                                    &painter, QPointF(left, band.top + padding));
                    WrappedText(HeaderLowerLine(column, content_), LowerLineFont(column),
                                columnWidth, column.align, device, &painter,
                                QPointF(left, band.top + padding + upperHeight));
                }
                const qreal bottom = band.top + band.height;
                painter.drawLine(QPointF(0, bottom), QPointF(width, bottom));
                break;
            }
            case ReportBand::Kind::Detail: {
                const QStringList& cells = content_.rows[static_cast<std::size_t>(band.row)];
                for (std::size_t c = 0; c < columns.size(); ++c) {
                    const bool explanation = c + 1 == columns.size();
                    // The explanation is painted in red, and the pen goes back to black after the
                    // row.
                    painter.setPen(explanation ? Qt::red : Qt::black);
                    WrappedText(cells.value(static_cast<qsizetype>(c)),
                                explanation ? ExplanationFont() : DetailFont(),
                                MmX(device, columns[c].widthMm), columns[c].align, device, &painter,
                                QPointF(MmX(device, columns[c].leftMm), band.top + padding));
                }
                painter.setPen(Qt::black);
                break;
            }
            case ReportBand::Kind::Diagram: {
                const ReportDiagram& page = content_.diagrams[static_cast<std::size_t>(band.row)];
                const DiagramResult* result = page.result ? &*page.result : nullptr;
                // The two pictures in their own proportions, one above the other.
                const qreal half = band.height / 2;
                // The width is limited by the page width or by half the band height at the
                // picture's proportions. For example, with a picture twice as wide as high and
                // half at 500 px, the width is min(width, 1000), and the height is that width over
                // 2.
                const qreal pictureWidth = std::min(width, half * kInteractionPictureSize.width() /
                                                               kInteractionPictureSize.height());
                // The pictures are centred across the page.
                const qreal left = (width - pictureWidth) / 2;
                const qreal pictureHeight = pictureWidth * kInteractionPictureSize.height() /
                                            kInteractionPictureSize.width();
                PaintInteractionDiagram(painter,
                                        QRectF(left, band.top, pictureWidth, pictureHeight),
                                        page.column, result);
                PaintStrainState(painter,
                                 QRectF(left, band.top + half, pictureWidth, pictureHeight),
                                 page.column, result);
                break;
            }
            case ReportBand::Kind::Steps: {
                const QTextDocument& document = *stepDocuments_[static_cast<std::size_t>(band.row)];
                // Slice number part covers document y from part × height to one page further. With
                // height 1000, part 2 draws document y 2000 to 3000, shifted up to band.top and
                // clipped to that slice.
                const qreal pageTop = band.part * band.height;
                painter.save();
                painter.translate(0, band.top - pageTop);
                QAbstractTextDocumentLayout::PaintContext context;
                context.clip = QRectF(0, pageTop, width, band.height);
                context.palette.setColor(QPalette::Text, Qt::black);
                painter.setClipRect(context.clip);
                document.documentLayout()->draw(&painter, context);
                painter.restore();
                break;
            }
        }
    }
    painter.restore();
}

}  // namespace dorvek
