/*
 * Converts a project's stored values from one force and length unit pair to another.
 * ChangeProjectUnits checks the request, posts pending edits, reads the old units from the main
 * table and opens a group on both tables. It then writes the new units and converts every column
 * row through ConvertColumnUnits, which converts stored reals by field kind and coordinate texts
 * line by line. The main table is committed before the columns, and the old units are written back
 * if the columns then fail to commit. An unreadable coordinate line raises
 * UnreadableCoordinateLine, which rolls everything back and can leave just that line marked in its
 * row. ChangeUnits runs the change inside the designer's run scope and then refreshes its unit and
 * force displays.
 */
#include "design/unit_change.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "common/number_text.h"
#include "common/plain_text.h"
#include "design/column_designer.h"
#include "design/column_runs.h"
#include "design/row_access.h"
#include "design/units.h"
#include "store/project.h"
#include "store/schemas.h"

namespace dorvek {

namespace {

// The only target units accepted; the refusal messages in ChangeProjectUnits name these same
// lists.
constexpr std::string_view kOfferedForceUnits[] = {"N", "kN", "kgf", "tf"};
constexpr std::string_view kOfferedLengthUnits[] = {"m", "cm", "mm"};

// Stored reals converted with ConvertLength; force and moment fields use their own lists below.
const char* const kLengthFields[] = {"B",        "D",        "B1",       "B2",      "B3",
                                     "B4",       "B5",       "D1",       "D2",      "D3",
                                     "Paspayix", "Paspayiy", "Maxara_b", "Maxara_d"};
const char* const kForceFields[] = {"Nd", "Vd"};
const char* const kMomentFields[] = {"Mxd", "Myd", "Mbd"};

// Plan numbers whose row holds an outline text in KesitXY. Plan 401 is in both lists, so both of
// its texts are converted.
bool IsOutlinePlan(int plan) {
    return plan == 401 || plan == 403;
}
bool IsBarPlan(int plan) {
    return plan == 101 || plan == 401 || plan == 501;
}

// With the size given, the whole byte string is read rather than stopping at the first zero byte.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The part of a line before its first "<", and the remark from there on.
std::pair<std::string_view, std::string_view> SplitRemark(std::string_view line) {
    // For example, "1.5 2 <corner>" splits into "1.5 2 " and "<corner>". A line without '<' gives
    // the whole line and an empty remark.
    const std::size_t mark = line.find('<');
    if (mark == std::string_view::npos) return {line, {}};
    return {line.substr(0, mark), line.substr(mark)};
}

// The lines of a memo joined again as the program writes them, its final line break kept.
std::string JoinMemo(std::string_view original, const std::vector<std::string>& lines) {
    // A final break is put back as "\r\n" whether the original ended in "\n" or "\r".
    std::string text = JoinLines(lines);
    if (!original.empty() && (original.back() == '\n' || original.back() == '\r')) text += "\r\n";
    return text;
}

// Converts a stored real of the current row unless it is empty.
template <typename Conversion>
void ConvertStoredReal(Table& columns, const QString& name, Conversion convert) {
    // A null or blank field is skipped, so an empty entry stays empty instead of becoming 0. A
    // refused write throws StoreError naming the field.
    Field field = columns.FieldByName(name);
    if (field.IsNull() || field.DisplayText().trimmed().isEmpty()) return;
    const long double value = convert(field.AsReal());
    EnsureEditing(columns);
    if (!field.SetReal(value)) throw StoreError(QStringLiteral("%1 alanına yazılamadı").arg(name));
}

void ConvertStoredText(Table& columns, const QString& name, const ProjectUnits& from,
                       const ProjectUnits& to, bool barText) {
    // The text is written only when conversion changed it. An unreadable line gets the field name
    // attached before rethrow, so the caller can report and mark it.
    const std::string text = RowText(columns, name).toStdString();
    if (text.empty()) return;
    try {
        const std::string converted = ConvertCoordinateText(text, from.length, to.length, barText);
        if (converted != text) SetRowText(columns, name, FromUtf8(converted));
    } catch (UnreadableCoordinateLine& error) {
        error.SetField(name);
        throw;
    }
}

// Writes the faulty line back with its mark; the rest of the text as it is stored.
bool MarkFaultyLine(Table& columns, const Bookmark& row, const UnreadableCoordinateLine& error) {
    // Runs after the rollback, in its own edit outside any group. It returns false if the row
    // cannot be reached, the index lies beyond the stored lines, or edit or post fails; a failed
    // post is cancelled.
    if (!columns.GotoBookmark(row)) return false;
    const std::string text = RowText(columns, error.Field()).toStdString();
    std::vector<std::string> lines = SplitLines(text);
    const auto index = static_cast<std::size_t>(error.LineIndex());
    if (index >= lines.size()) return false;
    lines[index] = error.MarkedLine();
    if (!columns.Edit()) return false;
    columns.FieldByName(error.Field()).SetText(FromUtf8(JoinMemo(text, lines)));
    if (columns.Post()) return true;
    columns.Cancel();
    return false;
}

// Writes both unit texts to the current main row. On a failed post the edit is cancelled and the
// table's error text is handed back. It is also used to write the old units back.
bool StoreUnits(Table& main, const ProjectUnits& units, QString& error) {
    if (const TableResult edited = main.Edit(); !edited) {
        error = edited.error;
        return false;
    }
    main.FieldByName(QStringLiteral("KuvvetbirimiKOL")).SetText(FromUtf8(units.force));
    main.FieldByName(QStringLiteral("UzunlukbirimiKOL")).SetText(FromUtf8(units.length));
    const TableResult posted = main.Post();
    if (posted) return true;
    main.Cancel();
    error = posted.error;
    return false;
}

// Gives "force, length" for messages, e.g. "kN, m".
QString UnitsText(const ProjectUnits& units) {
    return FromUtf8(units.force) + QStringLiteral(", ") + FromUtf8(units.length);
}

}  // namespace

bool IsOfferedForceUnit(std::string_view unit) {
    return std::find(std::begin(kOfferedForceUnits), std::end(kOfferedForceUnits), unit) !=
           std::end(kOfferedForceUnits);
}

bool IsOfferedLengthUnit(std::string_view unit) {
    return std::find(std::begin(kOfferedLengthUnits), std::end(kOfferedLengthUnits), unit) !=
           std::end(kOfferedLengthUnits);
}

UnreadableCoordinateLine::UnreadableCoordinateLine(int lineIndex, std::string line,
                                                   std::string markedLine)
    : DorvekError("Koordinat satırı okunamadı: \"" + line + "\""),
      lineIndex_(lineIndex),
      line_(std::move(line)),
      marked_(std::move(markedLine)) {}

std::string ConvertCoordinateLine(std::string_view line, std::string_view fromLength,
                                  std::string_view toLength) {
    // The trimmed line is cut at its first blank into at most two parts, and a part empty after
    // trimming is skipped. From cm to mm, "100 250" becomes the numbers 1000 and 2500 joined by
    // one blank, so the line's original spacing is not kept.
    const std::string trimmed = TrimBlanks(line);
    const std::size_t blank = trimmed.find(' ');
    const std::string_view whole(trimmed);
    const std::string_view parts[] = {whole.substr(0, blank), blank == std::string::npos
                                                                  ? std::string_view()
                                                                  : whole.substr(blank + 1)};
    std::string result;
    for (const std::string_view part : parts) {
        if (TrimBlanks(part).empty()) continue;
        const std::optional<long double> value = ParseNumberText(part);
        // A number beyond the range of the new unit would be written as "INF", which no reader
        // takes back.
        const long double converted = value ? ConvertLength(*value, fromLength, toLength) : 0.0L;
        if (!value || !std::isfinite(converted))
            throw UnreadableCoordinateLine(0, std::string(line), trimmed + kUnitChangeFaultMark);
        if (!result.empty()) result += ' ';
        result += NumberText(converted);
    }
    return result;
}

std::string ConvertCoordinateText(std::string_view text, std::string_view fromLength,
                                  std::string_view toLength, bool barText) {
    // Lines holding only blanks or only a remark are kept as they are; a converted line keeps its
    // remark unchanged.
    std::vector<std::string> lines = SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto [before, remark] = SplitRemark(lines[i]);
        const std::string part = TrimBlanks(before);
        if (part.empty()) continue;
        const std::string upper = TurkishUpperText(part);
        // front() needs a non-empty string, and part is never empty here. In bar text a line whose
        // upper-case form starts with 'T' is passed over unconverted.
        if (barText && upper.front() == 'T') continue;
        try {
            lines[i] = ConvertCoordinateLine(part, fromLength, toLength) + std::string(remark);
        } catch (const UnreadableCoordinateLine&) {
            throw UnreadableCoordinateLine(static_cast<int>(i), lines[i],
                                           (barText ? upper : part) + kUnitChangeFaultMark);
        }
    }
    return JoinMemo(text, lines);
}

