// The demo shop's label and price-tag printer: a network printer on 127.0.0.1 that takes
// every job and logs what it was, so printing from the label pages and the price tags can
// be tried in scripts/run (set its address in their printer settings).

#include "demo_server.h"

#include <QLoggingCategory>

namespace kavsar::demo {

namespace {

Q_LOGGING_CATEGORY(lcDemoPrinter, "kavsar.demo.printer")

QString demoJobKind(const QByteArray& bytes) {
    if (bytes.startsWith("SIZE "))
        return QStringLiteral("TSPL labels");
    if (bytes.startsWith(QByteArray::fromHex("1b61311c2e")))
        return QStringLiteral("price tag raster");
    return QStringLiteral("ESC/POS");
}

}  // namespace

void DemoServer::installLabelPrinter() {
    connect(&m_printer, &testing::FakePrinter::connectionClosed, this, [this] {
        const QList<testing::ReceivedConnection>& jobs = m_printer.connections();
        for (qsizetype i = jobs.size() - 1; i >= 0; --i) {
            if (!jobs[i].closed)
                continue;
            qCInfo(lcDemoPrinter).noquote() << QStringLiteral("🖨 demo printer: job %1, %2 bytes (%3)")
                                                   .arg(i + 1)
                                                   .arg(jobs[i].bytes.size())
                                                   .arg(demoJobKind(jobs[i].bytes));
            return;
        }
    });
}

}  // namespace kavsar::demo
