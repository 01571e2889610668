#include "core/repositories/trade_repository.h"

#include "core/api_client/envelope.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/quantity_in_thousandths.h"
#include "core/repositories/repository_support.h"

#include "core/api_client/exceptions/backend_failure.h"
#include "core/records/json/json_converters.h"
#include "core/repositories/lost_answer.h"
#include "toolkit/numbers/money.h"

#include <QLoggingCategory>

#include <boost/json/basic_parser_impl.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcTrade, "kavsar.trade", QtWarningMsg)

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;

// Reads only the answer envelope's top-level "success" from JSON text, without building the
// document: the offline list beside it runs to tens of thousands of products.
class SuccessFlagHandler {
public:
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    bool success() const { return m_success; }

    bool on_document_begin(boost::system::error_code&) { return true; }
    bool on_document_end(boost::system::error_code&) { return true; }
    bool on_object_begin(boost::system::error_code&) { return enter(); }
    bool on_object_end(std::size_t, boost::system::error_code&) { return leave(); }
    bool on_array_begin(boost::system::error_code&) { return enter(); }
    bool on_array_end(std::size_t, boost::system::error_code&) { return leave(); }
    bool on_key_part(boost::json::string_view part, std::size_t, boost::system::error_code&) {
        if (m_depth == 1)
            m_key.append(part.data(), part.size());
        return true;
    }
    bool on_key(boost::json::string_view part, std::size_t, boost::system::error_code&) {
        if (m_depth == 1) {
            m_key.append(part.data(), part.size());
            m_atSuccess = m_key == "success";
            m_key.clear();
        }
        return true;
    }
    bool on_string_part(boost::json::string_view, std::size_t, boost::system::error_code&) { return true; }
    bool on_string(boost::json::string_view, std::size_t, boost::system::error_code&) { return scalar(false); }
    bool on_number_part(boost::json::string_view, boost::system::error_code&) { return true; }
    bool on_int64(std::int64_t, boost::json::string_view, boost::system::error_code&) { return scalar(false); }
    bool on_uint64(std::uint64_t, boost::json::string_view, boost::system::error_code&) { return scalar(false); }
    bool on_double(double, boost::json::string_view, boost::system::error_code&) { return scalar(false); }
    bool on_bool(bool value, boost::system::error_code&) { return scalar(value); }
    bool on_null(boost::system::error_code&) { return scalar(false); }
    bool on_comment_part(boost::json::string_view, boost::system::error_code&) { return true; }
    bool on_comment(boost::json::string_view, boost::system::error_code&) { return true; }

private:
    bool enter() {
        if (m_depth == 1 && m_atSuccess)
            m_success = false;  // a later "success" wins, as in the document
        m_atSuccess = false;
        ++m_depth;
        return true;
    }
    bool leave() {
        --m_depth;
        return true;
    }
    bool scalar(bool value) {
        if (m_depth == 1 && m_atSuccess)
            m_success = value;
        m_atSuccess = false;
        return true;
    }

    int m_depth = 0;
    bool m_atSuccess = false;
    bool m_success = false;
    std::string m_key;
};

// True when `text` is a JSON object whose "success" is true; text that is not JSON fails.
bool answerSucceeded(std::string_view text) {
    boost::json::basic_parser<SuccessFlagHandler> parser(boost::json::parse_options{});
    boost::system::error_code error;
    const std::size_t used = parser.write_some(false, text.data(), text.size(), error);
    if (!error && used < text.size())
        error = boost::json::error::extra_data;
    if (error)
        throw toolkit::json::JsonParseError("malformed JSON: " + error.message());
    return parser.handler().success();
}

// The member `key`, which must be a JSON object.
const boost::json::value& objectValue(const Reader& reader, std::string_view key) {
    const boost::json::value* member = reader.find(key);
    if (!member || !member->is_object())
        throw JsonTypeError(std::string(key), "object", member ? toolkit::json::kindName(*member) : "missing");
    return *member;
}

