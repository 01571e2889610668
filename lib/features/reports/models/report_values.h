#pragma once

#include "features/reports/models/branch_option.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar {
struct BranchModel;
struct NumFormatConfig;
}  // namespace kavsar

namespace kavsar::reports {

QList<BranchOption> branchOptions(const QList<BranchModel>& branches);

// The report rows' readers of server values: a number, or a number sent as text ("1200,5"
// with a decimal comma). Anything that is not a finite number reads as 0 so that one bad
// row never hides the others.
double reportDouble(const boost::json::value* value);
// reportDouble rounded to the nearest whole number, halves away from zero.
qint64 reportInt(const boost::json::value* value);
// The value's text, trimmed; "N/A" for none, an empty text and "null".
QString reportText(const boost::json::value* value);
// A value in the plain form the server wrote it: a text as it is, a decimal in its shortest
// form ("2.5", "2.0"), an integer as one.
QString plainJsonText(const boost::json::value& value);
// A number as it is when it is finite; anything else (text included) is 0.
double finiteNumber(const boost::json::value* value);
// The value of `key` in `row` (null when absent), for the readers above.
const boost::json::value* field(const boost::json::object& row, const char* key);

// The Uzbek money form with two decimals and no currency sign: groups of three parted by a
// no-break space, a decimal comma ("1 234 567,50").
QString uzMoney(double amount);
// A short form of a large figure with the unit words of the interface language and the
// decimal mark of `format`: "200K", "1,2 mln", "3.5 млн"; a format without decimals rounds to
// whole units ("1 mln").
QString compactNumber(double value, const QString& language, const NumFormatConfig& format);

// A "deletedAt" of the log: [year, month, day, hour, minute, second] in local time, or an
// ISO date-time text; none for anything else.
std::optional<QDateTime> logDateTime(const boost::json::value* value);

}  // namespace kavsar::reports
