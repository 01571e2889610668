#include "features/suppliers/service/supplier_repository.h"

#include "core/api_client/api_client.h"
#include "core/api_client/error_model_send.h"
#include "core/api_client/server_call.h"
#include "core/repositories/repository_support.h"
#include "features/purchases/list/models/payment_purchase_model.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"
#include "toolkit/numbers/number_reader.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcSupplierRequests, "kavsar.purchase.suppliers")

namespace kavsar::suppliers {

namespace {

using toolkit::json::put;

}  // namespace

QCoro::Task<QList<PayMethodModel>> SupplierRepository::fetchPayMethods() {
    QList<PayMethodModel> methods;
    try {
        QCoro::Task<QString> read = m_client.userStorage().fetchBusinessID();
        const QString businessId = co_await read;
        qCInfo(lcSupplierRequests).noquote() << "Fetching pay methods for business ID: " + businessId;
        HttpRequest request = apiRequest("GET", QStringLiteral("paymethod/get-by-business/") + pathSegment(businessId));
        QCoro::Task<HttpResponse> sent = sendInErrorModel(m_client, std::move(request));
        const HttpResponse response = co_await sent;
        if (response.status != 200)
            qCWarning(lcSupplierRequests) << "Failed to fetch pay methods: " << response.status;
        else
            qCDebug(lcSupplierRequests).noquote() << "Pay methods response: " + bodyText(response);
        // Another status is a refusal, worded by its message or status as any.
        const ServerAnswer answer = judgeAnswer(response, Accepts::envelope());
        methods = answer.read(
            [&answer] { return toolkit::json::readList<PayMethodModel>(answer.requiredObject(), "methods"); });
    } catch (const std::exception& error) {
        qCWarning(lcSupplierRequests).noquote() << "Error fetching pay methods: " + QString::fromUtf8(error.what());
        throw;
    }
    co_return methods;
}

QCoro::Task<QList<ProductGlobalDto>> SupplierRepository::getProductsBySupplierId(QString supplierId) {
    HttpRequest request = apiRequest("GET", QStringLiteral("supplier-products/") + pathSegment(supplierId));
    QCoro::Task<HttpResponse> sent = sendInErrorModel(m_client, std::move(request));
    const HttpResponse response = co_await sent;
    qCDebug(lcSupplierRequests).noquote() << QString::fromUtf8("🔁 API javobi: ") + bodyText(response);
    if (response.status != 200)
        qCWarning(lcSupplierRequests) << "Failed to fetch supplier products:" << response.status;
    // Another status is a refusal, a body that is no list of goods the server's fault; both are
    // worded by the shared rule, never by the client's English.
    const ServerAnswer answer = judgeAnswer(response, Accepts::json());
    co_return answer.read([&answer] { return toolkit::json::readList<ProductGlobalDto>(answer.body(), "goods"); });
}

QCoro::Task<QList<SupplierModel>> fetchSuppliers(ApiClient& client, QString searchTerm) {
    QCoro::Task<QString> read = client.userStorage().fetchBusinessID();
    const QString businessId = co_await read;
    HttpRequest request =
        searchTerm.isEmpty()
            ? apiRequest("GET", QStringLiteral("supplier/get-by-business/") + pathSegment(businessId))
            : apiRequest("GET", QStringLiteral("supplier/search"),
                         {{QStringLiteral("businessId"), businessId}, {QStringLiteral("searchTerm"), searchTerm}});
    QCoro::Task<HttpResponse> sent = sendInErrorModel(client, std::move(request));
    const HttpResponse response = co_await sent;
    const ServerAnswer answer =
        requireSupplierStatus(response, {200}, QStringLiteral("Failed to fetch suppliers"), Accepts::Body::Envelope);
    co_return answer.records<SupplierModel>();
}

QCoro::Task<void> updateSupplier(ApiClient& client, QString supplierId, SupplierInput input) {
    HttpRequest request = apiRequest("PUT", QStringLiteral("supplier/") + pathSegment(supplierId), {},
                                     boost::json::value(updateSupplierBody(input)));
    QCoro::Task<HttpResponse> sent = sendInErrorModel(client, std::move(request));
    const HttpResponse response = co_await sent;
    requireSupplierStatus(response, {200}, QStringLiteral("Failed to update supplier"));
    qCInfo(lcSupplierRequests) << "Supplier updated successfully";
}

QCoro::Task<void> deleteSupplier(ApiClient& client, QString supplierId) {
    HttpRequest request = apiRequest("DELETE", QStringLiteral("supplier/") + pathSegment(supplierId));
    QCoro::Task<HttpResponse> sent = sendInErrorModel(client, std::move(request));
    const HttpResponse response = co_await sent;
    requireSupplierStatus(response, {200}, QStringLiteral("Failed to delete supplier"));
}

std::optional<double> repaymentAmountOf(const QString& text) {
    const std::optional<double> amount = toolkit::numbers::read(text);
    if (!amount || toolkit::numbers::roundMoney(*amount) <= 0.0)
        return std::nullopt;
    return toolkit::numbers::roundMoney(*amount);
}

double repaymentRateOf(const QString& text, double loadedRate) {
    const std::optional<double> typed = toolkit::numbers::read(text);
    return typed && *typed > 0.0 ? *typed : loadedRate;
}

boost::json::object repaymentBody(const RepaymentInput& input) {
    const double amount = toolkit::numbers::roundMoney(input.negative ? -input.amount : input.amount);
    boost::json::object o;
    put(o, "repayment", input.debtIsDollar ? 0.0 : amount);
    put(o, "repaymentDollar", input.debtIsDollar ? amount : 0.0);
    put(o, "isDollar", input.paymentIsDollar);
    put(o, "debtIsDollar", input.debtIsDollar);
    put(o, "paymentIsDollar", input.paymentIsDollar);
    put(o, "exchangeRate", input.exchangeRate);
    put(o, "payDate", input.payDate.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    put(o, "description", input.description);
    put(o, "paymentMethodId", input.paymentMethodId);
    put(o, "branchId", input.branchId);
    return o;
}

QCoro::Task<void> addRepayment(ApiClient& client, QString supplierId, RepaymentInput input) {
    try {
        HttpRequest request = apiRequest("POST", QStringLiteral("supplier/repayment/") + pathSegment(supplierId), {},
                                         boost::json::value(repaymentBody(input)));
        QCoro::Task<HttpResponse> sent = sendInErrorModel(client, std::move(request));
        const HttpResponse response = co_await sent;
        requireSupplierStatus(response, {200, 201}, QStringLiteral("Failed to add repayment"));
    } catch (const std::exception& error) {
        qCWarning(lcSupplierRequests).noquote() << "Error adding repayment: " + QString::fromUtf8(error.what());
        throw;
    }
}

namespace {

// The supplier's history entries a lost repayment is looked for among.
constexpr qint64 kLostRepaymentLookBack = 20;

qint64 centsOf(double amount) {
    return std::llround(toolkit::numbers::roundMoney(amount) * 100.0);
}

// A repayment as the supplier's history shows it: its two sums and its description.
QString repaymentKey(const QString& supplierId, const boost::json::object& body) {
    const toolkit::json::Reader r(body);
    return supplierId + u'\n' + QString::number(centsOf(r.decimal("repayment"))) + u'\n' +
           QString::number(centsOf(r.decimal("repaymentDollar"))) + u'\n' + r.text("description");
}

}  // namespace

QCoro::Task<void> SupplierRepository::addRepayment(QString supplierId, RepaymentInput input) {
    const QString key = repaymentKey(supplierId, repaymentBody(input));
    const qint64 sentAt = input.payDate.toMSecsSinceEpoch();
    QCoro::Task<void> sent = kavsar::suppliers::addRepayment(m_client, supplierId, std::move(input));
    co_await sent;
    m_client.writesInDoubt().addKnown(QString::fromLatin1(kRepaymentWrites), key, sentAt);
}

QCoro::Task<std::optional<QString>> SupplierRepository::findLostRepayment(QString supplierId, RepaymentInput input) {
    const boost::json::object body = repaymentBody(input);
    const toolkit::json::Reader sent(body);
    const qint64 sentAt = input.payDate.toMSecsSinceEpoch();
    QCoro::Task<QList<purchases::PaymentPurchaseModel>> read =
        purchases::fetchSupplierHistory(m_client, supplierId, 0, kLostRepaymentLookBack);
    const QList<purchases::PaymentPurchaseModel> history = co_await read;
    const auto held = std::count_if(history.begin(), history.end(), [&](const purchases::PaymentPurchaseModel& entry) {
        return !entry.purchase && entry.createdAt.toMSecsSinceEpoch() >= WritesInDoubt::since(sentAt) &&
               centsOf(entry.paidSum) == centsOf(sent.decimal("repayment")) &&
               centsOf(entry.paidSumDollar) == centsOf(sent.decimal("repaymentDollar")) &&
               entry.description == input.description;
    });
    if (!m_client.writesInDoubt().claim(QString::fromLatin1(kRepaymentWrites), repaymentKey(supplierId, body), sentAt,
                                        held))
        co_return std::nullopt;
    co_return QString();
}

QString leadingDecimalRun(const QString& text) {
    bool point = false;
    qsizetype length = 0;
    for (const QChar c : text) {
        if (c == u'.' && !point)
            point = true;
        else if (!c.isDigit() || c.unicode() > 0x7f)
            break;
        ++length;
    }
    return text.left(length);
}

}  // namespace kavsar::suppliers
