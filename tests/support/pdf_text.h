#pragma once
// The text of each page of a PDF file, as Qt PDF extracts it; empty when the file does not load.
// Test executables that use it link Qt6::Pdf.
#include <QPdfDocument>
#include <QPdfSelection>
#include <QString>
#include <QStringList>

namespace dorvek::testing {

inline QStringList PdfPageTexts(const QString& file) {
    QPdfDocument document;
    if (document.load(file) != QPdfDocument::Error::None) return {};
    QStringList pages;
    for (int page = 0; page < document.pageCount(); ++page)
        pages << document.getAllText(page).text();
    return pages;
}

inline QString PdfMetaText(const QString& file, QPdfDocument::MetaDataField field) {
    QPdfDocument document;
    if (document.load(file) != QPdfDocument::Error::None) return {};
    return document.metaData(field).toString();
}

}  // namespace dorvek::testing
