#pragma once

// The write-offs of spoilt goods: the grouped list of a branch, the history of one product,
// and the save of one written-off line.

#include <boost/json/object.hpp>

#include "core/api_client/http/http_types.h"
#include "core/page_fwd.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kavsar {
class WriteOnce;
struct WriteResult;
}  // namespace kavsar

namespace kavsar::write_offs {

// One chosen product of the new write-off form.
struct WasteLine {
    QString productId;
    std::optional<QString> productTypePriceId;
    QString name;
    QString measurementName;
    QString stockText;   // the branch's stock when it was found, as received
    QString amountText;  // what the user typed; empty while nothing was typed (1.0)

    static WasteLine fromSearchEntry(const boost::json::object& entry);
    // The quantity to write off; none for text that is not a number.
    std::optional<double> wasteAmount() const;
    bool sameProduct(const WasteLine& other) const;
};

class WasteService {
public:
    static constexpr int kPageSize = 10;
    // The kind of a write-off among the writes in doubt.
    static constexpr const char* kWriteOffWrites = "write-off";

    explicit WasteService(ApiClient& client) : m_client(client) {}

    // GET "/waste/grouped/{branchId}" ("name" only when given): the answer's "object". A refusal
    // or a failure is thrown, never read as no write-offs.
    QCoro::Task<boost::json::object> getGroupedWaste(QString branchId, QString name, int page);
    // GET "/waste/history/{branchId}" for one product and variant: the empty object for any
    // refusal or failure.
    QCoro::Task<boost::json::object> getWasteHistory(QString branchId, int page, std::optional<QString> productId,
                                                     std::optional<QString> productTypePriceId);
    // POST "/waste" with one line, signed with the stored token, so that a write-off whose answer was lost is never
    // written off twice: the product's write-off history, by quantity and reason among those made since it was sent,
    // beyond those `writeOffs` saw stored, tells whether the server took it. Done on 200 or
    // 201; Failed with the failure; Unknown when the history could not say.
    QCoro::Task<WriteResult> saveOnce(WriteOnce& writeOffs, WasteLine line, QString branchId, QString description);

    static boost::json::object saveBody(const WasteLine& line, const QString& branchId, const QString& description);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::write_offs
