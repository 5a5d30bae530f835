// The command line of dorvek-batch.
#include <algorithm>
#include <charconv>

#include "batch.h"
#include "common/number_format.h"
#include "common/turkish_text.h"

namespace dorvek::batch {

namespace {

QString DiameterList() {
    QStringList items;
    for (int diameter : DesignerOptions().diameters) items << QString::number(diameter);
    return items.join(", ");
}

// A whole number of digits with an optional "+", at least 1.
std::optional<int> ReadPositiveInteger(const QString& text) {
    // The text is trimmed first, so " 16 " is read as 16. One leading "+" is removed because
    // std::from_chars does not accept a plus sign. "++5" therefore still fails.
    std::string digits = text.trimmed().toStdString();
    if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
    int value = 0;
    const char* end = digits.data() + digits.size();
    // std::from_chars stops at the first character that is not a digit. Checking ptr against end
    // rejects "12a" and "1.5". A value too large for int gives result_out_of_range, and "-3"
    // parses to -3 and is then rejected by value < 1. For example, "+16" becomes "16", which gives
    // 16, while "0" gives nullopt.
    const auto [ptr, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || ptr != end || value < 1) return std::nullopt;
    return value;
}

// The text is split on commas, and each item must be a positive integer found among the offered
// diameters. The first bad item sets error, naming the item and the offered list, and the function
// returns nullopt. An empty text or a trailing comma ("14,") yields an empty item and fails.
// Duplicates and the given order are kept.
std::optional<std::vector<int>> ReadDiameters(const QString& text, QString& error) {
    // The offered array is copied once, so the options are not read again for every item.
    const std::array<int, 13> offered = DesignerOptions().diameters;
    std::vector<int> diameters;
    for (const QString& item : text.split(',')) {
        const std::optional<int> diameter = ReadPositiveInteger(item);
        if (!diameter || std::find(offered.begin(), offered.end(), *diameter) == offered.end()) {
            error = QStringLiteral("--diameters: '%1' çap listesinde yok (%2)")
                        .arg(item.trimmed(), DiameterList());
            return std::nullopt;
        }
        diameters.push_back(*diameter);
    }
    return diameters;
}

// "FORCE,LENGTH" with units the project may choose, such as "kN,cm".
std::optional<ProjectUnits> ReadUnits(const QString& text, QString& error) {
    // There must be exactly two comma-separated parts: "kN" and "kN,cm,m" both fail. Each part is
    // trimmed, so "kN, cm" is read like "kN,cm".
    const QStringList parts = text.split(',');
    if (parts.size() == 2) {
        const ProjectUnits units{parts[0].trimmed().toStdString(),
                                 parts[1].trimmed().toStdString()};
        if (IsOfferedForceUnit(units.force) && IsOfferedLengthUnit(units.length)) return units;
    }
    // A wrong part count and a unit that is not offered both give this same message, which quotes
    // the whole untrimmed text.
    error = QStringLiteral(
                "--units: KUVVET,UZUNLUK olmalı (kuvvet N, kN, kgf, tf; uzunluk m, cm, mm), "
                "'%1' değil")
                .arg(text);
    return std::nullopt;
}

}  // namespace

// Arguments are read left to right and reading stops at the first error. After the loop, the
// combinations are checked and reportOnly is derived. runOptions collects the names of the options
// that ask for a design run. It serves both the combination messages and the choice between a run
// and a report of stored results.
ParsedArguments ParseArguments(const QStringList& arguments) {
    ParsedArguments parsed;
    Arguments& a = parsed.arguments;
    QString& error = parsed.error;
    QStringList runOptions;
    // The error.isEmpty() condition stops the loop at the first fault, so only one message is ever
    // returned.
    for (qsizetype i = 0; i < arguments.size() && error.isEmpty(); ++i) {
        QString option = arguments[i];
        std::optional<QString> inlineValue;
        // "--name=value" is split into the option name and an inline value. Only arguments
        // beginning with "--" are split, so "-h=x" stays whole and is reported as an unknown
        // option. An inline value may be empty: "--csv=" gives an empty file name, and the
        // empty-name check reports it.
        if (option.startsWith(QLatin1String("--")) && option.contains('=')) {
            inlineValue = TextAfter(option, QStringLiteral("="));
            option = TextBefore(option, QStringLiteral("="));
        }
        // The inline value is used if there is one. Otherwise the next argument is consumed by
        // advancing i, so it is not read again as an option; "--csv --json" takes "--json" as the
        // file name. With nothing left, error is set and the caller breaks out of the loop.
        const auto value = [&]() -> std::optional<QString> {
            if (inlineValue) return inlineValue;
            if (i + 1 < arguments.size()) return arguments[++i];
            error = option + QStringLiteral(" bir değer ister");
            return std::nullopt;
        };
        // Flag options never call value(), so an inline value such as "--help=x" is dropped
        // without notice.
        if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            a.help = true;
        } else if (option == QLatin1String("--version")) {
            a.version = true;
        } else if (option == QLatin1String("--prepare")) {
            a.prepare = true;
        } else if (option == QLatin1String("--json")) {
            a.json = true;
        } else if (option == QLatin1String("--no-save")) {
            a.noSave = true;
        } else if (option == QLatin1String("--details")) {
            // The name is recorded as typed, without any inline value, because the combination
            // messages join these names.
            runOptions << option;
            a.details = true;
        } else if (option == QLatin1String("--mode")) {
            runOptions << option;
            const std::optional<QString> text = value();
            if (!text) break;
            // TurkishLower makes "TEK", "Tek" and "ÇOK" match. Both the ASCII "cok" and the
            // Turkish "çok" select the multi mode.
            const QString mode = TurkishLower(text->trimmed());
            if (mode == QLatin1String("tek"))
                a.mode = TripleMode::kSingle;
            else if (mode == QLatin1String("cok") || mode == u"çok")
                a.mode = TripleMode::kMulti;
            else
                error = QStringLiteral("--mode: 'tek' veya 'cok' olmalı, '%1' değil").arg(*text);
        } else if (option == QLatin1String("--max-iter")) {
            runOptions << option;
            const std::optional<QString> text = value();
            if (!text) break;
            // The value is only validated as a positive integer; the trimmed text itself is
            // stored. So "+5" is kept as "+5", not converted to 5.
            if (ReadPositiveInteger(*text))
                a.maxIterations = text->trimmed().toStdString();
            else
                error = QStringLiteral("--max-iter: pozitif bir tam sayı olmalı, '%1' değil")
                            .arg(*text);
        } else if (option == QLatin1String("--tolerance")) {
            runOptions << option;
            const std::optional<QString> text = value();
            if (!text) break;
            // Zero, negative and unreadable values fail, and the message asks for "." as the
            // decimal sign. As with --max-iter, the trimmed text is stored rather than the number.
            const std::optional<long double> tolerance = ParseNumber(*text);
            if (tolerance && *tolerance > 0)
                a.tolerance = text->trimmed().toStdString();
            else
                error = QStringLiteral(
                            "--tolerance: \".\" ile yazılmış pozitif bir sayı "
                            "olmalı, '%1' değil")
                            .arg(*text);
        } else if (option == QLatin1String("--diameters")) {
            runOptions << option;
            const std::optional<QString> text = value();
            if (!text) break;
            // ReadDiameters writes error itself. On failure a.diameters becomes nullopt and the
            // loop condition ends the reading.
            a.diameters = ReadDiameters(*text, error);
        } else if (option == QLatin1String("--strict-search")) {
            runOptions << option;
            a.strictSearch = true;
        } else if (option == QLatin1String("--csv")) {
            runOptions << option;
            const std::optional<QString> text = value();
            if (!text) break;
            // Only an empty name is rejected here. The name is stored untrimmed, and the
            // output-file checks happen elsewhere.
            a.csvFile = *text;
            if (a.csvFile.isEmpty()) error = QStringLiteral("--csv: dosya adı boş");
        } else if (option == QLatin1String("--pdf")) {
            // --pdf is not added to runOptions. Given alone with a project, it makes a report of
            // the stored results without a run.
            const std::optional<QString> text = value();
            if (!text) break;
            a.pdfFile = *text;
            if (a.pdfFile.isEmpty()) error = QStringLiteral("--pdf: dosya adı boş");
        } else if (option == QLatin1String("--pdf-diagrams")) {
            a.pdfDiagrams = true;
        } else if (option == QLatin1String("--pdf-steps")) {
            a.pdfSteps = true;
        } else if (option == QLatin1String("--picture")) {
            // --picture is not a run option because it also goes with --prepare. Its meaning
            // depends on which of the two it accompanies.
            const std::optional<QString> text = value();
            if (!text) break;
            a.pictureFolder = *text;
            if (a.pictureFolder.isEmpty()) error = QStringLiteral("--picture: klasör adı boş");
        } else if (option == QLatin1String("--diagram") ||
                   option == QLatin1String("--diagram-csv")) {
            // Diagrams show a design: they come with a run.
            runOptions << option;
            const std::optional<QString> text = value();
            if (!text) break;
            (option == QLatin1String("--diagram") ? a.diagramFolder : a.diagramCsvFolder) = *text;
            if (text->isEmpty()) error = option + QStringLiteral(": klasör adı boş");
        } else if (option == QLatin1String("--steps")) {
            // The steps show a design: they come with a run.
            runOptions << option;
            const std::optional<QString> text = value();
            if (!text) break;
            a.stepsFolder = *text;
            if (text->isEmpty()) error = QStringLiteral("--steps: klasör adı boş");
        } else if (option == QLatin1String("--units")) {
            const std::optional<QString> text = value();
            if (!text) break;
            // --units is not a run option either. It is checked against the run options,
            // --prepare, --picture and --pdf after the loop.
            a.units = ReadUnits(*text, error);
        } else if (option.startsWith('-') && option.size() > 1) {
            error = QStringLiteral("bilinmeyen seçenek: ") + option;
        } else if (a.project.isEmpty()) {
            a.project = option;
        } else {
            error = QStringLiteral("fazla bağımsız değişken: ") + option;
        }
    }
    // With --help or --version, the project and combination checks are skipped, so "--help" needs
    // no project. An error from the loop is still returned, and in that case reportOnly is left at
    // its initial value.
    if (a.help || a.version || !error.isEmpty()) return parsed;
    // The checks form one else-if chain, so only the first matching conflict is reported. Their
    // order decides which message a user sees when several conflicts apply.
    if (a.project.isEmpty())
        error = QStringLiteral("proje klasörü verilmedi");
    else if (a.json && !a.prepare)
        error = QStringLiteral("--json yalnız --prepare ile kullanılır");
    else if (a.units && (a.prepare || !runOptions.isEmpty() || !a.pictureFolder.isEmpty()))
        error = QStringLiteral("--units ile %1 kullanılmaz")
                    .arg(a.prepare               ? QStringLiteral("--prepare")
                         : !runOptions.isEmpty() ? runOptions.join(", ")
                                                 : QStringLiteral("--picture"));
    else if (a.prepare && !runOptions.isEmpty())
        error = QStringLiteral("--prepare ile %1 kullanılmaz").arg(runOptions.join(", "));
    else if ((a.prepare || a.units) && !a.pdfFile.isEmpty())
        error = QStringLiteral("%1 ile --pdf kullanılmaz")
                    .arg(a.prepare ? QStringLiteral("--prepare") : QStringLiteral("--units"));
    else if (!a.pdfFile.isEmpty() && runOptions.isEmpty() && !a.pictureFolder.isEmpty())
        // The report of the stored results draws nothing: the drawings come from a run.
        error = QStringLiteral(
            "--picture yalnız --pdf ile kullanılmaz: çizimler bir hesapla (--mode, --csv, ...) "
            "veya --prepare ile yazılır");
    else if (a.pdfDiagrams && a.pdfFile.isEmpty())
        error = QStringLiteral("--pdf-diagrams yalnız --pdf ile kullanılır");
    else if (a.pdfSteps && a.pdfFile.isEmpty())
        error = QStringLiteral("--pdf-steps yalnız --pdf ile kullanılır");
    // This line is reached even when a combination error was just set. It is true only when --pdf
    // is given with no run option. "--pdf r.pdf P" gives true, while "--pdf r.pdf --csv x P" gives
    // false, so the run happens before the report.
    a.reportOnly = !a.pdfFile.isEmpty() && runOptions.isEmpty();
    return parsed;
}

