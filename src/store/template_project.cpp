#include "store/template_project.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <functional>
#include <utility>

#include "common/number_format.h"
#include "store/connection.h"
#include "store/material_classes.h"
#include "store/project_limits.h"
#include "store/schemas.h"

namespace dorvek {

namespace {

using FieldValues = std::initializer_list<std::pair<const char*, QVariant>>;

TableResult AppendRow(Table& table, FieldValues values) {
    TableResult result = table.Append();
    if (!result) return result;
    for (const auto& [name, value] : values) {
        if (!table.SetValue(QString::fromUtf8(name), value)) {
            table.Cancel();
            return TableResult::Failure(
                QStringLiteral("%1 alanına yazılamadı").arg(QString::fromUtf8(name)));
        }
    }
    return table.Post();
}

// "X Y" lines with CR LF line ends, numbers in the general format.
QString CoordinateText(std::initializer_list<std::pair<long double, long double>> points) {
    QStringList lines;
    for (const auto& [x, y] : points)
        lines << FormatGeneral(x) + QLatin1Char(' ') + FormatGeneral(y);
    return lines.join(QStringLiteral("\r\n"));
}

struct ExampleColumn {
    const char* name;
    const char* type;
    int plan;
    int bars;
    std::vector<std::pair<const char*, double>> dimensions;
    QString outline;
    QString barText;
};

std::vector<ExampleColumn> ExampleColumns() {
    return {
        {"K101",
         "Dikdörtgen",
         101,
         6,
         {{"B", 0.40}, {"D", 0.60}},
         QString(),
         CoordinateText(
             {{0.04, 0.04}, {0.04, 0.30}, {0.04, 0.56}, {0.36, 0.56}, {0.36, 0.30}, {0.36, 0.04}})},
        {"K110", "Dikdörtgen", 110, 10, {{"B", 0.40}, {"D", 0.60}}, QString(), QString()},
        {"K202", "Daire", 202, 8, {{"B", 0.50}, {"D", 0.50}}, QString(), QString()},
        {"K302", "Halka", 302, 10, {{"B", 0.60}, {"D", 0.60}, {"D1", 0.15}}, QString(), QString()},
        {"K304", "Halka", 304, 16, {{"B", 0.80}, {"D", 0.80}, {"D1", 0.20}}, QString(), QString()},
        // A 0.60 square with a 0.30 square hole, written as one keyhole outline.
        {"K401",
         "Çokgen",
         401,
         8,
         {{"B", 0.60}, {"D", 0.60}},
         CoordinateText({{0, 0},
                         {0, 0.60},
                         {0.60, 0.60},
                         {0.45, 0.45},
                         {0.15, 0.45},
                         {0.15, 0.15},
                         {0.45, 0.15},
                         {0.45, 0.45},
                         {0.60, 0.60},
                         {0.60, 0}}),
         CoordinateText({{0.05, 0.05},
                         {0.05, 0.30},
                         {0.05, 0.55},
                         {0.30, 0.55},
                         {0.55, 0.55},
                         {0.55, 0.30},
                         {0.55, 0.05},
                         {0.30, 0.05}})},
        // An L-shaped polygon.
        {"K403",
         "Çokgen",
         403,
         8,
         {{"B", 0.80}, {"D", 0.80}},
         CoordinateText({{0, 0}, {0, 0.80}, {0.30, 0.80}, {0.30, 0.30}, {0.80, 0.30}, {0.80, 0}}),
         QString()},
        // An L section: web 0.30 wide, bottom flange reaching 0.50 to the right. The top flange
        // has no overhangs, so its depth D3 is the upper part of the web.
        {"K501",
         "LITC",
         501,
         8,
         {{"B", 0.80},
          {"D", 0.80},
          {"B1", 0.0},
          {"B2", 0.30},
          {"B3", 0.50},
          {"B4", 0.0},
          {"B5", 0.0},
          {"D1", 0.30},
          {"D2", 0.25},
          {"D3", 0.25}},
         QString(),
         CoordinateText({{0.04, 0.04},
                         {0.04, 0.40},
                         {0.04, 0.76},
                         {0.26, 0.76},
                         {0.26, 0.26},
                         {0.76, 0.26},
                         {0.76, 0.04},
                         {0.40, 0.04}})},
        // An I section.
        {"K502",
         "LITC",
         502,
         12,
         {{"B", 0.70},
          {"D", 0.80},
          {"B1", 0.20},
          {"B2", 0.30},
          {"B3", 0.20},
          {"B4", 0.20},
          {"B5", 0.20},
          {"D1", 0.20},
          {"D2", 0.40},
          {"D3", 0.20}},
         QString(),
         QString()},
        {"K602",
         "Kutu",
         602,
         12,
         {{"B", 0.80},
          {"D", 0.80},
          {"B1", 0.20},
          {"B2", 0.40},
          {"B3", 0.20},
          {"D1", 0.20},
          {"D2", 0.40},
          {"D3", 0.20}},
         QString(),
         QString()},
        {"K604",
         "Kutu",
         604,
         24,
         {{"B", 1.00},
          {"D", 1.00},
          {"B1", 0.25},
          {"B2", 0.50},
          {"B3", 0.25},
          {"D1", 0.25},
          {"D2", 0.50},
          {"D3", 0.25}},
         QString(),
         QString()},
        {"K702", "Sekizgen", 702, 8, {{"B", 0.60}, {"D", 0.60}}, QString(), QString()},
    };
}

using Filler = std::function<TableResult(Table&)>;

namespace fs = std::filesystem;

fs::path ToPath(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

// Writes one table file: built under a temporary name and renamed into place when complete,
// so that an interrupted run never leaves a half-filled file behind.
TableResult WriteTableFile(const QString& folder, const TableSchema& schema, const Filler& fill,
                           bool force) {
    const QString existing = FindFileNoCase(folder, schema.fileName);
    if (!existing.isEmpty() && !force) return TableResult::Success();

    const QString tempName = QLatin1Char('.') + schema.fileName + QStringLiteral(".tmp");
    const QString tempPath = QDir(folder).filePath(tempName);
    QFile::remove(tempPath);
    const QString created = CreateEmptyTableFile(tempPath, schema);
    if (!created.isEmpty()) return TableResult::Failure(created);

    TableResult result;
    {
        Table table(schema.tableName);
        result = table.Open(JetConnectionString(folder, tempName), schema, schema.sortField);
        if (result) result = fill(table);
        table.Close();
    }
    if (!result) {
        QFile::remove(tempPath);
        return result;
    }
    const QString target = QDir(folder).filePath(schema.fileName);
    if (!existing.isEmpty() && existing != target) QFile::remove(existing);
    std::error_code ec;
    fs::rename(ToPath(tempPath), ToPath(target), ec);
    if (ec) {
        QFile::remove(tempPath);
        return TableResult::Failure(target + QStringLiteral(" yazılamadı: ") +
                                    QString::fromStdString(ec.message()));
    }
    return TableResult::Success();
}

TableResult WriteProject(const QString& folder, const ProjectWriteOptions& options, bool examples) {
    if (!QDir().mkpath(folder))
        return TableResult::Failure(folder + QStringLiteral(" oluşturulamadı"));
    const QString combinations = options.standardCombinations;
    const std::pair<const TableSchema*, Filler> tables[] = {
        {&AnaVerilerSchema(), [&](Table& t) { return FillDefaultSettings(t, combinations); }},
        {&BetonSiniflariSchema(), FillStandardConcreteClasses},
        {&CelikSiniflariSchema(), FillStandardSteelClasses},
        {&CelikCubuklarSchema(), GenerateBarTable},
        {&KolonlarSchema(), examples ? Filler(FillExampleColumns)
                                     : Filler([](Table&) { return TableResult::Success(); })},
    };
    for (const auto& [schema, fill] : tables) {
        const TableResult result = WriteTableFile(folder, *schema, fill, options.force);
        if (!result) return result;
    }
    return TableResult::Success();
}

}  // namespace

TableResult FillDefaultSettings(Table& anaVeriler, const QString& standardCombinations) {
    TableResult result = anaVeriler.Append();
    if (!result) return result;
    const std::pair<const char*, QVariant> values[] = {
        {"Yol", QString(QLatin1String(""))},
        {"Kuvvetbirimi", QStringLiteral("kN")},
        {"KuvvetbirimiKOL", QStringLiteral("kN")},
        {"UzunlukbirimiKOL", QStringLiteral("m")},
        {"YukBirlesimleri", standardCombinations},
        {"YukBirlesimleriOzel", QString(QLatin1String(""))},
    };
    for (const auto& [name, value] : values) anaVeriler.SetValue(QString::fromUtf8(name), value);
    for (const ProjectLimit& limit : kProjectLimits)
        anaVeriler.SetValue(QString::fromLatin1(limit.name),
                            limit.kind == LimitKind::kWholeLength
                                ? QVariant(static_cast<int>(limit.standard))
                                : QVariant(limit.standard));
    // Permanent load, live load and temperature are present; the other cases are not.
    for (int n = 1; n <= 9; ++n)
        anaVeriler.SetValue(QStringLiteral("Fk%1").arg(n), n == 1 || n == 2 || n == 7
                                                               ? QStringLiteral("Var")
                                                               : QStringLiteral("Yok"));
    return anaVeriler.Post();
}

TableResult FillStandardConcreteClasses(Table& betonSiniflari) {
    const char* names[] = {"C8/10",  "C12/15", "C16/20", "C20/25", "C25/30",
                           "C30/37", "C35/45", "C40/50", "C45/55", "C50/60",
                           "C55/67", "C60/75", "C70/85", "C80/95", "C90/105"};
    const long double gmc = 1.5L;
    int number = 0;
    for (const char* name : names) {
        const QString className = QString::fromLatin1(name);
        const long double fck = FckOfClassName(className).value_or(0);
        const std::optional<ConcreteClassValues> v = ComputeConcreteClass(className, fck, gmc, 0);
        if (!v) return TableResult::Failure(className + QStringLiteral(": değerler türetilemedi"));
        const TableResult result =
            AppendRow(betonSiniflari, {{"No", ++number},
                                       {"BetonSinifi", className},
                                       {"Fck", static_cast<double>(fck)},
                                       {"Fctk", static_cast<double>(v->fctk)},
                                       {"Gmc", static_cast<double>(gmc)},
                                       {"Fcd", static_cast<double>(v->fcd)},
                                       {"Ec", static_cast<double>(v->ec)},
                                       {"Fctd", static_cast<double>(v->fctd)},
                                       {"Ecu", static_cast<double>(v->ecu)},
                                       {"K3", static_cast<double>(v->k3)},
                                       {"K1", static_cast<double>(v->k1)}});
        if (!result) return result;
    }
    return betonSiniflari.Refresh();
}

TableResult FillStandardSteelClasses(Table& celikSiniflari) {
    const char* names[] = {"S220", "S420", "B420B", "B420C", "B500A", "B500B", "B500C"};
    const long double gms = 1.15L;
    int number = 0;
    for (const char* name : names) {
        const QString className = QString::fromLatin1(name);
        const long double fyk = FykOfClassName(className).value_or(0);
        const std::optional<SteelClassValues> v = ComputeSteelClass(className, fyk);
        if (!v) return TableResult::Failure(className + QStringLiteral(": değerler türetilemedi"));
        const TableResult result =
            AppendRow(celikSiniflari, {{"No", ++number},
                                       {"CelikSinifi", className},
                                       {"Fyk", static_cast<double>(fyk)},
                                       {"Es", static_cast<double>(v->es)},
                                       {"Gms", static_cast<double>(gms)},
                                       {"Fyd", static_cast<double>(v->fyd)},
                                       {"Esd", static_cast<double>(v->esd)}});
        if (!result) return result;
    }
    return celikSiniflari.Refresh();
}

TableResult FillExampleColumns(Table& kolonlar) {
    for (const ExampleColumn& column : ExampleColumns()) {
        TableResult result = kolonlar.Append();
        if (!result) return result;
        const std::pair<const char*, QVariant> common[] = {
            {"Adi", QString::fromUtf8(column.name)},
            {"BetonSinifi", QStringLiteral("C30/37")},
            {"Celikboyuna", QStringLiteral("B420C")},
            {"Kesittipi", QString::fromUtf8(column.type)},
            {"NoktaSayisi", 4},
            {"Paspayix", 0.04},
            {"Paspayiy", 0.04},
            {"Alfa", 0.0},
            {"Donatiplani", column.plan},
            {"Donatisayisi", column.bars},
            {"Maxara_b", 0.15},
            {"Maxara_d", 0.20},
            {"Nd", 1500.0},
            {"Mxd", 300.0},
            {"Myd", 180.0},
            {"KesitXY", column.outline},
            {"DonatiXY", column.barText},
            // Characteristic forces of the permanent, live and temperature cases, kN and kNm.
            {"Nk_G_ust", 900.0},
            {"Mxk_G_ust", 120.0},
            {"Myk_G_ust", 70.0},
            {"Vxk_G_ust", 25.0},
            {"Vyk_G_ust", 40.0},
            {"Nk_Q_ust", 350.0},
            {"Mxk_Q_ust", 60.0},
            {"Myk_Q_ust", 35.0},
            {"Nk_T_ust", 20.0},
            {"Mxk_T_ust", 5.0},
            {"Nk_G_alt", 950.0},
            {"Mxk_G_alt", -100.0},
            {"Myk_G_alt", -60.0},
            {"Nk_Q_alt", 350.0},
            {"Mxk_Q_alt", -50.0},
            {"Myk_Q_alt", -30.0},
            {"Nk_T_alt", 20.0},
            {"Mxk_T_alt", -4.0},
        };
        for (const auto& [name, value] : common) kolonlar.SetValue(QString::fromUtf8(name), value);
        for (const auto& [name, value] : column.dimensions)
            kolonlar.SetValue(QString::fromUtf8(name), value);
        result = kolonlar.Post();
        if (!result) return result;
    }
    const TableResult read = kolonlar.Refresh();
    kolonlar.First();
    return read;
}

TableResult WriteTemplateProject(const QString& folder, const ProjectWriteOptions& options) {
    return WriteProject(folder, options, false);
}

TableResult WriteExampleProject(const QString& folder, const ProjectWriteOptions& options) {
    return WriteProject(folder, options, true);
}

}  // namespace dorvek
