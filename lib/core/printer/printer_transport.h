#pragma once

// The one road of raw printer bytes: a TCP connection to a network printer, or a file write
// to a printer shared under Windows. Every print feature (receipts, labels, price tags)
// ends here.
//
// Delivery is reported: a job that could not be delivered throws PrinterError with the text
// the calling screen shows. A network part is delivered when every byte was written, our side
// closed, and the printer closed its side in turn; a connection cut or reset before that fails
// the job. Jobs to one printer are sent one after another in the order they were started; a
// job made of several parts (chunks with pauses, or a receipt sent as two connections) keeps
// the printer until its last part has gone.

#include "core/printer/printer_settings.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <exception>
#include <functional>
#include <stdexcept>

namespace kavsar {

class Tr;

// The bytes did not reach the printer (or were never sent: no address, Bluetooth, ...).
// Its text is a phrase ("LAN Xatolik: ") and the cause after it, both the printer's own words
// (translation keys), with "%1" and "%2" in the cause taking `values` (at most two: an
// address, a size); a cause the system gave (a socket's error) is not a key and stays as it came.
class PrinterError : public std::runtime_error {
public:
    explicit PrinterError(const QString& phrase, const QString& cause = {}, const QStringList& values = {});
    QString text() const { return QString::fromUtf8(what()); }
    // The text in the interface language of `tr`.
    QString text(const Tr& tr) const;

private:
    QString m_phrase;
    QString m_cause;
    QStringList m_values;
};

// A print job's failure as a user reads it: a PrinterError in the interface language of `tr`,
// any other failure by the server layer's plain words (shownReason with `tr`).
QString shownPrinterReason(std::exception_ptr failure, const Tr& tr);

struct PrintJob {
    QList<QByteArray> parts;  // each part is its own connection, or its own write to a share
    // After every part, the last one too: a label printer's small buffer empties meanwhile.
    std::chrono::milliseconds pauseAfterEachPart{0};
    // Between one part and the next only: a receipt's code page takes a moment to switch, and
    // the printer is free for the next job as soon as the receipt is delivered.
    std::chrono::milliseconds pauseBetweenParts{0};
};

// The connect time-out of a network printer.
inline constexpr std::chrono::milliseconds kConnectTimeout{3000};
// After the connection is up: the longest wait for the write to move on, and for the printer
// to close its side once ours is closed.
inline constexpr std::chrono::milliseconds kWriteTimeout{30000};
inline constexpr int kDefaultPrinterPort = 9100;

// Writes one part to a shared printer's path; throws (std::exception) when it could not.
using SharedPrinterWriter = std::function<void(const QString& path, const QByteArray& bytes)>;

// Replaces the process's shared-printer writer (tests point it at a temporary folder) and
// answers the previous one.
SharedPrinterWriter installSharedPrinterWriter(SharedPrinterWriter writer);

// The share name as a path: itself when it already begins with two backslashes, otherwise
// the printer shared under that name on this computer ("\\localhost\" + name).
QString sharedPrinterPath(const QString& name);

// Sends one job by the settings' connection type.
QCoro::Task<void> printJob(PrintJob job, PrinterSettings settings);
// A job of one part.
QCoro::Task<void> printBytes(QByteArray bytes, PrinterSettings settings);

}  // namespace kavsar
