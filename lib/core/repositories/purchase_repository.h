#pragma once

#include "core/api_client/api_client.h"
#include "core/records/payment/payment_status_model.h"
#include "core/records/products/product_for_trade_model.h"
#include "core/records/purchase/purchase_model.h"
#include "core/records/purchase/purchase_upload_model.h"
#include "core/records/purchase/purchase_view_model.h"
#include "core/records/purchase/single_purchase_model.h"
#include "core/records/purchase/supplier_model.h"
#include "core/records/user/user_model.h"
#include "core/repositories/purchase_outlay_category.h"
#include "core/repositories/supplier_repository.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <optional>

namespace kavsar {

// The filter of the purchased-products report; absent values are not sent, an empty text is.
struct PurchasedProductsQuery {
    std::optional<QString> branchId;
    int page = 0;
    std::optional<QString> search;
    int size = 0;
    std::optional<QString> startDate;  // "yyyy-MM-dd"
    std::optional<QString> supplierId;
};

// The filter of the purchase lists; absent values are not sent. Pages count from 0.
struct PurchaseListQuery {
    std::optional<QString> date;  // "yyyy-MM-dd"
    int page = 0;
    int size = 0;
    std::optional<QString> supplierId;
    std::optional<QString> userId;
};

// The purchases feature's way to the server. A client object of its own that also holds
// the application's supplier repository for the purchase editor.
//
// Unless an operation says otherwise: reachability is probed first; any answer but 200 is
// NoInternetConnection; a failure of the HTTP client is NetworkExceptions; any other
// failure (a type mismatch in the answer, a failure of the session store) passes as it is.
class PurchaseRepository : public ApiClient {
    Q_OBJECT

public:
    // The kind of a new purchase among the writes in doubt.
    static constexpr const char* kPurchaseWrites = "purchase";

    PurchaseRepository(UserStorage& userStorage, SupplierRepository& supplierRepository,
                       ApiClientSettings settings = ApiClientSettings::fromDeployment(), QObject* parent = nullptr);

    SupplierRepository& supplierRepository() const { return m_supplierRepository; }

    QCoro::Task<bool> deletePurchase(QString purchaseId);
    // The answer's "object" as it came (rows under "list", their count under "totalElements").
    QCoro::Task<boost::json::object> fetchPurchasedProductsReport(PurchasedProductsQuery query);
    QCoro::Task<PurchaseViewModel> getPurchaseView(QString purchaseId);
    QCoro::Task<PurchaseModelPageable> fetchPurchaseByBusiness(PurchaseListQuery query);
    QCoro::Task<PurchaseModelPageable> fetchPurchaseByBranch(QString branchId, PurchaseListQuery query);
    QCoro::Task<QList<UserModel>> fetchUsersByBusiness();
    QCoro::Task<QList<UserModel>> fetchUsersByBranch(QString branchId);
    QCoro::Task<QList<SupplierModel>> fetchSupplierByBusiness();
    // No name searches for a single blank, which the server reads as "everything".
    QCoro::Task<QList<ProductForTradeModel>> searchProduct(QString branchId, std::optional<QString> name);
    // The new purchase's id from the answer's top-level "id" (none when it has none). The
    // server answers a stored purchase with 200 or 201.
    QCoro::Task<std::optional<QString>> addPurchase(PurchaseUploadModel purchase);
    // A new purchase sent at `sentAtMs` whose answer was lost, looked for among its supplier's
    // latest purchases at its branch by its seller, sums and note: the stored one's id when
    // they hold one this client has not seen booked, none when they do not; throws when they
    // cannot be read.
    QCoro::Task<std::optional<QString>> findLostPurchase(PurchaseUploadModel purchase, qint64 sentAtMs);
    // True on 200 or 201; a refusal is false, not a failure; a fault or no answer is the
    // layer's failure.
    QCoro::Task<bool> editPurchase(QString purchaseId, PurchaseUploadModel purchase);
    QCoro::Task<SinglePurchaseModel> getPurchaseById(QString purchaseId);
    // No reachability probe. A refusal is the plain exception "Xarajat kategoriyalarini
    // yuklashda xato yuz berdi"; a fault or no answer is the layer's failure.
    QCoro::Task<QList<PurchaseOutlayCategory>> fetchPurchaseOutlayCategories();
    // The payment statuses.
    QCoro::Task<QList<PaymentStatusModel>> getPaystatus();
    // The goods statuses of a purchase.
    QCoro::Task<QList<PaymentStatusModel>> exchangeStatus();
    // The dollar rate, "object"."course": any JSON number; text, null or none fails.
    QCoro::Task<double> getDollarCurrency();
    QCoro::Task<QList<PayMethodModel>> getPaymethodsForPurchase();

private:
    // GET `path` with the stored business id as its last segment.
    QCoro::Task<HttpRequest> businessRequest(QString path) const;

    SupplierRepository& m_supplierRepository;
};

}  // namespace kavsar