// The accepted answer's "object", which must be a JSON object; read as the reports' answers
// were, so a shape it does not have is a type error.
boost::json::object answerObject(const HttpResponse& response) {
    const boost::json::value* object = objectIn(response.data.if_object());
    if (!object || !object->is_object())
        throw JsonTypeError("object", "object", object ? toolkit::json::kindName(*object) : "missing");
    return object->get_object();
}

// What a sale or a payment is accepted with: any success status and "success" true; another
// answer below 500 is the server's refusal.
Accepts acceptedTrade() {
    Accepts accepts = Accepts::successTrue(Accepts::anySuccessStatus().statuses);
    accepts.otherAnswersRefuse = true;
    return accepts;
}

// The dollar rate under "object"; a whole number (12650) is a rate like 12650.0.
struct CurrencyCourse {
    double course = 0.0;

    static CurrencyCourse fromJson(const boost::json::value& value) {
        const Reader reader(value, "object");
        const boost::json::value* course = reader.find("course");
        if (!course || !course->is_number())
            throw JsonTypeError("course", "number", course ? toolkit::json::kindName(*course) : "missing");
        return {course->to_number<double>()};
    }
};

QueryItems stockReportQuery(const QString& businessId, const std::optional<QString>& branchId, int size) {
    QueryItems query{{QStringLiteral("businessId"), businessId}};
    if (branchId)
        query.append({QStringLiteral("branchId"), *branchId});
    query.append({QStringLiteral("page"), QStringLiteral("0")});
    query.append({QStringLiteral("size"), QString::number(size)});
    return query;
}

// POST trade: the accepted answer; a refusal is the server's message (else its status) as
// BackendFailure. A 5xx, whatever it says, and a page of what stands before the server are no
// answer: whether the sale was stored is not known, as when no answer came.
QCoro::Task<ServerAnswer> postTrade(ApiClient& client, boost::json::object body) {
    co_await client.requireConnection();
    ServerRequest request = ServerRequest::post(QStringLiteral("trade"), std::move(body), acceptedTrade());
    // A sale sent twice is booked twice: only a look-up may send it again.
    request.atMostOnce = true;
    request.refused = [](const ServerRefusal& refusal) {
        throw BackendFailure(
            refusal.serverMessage().value_or(QStringLiteral("Server xatosi: %1").arg(refusal.status())));
    };
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    co_return co_await sending;
}

// When a sale was sent, on the counter's clock: its "payDate".
qint64 sentAtOf(const TradeUploadModel& sale) {
    const QDateTime sent = QDateTime::fromString(sale.payDate, Qt::ISODateWithMs);
    return sent.isValid() ? sent.toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
}

// The branch's latest sales a lost sale is looked for among.
constexpr int kLostTradeLookBack = 20;

// A sale line by what identifies it: the product or price variant, the quantity and the sum.
using LineKey = std::tuple<QString, qint64, qint64>;

LineKey lineKey(const QString& productId, const QString& variantId, double quantity, double total) {
    return {variantId.isEmpty() ? productId : variantId, thousandths(quantity),
            std::llround(toolkit::numbers::roundMoney(total) * 100.0)};
}

