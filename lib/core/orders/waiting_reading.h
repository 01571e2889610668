#pragma once

// The readings of the order record's own fields, shared by the document reader and the
// reader that works straight from the answer's text, so both give the same values.

#include "core/orders/waiting.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::waiting_reading {

// A decimal number with a point, the text trimmed first; nothing otherwise.
std::optional<double> readNumberText(const QString& text);
// The trimmed text as a whole number; 0 when it is none.
qint64 integerText(const QString& text);
// A number truncated, or any other value's text form read as an integer.
qint64 scheduleInteger(const boost::json::value& value);
// A number, or any other value's text form read as a decimal; 0 when that fails.
double scheduleDecimal(const boost::json::value& value);
// A timestamp's text: digits as epoch milliseconds, else an ISO-8601 date-time; 0 otherwise.
qint64 textTimestamp(const QString& text);
// An instalment's due date; none when the trimmed text is no ISO-8601 date(-time).
std::optional<QDateTime> dueDate(const QString& text);
// The delivery type's text upper-cased, kept only when it is a known type.
QString deliveryType(const QString& text);
// The schedule as a list or as the text of one.
QList<NasiyaScheduleItem> readSchedule(const boost::json::value& value);

}  // namespace kavsar::waiting_reading
