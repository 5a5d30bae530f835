// What dorvek-batch does with an open project: the design run over every column, or the
// preparation of every column, and the texts it prints of them.
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "batch.h"
#include "common/number_format.h"
#include "design/row_access.h"
#include "store/connection.h"
#include "store/schemas.h"

namespace dorvek::batch {

// The folder must exist and hold a file for every project schema, found without regard to case;
// all missing file names are listed together in one message, so one check tells everything that is
// absent.
QString CheckProjectFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return folder + QStringLiteral(" klasörü yok");
    QStringList missing;
    for (const TableSchema* schema : ProjectSchemas())
        if (FindFileNoCase(folder, schema->fileName).isEmpty()) missing << schema->fileName;
    if (missing.isEmpty()) return QString();
    return folder + QStringLiteral(" bir proje klasörü değil, eksik: ") + missing.join(", ");
}

// The batch arguments become the design options in the order the shared run takes them; the last
// option is true exactly when strictSearch is off.
void RunDesignOfAllColumns(ColumnDesigner& designer, const Arguments& arguments) {
    dorvek::RunDesignOfAllColumns(designer,
                                  {arguments.mode, arguments.maxIterations, arguments.tolerance,
                                   arguments.diameters, !arguments.strictSearch});
}

// Builds one row per row of the Columns table from the twelve fields, in the order of the
// headings; with records (the multi-triple run) a Birleşim cell is inserted at index 5 of the
// headings, the alignments and every row, so all three keep one width.
ResultsTable ReadResultsTable(ColumnDesigner& designer,
                              const std::map<qint64, ColumnRecord>* records) {
    const QString force = QString::fromStdString(designer.Units().forceUnit);
    const QString moment = force + QString::fromStdString(designer.Units().lengthUnit);
    ResultsTable table;
    table.headings = {QStringLiteral("Kolon"),
                      QStringLiteral("Kesit tipi"),
                      QStringLiteral("Plan"),
                      QStringLiteral("Beton"),
                      QStringLiteral("Çelik"),
                      QStringLiteral("Nd (%1)").arg(force),
                      QStringLiteral("Mxd (%1)").arg(moment),
                      QStringLiteral("Myd (%1)").arg(moment),
                      QStringLiteral("Ast (mm²)"),
                      QStringLiteral("Seçilen donatı"),
                      QStringLiteral("Seçilen oranı"),
                      QStringLiteral("Açıklama")};
    // One entry per heading: FormatTable reads it by column index.
    table.rightAligned = {false, false, false, false, false, true,
                          true,  true,  true,  true,  true,  false};
    const char* const fields[] = {"Adi",         "Kesittipi",     "Donatiplani",   "BetonSinifi",
                                  "Celikboyuna", "NdHesaplanan",  "MxdHesaplanan", "MydHesaplanan",
                                  "Ast",         "Secilendonati", "DonatiOrani",   "Aciklama"};
    if (records) {
        table.headings.insert(5, QStringLiteral("Birleşim"));
        table.rightAligned.insert(table.rightAligned.begin() + 5, false);
    }
    Table& k = designer.Columns();
    // The walk moves the table's cursor; the row current before it is returned to afterwards, when
    // its bookmark is valid.
    const Bookmark current = k.GetBookmark();
    for (k.First(); !k.Eof(); k.Next()) {
        QStringList row;
        for (const char* field : fields) row << k.FieldByName(field).DisplayText();
        if (records) {
            // A column without a record gets an empty cell, so its row stays as wide as the
            // headings.
            const auto record = records->find(k.GetBookmark().rowId);
            row.insert(5, record != records->end() ? record->second.governing : QString());
        }
        // A column whose results could not be stored shows why instead of its old explanation.
        const auto unstored = designer.UnstoredColumns().find(k.GetBookmark().rowId);
        // The last cell is always Aciklama, also after the insert at index 5, so only the
        // explanation is replaced.
        if (unstored != designer.UnstoredColumns().end()) row.back() = unstored->second;
        table.rows.push_back(row);
    }
    if (current.IsValid()) k.GotoBookmark(current);
    return table;
}

