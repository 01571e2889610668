#include "support/paper/pdf_words.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace kavsar::testing {

PdfReading readPdfWords(const QString& pdfPath) {
    PdfReading reading;
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitStatus() != QProcess::NormalExit ||
        pdftotext.exitCode() != 0) {
        reading.fault =
            QStringLiteral("pdftotext could not read the file: ") + QString::fromUtf8(pdftotext.readAllStandardError());
        return reading;
    }
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    const auto number = [&xml](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"page") {
            reading.pages.append(PdfPage{QSizeF(number("width"), number("height")), {}});
        } else if (xml.name() == u"word" && !reading.pages.isEmpty()) {
            const QRectF box(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
            reading.pages.last().words.append(PdfWord{xml.readElementText(), box});
        }
    }
    if (xml.hasError())
        reading.fault = QStringLiteral("pdftotext wrote no readable page list: ") + xml.errorString();
    return reading;
}

}  // namespace kavsar::testing