std::vector<LineKey> sentLines(const TradeUploadModel& sale) {
    std::vector<LineKey> keys;
    for (const ProductTraderDto& line : sale.productTraderDto)
        keys.push_back(lineKey(line.productId, line.productTypePriceId, line.tradedQuantity, line.totalSalePrice));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The lines' sums in the sale's currency, as they were sent.
std::vector<LineKey> storedLines(const TradeInfoModel& stored, bool dollarSale) {
    std::vector<LineKey> keys;
    for (const TradeProductList& line : stored.tradeProductList) {
        const QString productId = line.product ? line.product->id : QString();
        const QString variantId = line.productTypePrice ? line.productTypePrice->id : QString();
        keys.push_back(lineKey(productId, variantId, line.tradedQuantity,
                               dollarSale ? line.totalSalePriceDollar : line.totalSalePrice));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

QCoro::Task<QString> businessSegment(ApiClient& client) {
    try {
        const QString businessId = co_await client.businessId();
        // Read after a sign-out (a page still loading as it closes) the store is empty; the
        // request would reach the list of the path with no business at all.
        if (businessId.isEmpty())
            throw UnknownExceptions(QStringLiteral("no business id is stored"));
        co_return pathSegment(businessId);
    } catch (...) {
        ApiClient::rethrowInErrorModel();
    }
}

QCoro::Task<BusinessModel> getBusinessInfo(ApiClient& client) {
    const QString business = co_await businessSegment(client);
    HttpRequest request = apiRequest("GET", QStringLiteral("business/") + business);
    co_return co_await client.fetchObject<BusinessModel>(std::move(request));
}

QCoro::Task<QList<PayMethodModel>> getPaymethods(ApiClient& client) {
    const QString business = co_await businessSegment(client);
    HttpRequest request = apiRequest("GET", QStringLiteral("paymethod/get-by-business/") + business);
    co_return co_await client.fetchList<PayMethodModel>(std::move(request));
}

QCoro::Task<double> getCurrency(ApiClient& client) {
    const QString business = co_await businessSegment(client);
    HttpRequest request = apiRequest("GET", QStringLiteral("currency/") + business);
    const CurrencyCourse rate = co_await client.fetchObject<CurrencyCourse>(std::move(request));
    co_return std::move(rate.course);
}

QCoro::Task<QList<ProductForTradeModel>> searchProductByBarcode(ApiClient& client, QString branchId, QString name) {
    try {
        ServerRequest request = ServerRequest::get(QStringLiteral("product/search/") + pathSegment(branchId),
                                                   {{QStringLiteral("name"), name}});
        request.accepts.otherAnswersRefuse = true;
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
        const ServerAnswer answer = co_await sending;
        co_return answer.read([&answer] { return ApiClient::readObjectList<ProductForTradeModel>(answer.response()); });
    } catch (...) {
        ApiClient::rethrowInErrorModel();
    }
}

QCoro::Task<boost::json::object> getLowStockProducts(ApiClient& client, std::optional<QString> branchId) {
    ServerRequest request =
        ServerRequest::get(QStringLiteral("reports/low-stock"), stockReportQuery(kBusinessIdSlot, branchId, 30));
    request.accepts.otherAnswersRefuse = true;
    request.refused = [](const ServerRefusal&) {
        throw PlainException(QStringLiteral("Failed to load low stock products"));
    };
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return answerObject(answer.response()); });
}

QCoro::Task<boost::json::object> getUnsoldProducts(ApiClient& client, std::optional<QString> branchId) {
    ServerRequest request =
        ServerRequest::get(QStringLiteral("reports/unsold-products"), stockReportQuery(kBusinessIdSlot, branchId, 50));
    request.headers = {{"Accept", "application/json"}};
    // A refusal, a proxy's page or an error carrying a stack trace is told by the server's words
    // or its status (server_call.h); the body goes to the log alone.
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] {
        const boost::json::value& object = answer.requiredObject();
        if (!object.is_object())
            throw JsonTypeError("object", "object", toolkit::json::kindName(object));
        return object.get_object();
    });
}

QCoro::Task<boost::json::object> createShoppingListPdf(ApiClient& client, QString branchName,
                                                       boost::json::array items) {
    boost::json::object body;
    body["branchName"] = toolkit::json::toJsonString(branchName);
    body["items"] = std::move(items);
    ServerRequest request = ServerRequest::post(QStringLiteral("reports/low-stock/shopping-list-pdf"), std::move(body),
                                                Accepts::successTrue());
    request.accepts.otherAnswersRefuse = true;
    request.refused = refusedAsPlain(QStringLiteral("PDF yaratilmadi"));
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return answerObject(answer.response());
}

TradeRepository::TradeRepository(ApiClient& client) : m_client(client) {}

QCoro::Task<TradeInfoModel> TradeRepository::getTradeById(QString id) {
    return inRepositoryShape<GetTradesFailure>([this, id] {
        return m_client.fetchObject<TradeInfoModel>(apiRequest("GET", QStringLiteral("trade/") + pathSegment(id)));
    });
}

