#pragma once

// The server's recognition of goods in a picture or a supplier's list: one request shared by
// the purchase editor's list recognition and the warehouse keeper's photo search.

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/object.hpp>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::purchases {

// POST "purchase/vision-items" with the branch and the file: the recognised items under the
// answer's "object" (entries that are not objects skipped); an accepted answer without a list
// there is no item. An answer with a status outside 2xx is a NetworkExceptions whose text is
// the status. A file that cannot be read fails before anything is sent.
QCoro::Task<QList<boost::json::object>> fetchVisionItems(ApiClient& client, QString branchId, QString filePath);

// A key of a recognised item or candidate as text ("" when absent; numbers written out).
QString visionText(const boost::json::object& record, const char* key);
// The item's quantity; 1 when it has none.
double visionQuantity(const boost::json::object& item);
// The candidate whose product the server matched to the item; none when the item names no
// product or none of its candidates is that product.
std::optional<boost::json::object> visionMatchedCandidate(const boost::json::object& item);
// The item's candidates that are objects, in the answer's order.
QList<boost::json::object> visionCandidates(const boost::json::object& item);
// "Moslik: 87%": the candidate's score as whole per cent, fraction dropped; 0 without one.
QString visionScoreText(const boost::json::object& candidate);
// The product of a new purchase line from the item and the candidate chosen for it: the
// candidate's product with the price written in the list, in its currency, when there is one.
boost::json::object visionProductRecord(const boost::json::object& item, const boost::json::object& candidate);

}  // namespace kavsar::purchases