// Pads every column but the last to its widest text, heading included; the last column is written
// as it is, so a long explanation never widens the others. E.g. heading "Ast (mm²)" (9 characters)
// and cell "12.5" give "     12.5" when right-aligned.
QString FormatTable(const ResultsTable& table) {
    // "\r\n" is replaced first, so it becomes one space rather than two.
    const auto oneLine = [](QString text) {
        return text.replace(QLatin1String("\r\n"), QLatin1String(" "))
            .replace('\r', ' ')
            .replace('\n', ' ');
    };
    const qsizetype columns = table.headings.size();
    std::vector<qsizetype> widths(static_cast<std::size_t>(columns));
    for (qsizetype c = 0; c < columns; ++c) {
        // Every row must hold at least as many cells as there are headings; cells are read by
        // heading index.
        widths[c] = table.headings[c].size();
        for (const QStringList& row : table.rows)
            widths[c] = std::max(widths[c], oneLine(row[c]).size());
    }
    const auto line = [&](const QStringList& cells) {
        QString text;
        for (qsizetype c = 0; c < columns; ++c) {
            const QString cell = oneLine(cells[c]);
            if (c > 0) text += QLatin1String("  ");
            if (c == columns - 1)
                text += cell;
            else if (table.rightAligned[c])
                text += cell.rightJustified(widths[c]);
            else
                text += cell.leftJustified(widths[c]);
        }
        while (text.endsWith(' ')) text.chop(1);
        return text + QLatin1Char('\n');
    };
    QString text = line(table.headings);
    QStringList rules;
    for (qsizetype c = 0; c < columns; ++c)
        rules << QString(std::max<qsizetype>(widths[c], 1), QLatin1Char('-'));
    text += line(rules);
    for (const QStringList& row : table.rows) text += line(row);
    return text;
}

// Writes one line per row, separated by commas, ending in "\n"; a cell is quoted only when it
// holds a comma, a double quote, CR or LF, and inner quotes are doubled, so a "b", c becomes "a
// ""b"", c". Unlike FormatTable, line breaks inside cells are kept.
QString FormatCsv(const ResultsTable& table) {
    const auto field = [](const QString& cell) {
        if (!cell.contains(',') && !cell.contains('"') && !cell.contains('\n') &&
            !cell.contains('\r'))
            return cell;
        QString quoted = cell;
        quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    };
    const auto line = [&](const QStringList& cells) {
        QStringList fields;
        for (const QString& cell : cells) fields << field(cell);
        return fields.join(',') + QLatin1Char('\n');
    };
    QString text = line(table.headings);
    for (const QStringList& row : table.rows) text += line(row);
    return text;
}

// A fixed heading, the counts line, then one line per entry as key, two spaces and value, in the
// entries' order.
QString FormatColumnMessages(const ColumnMessages& messages) {
    QString text = QStringLiteral("HATA/UYARI:\n----------------------\n");
    text += QStringLiteral("Kolon sayısı: %1  Hata: %2  Uyarı: %3\n")
                .arg(messages.columnCount)
                .arg(messages.errors)
                .arg(messages.warnings);
    for (const ColumnMessage& entry : messages.entries)
        text += entry.key + QStringLiteral("  ") + entry.value + QLatin1Char('\n');
    return text;
}

namespace {
// The explanation of a prepared column as the table and the JSON show it: a section that could
// not be built without an explanation of its own (an unknown type) says so.
QString ShownExplanation(const PreparedColumn& c) {
    return c.prepared || !c.explanation.isEmpty() ? c.explanation
                                                  : QStringLiteral("(kesit kurulamadı)");
}
}  // namespace

// Lays the prepared columns out with FormatTable; each value is rounded by units.RoundForDisplay
// for its kind ("A" area, "U" length, "I" inertia) before formatting, so the text shows what the
// window would.
QString FormatPreparedText(const std::vector<PreparedColumn>& columns, const WorkingUnits& units) {
    const QString length = QString::fromStdString(units.lengthUnit);
    const QString area = QString::fromStdString(units.areaLabel);
    const QString inertia = QString::fromStdString(units.inertiaLabel);
    ResultsTable table;
    table.headings = {QStringLiteral("Kolon"),
                      QStringLiteral("Kesit tipi"),
                      QStringLiteral("Plan"),
                      QStringLiteral("Çubuk"),
                      QStringLiteral("Alan (%1)").arg(area),
                      QStringLiteral("Xg (%1)").arg(length),
                      QStringLiteral("Yg (%1)").arg(length),
                      QStringLiteral("Ix (%1)").arg(inertia),
                      QStringLiteral("Iy (%1)").arg(inertia),
                      QStringLiteral("Ixy (%1)").arg(inertia),
                      QStringLiteral("Açıklama")};
    table.rightAligned = {false, false, false, true, true, true, true, true, true, true, false};
    const auto shown = [&](const char* kind, long double value) {
        return FormatGeneral(units.RoundForDisplay(kind, value));
    };
    for (const PreparedColumn& c : columns) {
        QStringList row{c.name, c.type, QString::number(c.plan)};
        if (c.prepared)
            row << QString::number(c.barCount) << shown("A", c.area) << shown("U", c.xg)
                << shown("U", c.yg) << shown("I", c.ix) << shown("I", c.iy) << shown("I", c.ixy);
        else
            for (int i = 0; i < 7; ++i) row << QStringLiteral("-");
        row << ShownExplanation(c);
        table.rows.push_back(row);
    }
    return FormatTable(table);
}