QCoro::Task<boost::json::object> TradeRepository::addTrade(TradeUploadModel sale) {
    try {
        const boost::json::object body = sale.toJson();
        qCDebug(lcTrade).noquote() << QStringLiteral("Yuborilayotgan JSON: ") +
                                          QString::fromStdString(toolkit::json::toText(body));
        QCoro::Task<ServerAnswer> posting = postTrade(m_client, body);
        const ServerAnswer answer = co_await posting;
        if (answer.hasObject()) {
            // No look-up may take it for another sale whose answer was lost.
            if (answer.object().is_object())
                m_client.writesInDoubt().addKnownId(QString::fromLatin1(kTradeWrites),
                                                    Reader(answer.object()).anyAsText("tradeId"), sentAtOf(sale));
            co_return answer.body().get_object();
        }
        throw TradeBackendFailure(QStringLiteral("Failed to add trade."), std::nullopt, std::nullopt);
    } catch (const TradeBackendFailure&) {
        throw;
    } catch (const BackendFailure& refused) {
        // The server's own refusal ("Omborda yetarli emas") is what the counter tells.
        throw TradeBackendFailure(refused.message(), std::nullopt, std::nullopt);
    } catch (const NetworkExceptions& error) {
        qCDebug(lcTrade).noquote() << QStringLiteral("Network error: ") + QString::fromUtf8(error.what());
        throw;
    } catch (const NoInternetConnection& error) {
        qCDebug(lcTrade).noquote() << QStringLiteral("No internet connection: ") + QString::fromUtf8(error.what());
        throw;
    } catch (const std::exception& error) {
        qCDebug(lcTrade).noquote() << QStringLiteral("Unexpected error: ") + QString::fromUtf8(error.what());
        throw TradeBackendFailure(QStringLiteral("Unexpected error occurred during trade submission."), std::nullopt,
                                  std::nullopt);
    }
}

QCoro::Task<std::optional<QString>> TradeRepository::findLostTrade(TradeUploadModel sale, qint64 sentAtMs) {
    TradeListQuery query;
    query.id = sale.branchId;
    query.filterTraderId = sale.userId;
    query.size = kLostTradeLookBack;
    query.page = 0;
    const TradeList latest = co_await getTrades(query);
    const std::vector<LineKey> wanted = sentLines(sale);
    for (const TradeContent& header : latest.trades.content) {
        const QString customerId = header.customer ? header.customer->id : QString();
        if (m_client.writesInDoubt().knowsId(QString::fromLatin1(kTradeWrites), header.id) || header.backing ||
            customerId != sale.customerId || header.payDate < sentAtMs - kLostWriteClockSlackMs)
            continue;
        const TradeInfoModel stored = co_await getTradeById(header.id);
        if (storedLines(stored, sale.dollarTrade) != wanted)
            continue;
        m_client.writesInDoubt().addKnownId(QString::fromLatin1(kTradeWrites), header.id, sentAtMs);
        const QString id = header.id;
        co_return id;
    }
    co_return std::nullopt;
}

QCoro::Task<void> TradeRepository::editTrade(QString id, TradeUploadModel sale) {
    return inRepositoryShape<EditTradeFailure>([this, id, sale] {
        return whenAccepted(m_client.fetchAccepted(
            apiRequest("PUT", QStringLiteral("trade/") + pathSegment(id), {}, sale.toJson()), {200, 201}));
    });
}

QCoro::Task<bool> TradeRepository::addPaymentToTrade(boost::json::object payment, QString tradeId) {
    ServerRequest request = ServerRequest::post(QStringLiteral("trade/%1/payment").arg(pathSegment(tradeId)),
                                                std::move(payment), acceptedTrade());
    // A payment sent twice is booked twice: only a look-up may send it again.
    request.atMostOnce = true;
    co_await m_client.requireConnection();
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
        co_await sending;
        co_return true;
    } catch (const ServerRefusal&) {
        co_return false;
    }
}

