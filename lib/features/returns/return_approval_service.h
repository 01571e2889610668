#pragma once

// The return requests that wait for approval, as the server keeps them: the list by status,
// the counts, and the decisions on one request. A request is held as the JSON object the
// server sent, so a resubmission sends back the keys this client does not know unchanged.

#include "core/api_client/http/http_types.h"
#include "core/api_client/server_call.h"
#include "core/page_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kavsar::returns {

// A decision whose answer was lost while the lists could not tell whether the server took it.
// It may be stored: nothing was sent again.
class DecisionUnknown : public std::runtime_error {
public:
    DecisionUnknown() : std::runtime_error("the decision's outcome is not known") {}
};

struct LostDecisions;

struct ReturnApprovalPage {
    std::vector<boost::json::object> requests;
    int totalPages = 1;
};

class ReturnApprovalService {
public:
    static constexpr int kPageSize = 10;

    explicit ReturnApprovalService(ApiClient& client);
    ~ReturnApprovalService();

    // GET "/return-approvals" for the business, `page` of 10, "status" left out when empty.
    // Anything but a 200 with an object "object" whose "list" is a list (or none) is thrown.
    QCoro::Task<ReturnApprovalPage> list(QString status, int page);
    // The number of requests of `status` (all when empty): "totalElements" of a page of 1.
    QCoro::Task<std::optional<int>> count(QString status);
    // POST "/return-approvals/{id}/{action}" with `body`: the answer on a success status whose
    // "success" is not false; a refusal, a fault or a lost answer is raised.
    QCoro::Task<ServerAnswer> decide(QString id, QString action, boost::json::object body);
    // POST "/return-approvals/{id}/approve" with {"isReturnMoneyToCashbox": true}: the money
    // paid out of the cash desk. Its answer is not read; a fault or a lost answer is raised.
    QCoro::Task<void> payFromCashDesk(QString id);
    // POST "/return-approvals/{id}/resubmit" with {"payload", "description"}: taken on a 200.
    QCoro::Task<ServerAnswer> resubmit(QString id, boost::json::object payload, QString description);
    //
    // A decision (a return paid out of the cash desk among them) carries nothing that tells a
    // resend from a new one, so one whose answer was lost is looked up before anything goes out
    // again: the first page of the requests of the status it leads to shows the request when
    // the server took it, the first page of the status it leaves when not. Taken, the answer
    // is {"success": true} as the server's; not taken, the send's failure is raised; neither
    // shown, DecisionUnknown, and the next decision on that request asks them first.

private:
    QCoro::Task<ServerAnswer> post(QString id, QString action, boost::json::object body, Accepts accepts);

    ApiClient& m_client;
    std::unique_ptr<LostDecisions> m_lost;
};

// The request's "id" as text (a number in its JSON form).
QString returnRequestId(const boost::json::object& request);
// The request's "status" as text; a missing one counts as "PENDING" on the board.
QString returnRequestStatus(const boost::json::object& request);
// The payload: an object as it stands, the JSON text of one parsed; anything else, or text
// that does not parse into an object, is the empty object.
boost::json::object returnPayload(const boost::json::object& request);
// What cards, the search and the detail sheet show: the payload's "details" when that is an
// object, else the payload itself.
boost::json::object returnDetails(const boost::json::object& request);
// The product lines of a details view: "items" when it is a list, else the view itself.
boost::json::array returnProductLines(const boost::json::object& details);
// The search of the loaded requests: the details view's JSON text contains `query` (trimmed,
// lower case); an empty query keeps every request.
bool returnMatches(const boost::json::object& request, const QString& query);
// The server's refusal names a sale without a customer.
bool saysNoCustomer(const QString& message);

// The payload a resubmission sends: quantities typed per line (a purchase return: one per
// line of "purchaseProductsDto"; a sold line: the first one), each already read as a
// number, and the cash-desk choice. Keys the form does not touch stay as received.
boost::json::object resubmittedPayload(const boost::json::object& request, const QList<double>& quantities,
                                       bool moneyFromCashDesk);

// The lines the resubmission form shows, with the names the detail items lend them.
struct ResubmissionLine {
    QString name;
    std::optional<QString> barcode;
    QString quantityText;
};
QList<ResubmissionLine> resubmissionLines(const boost::json::object& request);

}  // namespace kavsar::returns
