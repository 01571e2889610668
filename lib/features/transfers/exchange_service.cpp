#include "features/transfers/exchange_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/server_request.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/quantity_in_thousandths.h"
#include "core/repositories/rows_made_since.h"
#include "core/repositories/write_not_taken.h"
#include "features/stock/stock_requests.h"
#include "features/transfers/transfer_rules.h"
#include "toolkit/json/json.h"
#include "toolkit/json/object_lists.h"

#include <boost/json/value.hpp>

#include <QStringList>

namespace kavsar::transfers {

using toolkit::json::objectsIn;

namespace {

const std::pair<QByteArray, QByteArray> kJsonBody{"Content-Type", "application/json"};

// A write that moves goods between branches: signed, taken only with "success" true, and
// never sent twice by the network layer itself.
ServerRequest transferWrite(QByteArray method, QString path, HttpBody body = {}) {
    ServerRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.body = std::move(body);
    request.accepts = Accepts::successTrue();
    request.needsToken = true;
    request.atMostOnce = true;
    if (!std::holds_alternative<std::monostate>(request.body))
        request.headers = {kJsonBody};
    return request;
}

// Accepted, or the server's refusal with its message; what is no answer is thrown.
QCoro::Task<ExchangeAnswer> decided(ApiClient& client, ServerRequest request) {
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
        co_await sending;
    } catch (const ServerRefusal& refusal) {
        co_return ExchangeAnswer{false, refusal.serverMessage(), false};
    }
    co_return ExchangeAnswer{true, std::nullopt, false};
}

}  // namespace

QCoro::Task<QList<boost::json::object>> ExchangeService::workflowConfig(QString branchId) {
    QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(
        m_client,
        ServerRequest::get(QStringLiteral("exchange/workflow/config"),
                           {{QStringLiteral("businessId"), kBusinessIdSlot}, {QStringLiteral("branchId"), branchId}},
                           Accepts::envelope()));
    const std::optional<ServerAnswer> answer = co_await sending;
    if (!answer)
        co_return QList<boost::json::object>();
    co_return objectsIn(&answer->object());
}

QCoro::Task<ExchangePage> ExchangeService::fetchPage(int page, QString status, QString direction,
                                                     QString productSearch) {
    QueryItems query{{QStringLiteral("page"), QString::number(page)},
                     {QStringLiteral("size"), QString::number(kPageSize)}};
    if (!status.isEmpty())
        query.append({QStringLiteral("status"), status});
    if (!direction.isEmpty())
        query.append({QStringLiteral("direction"), direction});
    if (!productSearch.isEmpty())
        query.append({QStringLiteral("productSearch"), productSearch});
    ServerRequest request = ServerRequest::get(QStringLiteral("exchange-product-branch/get-my-allowed-exchanges"),
                                               std::move(query), Accepts::successTrue());
    request.needsToken = true;
    request.headers = {kJsonBody};
    QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(m_client, std::move(request));
    const std::optional<ServerAnswer> answer = co_await sending;
    ExchangePage read;
    read.accepted = answer.has_value();
    if (!read.accepted)
        co_return read;
    const boost::json::value* object = &answer->object();
    if (object->is_array()) {
        read.rows = objectsIn(object);
        read.moreExpected = read.rows.size() == kPageSize;
    } else if (object->is_object() && object->as_object().contains("data")) {
        const boost::json::object& paged = object->as_object();
        const boost::json::value& data = paged.at("data");
        if (!data.is_array())
            throw toolkit::json::JsonTypeError("data", "array", toolkit::json::kindName(data));
        read.rows = objectsIn(&data);
        const boost::json::value* pages = paged.if_contains("totalPages");
        const double totalPages = pages && !pages->is_null() ? transferDecimal(pages) : 1.0;
        read.moreExpected = page < totalPages - 1;
        const boost::json::value* counts = paged.if_contains("counts");
        if (counts && counts->is_object()) {
            QHash<QString, int> byKey;
            for (const auto& [key, value] : counts->as_object())
                byKey.insert(toolkit::json::toQString(key), stock::shownValue(&value).toInt());
            read.counts = byKey;
        }
    }
    co_return read;
}

QCoro::Task<ExchangeAnswer> ExchangeService::accept(QString id) {
    return decided(m_client, transferWrite("PUT", QStringLiteral("exchange-product-branch/accept/") + pathSegment(id)));
}

QCoro::Task<ExchangeAnswer> ExchangeService::reject(QString id, QString reason) {
    return decided(
        m_client,
        transferWrite("PUT", QStringLiteral("exchange-product-branch/reject/") + pathSegment(id),
                      boost::json::value(boost::json::object{{"description", toolkit::json::toJsonString(reason)}})));
}

QCoro::Task<QByteArray> ExchangeService::pdf(QString id, QString emptyText) {
    QCoro::Task<QByteArray> downloading =
        m_client.downloadFile(QStringLiteral("exchange-product-branch/") + pathSegment(id) + QStringLiteral("/pdf"));
    const QByteArray bytes = co_await downloading;
    if (bytes.isEmpty())
        throw PlainException(emptyText);
    co_return bytes;
}

QCoro::Task<std::optional<QList<TransferBranch>>> ExchangeService::businessBranches() {
    // A bare list, or one under the envelope's "object".
    ServerRequest request =
        ServerRequest::get(QStringLiteral("branch/get-by-business/") + kBusinessIdSlot, {}, Accepts::json());
    request.needsToken = true;
    QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(m_client, std::move(request));
    const std::optional<ServerAnswer> answer = co_await sending;
    if (!answer)
        co_return std::nullopt;
    const boost::json::value* list = answer->body().is_object() ? &answer->object() : &answer->body();
    QList<TransferBranch> branches;
    for (const boost::json::object& branch : objectsIn(list))
        branches.append({stock::shownValue(branch.if_contains("id")), stock::shownValue(branch.if_contains("name"))});
    co_return branches;
}