QCoro::Task<qsizetype> TradeRepository::countTradePayments(QString tradeId, PaymentUploadModel payment) {
    const TradeInfoModel stored = co_await getTradeById(tradeId);
    const auto cents = [](double amount) { return std::llround(toolkit::numbers::roundMoney(amount) * 100.0); };
    const qsizetype count =
        std::count_if(stored.paymentDtoList.begin(), stored.paymentDtoList.end(), [&](const PaymentUploadModel& held) {
            return held.paymentMethodId == payment.paymentMethodId && held.isDollar == payment.isDollar &&
                   cents(held.paidSum) == cents(payment.paidSum) &&
                   cents(held.paidSumDollar) == cents(payment.paidSumDollar);
        });
    co_return count;
}

QCoro::Task<TradeList> TradeRepository::getTrades(TradeListQuery filter) {
    return inRepositoryShape<GetTradesFailure>([this, filter]() -> QCoro::Task<TradeList> {
        co_await m_client.requireConnection();
        try {
            QString pathId;
            if (filter.id)
                pathId = pathSegment(*filter.id);
            else
                pathId = co_await businessSegment(m_client);
            if (pathId.isEmpty())
                throw UnknownExceptions(QStringLiteral("no branch id for the sales list"));
            QueryItems query;
            if (filter.invoice && !filter.invoice->isEmpty())
                query.append({QStringLiteral("invoice"), *filter.invoice});
            if (filter.backing)
                query.append(
                    {QStringLiteral("backing"), *filter.backing ? QStringLiteral("true") : QStringLiteral("false")});
            if (filter.startDate && filter.endDate) {
                query.append({QStringLiteral("startDate"), *filter.startDate});
                query.append({QStringLiteral("endDate"), *filter.endDate});
            }
            if (filter.filterTraderId)
                query.append({QStringLiteral("filterTraderId"), *filter.filterTraderId});
            query.append({QStringLiteral("size"), QString::number(filter.size)});
            query.append({QStringLiteral("page"), QString::number(filter.page)});

            QCoro::Task<ServerAnswer> sending = sendRequest(
                m_client, ServerRequest::get(QStringLiteral("trade/get-by-filter-by/") + pathId, std::move(query)));
            const ServerAnswer answer = co_await sending;
            co_return answer.read([&answer] {
                const Reader object(answer.requiredObject(), "object");
                return TradeList{TradeModel::fromJson(objectValue(object, "trades")), object.decimal("totalSum"),
                                 object.integer("totalCount")};
            });
        } catch (...) {
            ApiClient::rethrowInErrorModel();
        }
    });
}

QCoro::Task<QList<ProductForTradeModel>> fetchProductsForTrade(ApiClient& client, QString branchId,
                                                               std::optional<QString> search, std::optional<int> size) {
    const bool connected = co_await client.networkInfo().isConnected();
    if (!connected) {
        qCDebug(lcTrade).noquote() << QStringLiteral("fetchProductsForTrade: No internet connection");
        throw NoInternetConnection();
    }
    try {
        QueryItems query{{QStringLiteral("page"), QStringLiteral("0")},
                         {QStringLiteral("size"), QString::number(size.value_or(30))}};
        if (search)
            query.append({QStringLiteral("searchValue"), *search});
        ServerRequest request = ServerRequest::get(
            QStringLiteral("product/get-by-branch-for-trade/") + pathSegment(branchId), std::move(query));
        request.accepts.otherAnswersRefuse = true;
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
        const ServerAnswer answer = co_await sending;
        const boost::json::value* statusCode = Reader(answer.body(), "answer").find("statusCode");
        // "statusCode" 0 is how the server says that nothing matched.
        if (statusCode && statusCode->is_number() && statusCode->to_number<double>() == 0.0)
            throw NetworkExceptions(answer.message().value_or(QStringLiteral("Mahsulot topilmadi")), 0,
                                    answer.message());
        const boost::json::object object = answerObject(answer.response());
        co_return Reader(object).list<ProductForTradeModel>("productHistoryDtoList");
    } catch (const NetworkExceptions&) {
        throw;
    } catch (const JsonTypeError&) {
        throw;
    } catch (const std::exception& error) {
        qCWarning(lcTrade).noquote() << QStringLiteral("fetchProductsForTrade: Other error - ") +
                                            QString::fromUtf8(error.what());
        throw UnknownExceptions::standingFor(error);
    }
}

