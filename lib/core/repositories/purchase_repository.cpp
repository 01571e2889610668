#include "core/repositories/purchase_repository.h"

#include "core/api_client/server_request.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/repository_support.h"

#include <QLoggingCategory>

#include <cmath>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcPurchase, "kavsar.purchase", QtWarningMsg)

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;

// How many of a supplier's latest purchases at a branch are searched for one whose answer was
// lost: more than one counter enters in the minutes the clocks' slack spans.
constexpr int kLostPurchaseLookBack = 20;

// The dollar rate under "object"."course". Whole numbers count: the server writes 12650 as
// well as 12650.0.
struct DollarCourse {
    double course = 0.0;

    static DollarCourse fromJson(const boost::json::value& json) {
        const Reader object(json, "object");
        const boost::json::value* course = object.find("course");
        if (!course)
            throw JsonTypeError("object.course", "number", object.object().contains("course") ? "null" : "missing");
        return {toolkit::json::readValue<double>(*course, "object.course")};
    }
};

QueryItems listQuery(const PurchaseListQuery& filter) {
    QueryItems query;
    appendIfGiven(query, "date", filter.date);
    appendIfGiven(query, "supplierId", filter.supplierId);
    appendIfGiven(query, "userId", filter.userId);
    query.append({QStringLiteral("page"), QString::number(filter.page)});
    query.append({QStringLiteral("size"), QString::number(filter.size)});
    return query;
}

}  // namespace

PurchaseRepository::PurchaseRepository(UserStorage& userStorage, SupplierRepository& supplierRepository,
                                       ApiClientSettings settings, QObject* parent)
    : ApiClient(userStorage, std::move(settings), parent), m_supplierRepository(supplierRepository) {}

QCoro::Task<HttpRequest> PurchaseRepository::businessRequest(QString path) const {
    const QString id = co_await businessId();
    co_return apiRequest("GET", path + pathSegment(id));
}

QCoro::Task<bool> PurchaseRepository::deletePurchase(QString purchaseId) {
    HttpRequest request = apiRequest("DELETE", QStringLiteral("purchase/") + pathSegment(purchaseId));
    const QList<int> success{200};
    co_await fetchAcceptedAsRead(std::move(request), success);
    co_return true;
}

QCoro::Task<boost::json::object> PurchaseRepository::fetchPurchasedProductsReport(PurchasedProductsQuery filter) {
    const QString business = co_await businessId();
    QueryItems query{{QStringLiteral("businessId"), business},
                     {QStringLiteral("page"), QString::number(filter.page)},
                     {QStringLiteral("size"), QString::number(filter.size)}};
    appendIfGiven(query, "branchId", filter.branchId);
    appendIfGiven(query, "supplierId", filter.supplierId);
    appendIfGiven(query, "startDate", filter.startDate);
    appendIfGiven(query, "search", filter.search);
    HttpRequest request = apiRequest("GET", QStringLiteral("purchase-report/purchased-products"), std::move(query));
    const AnswerObject report = co_await fetchObject<AnswerObject>(std::move(request));
    co_return std::move(report.value);
}

QCoro::Task<PurchaseViewModel> PurchaseRepository::getPurchaseView(QString purchaseId) {
    HttpRequest request = apiRequest("GET", QStringLiteral("purchase/view/") + pathSegment(purchaseId));
    co_return co_await fetchObject<PurchaseViewModel>(std::move(request));
}

QCoro::Task<PurchaseModelPageable> PurchaseRepository::fetchPurchaseByBusiness(PurchaseListQuery filter) {
    const QString path = QStringLiteral("purchase/get-by-business/");
    HttpRequest request = co_await businessRequest(path);
    request.query = listQuery(filter);
    co_return co_await fetchObject<PurchaseModelPageable>(std::move(request));
}

QCoro::Task<PurchaseModelPageable> PurchaseRepository::fetchPurchaseByBranch(QString branchId,
                                                                             PurchaseListQuery filter) {
    HttpRequest request =
        apiRequest("GET", QStringLiteral("purchase/get-by-branch/") + pathSegment(branchId), listQuery(filter));
    co_return co_await fetchObject<PurchaseModelPageable>(std::move(request));
}

QCoro::Task<QList<UserModel>> PurchaseRepository::fetchUsersByBusiness() {
    const QString path = QStringLiteral("user/get-by-business/");
    HttpRequest request = co_await businessRequest(path);
    co_return co_await fetchList<UserModel>(std::move(request));
}

QCoro::Task<QList<UserModel>> PurchaseRepository::fetchUsersByBranch(QString branchId) {
    HttpRequest request = apiRequest("GET", QStringLiteral("user/get-by-branchId/") + pathSegment(branchId));
    co_return co_await fetchList<UserModel>(std::move(request));
}

QCoro::Task<QList<SupplierModel>> PurchaseRepository::fetchSupplierByBusiness() {
    const QString path = QStringLiteral("supplier/get-by-business/");
    HttpRequest request = co_await businessRequest(path);
    co_return co_await fetchList<SupplierModel>(std::move(request));
}

QCoro::Task<QList<ProductForTradeModel>> PurchaseRepository::searchProduct(QString branchId,
                                                                           std::optional<QString> name) {
    HttpRequest request = apiRequest("GET", QStringLiteral("product/search/") + pathSegment(branchId),
                                     {{QStringLiteral("name"), name.value_or(QStringLiteral(" "))}});
    co_return co_await fetchList<ProductForTradeModel>(std::move(request));
}

