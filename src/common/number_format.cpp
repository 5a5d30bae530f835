#include "common/number_format.h"

namespace dorvek {

QString FormatGeneral(long double value) {
    return QString::fromStdString(NumberText(value));
}

std::optional<long double> ParseNumber(const QString& text) {
    // A short ASCII text is read without copies: for it, trimming its whitespace and then its
    // blanks and control characters is trimming the latter alone, as ParseNumberText does.
    constexpr qsizetype kShort = 64;
    if (text.size() <= kShort) {
        char ascii[kShort];
        const QChar* chars = text.constData();
        qsizetype n = 0;
        for (; n < text.size() && chars[n].unicode() < 0x80; ++n)
            ascii[n] = static_cast<char>(chars[n].unicode());
        if (n == text.size()) return ParseNumberText(std::string_view(ascii, n));
    }
    return ParseNumberText(text.trimmed().toStdString());
}

QString NotANumberMessage(const QString& typed) {
    QString message = QStringLiteral("'") + typed + QStringLiteral("' geçerli bir sayı değil");
    QString withDot = typed;
    withDot.replace(QLatin1Char(','), QLatin1Char('.'));
    if (withDot != typed && ParseNumber(withDot))
        message += QStringLiteral(": ondalık işareti olarak nokta yazın (") + withDot.trimmed() +
                   QStringLiteral(")");
    return message;
}

}  // namespace dorvek
