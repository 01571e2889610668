#pragma once

// A receipt printer's reading of a job: the ESC/POS commands a receipt uses are stepped over
// as the printer would, and the text bytes are decoded by iconv from the code page in force
// when they arrived, so a text byte sent before any code page was selected (or after the
// printer was reset to its power-on table) is a fault of the job.

#include <QByteArray>
#include <QString>

namespace kavsar::testing {

struct ReadReceipt {
    QString text;   // the printed characters, line feeds included, commands left out
    QString fault;  // empty when the job read cleanly
};

// Reads the bytes of every connection of one job, in order.
ReadReceipt readReceiptJob(const QByteArray& bytes);

}  // namespace kavsar::testing
