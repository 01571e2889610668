#include "features/purchases/list/models/payment_purchase_model.h"

#include "core/api_client/api_client.h"
#include "core/api_client/error_model_send.h"
#include "core/api_client/http/api_path.h"
#include "core/repositories/repository_support.h"
#include "toolkit/json/json.h"
#include "toolkit/json/required_value.h"

namespace kavsar::purchases {

namespace {

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;
using toolkit::json::requiredEntry;

// Kinds checked although the value is not kept.
template <typename T>
void checkKind(const Reader& r, std::string_view key) {
    if (const boost::json::value* value = r.find(key))
        static_cast<void>(toolkit::json::readValue<T>(*value, key));
}

}  // namespace

HistoryPurchaseModel HistoryPurchaseModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "history purchase");
    HistoryPurchaseModel m;
    m.id = requiredEntry<QString>(r, "id");
    static_cast<void>(requiredEntry<QString>(r, "invoice"));
    m.totalSum = requiredEntry<double>(r, "totalSum");
    static_cast<void>(requiredEntry<double>(r, "paidSum"));
    m.debtSum = requiredEntry<double>(r, "debtSum");
    static_cast<void>(requiredEntry<double>(r, "deliveryPrice"));
    m.description = requiredEntry<QString>(r, "description");
    m.payStatus = requiredEntry<QString>(r, "payStatus");
    m.isEdited = r.optional<bool>("isEdited").value_or(false);
    if (const boost::json::value* history = r.find("editHistory")) {
        if (!history->is_array())
            throw JsonTypeError("editHistory", "array", toolkit::json::kindName(*history));
        for (const boost::json::value& entry : history->as_array())
            m.editHistory.append(QString::fromStdString(toolkit::json::toText(entry)));
    }
    checkKind<QString>(r, "branchId");
    checkKind<qint64>(r, "date");
    return m;
}

HistoryProductModel HistoryProductModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "history product");
    HistoryProductModel m;
    m.productId = r.optional<QString>("id").value_or(r.optional<QString>("productId").value_or(QString()));
    m.name = requiredEntry<QString>(r, "name");
    m.barcode = requiredEntry<QString>(r, "barcode");
    if (const boost::json::value* photo = r.find("photo"); photo && photo->is_object())
        m.photoId = Reader(*photo, "photo").optional<QString>("id");
    m.measurement = QStringLiteral("Noma'lum");
    if (const boost::json::value* unit = r.find("measurement"); unit && unit->is_object())
        m.measurement = Reader(*unit, "measurement").text("name");
    m.purchasedQuantity = requiredEntry<double>(r, "purchasedQuantity");
    m.buyPrice = requiredEntry<double>(r, "buyPrice");
    return m;
}

PaymentPurchaseModel PaymentPurchaseModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "supplier history entry");
    PaymentPurchaseModel m;
    static_cast<void>(requiredEntry<bool>(r, "isDollar"));
    m.paidSum = requiredEntry<double>(r, "paidSum");
    m.paidSumDollar = requiredEntry<double>(r, "paidSumDollar");
    m.oldDebt = requiredEntry<double>(r, "oldDebt");
    m.newDebt = requiredEntry<double>(r, "newDebt");
    m.paymentMethodType = requiredEntry<QString>(r, "paymentMethodType");
    m.purchase = r.optional<HistoryPurchaseModel>("purchase");
    if (const boost::json::value* purchase = r.find("purchase"))
        checkKind<QString>(Reader(*purchase, "purchase"), "supplierId");
    checkKind<QString>(r, "supplierId");
    m.createdAt = QDateTime::fromMSecsSinceEpoch(requiredEntry<qint64>(r, "createdAt"));
    if (r.find("products"))
        m.products = r.list<HistoryProductModel>("products");
    m.description = r.anyAsText("description");
    return m;
}

QCoro::Task<QList<PaymentPurchaseModel>> fetchSupplierHistory(ApiClient& client, QString supplierId, qint64 page,
                                                              qint64 size) {
    // The page and size ride in the path itself, as the server's other clients send them.
    HttpRequest request = apiRequest(
        "GET", QStringLiteral("supplier/history/%1?page=%2&size=%3").arg(pathSegment(supplierId)).arg(page).arg(size));
    co_await client.requireConnection();
    QCoro::Task<HttpResponse> sent = sendInErrorModel(client, std::move(request));
    const HttpResponse response = co_await sent;
    const AnswerObject answer = ApiClient::readObject<AnswerObject>(response);
    co_return Reader(answer.value).list<PaymentPurchaseModel>("paymentPurchases");
}

}  // namespace kavsar::purchases