QString UsageText() {
    return QStringLiteral(
        "kullanım: dorvek-batch [--mode tek|cok] [--max-iter N] [--tolerance X]\n"
        "                       [--diameters 14,16,...] [--strict-search] [--csv DOSYA]\n"
        "                       [--details] [--pdf DOSYA] [--picture KLASÖR] [--diagram KLASÖR]\n"
        "                       [--diagram-csv KLASÖR] [--steps KLASÖR] [--no-save] PROJE\n"
        "          dorvek-batch --pdf DOSYA [--pdf-diagrams] [--pdf-steps] PROJE\n"
        "          dorvek-batch --prepare [--json] [--picture KLASÖR] [--no-save] PROJE\n"
        "          dorvek-batch --units KUVVET,UZUNLUK [--no-save] PROJE\n"
        "          dorvek-batch --help | --version\n");
}

// The help is the usage text followed by the description of each option and of the exit codes 0 to
// 3.
QString HelpText() {
    return UsageText() +
           QStringLiteral(
               "\n"
               "PROJE klasöründeki (beş tabloyu tutan herhangi bir klasör) bütün kolonların "
               "boyuna\n"
               "donatısını hesaplar ve sonuç tablosunu yazar. Sonuçlar, kolon penceresinde olduğu\n"
               "gibi projenin Kolonlar tablosuna kaydedilir (--no-save ile kaydedilmez).\n"
               "Standart çıktı: sonuç tablosu, kolonların hata ve uyarıları, sonuç satırı.\n"
               "Standart hata: hesap sırasındaki diğer iletiler \"BAŞLIK: metin\" biçiminde ve\n"
               "hesabı durduran hata; her ileti bir kez yazılır.\n"
               "  --mode tek|cok       tasarım üçlüsü: tek (kolonun Nd, Mxd, Myd değerleri;\n"
               "                       varsayılan) veya cok (bütün yük birleşimleri, iki uçta;\n"
               "                       tablo her kolonu belirleyen birleşimi ve ucu gösterir)\n"
               "  --max-iter N         Max itrasyon (varsayılan 100)\n"
               "  --tolerance X        Tolerans, N ve N.mm olarak (varsayılan 0.1)\n"
               "  --diameters LİSTE    kullanılacak çaplar, virgülle (mm); varsayılan: "
               "CelikCubuklar\n"
               "                       tablosunda Kullan işaretli olanlar\n"
               "  --strict-search      yalnız başlangıç noktalarından Newton-Raphson araması; "
               "bulamadığı\n"
               "                       üçlü için kapasite yöntemine geçilmez\n"
               "  --csv DOSYA          sonuç tablosunu CSV olarak da yazar (UTF-8, ondalık "
               "\".\");\n"
               "                       proje klasörünün dışında olmalı, hesaptan önce denetlenir\n"
               "  --pdf DOSYA          hesap sonuçları raporunu (KOLON DONATILARI) PDF olarak "
               "yazar;\n"
               "                       yalnız --pdf verilirse hesap yapılmaz, kayıtlı sonuçlar "
               "yazılır;\n"
               "                       bir hesap seçeneğiyle (--mode, --csv, ...) önce hesap "
               "yapılır.\n"
               "                       Proje klasörünün dışında olmalı\n"
               "  --pdf-diagrams       --pdf ile: raporun sonuna her kolon için seçilen donatının\n"
               "                       etkileşim diyagramı ve gerinim durumu sayfasını ekler\n"
               "  --pdf-steps          --pdf ile: raporun sonuna her kolonun çözüm adımlarını\n"
               "                       ekler; kolonlar projenin geçici bir kopyasında yeniden\n"
               "                       hesaplanır, projeye bir şey yazılmaz\n"
               "  --details            her kolon için malzeme değerleri (fcd, fyd, k1, εcu),\n"
               "                       tarafsız eksen (a, c, t), basınç bölgesi alanı, her "
               "çubuğun\n"
               "                       birim kısalması ve gerilmesi, iterasyon raporu\n"
               "  --prepare            hesap yapmadan her kolonu hazırlar, kesit bilgilerini\n"
               "                       (B, D, Alan, Xg, Yg, Ix, Iy, Ixy) projeye kaydeder ve "
               "yazar\n"
               "  --json               --prepare ile: tek bir JSON belgesi yazar (birimler,\n"
               "                       çizgiler, çubuklar)\n"
               "  --picture KLASÖR     her kolonun kesit çizimini KLASÖR/<Adi>.png olarak yazar\n"
               "                       (kolon penceresinin ilk büyütmesinde): --prepare ile\n"
               "                       hazırlanmış kesit, hesapla birlikte hesaptan sonraki\n"
               "                       çizim (tek modda basınç bölgesi, akan çubuklar sarı)\n"
               "  --diagram KLASÖR     hesaptan sonra her kolonun seçilen donatıyla etkileşim\n"
               "                       diyagramını (N-Mx, N-My, tasarım N'sinde Mx-My; tasarım\n"
               "                       noktaları, Nmax ve kapasite oranı) "
               "KLASÖR/<Adi>-etkilesim.png,\n"
               "                       gerinim durumunu KLASÖR/<Adi>-gerinim.png olarak yazar\n"
               "  --steps KLASÖR       hesaptan sonra her kolonun çözüm adımlarını (malzeme,\n"
               "                       denetimler, a, c, t, her çubuğun gerinimi ve gerilmesi,\n"
               "                       denge, çubuk seçimi) KLASÖR/<Adi>-adimlar.pdf olarak yazar\n"
               "  --diagram-csv KLASÖR etkileşim eğrilerini ve tasarım noktalarını\n"
               "                       KLASÖR/<Adi>-etkilesim.csv olarak yazar (seçilen donatısı\n"
               "                       olan kolonlar); iki klasör de proje klasörünün dışında "
               "olmalı\n"
               "  --units KUVVET,UZUNLUK\n"
               "                       hesap yapmadan projenin birimlerini değiştirir (örneğin\n"
               "                       kN,cm): her kolonun boyutları, kuvvetleri, momentleri ve\n"
               "                       koordinat satırları yeni birimlerle yazılır; okunamayan\n"
               "                       bir satırda hiçbir şey değişmez ve çıkış kodu 1 olur\n"
               "  --no-save            projeye hiçbir şey yazmaz: hesap projenin geçici bir\n"
               "                       kopyasında yapılır\n"
               "  --help               bu açıklama\n"
               "  --version            programın adı ve sürümü\n"
               "Çıkış kodu:\n"
               "  0  hesap tamamlandı, hatalı kolon yok\n"
               "  1  hesap bir hatayla durdu veya bir kolon kaydedilemedi\n"
               "  2  bağımsız değişkenler hatalı, proje açılamadı veya çıktı dosyası yazılamaz\n"
               "  3  hesap tamamlandı, ama bazı kolonların Açıklama'sında \"HATA:\" var\n");
}

QString VersionText() {
    // DORVEK_VERSION is joined to the neighbouring literals at compile time, so it must expand to
    // a string literal.
    return QStringLiteral("dorvek-batch (Dorvek) " DORVEK_VERSION "\n");
}

}  // namespace dorvek::batch