QCoro::Task<QList<boost::json::object>> ExchangeService::statuses() {
    ServerRequest request =
        ServerRequest::get(QStringLiteral("exchange/status/getAllStatus"), {}, Accepts::successTrue());
    request.needsToken = true;
    QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(m_client, std::move(request));
    const std::optional<ServerAnswer> answer = co_await sending;
    if (!answer)
        co_return QList<boost::json::object>();
    co_return objectsIn(&answer->object());
}

QCoro::Task<ExchangeAnswer> ExchangeService::save(std::optional<QString> editedId, boost::json::object body) {
    return decided(m_client,
                   editedId ? transferWrite("PUT", QStringLiteral("exchange-product-branch/") + pathSegment(*editedId),
                                            boost::json::value(std::move(body)))
                            : transferWrite("POST", QStringLiteral("exchange-product-branch"),
                                            boost::json::value(std::move(body))));
}

namespace {

QString lineSignature(const QString& productId, const QString& variantId, double quantity) {
    return (variantId.isEmpty() ? productId : variantId) + QChar(0x1f) + QString::number(thousandths(quantity));
}

QString textIn(const boost::json::object& object, std::string_view key) {
    return stock::shownValue(object.if_contains(key));
}

QString branchIdIn(const boost::json::object& transfer, std::string_view key) {
    const boost::json::value* branch = transfer.if_contains(key);
    return branch && branch->is_object() ? textIn(branch->as_object(), "id") : QString();
}

// What a transfer shows of itself in the list: its route, kind, note and lines.
struct TransferPrint {
    QString shipped;
    QString received;
    QString kind;
    QString description;
    QStringList lines;  // sorted

    bool operator==(const TransferPrint&) const = default;
};

TransferPrint printOfSent(const boost::json::object& body) {
    TransferPrint print{textIn(body, "shippedBranchId"),
                        textIn(body, "receivedBranchId"),
                        textIn(body, "operationType").toUpper(),
                        textIn(body, "description"),
                        {}};
    const boost::json::value* lines = body.if_contains("exchangeProductDTOS");
    for (const boost::json::object& line : objectsIn(lines))
        print.lines.append(lineSignature(textIn(line, "productExchangeId"), textIn(line, "productTypePriceId"),
                                         transferDecimal(line.if_contains("exchangeProductQuantity"))));
    print.lines.sort();
    return print;
}

TransferPrint printOfListed(const boost::json::object& row) {
    TransferPrint print{branchIdIn(row, "shippedBranch"),
                        branchIdIn(row, "receivedBranch"),
                        textIn(row, "operationType").toUpper(),
                        textIn(row, "description"),
                        {}};
    for (const boost::json::object& line : objectsIn(row.if_contains("exchangeProductList"))) {
        const boost::json::value* product = line.if_contains("product");
        const QString productId = product && product->is_object() ? textIn(product->as_object(), "id") : QString();
        print.lines.append(lineSignature(productId, textIn(line, "productTypePriceId"),
                                         transferDecimal(line.if_contains("exchangeProductQuantity"))));
    }
    print.lines.sort();
    return print;
}

// How many of the user's latest transfers are the one sent with `body`, made since `sinceMs`
// (a row without a time may be it). A list that cannot be read is raised.
QCoro::Task<qsizetype> countTransfers(ApiClient& client, boost::json::object body, qint64 sinceMs) {
    ExchangeService service(client);
    QCoro::Task<ExchangePage> reading = service.fetchPage(0, QString(), QString(), QString());
    const ExchangePage page = co_await reading;
    if (!page.accepted)
        throw std::runtime_error("the transfers could not be read");
    const TransferPrint sought = printOfSent(body);
    qsizetype held = 0;
    for (const boost::json::object& row : page.rows) {
        if (mayBeMadeSince(row.if_contains("createdAt"), sinceMs) && printOfListed(row) == sought)
            ++held;
    }
    co_return held;
}

}  // namespace

QCoro::Task<ExchangeAnswer> ExchangeService::createOnce(WriteOnce& transfers, boost::json::object body) {
    ApiClient& client = m_client;
    QCoro::Task<WriteResult> creating = transfers.send(
        QString::fromStdString(toolkit::json::toText(body)),
        [&client, body]() -> QCoro::Task<QString> {
            try {
                QCoro::Task<ServerAnswer> sending = sendRequest(
                    client, transferWrite("POST", QStringLiteral("exchange-product-branch"), boost::json::value(body)));
                co_await sending;
            } catch (const ServerRefusal& refusal) {
                throw WriteNotTaken("the transfer was not taken", refusal.serverMessage());
            }
            co_return QString();
        },
        [&client, body](qint64 sinceMs) { return countTransfers(client, body, sinceMs); });
    const WriteResult result = co_await creating;
    if (result.outcome == WriteOutcome::Done)
        co_return ExchangeAnswer{true, std::nullopt, false};
    if (result.outcome == WriteOutcome::Unknown)
        co_return ExchangeAnswer{false, std::nullopt, true};
    try {
        std::rethrow_exception(result.failure);
    } catch (const WriteNotTaken& refused) {
        co_return ExchangeAnswer{false, refused.message(), false};
    }
}

}  // namespace kavsar::transfers
