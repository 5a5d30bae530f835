/*
 * Turns a SolutionSteps record into the HTML of a hand calculation. It starts with a data table,
 * then adds numbered sections for materials, code checks, the solver frame, the converged state,
 * the bar forces, the compression zone, equilibrium and bar choice, and ends with up to three
 * pictures. SignificantText is the number formatter behind all of it: N6 and N4 fix its digit
 * count, Row and kTable build the tables, and Figure places a picture while advancing a figure
 * counter shared through its reference. A column that was not solved stops after the code checks
 * and shows its explanation.
 */
#include "report/solution_steps_html.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/number_format.h"
#include "design/units.h"

namespace dorvek {

// Decimals come from the decimal exponent. For 271.935 with 6 digits the exponent is 2, so 6 − 1 −
// 2 = 3 decimals. For 0.002456 with 4 digits the exponent is −3, giving 6 decimals and "0.002456".
// A number with more integer digits than asked, such as 1234567 with 6, gets 0 decimals and keeps
// every integer digit.
QString SignificantText(long double x, int digits) {
    // Zero prints "0", while infinity and NaN print "?" because log10 would give no usable
    // exponent for them.
    if (x == 0 || !std::isfinite(static_cast<double>(x))) return x == 0 ? u"0"_qs : u"?"_qs;
    const int exponent =
        static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(x)))));
    const int decimals = std::max(0, digits - 1 - exponent);
    // QLocale::c() fixes "." as the decimal separator whatever the user's locale is.
    QString text = QLocale::c().toString(static_cast<double>(x), 'f', decimals);
    // Trailing zeros are stripped only when a point exists, so "1200" keeps its zeros while
    // "2.500" becomes "2.5" and "3.000" becomes "3".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    // A small negative value that rounds away prints as "-0", which is shown as plain "0".
    if (text == u"-0"_qs) text = u"0"_qs;
    return text;
}

namespace {

QString N6(long double x) {
    return SignificantText(x, 6);
}
QString N4(long double x) {
    return SignificantText(x, 4);
}
QString U(const std::string& label) {
    return QString::fromStdString(label);
}

// With heading true every cell becomes a th cell instead of td, and every cell of one row takes
// the same kind.
QString Row(std::initializer_list<QString> cells, bool heading = false) {
    QString html = u"<tr>"_qs;
    for (const QString& cell : cells)
        html += (heading ? u"<th>"_qs : u"<td>"_qs) + cell + (heading ? u"</th>"_qs : u"</td>"_qs);
    return html + u"</tr>"_qs;
}

const QString kTable = u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"_qs;

// An empty name gives no HTML and leaves number untouched. With number 0 the caption gets no
// "Şekil" label and the counter is not advanced. Otherwise the label takes the current number, and
// the counter is incremented for the next picture.
QString Figure(const QString& name, int& number, const QString& caption, int width) {
    if (name.isEmpty()) return {};
    QString html = u"<p align=\"center\"><img src=\""_qs + name + u"\" width=\""_qs +
                   QString::number(width) + u"\"><br>"_qs;
    if (number > 0) html += u"<b>Şekil "_qs + QString::number(number++) + u":</b> "_qs;
    return html + caption + u"</p>"_qs;
}

}  // namespace

