#pragma once

// The words of a PDF's pages as poppler's pdftotext reads them, each with its box in points
// from the page's top left corner.

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace kavsar::testing {

struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;
};

// The pages of the PDF file, or a fault when pdftotext could not read it.
struct PdfReading {
    QList<PdfPage> pages;
    QString fault;
};

PdfReading readPdfWords(const QString& pdfPath);

}  // namespace kavsar::testing
