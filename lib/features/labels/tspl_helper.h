#pragma once

// A label design and the label items of a job as one TSPL print job.

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar {
struct PrinterSettings;
}

namespace kavsar::labels {

// One product of a label job.
struct LabelItem {
    QString productName;
    QString salePriceText;
    QString wholesalePriceText;
    std::optional<QString> barcode;  // none: the design's sample data prints
    qint64 copies = 1;
};

// The job text (lines ended by CR LF). Throws toolkit::json::JsonTypeError for a design of
// the wrong shape and PrinterError for barcode data that would break its command;
// nothing is sent in either case.
QByteArray tsplJob(const QString& codepage, const QList<LabelItem>& items, const boost::json::value& design);

// Builds the job and sends it in one transport call; failures (shape, data, delivery) reach
// the caller.
QCoro::Task<void> printTsplLabels(QString codepage, QList<LabelItem> items, PrinterSettings transport,
                                  boost::json::value design);

}  // namespace kavsar::labels
