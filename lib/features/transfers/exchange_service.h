#pragma once

// The requests of the stock transfers: the rights configuration of a branch, the pages of
// the user's transfers, accept, reject, the PDF, and the editor's branches, statuses and save.

#include "core/page_fwd.h"
#include "features/transfers/transfer_document.h"

#include <boost/json/object.hpp>

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {
class WriteOnce;
}  // namespace kavsar

namespace kavsar::transfers {

// One answered page of GET "/exchange-product-branch/get-my-allowed-exchanges".
struct ExchangePage {
    bool accepted = false;  // status 200 with "success" true
    QList<boost::json::object> rows;
    std::optional<bool> moreExpected;           // none: the answer did not say
    std::optional<QHash<QString, int>> counts;  // none: the counts stay
};

// The outcome of accept, reject or save: accepted, or the server's "message" (none when it
// sent none); for a new transfer also whether it is not known that the server took it.
struct ExchangeAnswer {
    bool accepted = false;
    std::optional<QString> message;
    bool unknown = false;
};

class ExchangeService {
public:
    static constexpr int kPageSize = 10;

    explicit ExchangeService(ApiClient& client) : m_client(client) {}

    // GET "/exchange/workflow/config" of the signed-in business: the branch's status entries
    // (none for any refusal). A transport failure is thrown.
    QCoro::Task<QList<boost::json::object>> workflowConfig(QString branchId);
    // An unanswered request (transport, time-out, 500 and above) is thrown; an answer of
    // unexpected shape throws JsonTypeError; without a stored token nothing is sent
    // (NoStoredToken).
    QCoro::Task<ExchangePage> fetchPage(int page, QString status, QString direction, QString productSearch);
    // An answer that is none of the server's (a 5xx, a proxy's page) is thrown.
    QCoro::Task<ExchangeAnswer> accept(QString id);
    QCoro::Task<ExchangeAnswer> reject(QString id, QString reason);
    // The PDF's bytes; an empty document is thrown with `emptyText`.
    QCoro::Task<QByteArray> pdf(QString id, QString emptyText);

    // The signed-in business's branches, or none when the answer was not 200.
    QCoro::Task<std::optional<QList<TransferBranch>>> businessBranches();
    // The statuses' {"id", "status"} objects; empty for any refusal.
    QCoro::Task<QList<boost::json::object>> statuses();
    // POST "/exchange-product-branch", or PUT "/exchange-product-branch/{id}" with `editedId`.
    QCoro::Task<ExchangeAnswer> save(std::optional<QString> editedId, boost::json::object body);
    // save's new transfer, sent so that one whose answer was lost is never made twice: the
    // user's latest transfers (the list's first page), by branches, kind, note and lines among
    // those made since it was sent, beyond those `transfers` saw made, tell whether the server
    // took it; `unknown` while they cannot say. A failure that leaves no doubt is thrown.
    QCoro::Task<ExchangeAnswer> createOnce(WriteOnce& transfers, boost::json::object body);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::transfers
