#pragma once

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/records/business/business_model.h"
#include "core/records/payment/payment_status_model.h"
#include "core/records/products/product_for_trade_model.h"
#include "core/records/trade/trade_info_model.h"
#include "core/records/trade/trade_model.h"
#include "core/records/trade/trade_upload_model.h"
#include "core/records/waiting/waiting_model.h"
#include "core/records/waiting/waiting_upload_model.h"
#include "core/repositories/repository_failures.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <optional>
#include <type_traits>

namespace kavsar {

// --- the request shape ------------------------------------------------------------------------

// Probe, send through the layer, and `read` the accepted answer (a read may print it first).
// The request's `accepts` says what is accepted; a refusal is NoInternetConnection with its
// status and the server's words, as the reads' error model has it; other failures converted as
// the request shape says.
template <typename Read>
QCoro::Task<std::invoke_result_t<Read, const HttpResponse&>> sendInRequestShape(ApiClient& client,
                                                                                ServerRequest request, Read read) {
    co_await client.requireConnection();
    request.accepts.otherAnswersRefuse = true;
    request.refused = [](const ServerRefusal& refusal) {
        throw NoInternetConnection::forAnswer(refusal.status(), refusal.serverMessage());
    };
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
        const ServerAnswer answer = co_await sending;
        co_return read(answer.response());
    } catch (...) {
        ApiClient::rethrowInErrorModel();
    }
}

// The stored business id as a path segment; a failure of the store becomes the error model's,
// and an empty store (signed out) is a failure too, so nothing is sent to a path without it.
QCoro::Task<QString> businessSegment(ApiClient& client);

// --- requests that other screens send on the client directly --------------------------------

// GET business/{business id}.
QCoro::Task<BusinessModel> getBusinessInfo(ApiClient& client);
// A page of the products on sale in a branch ("size" 30 unless given), optionally filtered by
// "searchValue"; the server's "statusCode" 0 (nothing found) is a refusal.
QCoro::Task<QList<ProductForTradeModel>> fetchProductsForTrade(ApiClient& client, QString branchId,
                                                               std::optional<QString> search, std::optional<int> size);
// GET paymethod/get-by-business/{business id}; the sales, customer and expense lists of pay
// methods all come from here.
QCoro::Task<QList<PayMethodModel>> getPaymethods(ApiClient& client);
// The dollar rate: "object"."course" of GET currency/{business id}, any JSON number.
QCoro::Task<double> getCurrency(ApiClient& client);
// GET product/search/{branchId} with "name" exactly as given. No reachability probe; an
// answer other than 200 becomes NetworkExceptions by its status.
QCoro::Task<QList<ProductForTradeModel>> searchProductByBarcode(ApiClient& client, QString branchId, QString name);

// The stock reports of the seller home. No probe; failures as each report says.
QCoro::Task<boost::json::object> getLowStockProducts(ApiClient& client, std::optional<QString> branchId);
QCoro::Task<boost::json::object> getUnsoldProducts(ApiClient& client, std::optional<QString> branchId);
// The answer's "object" ("downloadUrl", "fileName"); the document itself is fetched apart.
QCoro::Task<boost::json::object> createShoppingListPdf(ApiClient& client, QString branchName, boost::json::array items);

// --- the sales repository ---------------------------------------------------------------------

// The filter of the sales list. `id` is the path id (a branch), the stored business id when
// absent; the dates are sent only as a pair.
struct TradeListQuery {
    std::optional<QString> id;
    std::optional<QString> invoice;
    std::optional<bool> backing;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<QString> filterTraderId;
    int size = 0;
    int page = 0;
};

struct TradeList {
    TradeModel trades;
    double totalSum = 0.0;
    qint64 totalCount = 0;

    bool operator==(const TradeList&) const = default;
};

class TradeRepository {
public:
    // The kind of a new sale among the writes in doubt, whichever counter sends it.
    static constexpr const char* kTradeWrites = "trade";
    // The kind of a payment into a stored sale, from the counter or the instalments page.
    static constexpr const char* kTradePaymentWrites = "trade-payment";

    explicit TradeRepository(ApiClient& client);

    QCoro::Task<TradeInfoModel> getTradeById(QString id);
    // The whole answer of a created sale ("object"."tradeId" is the new sale's id). Every
    // failure but NetworkExceptions and NoInternetConnection is a TradeBackendFailure.
    QCoro::Task<boost::json::object> addTrade(TradeUploadModel sale);
    // The id of the stored sale that is `sale`, sent at `sentAtMs`, whose answer was lost: the
    // branch's latest sales of its seller, read as the sales history reads them, hold one
    // with its customer and lines, stored since it was sent (with the clocks' slack), that is
    // none of the sales this repository already knows as accepted or found. None when they
    // hold none; a failure of the reads reaches the caller.
    QCoro::Task<std::optional<QString>> findLostTrade(TradeUploadModel sale, qint64 sentAtMs);
    // Another answer than 200 or 201 is a RefusedAnswer with the server's message.
    QCoro::Task<void> editTrade(QString id, TradeUploadModel sale);
    // Failures reach the caller unchanged.
    QCoro::Task<bool> addPaymentToTrade(boost::json::object payment, QString tradeId);
    // How many payments like `payment` (its sums, currency and pay method) the stored sale
    // holds. Its payments carry neither ids nor dates, so a count read before a payment is
    // sent and one read after its answer was lost tell whether the server took it.
    QCoro::Task<qsizetype> countTradePayments(QString tradeId, PaymentUploadModel payment);
    QCoro::Task<TradeList> getTrades(TradeListQuery query);
    // Page 0 of 30 of the products on sale in a branch.
    QCoro::Task<QList<ProductForTradeModel>> fetchProductsForTrade(QString branchId);
    QCoro::Task<QList<PaymentStatusModel>> getAllPaystatus();
    QCoro::Task<QList<PayMethodModel>> getPaymethods();
    QCoro::Task<BusinessModel> getBusinessInfo();
    QCoro::Task<double> getDollar();
    // Another answer than 200 or 201 is a RefusedAnswer with the server's message.
    QCoro::Task<void> deleteTrade(QString id);
    QCoro::Task<QList<ProductForTradeModel>> searchProduct(QString branchId, QString name);
    // The whole list of a branch for selling offline. Only NoInternetConnection fails; any
    // other problem is logged and gives the empty list.
    QCoro::Task<QList<ProductForTradeModel>> getAllProductsByBranch(QString branchId);
    // Another answer than 200 or 201 is a RefusedAnswer with the server's message.
    QCoro::Task<void> addWaiting(WaitingUploadModel order);
    QCoro::Task<QList<WaitingModel>> getWaitings(QString branchId);

private:
    ApiClient& m_client;
};

}  // namespace kavsar