QString SolutionStepsHtml(const SolutionSteps& s, const StepPictures& pictures) {
    const MaterialRecord& m = s.material;
    // Values that are zero but for rounding (a bar on the centroid's axis) are printed as 0.
    const long double length = s.b + s.d;
    const long double moment =
        std::max({std::fabs(s.mxd), std::fabs(s.myd), std::fabs(s.nd) * length});
    // L6 serves the bar coordinates and distances, and M6 serves the bar moments and the steel
    // moment sums.
    const auto L6 = [&](long double x) { return N6(std::fabs(x) < 1e-9L * length ? 0 : x); };
    const auto M6 = [&](long double x) { return N6(std::fabs(x) < 1e-12L * moment ? 0 : x); };
    const QString F = U(s.forceUnit), L = U(s.lengthUnit), M = U(s.momentLabel),
                  G = U(s.stressLabel), A = U(s.areaLabel);
    QString h;

    h += u"<h3>Veriler</h3>"_qs + kTable;
    h += Row({u"Kolon"_qs,
              s.name + u" — "_qs + s.type + u", donatı planı "_qs + QString::number(s.plan)});
    h += Row({u"Boyutlar"_qs, u"B = "_qs + N6(s.b) + u" "_qs + L + u", D = "_qs + N6(s.d) +
                                  u" "_qs + L + u", paspayları "_qs + N6(s.coverX) + u" ve "_qs +
                                  N6(s.coverY) + u" "_qs + L});
    h += Row({u"Kesit alanı"_qs, u"Ac = "_qs + N6(s.area) + u" "_qs + A});
    h += Row({u"Malzeme"_qs, s.concreteClass + u", "_qs + s.steelClass});
    h += Row({u"Çubuk sayısı"_qs, QString::number(s.bars.size())});
    // The data table shows the forces as given (ndGiven, mxdGiven, mydGiven), while the later
    // sections use nd, mxd and myd as the design took them.
    h += Row({u"Tasarım kuvvetleri"_qs, u"Nd = "_qs + N6(s.ndGiven) + u" "_qs + F + u", Mxd = "_qs +
                                            N6(s.mxdGiven) + u" "_qs + M + u", Myd = "_qs +
                                            N6(s.mydGiven) + u" "_qs + M});
    h += u"</table>"_qs;

    h += u"<h3>1. Malzeme</h3><p>"_qs;
    // εyd is computed here as fyd / Es for display; only fcd, fyd, Es and the block factors are
    // read from the material.
    h += u"fcd = fck / γmc = "_qs + N6(m.fck) + u" / "_qs + N6(m.gmc) + u" = "_qs + N6(m.fcd) +
         u" "_qs + G + u"; fyd = "_qs + N6(m.fyd) + u" "_qs + G + u"; Es = "_qs + N6(m.es) +
         u" "_qs + G + u"; εyd = fyd / Es = "_qs + N4(m.fyd / m.es) + u".<br>"_qs;
    h += u"εcu = "_qs + N4(m.ecu) + u", k1 = "_qs + N4(m.k1) + u", k3 = "_qs + N4(m.k3) +
         u"; blok gerilmesi k3·fcd = "_qs + N6(m.k3 * m.fcd) + u" "_qs + G + u".</p>"_qs;

    h += u"<h3>2. Yönetmelik denetimleri</h3><p>"_qs;
    // In theory mode none of the Nmax, minimum-eccentricity or reinforcement-ratio checks are
    // printed.
    if (s.theoryMode) {
        h += u"Kuramsal kip: Nmax, en küçük dışmerkezlik ve donatı oranı sınırları "
             u"uygulanmaz."_qs;
    } else {
        // Both terms of the Nmax minimum are recomputed from fck, fcd and Ac so the reader sees
        // them; the result printed after "=" is the stored nmax.
        const long double n1 = 0.5L * m.fck * s.area, n2 = 0.9L * m.fcd * s.area;
        h += u"Nmax = min(0.5·fck·Ac; 0.9·fcd·Ac) = min("_qs + N6(n1) + u"; "_qs + N6(n2) +
             u") = "_qs + N6(s.nmax) + u" "_qs + F + u" ≥ Nd = "_qs + N6(s.nd) + u" "_qs + F +
             u".<br>"_qs;
        h += u"e0 = 15 mm = "_qs + N6(s.e0) + u" "_qs + L + u"; Mx,min = Nd·(e0 + 0.03·D) = "_qs +
             N6(s.mxMin) + u" "_qs + M + u"; My,min = Nd·(e0 + 0.03·B) = "_qs + N6(s.myMin) +
             u" "_qs + M + u".<br>"_qs;
        // A given moment smaller in magnitude than the one the design used means it was raised to
        // the minimum moment. In that case the raised value is printed; otherwise the line states
        // that no raising happened.
        const auto raised = [&](const char* name, long double given, long double used) {
            return std::fabs(given) < std::fabs(used)
                       ? QString::fromUtf8(name) + u" en küçük değere yükseltilir: "_qs + N6(used) +
                             u" "_qs + M + u". "_qs
                       : QString::fromUtf8(name) + u" en küçük değerden küçük değildir. "_qs;
        };
        h += raised("|Mxd|", s.mxdGiven, s.mxd) + raised("|Myd|", s.mydGiven, s.myd);
    }
    h += u"</p>"_qs;
    // An unsolved column ends the HTML here, without sections 3 to 8 or any pictures, and prints
    // "?" when there is no explanation.
    if (!s.solved) {
        h += u"<p><b>Çözüm yok:</b> "_qs + (s.explanation.isEmpty() ? u"?"_qs : s.explanation) +
             u"</p>"_qs;
        return h;
    }

    h += u"<h3>3. Çözüm çerçevesi</h3><p>"_qs;
    QString mirror;
    // The four mirror cases follow the two flags: both flags, X only, Y only, or neither, each
    // with the moment signs that lead to it.
    if (s.mirrorX && s.mirrorY)
        mirror = u"Kesit X ve Y yönünde aynalanır (Myd &gt; 0, Mxd &lt; 0)"_qs;
    else if (s.mirrorX)
        mirror = u"Kesit X yönünde aynalanır (Myd &gt; 0)"_qs;
    else if (s.mirrorY)
        mirror = u"Kesit Y yönünde aynalanır (Mxd &lt; 0)"_qs;
    else
        mirror = u"Kesit olduğu gibi kullanılır (Mxd ≥ 0, Myd ≤ 0)"_qs;
    h += mirror +
         u" ve en küçük X, Y sıfıra kaydırılır; böylece basınç bölgesi başlangıç "
         u"noktası tarafındadır.<br>"_qs;
    h += u"Ac = "_qs + N6(s.ac) + u" "_qs + A + u", Xg = "_qs + N6(s.xg) + u" "_qs + L +
         u", Yg = "_qs + N6(s.yg) + u" "_qs + L + u".<br>"_qs;
    // Both candidates of the starting area are recomputed from ac, nd, k3, fcd and fyd; ast0 is
    // the stored result.
    h += u"Başlangıç alanı Ast0 = max(0.01·Ac; (Nd − k3·fcd·Ac) / fyd) = max("_qs +
         N6(0.01L * s.ac) + u"; "_qs + N6((s.nd - m.k3 * m.fcd * s.ac) / m.fyd) + u") = "_qs +
         N6(s.ast0) + u" "_qs + A + u".</p>"_qs;

    h += u"<h3>4. Yakınsanan durum</h3><p>"_qs;
    // byCapacity means the Newton iteration did not converge from any start. In that case no
    // attempt, iteration count or residual is shown.
    if (s.byCapacity)
        h += u"21 başlangıç noktasının hiçbiri yakınsamadı; sonuç kapasite yöntemindendir."_qs;
    else
        h += QString::number(s.attempt) + u". başlangıç noktasından "_qs +
             QString::number(s.iterations) + u". iterasyonda yakınsadı (artık normu "_qs +
             N4(s.residualNorm) + u")."_qs;
    h += u"<br>a = "_qs + N6(s.a) + u" "_qs + L + u", c = "_qs + N6(s.c) + u" "_qs + L;
    // s = c / a is printed only when both are positive and the section carries steel, which keeps
    // a zero divisor out of the text.
    if (s.a > 0 && s.c > 0 && !s.withoutSteel) h += u", s = c / a = "_qs + N6(s.c / s.a);
    h += u", t = "_qs + N6(s.t) + u" "_qs + L;
    // The neutral axis depth t / k1 is skipped when k1 or t is not positive, and also without
    // steel.
    if (m.k1 > 0 && s.t > 0 && !s.withoutSteel)
        h += u", tarafsız eksen derinliği t / k1 = "_qs + N6(s.t / m.k1) + u" "_qs + L;
    h += u".<br>Ast = "_qs + N6(s.ast) + u" "_qs + A;
    // When the length unit is not mm, the area is also given in mm² from astMm2, the unit that
    // section 8 works in.
    if (s.lengthUnit != "mm") h += u" = "_qs + N6(s.astMm2) + u" mm²"_qs;
    if (s.withoutSteel) h += u" — kesit yükü donatısız taşır; bütün kesit basınç altındadır."_qs;
    h += u"</p>"_qs;

    // Ast is split equally over the bars. An empty bar list prints an area of 0 rather than
    // dividing by zero.
    h += u"<h3>5. Çubuklar</h3><p>Her çubuğun alanı As = Ast / "_qs +
         QString::number(s.bars.size()) + u" = "_qs +
         N6(s.bars.empty() ? 0 : s.ast / static_cast<long double>(s.bars.size())) + u" "_qs + A +
         u"; εi = εcu·(k1·di / t + 1 − k1), σi = Es·εi en çok ±fyd; Fi = As·σi.</p>"_qs;
    h += kTable + Row({u"i"_qs, u"x ("_qs + L + u")"_qs, u"y ("_qs + L + u")"_qs,
                       u"di ("_qs + L + u")"_qs, u"εi"_qs, u"σi ("_qs + G + u")"_qs,
                       u"Fi ("_qs + F + u")"_qs, u"Fi·(Yg − yi)"_qs, u"Fi·(Xg − xi)"_qs},
                      true);
    // Each bar's moment columns multiply its force by its offset from the centroid (Yg − y for Mx,
    // Xg − x for My) in the solution frame.
    for (std::size_t i = 0; i < s.bars.size(); ++i) {
        const SolutionBar& b = s.bars[i];
        h += Row({QString::number(i + 1), L6(b.frame.x), L6(b.frame.y), L6(b.distance),
                  N4(b.strain), N6(b.stress), N6(b.force), M6(b.force * (s.yg - b.frame.y)),
                  M6(b.force * (s.xg - b.frame.x))});
    }
    // The Σ row prints the stored steel totals rather than a sum of the rounded rows above it.
    h += Row({u"Σ"_qs, {}, {}, {}, {}, {}, N6(s.steel.n), M6(s.steel.mx), M6(s.steel.my)});
    h += u"</table>"_qs;

    h += u"<h3>6. Beton basınç bölgesi</h3><p>Kesit çokgeni, blok sınırı s·x + y = c doğrusuyla "
         u"kesilir; başlangıç tarafında kalan çokgen"_qs;
    // A zone of up to 12 corners is listed point by point; a larger one is given only as a corner
    // count to keep the paragraph short.
    if (s.zone.size() <= 12) {
        h += u": "_qs;
        QStringList points;
        for (const Point& p : s.zone) points << u"("_qs + N6(p.x) + u"; "_qs + N6(p.y) + u")"_qs;
        h += points.join(u", "_qs);
    } else {
        h += u" "_qs + QString::number(s.zone.size()) + u" köşelidir"_qs;
    }
    h += u".<br>Acc = "_qs + N6(s.acc) + u" "_qs + A + u", Xc = "_qs + N6(s.xc) + u" "_qs + L +
         u", Yc = "_qs + N6(s.yc) + u" "_qs + L + u".<br>"_qs;
    h += u"Fc = k3·fcd·Acc = "_qs + N6(s.concrete.n) + u" "_qs + F + u"; Fc·(Yg − Yc) = "_qs +
         N6(s.concrete.mx) + u" "_qs + M + u"; Fc·(Xg − Xc) = "_qs + N6(s.concrete.my) + u" "_qs +
         M + u".</p>"_qs;

    h += u"<h3>7. Denge denetimi</h3>"_qs + kTable;
    h += Row({{}, u"Beton"_qs, u"Çubuklar"_qs, u"Toplam"_qs, u"Tasarım"_qs, u"Fark"_qs}, true);
    // The difference column uses 4 significant digits, which is enough to show how close total and
    // design are.
    const auto equilibrium = [&](const QString& name, long double c, long double st,
                                 long double total, long double design) {
        return Row({name, N6(c), N6(st), N6(total), N6(design), N4(total - design)});
    };
    h += equilibrium(u"N ("_qs + F + u")"_qs, s.concrete.n, s.steel.n, s.total.n, s.nd);
    // Moments are compared with |Mxd| and |Myd| because the mirrored frame turns both into
    // positive magnitudes, as the note after the table says.
    h += equilibrium(u"Mx ("_qs + M + u")"_qs, s.concrete.mx, s.steel.mx, s.total.mx,
                     std::fabs(s.mxd));
    h += equilibrium(u"My ("_qs + M + u")"_qs, s.concrete.my, s.steel.my, s.total.my,
                     std::fabs(s.myd));
    h += u"</table><p>Momentler çözüm çerçevesinde büyüklükleriyle karşılaştırılır.</p>"_qs;

    h += u"<h3>8. Donatı seçimi</h3><p>"_qs;
    // The section area is converted to mm² because ρmin·Ac and the bar areas below are all in mm².
    const long double acMm2 = ConvertArea(s.area, s.lengthUnit, "mm");
    const int nb = static_cast<int>(s.bars.size());
    long double need = s.astMm2;
    h += u"Gereken alan Ast = "_qs + N6(s.astMm2) + u" mm² (satıra yuvarlanmış "_qs + N6(s.rowAst) +
         u" mm²). "_qs;
    if (!s.theoryMode) {
        const long double minimum = s.minRatio * acMm2;
        h += u"En az donatı ρmin·Ac = "_qs + N6(s.minRatio) + u" × "_qs + N6(acMm2) + u" = "_qs +
             N6(minimum) + u" mm²"_qs;
        // When the required area does not exceed ρmin·Ac, the minimum becomes the area that the
        // bar choice must reach.
        if (need <= minimum) {
            h += u"; gereken alan bundan küçük olduğundan "_qs + N6(minimum) + u" mm² alınır"_qs;
            need = minimum;
        }
        h += u". "_qs;
    }
    h += u"Bütün çubuklar aynı çaptadır: A = n·π·φ²/4, n = "_qs + QString::number(nb) +
         u"; \"Çaplar\" listesinde işaretli çaplar sırayla denenir.</p>"_qs + kTable +
         Row({u"φ (mm)"_qs, u"A (mm²)"_qs, u"Sonuç"_qs}, true);
    // Diameters are tried in their listed order, and the first one whose total area covers the
    // need ends the table. With five bars or fewer, diameters up to 14 get a row but are never
    // tried. Example: 8 bars of φ16 give 8·π·256/4 ≈ 1608.5 mm², enough for a need of 1500.
    for (const int phi : s.diameters) {
        if (nb <= 5 && phi <= 14) {
            h += Row({QString::number(phi), u"—"_qs, u"beş ve daha az çubukta kullanılmaz"_qs});
            continue;
        }
        // Area is for all nb bars together, since every bar has the same diameter.
        const long double area = nb * std::numbers::pi_v<long double> * phi * phi / 4;
        const bool enough = need <= area;
        h +=
            Row({QString::number(phi), N6(area), enough ? u"yeterli: seçilir"_qs : u"yetersiz"_qs});
        if (enough) break;
    }
    // The chosen bar text comes from the stored record, not from the loop above.
    h += u"</table><p>Seçilen donatı: <b>"_qs + s.chosen + u"</b>, donatı oranı ρ = "_qs +
         N4(s.ratio);
    if (!s.explanation.isEmpty()) h += u"; açıklama: "_qs + s.explanation;
    h += u".</p>"_qs;

    // Figure numbers continue from firstFigure, and each present picture advances the count, so
    // the numbers stay in step with the images that the caller registered.
    int figure = pictures.firstFigure;
    h += Figure(pictures.section, figure,
                u"Kesit, çubuklar ve yeşil basınç bölgesi (programın çizimi)"_qs, 360);
    h += Figure(pictures.strain, figure,
                u"Gerinim durumu: tarafsız eksen, blok ve çubuk gerinimleri"_qs, 620);
    h += Figure(pictures.interaction, figure,
                u"Seçilen donatının etkileşim diyagramı ve tasarım noktası"_qs, 620);
    return h;
}

}  // namespace dorvek