namespace {
QString JsonString(const QString& text) {
    QString quoted = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == '"' || c == '\\')
            quoted += QLatin1Char('\\') + c;
        else if (c == '\n')
            quoted += QLatin1String("\\n");
        else if (c == '\r')
            quoted += QLatin1String("\\r");
        else if (c == '\t')
            quoted += QLatin1String("\\t");
        else if (c.unicode() < 0x20)
            quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// NaN and the infinities have no JSON form, so they are written as null.
QString JsonNumber(long double value) {
    return std::isfinite(value) ? FormatGeneral(value) : QStringLiteral("null");
}

// Each point becomes a two-number array; an empty vector gives [].
QString JsonPoints(const std::vector<Point>& points) {
    QStringList items;
    for (const Point& p : points)
        items << QLatin1Char('[') + JsonNumber(p.x) + QStringLiteral(", ") + JsonNumber(p.y) +
                     QLatin1Char(']');
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}
}  // namespace

// Counts a column once when it is not prepared, when its explanation holds "HATA:", or both.
int PreparedColumnsInError(const std::vector<PreparedColumn>& columns) {
    return static_cast<int>(std::count_if(columns.begin(), columns.end(), [](const auto& c) {
        return !c.prepared || c.explanation.contains("HATA:");
    }));
}

// One JSON object: the units, then a columns array with one object per column; for a column that
// was not prepared every number, Donatisayisi included, is null, while the name, type, plan,
// explanation, outline and bars are still written.
QString FormatPreparedJson(const std::vector<PreparedColumn>& columns, const WorkingUnits& units) {
    const QString unitMembers =
        QStringLiteral("\"units\": {\"force\": %1, \"length\": %2, \"area\": %3, \"inertia\": %4}")
            .arg(JsonString(QString::fromStdString(units.forceUnit)),
                 JsonString(QString::fromStdString(units.lengthUnit)),
                 JsonString(QString::fromStdString(units.areaLabel)),
                 JsonString(QString::fromStdString(units.inertiaLabel)));
    QStringList items;
    for (const PreparedColumn& c : columns) {
        // Chooses null per column, so a prepared column with an infinite value still gets null
        // through JsonNumber.
        const auto number = [&](long double value) {
            return c.prepared ? JsonNumber(value) : QStringLiteral("null");
        };
        QStringList members;
        members << QStringLiteral("\"Adi\": ") + JsonString(c.name)
                << QStringLiteral("\"Kesittipi\": ") + JsonString(c.type)
                << QStringLiteral("\"Donatiplani\": ") + QString::number(c.plan)
                << QStringLiteral("\"Donatisayisi\": ") +
                       (c.prepared ? QString::number(c.barCount) : QStringLiteral("null"))
                << QStringLiteral("\"B\": ") + number(c.b)
                << QStringLiteral("\"D\": ") + number(c.d)
                << QStringLiteral("\"Alan\": ") + number(c.area)
                << QStringLiteral("\"Xg\": ") + number(c.xg)
                << QStringLiteral("\"Yg\": ") + number(c.yg)
                << QStringLiteral("\"Ix\": ") + number(c.ix)
                << QStringLiteral("\"Iy\": ") + number(c.iy)
                << QStringLiteral("\"Ixy\": ") + number(c.ixy)
                << QStringLiteral("\"Aciklama\": ") + JsonString(ShownExplanation(c))
                << QStringLiteral("\"prepared\": ") +
                       (c.prepared ? QStringLiteral("true") : QStringLiteral("false"))
                << QStringLiteral("\"outline\": ") + JsonPoints(c.outline)
                << QStringLiteral("\"bars\": ") + JsonPoints(c.bars);
        // Each column object stays on one line, indented by two spaces, so the array holds one
        // line per column.
        items << QStringLiteral("  {") + members.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    // With no columns the array closes on the same line as the units.
    if (items.isEmpty())
        return QLatin1Char('{') + unitMembers + QStringLiteral(", \"columns\": []}\n");
    return QLatin1Char('{') + unitMembers + QStringLiteral(",\n\"columns\": [\n") +
           items.join(QStringLiteral(",\n")) + QStringLiteral("\n]}\n");
}

}  // namespace dorvek::batch
