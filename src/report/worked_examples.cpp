/*
 * Defines the worked examples of the theory document and runs each one through the column
 * designer. WorkedExampleSpecs builds every spec from the shared field list of Column and the
 * units set by Spec. RunWorkedExample writes a fresh project into the scratch folder and sets its
 * force and length units. It then appends or locates the column, designs it, and reads back the
 * solution steps, the combination grid for the many-triple example and, if asked, the interaction,
 * strain and section pictures. Any failure returns the example with an error text prefixed by its
 * key.
 */
#include "report/worked_examples.h"

#include <QDir>

#include "combinations/combination_lists.h"
#include "common/message_service.h"
#include "design/column_diagram.h"
#include "design/row_access.h"
#include "drawing/column_drawing.h"
#include "drawing/interaction_diagram.h"
#include "store/project.h"
#include "store/template_project.h"

namespace dorvek {

namespace {

using Fields = std::vector<std::pair<QString, QVariant>>;

// The fields every example column shares: its name and type, C25/30 and B420C, covers of
// 40 mm, and the triple.
Fields Column(const char* name, const QString& type, int plan, Fields more, double nd, double mxd,
              double myd) {
    // The base list. `more` is merged over it below, so an example can override any of these;
    // ornek03's Maxara_b of 150, for instance, replaces the 200 here.
    Fields fields = {{u"Adi"_qs, QString::fromUtf8(name)},
                     {u"Kesittipi"_qs, type},
                     {u"Donatiplani"_qs, plan},
                     {u"BetonSinifi"_qs, u"C25/30"_qs},
                     {u"Celikboyuna"_qs, u"B420C"_qs},
                     {u"NoktaSayisi"_qs, 4},
                     {u"Paspayix"_qs, 40},
                     {u"Paspayiy"_qs, 40},
                     {u"Maxara_b"_qs, 200},
                     {u"Maxara_d"_qs, 200}};
    // A field of `more` whose name is already present has its value replaced in place, keeping its
    // position; a name not yet present is appended after the defaults.
    for (auto& field : more) {
        bool replaced = false;
        for (auto& f : fields)
            if (f.first == field.first) {
                f.second = field.second;
                replaced = true;
            }
        if (!replaced) fields.push_back(field);
    }
    // The triple always comes last, after the section fields, so RunWorkedExample writes Nd, Mxd
    // and Myd after everything else in the list.
    fields.push_back({u"Nd"_qs, nd});
    fields.push_back({u"Mxd"_qs, mxd});
    fields.push_back({u"Myd"_qs, myd});
    return fields;
}

// Every spec starts in N and mm, which is why the triples below are large numbers: ornek01's
// 1000000 N is 1000 kN and its 150000000 N·mm is 150 kN·m. Only the many-triple example switches
// to kN and m afterwards.
WorkedExampleSpec Spec(const char* key, const char* title, const char* purpose, Fields fields) {
    WorkedExampleSpec spec;
    spec.key = QString::fromUtf8(key);
    spec.title = QString::fromUtf8(title);
    spec.purpose = QString::fromUtf8(purpose);
    spec.forceUnit = u"N"_qs;
    spec.lengthUnit = u"mm"_qs;
    spec.fields = std::move(fields);
    return spec;
}

// The standard load combinations of the default project's cases: G, Q and T.
QString ShippedCombinations() {
    // Every case is first marked "Yok", so only G, Q and T end up "Var" and the generated list
    // contains combinations of those three alone.
    CombinationSettings settings;
    settings.presence.fill(u"Yok"_qs);
    for (LoadCase present : {LoadCase::G, LoadCase::Q, LoadCase::T})
        settings.presence[LoadCaseIndex(present)] = u"Var"_qs;
    return GenerateStandardCombinations(settings, std::nullopt).standardCombinations;
}

// Joins with CRLF; the coordinate fields DonatiXY and KesitXY take one "x y" pair per line in this
// form.
QString Lines(std::initializer_list<const char*> lines) {
    QStringList list;
    for (const char* line : lines) list << QString::fromUtf8(line);
    return list.join(u"\r\n"_qs);
}

}  // namespace

// The order of the returned vector is the order of the examples, from ornek01 to ornek12.
std::vector<WorkedExampleSpec> WorkedExampleSpecs() {
    const QString rectangle = u"Dikdörtgen"_qs;
    std::vector<WorkedExampleSpec> specs;
    specs.push_back(
        Spec("ornek01", "Dikdörtgen kesit, dört köşe çubuğu",
             "İki eksenli eğilmenin temel örneği: 300 × 500 mm kesit, köşelerde dört çubuk. Bütün "
             "adımlar elle izlenebilir; sonuç 4Ø24 olmalıdır.",
             Column("ORNEK1", rectangle, 101, {{u"B"_qs, 300}, {u"D"_qs, 500}}, 1000000, 150000000,
                    90000000)));
    // Built as a named spec so that theoryMode can be set before it is pushed into the list.
    WorkedExampleSpec uniaxial = Spec(
        "ornek02", "Tek eksenli eğilme: abak ile denetim",
        "Yalnız Mxd etkir ve donatı üst ve alt yüzlerde simetriktir; kuramsal kipte (en küçük "
        "dışmerkezlik uygulanmaz) tasarlanır. Boyutsuz ν, μ ve ω değerleri verilir: ders "
        "kitaplarındaki simetrik donatılı dikdörtgen kesit abakından okunan ω ile karşılaştırın.",
        Column("ORNEK2", rectangle, 101,
               {{u"B"_qs, 300},
                {u"D"_qs, 500},
                {u"DonatiXY"_qs,
                 Lines({"40 40", "150 40", "260 40", "40 460", "150 460", "260 460"})}},
               600000, 180000000, 0));
    // Theory mode also changes the project folder name, to "ornek02-teorik.dvk" instead of
    // "ornek02.dvk".
    uniaxial.theoryMode = true;
    specs.push_back(uniaxial);
    specs.push_back(Spec(
        "ornek03", "Dikdörtgen kesit, kenarlara yayılı çubuklar",
        "400 × 600 mm kesit, on çubuk karşılıklı kenarlarda; çubuk yerlerini program belirler.",
        Column("ORNEK3", rectangle, 110,
               {{u"B"_qs, 400}, {u"D"_qs, 600}, {u"Donatisayisi"_qs, 10}, {u"Maxara_b"_qs, 150}},
               1500000, 250000000, 150000000)));
    specs.push_back(
        Spec("ornek04", "Dairesel kesit",
             "Çapı 500 mm olan dairesel kolon, çevrede sekiz çubuk. Dairenin çevresi çokgen olarak "
             "alınır; basınç bölgesi bu çokgenin kesilmesiyle bulunur.",
             Column("ORNEK4", u"Daire"_qs, 202,
                    {{u"B"_qs, 500}, {u"D"_qs, 500}, {u"Donatisayisi"_qs, 8}}, 1200000, 200000000,
                    150000000)));
    specs.push_back(
        Spec("ornek05", "Halka kesit",
             "Dış çapı 600 mm, duvar kalınlığı 150 mm olan halka kesit, dış çevrede on çubuk.",
             Column("ORNEK5", u"Halka"_qs, 302,
                    {{u"B"_qs, 600}, {u"D"_qs, 600}, {u"D1"_qs, 150}, {u"Donatisayisi"_qs, 10}},
                    1500000, 200000000, 120000000)));
    specs.push_back(
        Spec("ornek06", "Kutu kesit",
             "800 × 800 mm dış boyutlu, 200 mm duvarlı kutu kesit, dış kenarlarda on iki çubuk.",
             Column("ORNEK6", u"Kutu"_qs, 602,
                    {{u"B"_qs, 800},
                     {u"D"_qs, 800},
                     {u"B1"_qs, 200},
                     {u"B2"_qs, 400},
                     {u"B3"_qs, 200},
                     {u"D1"_qs, 200},
                     {u"D2"_qs, 400},
                     {u"D3"_qs, 200},
                     {u"Donatisayisi"_qs, 12}},
                    3000000, 1000000000, 700000000)));
    specs.push_back(
        Spec("ornek07", "Sekizgen kesit",
             "Karşılıklı kenarları arası 600 mm olan düzgün sekizgen, çember üzerinde sekiz çubuk.",
             Column("ORNEK7", u"Sekizgen"_qs, 702,
                    {{u"B"_qs, 600}, {u"D"_qs, 600}, {u"Donatisayisi"_qs, 8}}, 1800000, 400000000,
                    300000000)));
    specs.push_back(Spec(
        "ornek08", "Koordinatları verilen çokgen kesit",
        "Köşe koordinatları kullanıcının verdiği L biçimli çokgen; çubukları program dış "
        "çevreye yayar.",
        Column("ORNEK8", u"Çokgen"_qs, 403,
               {{u"B"_qs, 800},
                {u"D"_qs, 800},
                {u"Donatisayisi"_qs, 8},
                {u"KesitXY"_qs, Lines({"0 0", "0 800", "300 800", "300 300", "800 300", "800 0"})}},
               2000000, 600000000, 450000000)));
    specs.push_back(
        Spec("ornek09", "L kesit",
             "L biçimli kesit; çubuklar kenarlara yayılır. Kesit bakışımlı olmadığından ağırlık "
             "merkezi köşeye yakındır ve iki moment birbirini etkiler.",
             Column("ORNEK9", u"LITC"_qs, 502,
                    {{u"B2"_qs, 250},
                     {u"B3"_qs, 350},
                     {u"D1"_qs, 250},
                     {u"D2"_qs, 300},
                     {u"D3"_qs, 150},
                     {u"Maxara_b"_qs, 150}},
                    1000000, 250000000, 120000000)));
    specs.push_back(Spec("ornek10", "T kesit", "T biçimli kesit, çubuklar kenarlara yayılı.",
                         Column("ORNEK10", u"LITC"_qs, 502,
                                {{u"B2"_qs, 300},
                                 {u"B4"_qs, 250},
                                 {u"B5"_qs, 250},
                                 {u"D1"_qs, 300},
                                 {u"D2"_qs, 200},
                                 {u"D3"_qs, 200}},
                                1500000, 400000000, 200000000)));
    WorkedExampleSpec z = Spec(
        "ornek11", "Z kesit: kapasite yöntemi",
        "Z biçimli kesitte bu yük üçlüsü için 21 başlangıç noktasının hiçbirinden Newton–Raphson "
        "yakınsamaz: gerçek tarafsız eksen, aramanın ulaşabildiği çeyreğin dışındadır. Program "
        "kapasite yöntemine geçer ve yükü taşıyan en küçük donatı alanını bulur.",
        Column("ORNEK11", u"LITC"_qs, 502,
               {{u"B2"_qs, 200},
                {u"B3"_qs, 300},
                {u"B4"_qs, 250},
                {u"D1"_qs, 250},
                {u"D2"_qs, 200},
                {u"D3"_qs, 350},
                {u"Paspayix"_qs, 50},
                {u"Paspayiy"_qs, 50},
                {u"Maxara_b"_qs, 150}},
               1990805, 1103107846, 379232290));
    specs.push_back(z);
    // The field list starts empty because this example does not append a column: it designs the
    // existing K110 column of the example project. Its fields are set below to the name alone,
    // which RunWorkedExample uses to locate that column.
    WorkedExampleSpec many = Spec(
        "ornek12", "Çok yük birleşimi",
        "Varsayılan projenin K110 kolonu (kN ve m), kalıcı, hareketli ve sıcaklık yüklerinin "
        "standart birleşimleriyle: her birleşimin üst ve alt uç kuvvetleri ayrı ayrı tasarlanır, "
        "en çok donatı isteyen birleşim belirleyicidir ve adımları gösterilir.",
        {});
    many.forceUnit = u"kN"_qs;
    many.lengthUnit = u"m"_qs;
    // This flag selects WriteExampleProject instead of the template project, locating instead of
    // appending, the multi-triple mode and the reading of the combination grid.
    many.manyTriples = true;
    many.fields = {{u"Adi"_qs, u"K110"_qs}};
    specs.push_back(many);
    return specs;
}

WorkedExample RunWorkedExample(const WorkedExampleSpec& spec, const QString& scratchFolder,
                               bool pictures) {
    WorkedExample example;
    example.spec = spec;
    // Stores the error on the example and returns a copy of it. Because the lambda captures by
    // reference, whatever was already filled in, such as projectFolder, is returned too.
    const auto fail = [&](const QString& text) {
        example.error = spec.key + u": "_qs + text;
        return example;
    };
    ProcessState state;
    state.programFolder = scratchFolder;
    // The file is named after the key: with a scratch folder S, ornek05 is written to
    // S/ornek05.dvk.
    state.projectFolder =
        QDir(scratchFolder).filePath(spec.key + (spec.theoryMode ? u"-teorik.dvk"_qs : u".dvk"_qs));
    example.projectFolder = state.projectFolder;
    ProjectWriteOptions options;
    // Both kinds of project are written with the same G, Q and T combinations.
    options.standardCombinations = ShippedCombinations();
    const TableResult written = spec.manyTriples
                                    ? WriteExampleProject(state.projectFolder, options)
                                    : WriteTemplateProject(state.projectFolder, options);
    if (!written) return fail(written.error);
    HeadlessMessagePlatform platform(false);
    MessageService messages(state, platform);
    Project project(state);
    if (const TableResult opened = project.OpenTables(); !opened) return fail(opened.error);
    Table& main = project.Table1();
    // The units are posted to the main table before the designer is constructed and its units
    // refreshed.
    if (!main.Edit()) return fail(u"AnaVeriler"_qs);
    main.SetValue(u"KuvvetbirimiKOL"_qs, spec.forceUnit);
    main.SetValue(u"UzunlukbirimiKOL"_qs, spec.lengthUnit);
    if (!main.Post()) return fail(u"AnaVeriler"_qs);

    ColumnDesigner designer(project, messages);
    designer.RefreshUnits();
    designer.RefreshCombinationList();
    Table& k = designer.Columns();
    if (spec.manyTriples) {
        // The first field is always "Adi": Column puts it first, and the many-triple spec holds
        // nothing else.
        if (!k.Locate(u"Adi"_qs, spec.fields.front().second)) return fail(u"kolon yok"_qs);
    } else {
        if (!k.Append()) return fail(u"kolon eklenemedi"_qs);
        // The fields are written in list order, so an override replaces a default rather than
        // being written a second time.
        for (const auto& [field, value] : spec.fields)
            if (!k.SetValue(field, value)) return fail(field + u" yazılamadı"_qs);
        if (const TableResult posted = k.Post(); !posted) return fail(posted.error);
        // Moves the current row to the new column before design; its result is not checked, as the
        // row was just posted.
        k.Locate(u"Adi"_qs, spec.fields.front().second);
    }
    // Exceptions from the mode switch or the design become the example's error instead of
    // escaping.
    try {
        if (spec.manyTriples) designer.SwitchMode(TripleMode::kMulti);
        designer.RunDesign();
    } catch (const std::exception& error) {
        return fail(QString::fromUtf8(error.what()));
    }
    example.steps = ReadSolutionSteps(designer);
    if (spec.manyTriples) {
        const DesignForcesGrid& grid = designer.Grid();
        // One CombinationRow per grid row, each with kColumnCount cells copied in column order.
        for (int row = 0; row < grid.RowCount(); ++row) {
            CombinationRow cells;
            for (int column = 0; column < DesignForcesGrid::kColumnCount; ++column)
                cells[static_cast<std::size_t>(column)] = grid.Cell(column, row);
            example.combinations.push_back(cells);
        }
    }
    if (pictures) {
        // The pictures the column window and the batch command show of the designed column.
        ColumnDiagram column = CurrentColumnDiagram(designer);
        std::optional<DiagramResult> result;
        // The diagram is computed only when the column reports no problem. A thrown error is
        // stored as the problem, and both images are then drawn with no result (a null pointer).
        if (column.problem.isEmpty()) {
            try {
                result = ComputeColumnDiagram(column);
            } catch (const std::exception& error) {
                column.problem = QString::fromUtf8(error.what());
            }
        }
        const DiagramResult* shown = result ? &*result : nullptr;
        // Smaller than on screen, so that their texts stay readable on the page.
        const QSize size(1050, 470);
        example.interaction = InteractionDiagramImage(column, shown, size);
        example.strain = StrainStateImage(column, shown, size);
        SectionDrawing drawing(messages);
        ColumnDrawing columnDrawing(designer, drawing);
        columnDrawing.followReport = false;
        columnDrawing.SetZoom(kZoomStart);
        // The compression zone is drawn only for a solved single-triple example; otherwise the
        // section is drawn without it.
        if (example.steps.solved && !spec.manyTriples)
            columnDrawing.DrawCompressionZone(false);
        else
            columnDrawing.DrawSection(false);
        example.section = drawing.WorkingImage();
    }
    // The tables are closed only on this path.
    project.CloseTables();
    return example;
}

}  // namespace dorvek