QCoro::Task<QList<ProductForTradeModel>> TradeRepository::fetchProductsForTrade(QString branchId) {
    return inRepositoryShape<FetchProductsForTradeFailure>(
        [this, branchId] { return kavsar::fetchProductsForTrade(m_client, branchId, std::nullopt, std::nullopt); });
}

QCoro::Task<QList<PaymentStatusModel>> TradeRepository::getAllPaystatus() {
    return inRepositoryShape<GetAllPaystatusFailure>(
        m_client.fetchList<PaymentStatusModel>(apiRequest("GET", QStringLiteral("paystatus"))));
}

QCoro::Task<QList<PayMethodModel>> TradeRepository::getPaymethods() {
    return inRepositoryShape<GetPaymethodsFailure>(kavsar::getPaymethods(m_client));
}

QCoro::Task<BusinessModel> TradeRepository::getBusinessInfo() {
    return inRepositoryShape<GetBusinessInfoFailure>(kavsar::getBusinessInfo(m_client));
}

QCoro::Task<double> TradeRepository::getDollar() {
    return inRepositoryShape<GetTradesFailure>(getCurrency(m_client));
}

QCoro::Task<void> TradeRepository::deleteTrade(QString id) {
    return inRepositoryShape<DeleteTradeFailure>([this, id] {
        return whenAccepted(
            m_client.fetchAccepted(apiRequest("DELETE", QStringLiteral("trade/") + pathSegment(id)), {200, 201}));
    });
}

QCoro::Task<QList<ProductForTradeModel>> TradeRepository::searchProduct(QString branchId, QString name) {
    return inRepositoryShape<FetchProductsForTradeFailure>(
        searchProductByBarcode(m_client, std::move(branchId), std::move(name)));
}

QCoro::Task<QList<ProductForTradeModel>> TradeRepository::getAllProductsByBranch(QString branchId) {
    co_await m_client.requireConnection();
    try {
        // The list runs to tens of thousands of products: read as text, never built as a document.
        ServerRequest request = ServerRequest::get(QStringLiteral("product/get-all-offline/") + pathSegment(branchId),
                                                   {}, Accepts::statusOnly());
        request.responseType = ResponseType::Bytes;
        QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
        const ServerAnswer answer = co_await sending;
        const QByteArray& raw = answer.response().raw;
        const std::string_view text(raw.constData(), static_cast<std::size_t>(raw.size()));
        // A missing or null "object" reads as no products; a list of the wrong shape fails
        // the read and, like any failure here, gives the empty list below.
        if (answerSucceeded(text))
            co_return ProductForTradeModel::listFromJsonText(text, "object");
    } catch (const std::exception& error) {
        qCWarning(lcTrade).noquote() << QStringLiteral("Offline yuklashda xato: ") + QString::fromUtf8(error.what());
    }
    co_return QList<ProductForTradeModel>();
}

QCoro::Task<void> TradeRepository::addWaiting(WaitingUploadModel order) {
    HttpRequest request = apiRequest("POST", QStringLiteral("waiting"), {}, order.toJson());
    // An order's advance would be booked again by a resend.
    sendAtMostOnce(request);
    return inRepositoryShape<AddWaitingFailure>(whenAccepted(m_client.fetchAccepted(std::move(request), {200, 201})));
}

QCoro::Task<QList<WaitingModel>> TradeRepository::getWaitings(QString branchId) {
    return inRepositoryShape<GetWaitingsFailure>([this, branchId] {
        return m_client.fetchList<WaitingModel>(apiRequest("GET", QStringLiteral("waiting/") + pathSegment(branchId)));
    });
}

}  // namespace kavsar