void ConvertColumnUnits(Table& columns, const ProjectUnits& from, const ProjectUnits& to) {
    // A moment needs both unit pairs, since it is a force times a length.
    const auto length = [&](long double x) { return ConvertLength(x, from.length, to.length); };
    const auto force = [&](long double x) { return ConvertForce(x, from.force, to.force); };
    const auto moment = [&](long double x) {
        return ConvertMoment(x, from.force, to.force, from.length, to.length);
    };
    // Editing starts before any field is read, so each row is in edit mode even when nothing
    // changes; ChangeProjectUnits posts each row.
    EnsureEditing(columns);
    for (const char* name : kLengthFields) ConvertStoredReal(columns, name, length);
    for (const char* name : kForceFields) ConvertStoredReal(columns, name, force);
    for (const char* name : kMomentFields) ConvertStoredReal(columns, name, moment);
    for (const QString& name : CharacteristicForceFields()) {
        // A characteristic field with 'M' in its name is converted as a moment, any other as a
        // force.
        if (name.contains(QLatin1Char('M')))
            ConvertStoredReal(columns, name, moment);
        else
            ConvertStoredReal(columns, name, force);
    }
    // Which coordinate texts are converted depends on the plan number stored in the row.
    const int plan = RowInteger(columns, QStringLiteral("Donatiplani"));
    if (IsOutlinePlan(plan)) ConvertStoredText(columns, QStringLiteral("KesitXY"), from, to, false);
    if (IsBarPlan(plan)) ConvertStoredText(columns, QStringLiteral("DonatiXY"), from, to, true);
}

