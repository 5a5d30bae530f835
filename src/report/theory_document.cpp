/*
 * Builds the HTML of the theory document and of the manual, and prints either one to a paged A4
 * PDF. BuildTheoryDocument numbers the source's equations and inserts the plan pictures as figures
 * before numbering figures. It then fills placeholders with the material, limit and example tables
 * and with the worked examples, whose pictures continue the figure count, and numbers the headings
 * last. BuildManualDocument loads docs: pictures and fills a message table from ScanMessageTexts
 * and MessageExplanation. Both return an HtmlDocument whose images map holds resources under the
 * names used in img src, which WriteHtmlPdf registers before laying out the text, filling the
 * contents and drawing each page with a page number.
 */
#include "report/theory_document.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

#include "common/message_service.h"
#include "design/row_access.h"
#include "drawing/column_drawing.h"
#include "report/solution_steps_html.h"
#include "section/section_types.h"
#include "store/material_classes.h"
#include "store/project.h"
#include "store/project_limits.h"
#include "store/template_project.h"

namespace dorvek {

namespace {

// The same table opening as the steps HTML, so generated tables and the step tables look alike in
// the document.
const QString kTable = u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"_qs;

// With heading true every cell becomes th, which the PDF style sheet shades grey.
QString Cells(const QStringList& cells, bool heading = false) {
    QString row = u"<tr>"_qs;
    for (const QString& cell : cells)
        row += (heading ? u"<th>"_qs : u"<td>"_qs) + cell + (heading ? u"</th>"_qs : u"</td>"_qs);
    return row + u"</tr>"_qs;
}

// The listed classes are shown in this order. fck comes from the class name, 0 if the name is not
// known, and a class whose values cannot be computed gives no row, so the table can be shorter
// than the list.
QString ConcreteTable() {
    QString html = kTable + Cells({u"Sınıf"_qs, u"fck (N/mm²)"_qs, u"fcd (N/mm²)"_qs, u"εcu"_qs,
                                   u"k1"_qs, u"k3"_qs, u"k3·fcd (N/mm²)"_qs},
                                  true);
    for (const char* name : {"C16/20", "C20/25", "C25/30", "C30/37", "C35/45", "C40/50", "C45/55",
                             "C50/60", "C55/67", "C60/75", "C70/85", "C80/95"}) {
        const QString className = QString::fromLatin1(name);
        const long double fck = FckOfClassName(className).value_or(0);
        const std::optional<ConcreteClassValues> v = ComputeConcreteClass(className, fck, 1.5L, 0);
        if (!v) continue;
        html += Cells({className, SignificantText(fck, 4), SignificantText(v->fcd, 5),
                       SignificantText(v->ecu, 3), SignificantText(v->k1, 4),
                       SignificantText(v->k3, 3), SignificantText(v->k3 * v->fcd, 5)});
    }
    return html + u"</table>"_qs;
}

// The header states fyd = fyk / 1.15, while the printed values come from ComputeSteelClass for
// each listed class. Unknown names give fyk 0, and failed computations give no row.
QString SteelTable() {
    QString html = kTable + Cells({u"Sınıf"_qs, u"fyk (N/mm²)"_qs, u"fyd = fyk / 1.15"_qs,
                                   u"Es (N/mm²)"_qs, u"εyd = fyd / Es"_qs},
                                  true);
    for (const char* name : {"S220", "S420", "B420B", "B420C", "B500A", "B500B", "B500C"}) {
        const QString className = QString::fromLatin1(name);
        const long double fyk = FykOfClassName(className).value_or(0);
        const std::optional<SteelClassValues> v = ComputeSteelClass(className, fyk);
        if (!v) continue;
        html += Cells({className, SignificantText(fyk, 4), SignificantText(v->fyd, 6),
                       SignificantText(v->es, 6), SignificantText(v->esd, 4)});
    }
    return html + u"</table>"_qs;
}

// Rows follow the order of shown, not the order of kProjectLimits. Each field is looked up by
// name, so a field with no matching limit is left out. The standard and theory values print with 6
// significant digits, and the unit column is empty for ratios.
QString LimitTable() {
    struct Shown {
        const char* field;
        const char* meaning;
        const char* unit;
    };
    const Shown shown[] = {
        {"MinRO", "en küçük donatı oranı ρmin", ""},
        {"MaxRO", "en büyük donatı oranı ρmax", ""},
        {"MinAc", "en küçük kesit alanı", "cm²"},
        {"MinPasPayi", "en küçük paspayı", "cm"},
        {"MinDonatiaraligi", "en küçük çubuk aralığı", "cm"},
        {"MaxDonatiaraligi", "en büyük çubuk aralığı", "cm"},
        {"MinBDikdortgen", "dikdörtgende en küçük b", "cm"},
        {"MinDDikdortgen", "dikdörtgende en küçük d", "cm"},
        {"MaxB_DoraniDikdortgen", "dikdörtgende en büyük uzun/kısa kenar oranı", ""},
        {"MindDAire", "dairede en küçük çap", "cm"},
        {"MindHalka", "halkada en küçük dış çap", "cm"},
    };
    QString html = kTable + Cells({u"Alan"_qs, u"Anlamı"_qs, u"Yeni projede"_qs,
                                   u"Kuramsal kipte"_qs, u"Birim"_qs},
                                  true);
    // Every limit is scanned for every shown field; a name present twice in kProjectLimits would
    // give two rows.
    for (const Shown& s : shown)
        for (const ProjectLimit& limit : kProjectLimits)
            if (qstrcmp(limit.name, s.field) == 0)
                html += Cells({QString::fromLatin1(s.field), QString::fromUtf8(s.meaning),
                               SignificantText(limit.standard, 6), SignificantText(limit.theory, 6),
                               QString::fromUtf8(s.unit)});
    return html + u"</table>"_qs;
}

// Examples are numbered from 1, in the same order that ExamplesHtml numbers their sections, so the
// summary's numbers match the headings. The forces column shows nd, mxd and myd as the design used
// them, and Ast prints with 8 significant digits.
QString ExampleSummary(const std::vector<WorkedExample>& examples) {
    QString html = kTable + Cells({u"Örnek"_qs, u"Kesit"_qs, u"Nd, Mxd, Myd"_qs, u"Ast (mm²)"_qs,
                                   u"Seçilen"_qs, u"Yöntem"_qs},
                                  true);
    int n = 0;
    for (const WorkedExample& e : examples) {
        const SolutionSteps& s = e.steps;
        html += Cells({QString::number(++n), s.type + u" ("_qs + QString::number(s.plan) + u")"_qs,
                       SignificantText(s.nd, 6) + u"; "_qs + SignificantText(s.mxd, 6) + u"; "_qs +
                           SignificantText(s.myd, 6) + u" "_qs +
                           QString::fromStdString(s.forceUnit + ", " + s.momentLabel),
                       SignificantText(s.rowAst, 8), s.chosen,
                       s.byCapacity ? u"kapasite yöntemi"_qs
                                    : u"Newton–Raphson, "_qs + QString::number(s.attempt) +
                                          u". başlangıç"_qs});
    }
    return html + u"</table>"_qs;
}

// Each example gets an h2 of "Örnek n" and its purpose paragraph. An example that failed prints
// its escaped error and skips everything else, including pictures, so the figure count does not
// move for it.
QString ExamplesHtml(const std::vector<WorkedExample>& examples, int& figure,
                     std::map<QString, QImage>& images) {
    QString html;
    int n = 0;
    for (const WorkedExample& e : examples) {
        ++n;
        html += u"<h2>Örnek "_qs + QString::number(n) + u": "_qs + e.spec.title + u"</h2>"_qs;
        html += u"<p>"_qs + e.spec.purpose + u"</p>"_qs;
        if (!e.error.isEmpty()) {
            html += u"<p>Örnek hesaplanamadı: "_qs + e.error.toHtmlEscaped() + u"</p>"_qs;
            continue;
        }
        if (e.spec.theoryMode) {
            const SolutionSteps& s = e.steps;
            // base = fcd·b·h is the common divisor of the dimensionless values. With fcd = 20 and
            // b = h = 400, base is 3 200 000, and Nd = 1 600 000 gives ν = 0.5.
            const long double base = s.material.fcd * s.b * s.d;
            html += u"<p>Boyutsuz değerler: ν = Nd / (fcd·b·h) = "_qs +
                    SignificantText(s.nd / base, 4) + u", μ = Mxd / (fcd·b·h²) = "_qs +
                    SignificantText(s.mxd / (base * s.d), 4) + u", d′/h = "_qs +
                    SignificantText(s.coverY / s.d, 3) +
                    u"; bulunan ω = Ast·fyd / (fcd·b·h) = "_qs +
                    SignificantText(s.ast * s.material.fyd / base, 4) + u".</p>"_qs;
        }
        if (!e.combinations.empty()) {
            html += u"<p>Yük birleşimleri ve her birinin tasarımı:</p>"_qs + kTable;
            // Row 0 of the combinations is the header and is printed with th cells. From every row
            // only columns 0–3 and 7–9 are shown, each HTML-escaped.
            for (std::size_t row = 0; row < e.combinations.size(); ++row) {
                const CombinationRow& cells = e.combinations[row];
                QStringList shown;
                for (int column : {0, 1, 2, 3, 7, 8, 9})
                    shown << cells[static_cast<std::size_t>(column)].toHtmlEscaped();
                html += Cells(shown, row == 0);
            }
            html +=
                u"</table><p>Belirleyici birleşim en büyük Ast isteyendir; aşağıdaki adımlar "
                u"onun içindir.</p>"_qs;
        }
        StepPictures pictures;
        pictures.firstFigure = figure;
        // A null image yields an empty name, which the steps HTML leaves out. Each real image is
        // stored as "res:" + key + kind and advances figure by one, matching the one number Figure
        // gives it, since firstFigure was taken before the first add.
        const auto add = [&](const QImage& image, const char* kind) {
            if (image.isNull()) return QString();
            const QString name = u"res:"_qs + e.spec.key + QString::fromLatin1(kind);
            images[name] = image;
            ++figure;
            return name;
        };
        // Picture order here (section, strain, interaction) must match the order SolutionStepsHtml
        // places them, or the numbers would be attached to the wrong captions.
        pictures.section = add(e.section, "-kesit");
        pictures.strain = add(e.strain, "-gerinim");
        pictures.interaction = add(e.interaction, "-etkilesim");
        html += SolutionStepsHtml(e.steps, pictures);
    }
    return html;
}

}  // namespace

// Writes the example project into the scratch folder and opens its tables. Each column is drawn at
// the starting zoom without forces, and its plan number, the plan's hint and the shown image are
// collected. A failed write or open returns an empty list.
std::vector<PlanPicture> DrawPlanPictures(const QString& scratchFolder) {
    std::vector<PlanPicture> pictures;
    ProcessState state;
    state.programFolder = scratchFolder;
    state.projectFolder = QDir(scratchFolder).filePath(u"planlar.dvk"_qs);
    if (!WriteExampleProject(state.projectFolder, {})) return pictures;
    HeadlessMessagePlatform platform(false);
    MessageService messages(state, platform);
    Project project(state);
    if (!project.OpenTables()) return pictures;
    {
        // The designer and drawings live in an inner block so they are gone before CloseTables is
        // called.
        ColumnDesigner designer(project, messages);
        designer.RefreshUnits();
        SectionDrawing drawing(messages);
        drawing.options.forces = false;
        ColumnDrawing columnDrawing(designer, drawing);
        Table& k = designer.Columns();
        for (k.First(); !k.Eof(); k.Next()) {
            columnDrawing.Redraw(kZoomStart, false);
            PlanPicture picture;
            // The plan number is stored as a real in the table and truncated to int here. An
            // unknown plan leaves the description empty.
            picture.plan = static_cast<int>(RowReal(k, u"Donatiplani"_qs));
            if (const PlanInfo* plan = FindPlan(picture.plan))
                picture.description =
                    QString::fromUtf8(plan->hint.data(), static_cast<qsizetype>(plan->hint.size()));
            picture.image = drawing.ShownImage();
            pictures.push_back(picture);
        }
    }
    project.CloseTables();
    return pictures;
}

namespace {

// <denklem id="x">…</denklem> numbered (n) in order; {{ref:x}} becomes "(n)".
QString NumberEquations(QString html) {
    // Equations are numbered in the order they appear. A reference is replaced only after every
    // equation has been numbered, so a {{ref:x}} placed before its equation still gets the right
    // number.
    std::map<QString, int> equations;
    const QRegularExpression equation(u"<denklem id=\"([^\"]+)\">(.*?)</denklem>"_qs,
                                      QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype last = 0;
    auto it = equation.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        // The number is the count of ids seen so far plus one, so with distinct ids the n-th
        // equation gets n.
        const int number = static_cast<int>(equations.size()) + 1;
        equations[m.captured(1)] = number;
        // The text between matches is copied unchanged, and each equation becomes a three-cell
        // table: an empty margin, the centred equation, and "(n)" at the right.
        out += html.mid(last, m.capturedStart() - last);
        out +=
            u"<table width=\"100%\" cellpadding=\"2\"><tr><td width=\"8%\"></td>"
            u"<td align=\"center\">"_qs +
            m.captured(2) + u"</td><td width=\"8%\" align=\"right\">("_qs +
            QString::number(number) + u")</td></tr></table>"_qs;
        last = m.capturedEnd();
    }
    // Text after the last equation is appended; without any match out stays empty and html is
    // returned unchanged.
    html = out + html.mid(last);
    for (const auto& [id, number] : equations)
        html.replace(u"{{ref:"_qs + id + u"}}"_qs, u"("_qs + QString::number(number) + u")"_qs);
    return html;
}

// <sekil src="r" genislik="w">caption</sekil> numbered from `figure` on; {{sekil:r}} gives the
// number.
QString NumberFigures(QString html, int& figure) {
    // figure is shared by reference, so the caller continues numbering after the last figure found
    // here. References become the bare number, while equation references get parentheses.
    std::map<QString, int> figures;
    const QRegularExpression picture(
        u"<sekil src=\"([^\"]+)\" genislik=\"(\\d+)\">(.*?)</sekil>"_qs,
        QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype last = 0;
    auto it = picture.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        figures[m.captured(1)] = figure;
        out += html.mid(last, m.capturedStart() - last);
        out += u"<p align=\"center\"><img src=\""_qs + m.captured(1) + u"\" width=\""_qs +
               m.captured(2) + u"\"><br><b>Şekil "_qs + QString::number(figure) + u":</b> "_qs +
               m.captured(3) + u"</p>"_qs;
        // The counter advances once per figure tag, in document order.
        ++figure;
        last = m.capturedEnd();
    }
    html = out + html.mid(last);
    for (const auto& [id, number] : figures)
        html.replace(u"{{sekil:"_qs + id + u"}}"_qs, QString::number(number));
    return html;
}

// Numbered headings: "3" for h1, "3.2" for h2.
QString NumberHeadings(const QString& html) {
    // The backreference makes an h1 end only at </h1> and an h2 only at </h2>. Without
    // DotMatchesEverything, a heading whose text spans a line break is not numbered.
    const QRegularExpression heading(u"<h([12])([^>]*)>(.*?)</h\\1>"_qs);
    QString out;
    qsizetype last = 0;
    int h1 = 0, h2 = 0;
    auto it = heading.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        out += html.mid(last, m.capturedStart() - last);
        QString number;
        // An h1 resets the h2 count: h1, h2, h2, h1, h2 give 1, 1.1, 1.2, 2, 2.1, and an h2 before
        // any h1 gets 0.n.
        if (m.captured(1) == u"1"_qs) {
            number = QString::number(++h1);
            h2 = 0;
        } else {
            number = QString::number(h1) + u"."_qs + QString::number(++h2);
        }
        // Tag attributes are kept; two spaces separate the number from the heading text.
        out += u"<h"_qs + m.captured(1) + m.captured(2) + u">"_qs + number + u"  "_qs +
               m.captured(3) + u"</h"_qs + m.captured(1) + u">"_qs;
        last = m.capturedEnd();
    }
    return out + html.mid(last);
}

// Only the first title element is read; a source without one gives an empty title, and
// WriteHtmlPdf then uses the file name.
QString TitleOf(const QString& html) {
    const QRegularExpression title(u"<title>(.*?)</title>"_qs);
    const auto match = title.match(html);
    return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

// The order of steps matters. Equations are numbered first. Plan figures are inserted before
// figures are numbered so they receive numbers. The examples are inserted after, so their pictures
// continue from the last theory figure. Headings are numbered last so the examples' h2 sections
// are numbered too.
HtmlDocument BuildTheoryDocument(const QString& source, const std::vector<WorkedExample>& examples,
                                 const std::vector<PlanPicture>& plans) {
    HtmlDocument document;
    document.title = TitleOf(source);
    QString html = NumberEquations(source);

    // The plan pictures become figures of the source.
    QString planHtml;
    // Each plan's picture is stored as "res:plan" + number; two pictures with the same plan number
    // share one name, and the later image replaces the earlier one.
    for (const PlanPicture& plan : plans) {
        const QString name = u"res:plan"_qs + QString::number(plan.plan);
        document.images[name] = plan.image;
        planHtml += u"<sekil src=\""_qs + name + u"\" genislik=\"230\">"_qs +
                    plan.description.toHtmlEscaped() + u"</sekil>"_qs;
    }
    // All plan figures replace the placeholder as one block, 230 pixels wide each, with the
    // escaped hint as caption.
    html.replace(u"{{PLANLAR}}"_qs, planHtml);

    // Figures of the theory part, numbered in order; the examples' pictures follow them.
    int figure = 1;
    html = NumberFigures(html, figure);
    html.replace(u"{{BETON_TABLOSU}}"_qs, ConcreteTable());
    html.replace(u"{{CELIK_TABLOSU}}"_qs, SteelTable());
    html.replace(u"{{SINIRLAR}}"_qs, LimitTable());
    html.replace(u"{{ORNEK_OZETI}}"_qs, ExampleSummary(examples));
    // ExamplesHtml receives figure by reference and the images map, so example pictures are
    // numbered after the theory figures and registered with the document.
    html.replace(u"{{ORNEKLER}}"_qs, ExamplesHtml(examples, figure, document.images));
    document.html = NumberHeadings(html);
    return document;
}

// Walks every .cpp and .h file under the folder, skipping unreadable ones, and collects string
// literals that begin with HATA: or UYARI:. The result is sorted and free of duplicates, in the
// order the manual's message table lists them.
std::vector<QString> ScanMessageTexts(const QString& sourceFolder) {
    // A string literal that starts with the word and its colon, escapes allowed inside.
    const QRegularExpression literal(u"\"((?:HATA|UYARI):(?:[^\"\\\\]|\\\\.)*)\""_qs);
    std::vector<QString> texts;
    QDirIterator it(sourceFolder, {u"*.cpp"_qs, u"*.h"_qs}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString code = QString::fromUtf8(file.readAll());
        auto matches = literal.globalMatch(code);
        while (matches.hasNext()) {
            QString text = matches.next().captured(1);
            // Escaped line breaks become spaces; other escapes, such as \", stay as they are
            // written in the source.
            text.replace(u"\\r"_qs, u" "_qs).replace(u"\\n"_qs, u" "_qs);
            // The text after the first colon must have at least three characters and must not be
            // "...", which drops literals that are only a prefix.
            const QString rest = text.mid(text.indexOf(u':') + 1).trimmed();
            if (rest.size() < 3 || rest == u"..."_qs) continue;
            // A literal ending in a space is a message continued with a value at run time; " …"
            // marks the missing part before the spaces are simplified.
            if (text.endsWith(u' ')) text = text.trimmed() + u" …"_qs;
            texts.push_back(text.simplified());
        }
    }
    // std::unique removes only neighbouring duplicates, so the sort must come first.
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

// Maps a scanned message to its explanation by prefix. A message with no matching entry gets an
// empty string, and the manual then prints general advice.
QString MessageExplanation(const QString& text) {
    // The word and the rest are apart, so that the scan of the sources does not take the
    // table's keys for messages.
    struct Entry {
        const char* word;
        const char* start;
        const char* explanation;
    };
    static const Entry entries[] = {
        {"HATA", "Beton C25/30 projede tanımlı değil",
         "Kolonun beton sınıfı projede yok ve yerine alınacak C25/30 da tanımlı değil. Ayarlar "
         "penceresinin beton sınıfları sayfasında sınıfı tanımlayın."},
        {"HATA", "Çelik B420C projede tanımlı değil",
         "Kolonun çelik sınıfı projede yok ve yerine alınacak B420C de tanımlı değil. Ayarlar "
         "penceresinin çelik sınıfları sayfasında sınıfı tanımlayın."},
        {"HATA", "DonatiXY değeri geçersiz",
         "Donatı koordinatlarının bir satırı okunamadı. Her satır \"X Y\" (iki sayı, ondalık "
         "ayracı nokta) ya da çubuk çizgisi \"T i j\" olmalıdır."},
        {"HATA", "KesitXY değeri geçersiz",
         "Kesit koordinatlarının bir satırı okunamadı. Her satır \"X Y\" biçiminde iki sayı "
         "olmalıdır."},
        {"HATA", "Donatı aralığı sıfırdan büyük olmalı",
         "En büyük çubuk aralığı (Maxara) sıfır ya da negatif. Pozitif bir aralık girin."},
        {"HATA", "Donatı koordinatları verilmemiş",
         "Bu planda çubukların yerini kullanıcı verir; donatı koordinatları kutusuna en az bir "
         "satır yazın."},
        {"HATA", "Donatı sayısı en fazla 4000",
         "Bir kesitte en çok 4000 çubuk olabilir; çubuk sayısını azaltın."},
        {"HATA", "Donatı sayısı",
         "Donatı sayısı bu plan için uygun değil; mesajdaki koşula göre (en az sayı, çift "
         "sayı gibi) düzeltin."},
        {"HATA", "Ekle başarısız oldu",
         "Yeni kolon eklenemedi. Çoğunlukla \"KOLON?\" adlı, adı henüz verilmemiş bir kolon "
         "zaten vardır: önce ona bir ad verin."},
        {"HATA", "Kesit anlamsız",
         "Kesit koordinatları alanı sıfır olan ya da kendini kesen bir çokgen veriyor. Köşeleri "
         "çevre boyunca sırayla verin."},
        {"HATA", "Kesit boyutları paspaylarına göre çok küçük",
         "Paspayları düşüldüğünde çubuklara yer kalmıyor; kesiti büyütün ya da paspaylarını "
         "küçültün."},
        {"HATA", "Kesit koordinatları hatalı",
         "Kesit koordinatları okunamadı ya da bir köşe aralığın dışında; satırları "
         "denetleyin."},
        {"HATA", "Kesit nokta sayisi en az 3", "Bir çokgenin en az üç köşesi olmalıdır."},
        {"HATA", "Kesit nokta sayısı en fazla 500", "Kesit en çok 500 köşeyle verilebilir."},
        {"HATA", "Kesit verileri yetersiz",
         "Kesit hazırlanamadı ya da hiç çubuk yok. Boyutları, koordinatları ve donatı sayısını "
         "denetleyip yeniden hesaplayın."},
        {"HATA", "İki kenarın oranı",
         "Dikdörtgen kesitin uzun kenarı kısa kenarının ayarlardaki \"Max iki kenarın oranı\" "
         "katından uzun: böyle bir kesit kolon değil perdedir. Kesitin boyutlarını ya da "
         "sınırı denetleyin."},
        {"HATA", "Kesitin",
         "Kesitin bir boyutu ayarlardaki en küçük değerin altında; mesaj hangisi olduğunu "
         "söyler. Boyutu büyütün ya da sınırı ayarlar penceresinde değiştirin."},
        {"HATA", "Normal kuvvet çekme olamaz",
         "Nd negatif. Program basınç altındaki kolonları hesaplar; çekme kolonları yöntemin "
         "dışındadır."},
        {"HATA", "Normal kuvvet çok büyük",
         "Nd, yönetmeliğin izin verdiği en büyük eksenel kuvveti aşıyor (mesaj sınırı verir). "
         "Kesiti büyütün ya da beton sınıfını yükseltin."},
        {"HATA", "Paspayları kesite sığmıyor",
         "b − 2·Px ya da d − 2·Py sıfır veya negatif: paspaylarını küçültün."},
        {"HATA", "Çözüm bulunamadı",
         "Başlangıç noktalarının hiçbiri yakınsamadı ve kapasite yöntemi de kesit alanına "
         "kadar yükü taşıyan bir donatı alanı bulamadı. Kesiti büyütün ya da malzemeyi yükseltin; "
         "\"Max itrasyon\" ve \"Tolerans\" değerlerini değiştirip yeniden deneyebilirsiniz."},
        {"UYARI", "Bu beton deprem bölgelerinde kullanılamaz",
         "C20/25'ten düşük sınıflı beton deprem bölgelerinde kullanılamaz; daha yüksek bir "
         "sınıf seçin."},
        {"UYARI", "Bu betonu kullanıcı tanımlamıştır",
         "Beton sınıfı standart değil; değerlerini ayarlar penceresinde denetleyin."},
        {"UYARI", "Bu çelik Deprem Yönetmeliğini sağlamaz",
         "B420B deprem yönetmeliğinin kolon çeliği koşullarını sağlamaz; B420C seçin."},
        {"UYARI", "Bu çelik çok gevrektir",
         "Bu çelik sınıfının sünekliği kolonlar için yetersizdir; B420C seçin."},
        {"UYARI", "Bu çeliği kullanıcı tanımlamıştır",
         "Çelik sınıfı standart değil; değerlerini ayarlar penceresinde denetleyin."},
        {"UYARI", "Bu çeliğin kolonlarda kullanımı yasaktır",
         "B500 sınıfları ve S220 kolonlarda kullanılamaz; B420C seçin."},
        {"UYARI", "C25/30 dan daha düşük dayanımlı beton önerilmez",
         "C20/25 gibi düşük sınıflar önerilmez; C25/30 ya da üstünü seçin."},
        {"UYARI", "Donatı aralığı alt-üst sınırlar dışında",
         "Çubuklar arasındaki açıklık ayarlardaki en küçük ya da en büyük aralığın dışında. "
         "Çubuk sayısını ya da en büyük aralığı değiştirin."},
        {"UYARI", "Donatı planını değiştiriyorsunuz",
         "Plan değişince programın yerleştirdiği çubuklar ve koordinatlar yeniden kurulur; "
         "devam etmeden önce sorunun yanıtını seçin."},
        {"UYARI", "Donatı çapları yetersiz kaldı",
         "İşaretli çapların hiçbiri gereken alanı karşılamıyor. \"Çaplar\" sayfasında daha "
         "büyük çapları işaretleyin ya da çubuk sayısını artırın."},
        {"UYARI", "Kesit alanı en az Ac=",
         "Kesit alanı ayarlardaki en küçük alanın altında; kesiti büyütün."},
        {"UYARI", "Kesit aşırı büyük",
         "Kesit boyutları olağan dışı büyük; çoğunlukla birim yanlışlığıdır (mm yerine m gibi). "
         "Birimleri denetleyin."},
        {"UYARI", "Max oran aşıldı",
         "Seçilen donatının oranı ρmax'ı aşıyor; seçim yazılır ama kesit büyütülmelidir."},
    };
    // The first entry whose word, ": " and start form a prefix of the text wins, so a longer start
    // must come before a shorter one it begins with, as "Donatı sayısı en fazla 4000" comes before
    // "Donatı sayısı".
    for (const Entry& entry : entries)
        if (text.startsWith(QString::fromUtf8(entry.word) + u": "_qs +
                            QString::fromUtf8(entry.start)))
            return QString::fromUtf8(entry.explanation);
    return {};
}

// Each docs: picture named in the source is loaded from pictureFolder under its docs: name. The
// message table is built from the given texts and their explanations, and then equations, figures
// and headings are numbered in the same order as the theory document.
HtmlDocument BuildManualDocument(const QString& source, const QString& pictureFolder,
                                 const std::vector<QString>& messages) {
    HtmlDocument document;
    document.title = TitleOf(source);
    QString html = source;
    const QRegularExpression picture(u"src=\"docs:([^\"]+)\""_qs);
    auto it = picture.globalMatch(html);
    while (it.hasNext()) {
        const QString file = it.next().captured(1);
        document.images[u"docs:"_qs + file] = QImage(QDir(pictureFolder).filePath(file));
    }
    // Both the message and its explanation are HTML-escaped; a message without an explanation gets
    // the general advice to check the column's data.
    QString table = kTable + Cells({u"İleti"_qs, u"Anlamı ve yapılacak"_qs}, true);
    for (const QString& text : messages) {
        const QString explanation = MessageExplanation(text);
        table += Cells({text.toHtmlEscaped(), explanation.isEmpty()
                                                  ? u"Kolonun verilerini denetleyin."_qs
                                                  : explanation.toHtmlEscaped()});
    }
    html.replace(u"{{MESAJLAR}}"_qs, table + u"</table>"_qs);
    int figure = 1;
    document.html = NumberHeadings(NumberFigures(NumberEquations(html), figure));
    return document;
}

namespace {

// A level 1 or 2 heading with its text and its page number as HeadingsOf measures it.
struct Heading {
    int level = 0;
    QString text;
    int page = 0;
};

// The headings of the laid-out document with the page each starts on.
std::vector<Heading> HeadingsOf(QTextDocument& document, qreal pageHeight) {
    std::vector<Heading> headings;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level < 1 || level > 2) continue;
        const QRectF rect = document.documentLayout()->blockBoundingRect(block);
        headings.push_back(
            {level, block.text().trimmed(), static_cast<int>(rect.top() / pageHeight) + 1});
    }
    return headings;
}

// h1 entries are bold, and h2 entries are indented by four non-breaking spaces; page numbers sit
// right-aligned in a second column.
QString ContentsHtml(const std::vector<Heading>& headings) {
    QString html = u"<table width=\"100%\" cellpadding=\"1\">"_qs;
    for (const Heading& h : headings) {
        const QString indent = h.level == 1 ? QString() : u"&nbsp;&nbsp;&nbsp;&nbsp;"_qs;
        const QString text =
            h.level == 1 ? u"<b>"_qs + h.text.toHtmlEscaped() + u"</b>"_qs : h.text.toHtmlEscaped();
        html += u"<tr><td>"_qs + indent + text + u"</td><td align=\"right\">"_qs +
                (h.page > 0 ? QString::number(h.page) : u"00"_qs) + u"</td></tr>"_qs;
    }
    return html + u"</table>"_qs;
}

}  // namespace

// Prints the document on A4 with 20 mm margins at 300 dpi. It returns false when painting cannot
// start or the written file is empty.
bool WriteHtmlPdf(const HtmlDocument& source, const QString& target) {
    QPdfWriter writer(target);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(source.title.isEmpty() ? QFileInfo(target).completeBaseName() : source.title);
    writer.setCreator(u"Dorvek"_qs);
    // The paint rectangle is in device pixels. Four percent of its height is kept for the footer,
    // and the rest is the text page height used by the layout.
    const QRectF paint = writer.pageLayout().paintRectPixels(writer.resolution());
    const qreal footer = paint.height() * 0.04;
    const QSizeF pageSize(paint.width(), paint.height() - footer);

    QTextDocument document;
    // The writer is the paint device for the layout, so line breaks and page breaks use the PDF's
    // own font metrics.
    document.documentLayout()->setPaintDevice(&writer);
    // Without shaping "fl" and "fi" stay two letters (no ligatures) for a reader that copies
    // or searches the text.
    QFont font(u"DejaVu Sans"_qs, 10);
    // The style strategy is set on the document's default font, so the body text uses it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(
        u"h1 { font-size: 16pt; } h2 { font-size: 13pt; } h3 { font-size: 11pt; } "
        u"th { background-color: #e8e8e8; }"_qs);
    // Images are registered under their names before any setHtml, so every img src in the HTML
    // finds its resource.
    for (const auto& [name, image] : source.images)
        document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    // The contents passes run only when the placeholder is present; otherwise one layout is
    // enough.
    const bool contents = source.html.contains(u"{{ICINDEKILER}}"_qs);
    // Each pass replaces the placeholder with contents built from the given headings and lays the
    // document out again, so the block rectangles that HeadingsOf reads are current.
    const auto layout = [&](const std::vector<Heading>& headings) {
        QString html = source.html;
        if (contents) html.replace(u"{{ICINDEKILER}}"_qs, ContentsHtml(headings));
        document.setHtml(html);
        document.setPageSize(pageSize);
        (void)document.pageCount();  // lays the document out
    };
    std::vector<Heading> headings;
    // The first pass has an empty contents table, giving the pages that the headings would have
    // without it.
    layout(headings);
    if (contents) {
        // The contents take as many lines with their pages as without, so the pages stay.
        headings = HeadingsOf(document, pageSize.height());
        // The second pass inserts the contents, which can push headings onto later pages. The
        // pages are therefore measured again, and the third layout prints those.
        layout(headings);
        headings = HeadingsOf(document, pageSize.height());
        layout(headings);
    }

    QPainter painter;
    // If painting cannot begin, no page is drawn and false is returned.
    if (!painter.begin(&writer)) return false;
    const int pages = document.pageCount();
    // Each page after the first starts with newPage, and the layout is drawn once per page.
    for (int page = 0; page < pages; ++page) {
        if (page > 0) writer.newPage();
        painter.save();
        // The layout is shifted up by the page's offset and clipped to its band; for a page height
        // of 3000, index 2 is shifted by −6000 and clipped to y 6000–9000.
        painter.translate(0, -page * pageSize.height());
        const QRectF clip(0, page * pageSize.height(), pageSize.width(), pageSize.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        painter.setClipRect(clip);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        // The footer is drawn after restore, outside the shift and clip, in the lower 80% of the
        // reserved strip.
        painter.setFont(QFont(u"DejaVu Sans"_qs, 9));
        painter.drawText(QRectF(0, paint.height() - footer * 0.8, paint.width(), footer * 0.8),
                         Qt::AlignCenter, QString::number(page + 1));
    }
    // Success needs both a clean end of painting and a target file that is not empty.
    return painter.end() && QFileInfo(target).size() > 0;
}

}  // namespace dorvek
