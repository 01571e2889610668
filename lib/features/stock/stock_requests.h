#pragma once

// What the returns, stock-taking and write-off screens share on the wire: whether a session
// is held, the branch product search and the one way quantities typed by people are read.

#include "core/api_client/http/http_types.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::stock {

// Whether a session is held: the screens' requests are signed by the layer with its token, and
// the screens that say so before anything else ask it first.
bool holdsSession(const ApiClient& client);

// The outcome of GET "/product/search/{branchId}" with "name", signed with the stored token:
// the entries of a usable answer (status 200 and "success" true), or none for any other answer.
// A failure of the transport, a missing token, or an "object" that is not a list of objects, is
// thrown.
QCoro::Task<std::optional<QList<boost::json::object>>> searchBranchProducts(ApiClient& client, QString branchId,
                                                                            QString text);

// A quantity of goods typed by a person: a decimal point or a decimal comma ("1,5" is 1.5),
// through the one number reader; none for text that is not a number.
std::optional<double> readTypedQuantity(const QString& text);

// The nearest whole number with its digits grouped by three with no-break spaces
// ("1 250 000", "-2 500").
QString groupedWhole(double value);

// A JSON value as screens show it: a text as it stands, a number in its JSON form, null or
// absent as the empty text.
QString shownValue(const boost::json::value* value);

}  // namespace kavsar::stock