UnitChangeOutcome ChangeProjectUnits(Project& project, const ProjectUnits& to,
                                     const UnitChangeOptions& options, RunProgress* progress) {
    UnitChangeOutcome outcome;
    outcome.to = to;
    // Returns the outcome with an error text; ok is set only at the very end of a full success.
    const auto refuse = [&](const QString& error) {
        outcome.error = error;
        return outcome;
    };
    Table& main = project.Table1();
    Table& columns = project.Table5();
    // Every check up to the transactions refuses before anything is written.
    if (!main.IsOpen() || !columns.IsOpen() || main.IsEmpty())
        return refuse(QStringLiteral("Birimler değiştirilemez: proje açık değil"));
    if (!IsOfferedForceUnit(to.force))
        return refuse(QStringLiteral("Kuvvet birimi N, kN, kgf veya tf olmalı, \"%1\" değil")
                          .arg(FromUtf8(to.force)));
    if (!IsOfferedLengthUnit(to.length))
        return refuse(QStringLiteral("Uzunluk birimi m, cm veya mm olmalı, \"%1\" değil")
                          .arg(FromUtf8(to.length)));
    // Pending edits are posted first, so they are stored in the old units before conversion
    // starts.
    for (Table* table : {&main, &columns}) {
        if (table->State() == TableState::Browse) continue;
        if (const TableResult posted = table->Post(); !posted)
            return refuse(QStringLiteral("Birimler değiştirilemez: ") + posted.error);
    }
    // With no current record, the units are read from the first row.
    if (main.RecNo() == 0) main.First();
    outcome.from = {RowText(main, QStringLiteral("KuvvetbirimiKOL")).toStdString(),
                    RowText(main, QStringLiteral("UzunlukbirimiKOL")).toStdString()};
    try {
        // Converting 1 only proves that both unit pairs are known. An unknown stored unit is
        // refused before any group is opened.
        static_cast<void>(ConvertForce(1, outcome.from.force, to.force));
        static_cast<void>(ConvertLength(1, outcome.from.length, to.length));
    } catch (const UnknownUnitError& error) {
        return refuse(QStringLiteral("Birimler değiştirilemez: ") +
                      QString::fromUtf8(error.what()));
    }

    // These guards live until the function returns and are released in reverse order.
    const TableReactionBlocker quiet(columns);
    const ViewsPaused paused(columns);
    // Every column of the project is converted, also those a view's filter hides.
    const FilterSuspended everyColumn(columns);
    if (!everyColumn)
        return refuse(QStringLiteral("Birimler değiştirilemez: ") + everyColumn.Error());
    // Every return from here on calls finish, which goes back to the row the user was on.
    const Bookmark current = columns.GetBookmark();
    const auto finish = [&] {
        if (current.IsValid()) columns.GotoBookmark(current);
    };
    if (const TableResult begun = main.BeginGroup(); !begun) {
        finish();
        return refuse(QStringLiteral("Birimler değiştirilemez: ") + begun.error);
    }
    // Main's group is already open, so it is rolled back if the columns' group cannot begin.
    if (const TableResult begun = columns.BeginGroup(); !begun) {
        static_cast<void>(main.RollbackGroup());
        finish();
        return refuse(QStringLiteral("Birimler değiştirilemez: ") + begun.error);
    }
    // Pending edits in both tables are cancelled before their groups are rolled back, columns
    // first.
    const auto rollBack = [&] {
        columns.Cancel();
        main.Cancel();
        static_cast<void>(columns.RollbackGroup());
        static_cast<void>(main.RollbackGroup());
    };

    const int count = columns.RecordCount();
    // Declared outside the try so the handlers can name the failing column and mark its row.
    QString name;
    Bookmark row;
    try {
        QString error;
        // The new units are written inside main's group, so a later failure rolls them back as
        // well.
        if (!StoreUnits(main, to, error)) throw StoreError(QStringLiteral("AnaVeriler: ") + error);
        for (columns.First(); !columns.Eof(); columns.Next()) {
            name = RowText(columns, QStringLiteral("Adi"));
            row = columns.GetBookmark();
            ConvertColumnUnits(columns, outcome.from, to);
            // Each row is posted before Next; a failed post throws and undoes every row already
            // converted.
            if (const TableResult posted = columns.Post(); !posted)
                throw StoreError(QStringLiteral("kaydedilemedi: ") + posted.error);
            ++outcome.columns;
            if (progress) progress->ColumnDone(outcome.columns, count, name);
        }
    } catch (const UnreadableCoordinateLine& error) {
        rollBack();
        // The count goes back to 0 because the rollback undid every converted row.
        outcome.columns = 0;
        outcome.column = name;
        outcome.field = error.Field();
        // The stored index counts from 0; the report counts lines from 1.
        outcome.line = error.LineIndex() + 1;
        outcome.error = QStringLiteral(
                            "%1 kolonu, %2 %3. satır okunamadı: \"%4\"; birimler "
                            "değiştirilmedi")
                            .arg(name, error.Field())
                            .arg(outcome.line)
                            .arg(FromUtf8(TrimBlanks(error.Line())));
        // Marking runs only after rollBack, so the marked line is the only change left in the
        // table.
        outcome.marked = options.markFaultyLine && MarkFaultyLine(columns, row, error);
        finish();
        return outcome;
    } catch (const std::exception& error) {
        rollBack();
        outcome.columns = 0;
        outcome.column = name;
        const QString where = name.isEmpty() ? QString() : name + QStringLiteral(" kolonu: ");
        outcome.error =
            where + QString::fromUtf8(error.what()) + QStringLiteral("; birimler değiştirilmedi");
        finish();
        return outcome;
    }

    // Two files, two transactions: AnaVeriler is committed first, and set back to the old
    // units should Kolonlar then fail to commit.
    if (const TableResult committed = main.CommitGroup(); !committed) {
        // Main was not committed, so the columns' group is rolled back and no unit changes.
        static_cast<void>(columns.RollbackGroup());
        outcome.columns = 0;
        finish();
        return refuse(QStringLiteral("AnaVeriler kaydedilemedi: ") + committed.error +
                      QStringLiteral("; birimler değiştirilmedi"));
    }
    if (const TableResult committed = columns.CommitGroup(); !committed) {
        QString restoreError;
        // Main already holds the new units at this point, so the old ones are written back outside
        // any group. The message says whether this worked and, if not, which units main should
        // hold.
        const bool restored = StoreUnits(main, outcome.from, restoreError);
        outcome.columns = 0;
        finish();
        return refuse(QStringLiteral("Kolonlar kaydedilemedi: ") + committed.error +
                      (restored ? QStringLiteral("; birimler değiştirilmedi")
                                : QStringLiteral("; AnaVeriler eski birimlere döndürülemedi (%1 "
                                                 "olmalı): ")
                                          .arg(UnitsText(outcome.from)) +
                                      restoreError));
    }
    finish();
    outcome.ok = true;
    return outcome;
}

UnitChangeOutcome ChangeUnits(ColumnDesigner& designer, const ProjectUnits& to,
                              RunProgress* progress) {
    // This check is made before the run scope starts, so a change is never begun while a run is
    // going on.
    designer.RefuseWhileRunning();
    UnitChangeOutcome outcome;
    {
        const ColumnDesigner::RunScope running(designer);
        outcome = ChangeProjectUnits(designer.project(), to, {}, progress);
    }
    // Runs whether or not the change succeeded, so the displayed units always match what is
    // stored.
    designer.RefreshUnits();
    // The design-force boxes take the current column's triple in the units now stored.
    Table& columns = designer.Columns();
    // Only with a current record; the boxes take its values as displayed in the units now stored.
    if (columns.RecNo() > 0)
        designer.SetForceBoxes({columns.FieldByName(QStringLiteral("Nd")).DisplayText(),
                                columns.FieldByName(QStringLiteral("Mxd")).DisplayText(),
                                columns.FieldByName(QStringLiteral("Myd")).DisplayText()});
    return outcome;
}

}  // namespace dorvek
