#include "common/turkish_text.h"

namespace dorvek {

namespace {
const QChar kDottedSmallI(u'i');
const QChar kDotlessSmallI(u'ı');
const QChar kDottedCapitalI(u'İ');
const QChar kDotlessCapitalI(u'I');
}  // namespace

QChar TurkishUpperChar(QChar c) {
    if (c == kDotlessSmallI) return kDotlessCapitalI;
    if (c == kDottedSmallI) return kDottedCapitalI;
    if (c >= u'a' && c <= u'z') return QChar(c.unicode() - u'a' + u'A');
    switch (c.unicode()) {
        case u'ç':
            return QChar(u'Ç');
        case u'ğ':
            return QChar(u'Ğ');
        case u'ö':
            return QChar(u'Ö');
        case u'ş':
            return QChar(u'Ş');
        case u'ü':
            return QChar(u'Ü');
        default:
            return c;
    }
}

QString TurkishUpper(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        if (c == kDottedSmallI)
            c = kDottedCapitalI;
        else if (c == kDotlessSmallI)
            c = kDotlessCapitalI;
        else
            c = c.toUpper();
    }
    return result;
}

QString TurkishLower(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        if (c == kDotlessCapitalI)
            c = kDotlessSmallI;
        else if (c == kDottedCapitalI)
            c = kDottedSmallI;
        else
            c = c.toLower();
    }
    return result;
}

QString TextBefore(const QString& text, const QString& separator) {
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.left(at);
}

QString TextAfter(const QString& text, const QString& separator) {
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? QString() : text.mid(at + separator.size());
}

QString RemoveBlanks(const QString& text) {
    QString result = text;
    result.remove(QChar(u' '));
    return result;
}

}  // namespace dorvek