QCoro::Task<std::optional<QString>> PurchaseRepository::addPurchase(PurchaseUploadModel purchase) {
    co_await requireConnection();
    // A stored purchase is answered 201 as well; reporting it as a failure would make the user
    // save it a second time. A refusal is told as the reads' error model has it.
    ServerRequest request = ServerRequest::post(QStringLiteral("purchase"), purchase.toJson(), Accepts::json({200, 201}));
    request.accepts.otherAnswersRefuse = true;
    request.refused = [](const ServerRefusal& refusal) {
        throw NoInternetConnection::forAnswer(refusal.status(), refusal.serverMessage());
    };
    QCoro::Task<ServerAnswer> sending = sendRequest(*this, std::move(request));
    const ServerAnswer answer = co_await sending;
    std::optional<QString> id = Reader(answer.body(), "answer").optional<QString>("id");
    // A lost purchase is never found among the ones this client saw booked.
    if (id)
        writesInDoubt().addKnownId(QString::fromLatin1(kPurchaseWrites), *id, QDateTime::currentMSecsSinceEpoch());
    co_return id;
}

QCoro::Task<std::optional<QString>> PurchaseRepository::findLostPurchase(PurchaseUploadModel purchase,
                                                                         qint64 sentAtMs) {
    PurchaseListQuery query;
    query.size = kLostPurchaseLookBack;
    query.supplierId = purchase.supplerId;
    QCoro::Task<PurchaseModelPageable> read = fetchPurchaseByBranch(purchase.branchId, query);
    const PurchaseModelPageable latest = co_await read;
    const auto cents = [](double amount) { return std::llround(amount * 100.0); };
    for (const PurchaseModel& stored : latest.list) {
        if (writesInDoubt().knowsId(QString::fromLatin1(kPurchaseWrites), stored.id) ||
            stored.createdAt < WritesInDoubt::since(sentAtMs) || stored.supplier.id != purchase.supplerId ||
            stored.branch.id != purchase.branchId || stored.seller.id != purchase.seller ||
            cents(stored.totalSum) != cents(purchase.totalSum) || cents(stored.paidSum) != cents(purchase.paidSum) ||
            stored.description != purchase.description)
            continue;
        writesInDoubt().addKnownId(QString::fromLatin1(kPurchaseWrites), stored.id, sentAtMs);
        co_return QString(stored.id);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> PurchaseRepository::editPurchase(QString purchaseId, PurchaseUploadModel purchase) {
    const bool connected = co_await networkInfo().isConnected();
    if (!connected) {
        qCWarning(lcPurchase).noquote() << QStringLiteral("No internet connection");
        throw NoInternetConnection();
    }
    // A refusal saves nothing: false; a fault or no answer is the layer's failure.
    QCoro::Task<std::optional<ServerAnswer>> sending =
        sendForAnswer(*this, ServerRequest::put(QStringLiteral("purchase/") + pathSegment(purchaseId),
                                                purchase.toJson(), Accepts::statusOnly({200, 201})));
    const std::optional<ServerAnswer> answer = co_await sending;
    co_return answer.has_value();
}

QCoro::Task<SinglePurchaseModel> PurchaseRepository::getPurchaseById(QString purchaseId) {
    HttpRequest request = apiRequest("GET", QStringLiteral("purchase/") + pathSegment(purchaseId));
    co_return co_await fetchObject<SinglePurchaseModel>(std::move(request));
}

QCoro::Task<QList<PurchaseOutlayCategory>> PurchaseRepository::fetchPurchaseOutlayCategories() {
    ServerRequest request =
        ServerRequest::get(QStringLiteral("purchase-outlay-category/get-all-by-business-id/") + kBusinessIdSlot);
    request.accepts.otherAnswersRefuse = true;
    request.refused = [](const ServerRefusal&) {
        throw PlainException(QStringLiteral("Xarajat kategoriyalarini yuklashda xato yuz berdi"));
    };
    QCoro::Task<ServerAnswer> sending = sendRequest(*this, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return readObjectList<PurchaseOutlayCategory>(answer.response());
}

QCoro::Task<QList<PaymentStatusModel>> PurchaseRepository::getPaystatus() {
    HttpRequest request = apiRequest("GET", QStringLiteral("paystatus"));
    co_return co_await fetchList<PaymentStatusModel>(std::move(request));
}

QCoro::Task<QList<PaymentStatusModel>> PurchaseRepository::exchangeStatus() {
    HttpRequest request = apiRequest("GET", QStringLiteral("exchange/status/getAllStatus"));
    co_return co_await fetchList<PaymentStatusModel>(std::move(request));
}

QCoro::Task<double> PurchaseRepository::getDollarCurrency() {
    const QString path = QStringLiteral("currency/");
    HttpRequest request = co_await businessRequest(path);
    const DollarCourse rate = co_await fetchObject<DollarCourse>(std::move(request));
    qCInfo(lcPurchase).noquote() << QStringLiteral("✅ Backenddan keldi: DOLLAR COURSE = %1").arg(rate.course);
    co_return std::move(rate.course);
}

QCoro::Task<QList<PayMethodModel>> PurchaseRepository::getPaymethodsForPurchase() {
    const QString path = QStringLiteral("paymethod/get-by-business/");
    HttpRequest request = co_await businessRequest(path);
    co_return co_await fetchList<PayMethodModel>(std::move(request));
}

}  // namespace kavsar
