#include "features/org_structure/settings/chart_export.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QFile>
#include <QLoggingCategory>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace kavsar::org_structure {

namespace {

Q_LOGGING_CATEGORY(lcChartExport, "kavsar.org_structure.export")

void drawFitted(QPainter& painter, const QRectF& page, const QImage& image) {
    const QSizeF size = QSizeF(image.size()).scaled(page.size(), Qt::KeepAspectRatio);
    const QRectF target(page.center() - QPointF(size.width(), size.height()) / 2, size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

}  // namespace

QByteArray writeChartPdf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Org Structure"));
        writer.setResolution(150);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        QPainter painter(&writer);
        if (!image.isNull())
            drawFitted(painter, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())), image);
    }
    return bytes;
}

QCoro::Task<QByteArray> chartPdfOnWorker(QImage image) {
    QFuture<QByteArray> writing = QtConcurrent::run([image] { return writeChartPdf(image); });
    QByteArray bytes = co_await writing;
    co_return bytes;
}

void SystemChartPrinter::print(QWidget* parent, QByteArray pdf, QImage image) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (m_prepare)
        m_prepare(*printer);
    auto* dialog = new QPrintDialog(printer.get(), parent);
    dialog->setObjectName(QStringLiteral("chartPrintDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, qOverload<>(&QDialog::accepted), dialog, [printer, pdf, image] {
        // A file chosen in the dialog gets the chart's PDF as written; a paper printer the picture.
        if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
            QFile file(printer->outputFileName());
            if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
                qCWarning(lcChartExport) << "the chart's PDF could not be written:" << file.errorString();
            return;
        }
        QPainter painter;
        if (!painter.begin(printer.get())) {
            qCWarning(lcChartExport) << "the printer did not start";
            return;
        }
        const QRect paintable = printer->pageLayout().paintRectPixels(printer->resolution());
        drawFitted(painter, QRectF(QPointF(0, 0), QSizeF(paintable.size())), image);
    });
    dialog->open();
}

}  // namespace kavsar::org_structure
