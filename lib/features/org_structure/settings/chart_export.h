#pragma once

// The chart's PDF: one page with the chart's picture centred and scaled to fit, written on a
// worker thread so the window never stalls, and handed to a printer.

#include "kit/widgets/widget_fwd.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>

#include <functional>

class QPrinter;

namespace kavsar::org_structure {

// One A4 page, turned to the picture's shape. Safe on any thread.
QByteArray writeChartPdf(const QImage& image);
// writeChartPdf on a worker; the picture is copied to it and nothing else is shared.
QCoro::Task<QByteArray> chartPdfOnWorker(QImage image);

// Where the chart's PDF goes: the system print dialog, from which the user prints or saves it.
class ChartPrinter {
public:
    virtual ~ChartPrinter() = default;
    // Shows the dialog without blocking; `image` is what a paper printer is given.
    virtual void print(QWidget* parent, QByteArray pdf, QImage image) = 0;
};

class SystemChartPrinter : public ChartPrinter {
public:
    // `prepare` sets the printer up before the dialog shows (tests choose a PDF file there).
    explicit SystemChartPrinter(std::function<void(QPrinter&)> prepare = {}) : m_prepare(std::move(prepare)) {}
    void print(QWidget* parent, QByteArray pdf, QImage image) override;

private:
    std::function<void(QPrinter&)> m_prepare;
};

}  // namespace kavsar::org_structure
