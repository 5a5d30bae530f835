// Output of dorvek-batch: UTF-8 text on stdout and stderr, the terminal's progress line, and
// the dialogs of the run written as lines.
#include <unistd.h>

#include "batch.h"
#include "design/row_access.h"

namespace dorvek::batch {

namespace {
// Texts of a project may hold control characters (an escape sequence in a column name): they
// are written as \xHH, so that a project cannot drive the terminal. Line ends and tabs stay.
QString Printable(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\n' && u != u'\t') || (u >= 0x7f && u <= 0x9f))
            shown += QStringLiteral("\\x") +
                     QString::number(int(u), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

void WriteRaw(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

void Write(std::FILE* stream, const QString& text) {
    WriteRaw(stream, Printable(text));
}
}  // namespace

Console::Console() : errIsTerminal_(isatty(fileno(stderr)) != 0) {}

void Console::Out(const QString& text) {
    Write(stdout, text);
}

void Console::ErrLine(const QString& text) {
    EndProgress();
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    errLines_ << lines;
    Write(stderr, lines + QLatin1Char('\n'));
}

void Console::ErrLineOnce(const QString& text) {
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    if (!errLines_.contains(lines)) ErrLine(lines);
}

void Console::Progress(const QString& text) {
    if (!errIsTerminal_) return;
    WriteRaw(stderr, QStringLiteral("\r\x1b[K"));
    Write(stderr, text);
    progressShown_ = true;
}

void Console::EndProgress() {
    if (!progressShown_) return;
    WriteRaw(stderr, QStringLiteral("\r\x1b[K"));
    progressShown_ = false;
}

namespace {
// "CAPTION: text", or the text alone when it already begins with its caption, as the messages
// of a column do ("HATA: …" in a "HATA" box); a caption ending in ":" is not doubled either.
QString DialogLine(const QString& caption, const QString& message) {
    QString word = caption.trimmed();
    if (word.endsWith(QLatin1Char(':'))) word.chop(1);
    if (word.isEmpty() || message.startsWith(word + QLatin1Char(':'))) return message;
    return word + QStringLiteral(": ") + message;
}
}  // namespace

std::optional<DialogButton> StderrMessagePlatform::ShowDialog(const DialogRequest& request) {
    const QString line = DialogLine(request.caption, request.message);
    if (hold_)
        held_ << line;
    else
        console_.ErrLine(line);
    const std::vector<DialogButton>& buttons = request.style.buttons;
    if (buttons.empty()) return std::nullopt;
    const int index = request.style.defaultButton - 1;
    return index >= 0 && index < static_cast<int>(buttons.size()) ? buttons[index]
                                                                  : buttons.front();
}

void StderrMessagePlatform::Flush(const QStringList& explanations) {
    for (const QString& line : held_) {
        const auto told = [&](const QString& explanation) {
            return explanation.contains(line.trimmed());
        };
        if (std::none_of(explanations.begin(), explanations.end(), told)) console_.ErrLine(line);
    }
    held_.clear();
}

void RunRecorder::ColumnDone(int index, int count) {
    Table& k = designer_->Columns();
    const QString name = RowText(k, "Adi");
    const QString explanation = RowText(k, "Aciklama");
    QStringList explanations{explanation};
    for (const auto& [rowId, text] : designer_->UnstoredColumns()) explanations << text;
    platform_.Flush(explanations);
    ColumnRecord& record = records_[k.GetBookmark().rowId];
    // A column that failed before its combinations were designed leaves the grid of the last.
    if (designer_->Options().tripleMode == TripleMode::kMulti && !explanation.contains("HATA:"))
        record.governing = GoverningRow(designer_->Grid());
    if (details_) record.details = FormatColumnDetails(*designer_);
    console_.Progress(QStringLiteral("Kolon %1/%2: %3").arg(index).arg(count).arg(name));
    if (afterColumn) afterColumn();
}

}  // namespace dorvek::batch
