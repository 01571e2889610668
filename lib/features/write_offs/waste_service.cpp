#include "features/write_offs/waste_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/quantity_in_thousandths.h"
#include "core/repositories/rows_made_since.h"
#include "features/stock/stock_requests.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QStringList>

namespace kavsar::write_offs {

namespace {

Q_LOGGING_CATEGORY(lcWaste, "kavsar.products.waste")

ServerRequest wasteRead(QString path, QueryItems query) {
    // "success" true on a success status.
    ServerRequest request = ServerRequest::get(std::move(path), std::move(query), Accepts::successTrue());
    request.needsToken = true;
    return request;
}

boost::json::object wasteObject(const ServerAnswer& answer) {
    return answer.object().is_object() ? answer.object().as_object() : boost::json::object();
}

// A refusal holds nothing, and neither does a read that failed.
QCoro::Task<boost::json::object> readWaste(ApiClient& client, QString path, QueryItems query) {
    try {
        QCoro::Task<std::optional<ServerAnswer>> sending = sendForAnswer(client, wasteRead(path, std::move(query)));
        const std::optional<ServerAnswer> answer = co_await sending;
        if (answer)
            co_return wasteObject(*answer);
    } catch (const std::exception& error) {
        qCWarning(lcWaste).noquote() << path << "failed:" << error.what();
    }
    co_return boost::json::object();
}

}  // namespace

WasteLine WasteLine::fromSearchEntry(const boost::json::object& entry) {
    WasteLine line;
    line.productId = stock::shownValue(entry.if_contains("productId"));
    // An empty variant id names no variant.
    if (const QString variant = stock::shownValue(entry.if_contains("productTypePriceId")); !variant.isEmpty())
        line.productTypePriceId = variant;
    line.name = stock::shownValue(entry.if_contains("name"));
    line.measurementName = stock::shownValue(entry.if_contains("measurementName"));
    line.stockText = stock::shownValue(entry.if_contains("amount"));
    return line;
}

std::optional<double> WasteLine::wasteAmount() const {
    if (amountText.trimmed().isEmpty())
        return 1.0;
    return stock::readTypedQuantity(amountText);
}

bool WasteLine::sameProduct(const WasteLine& other) const {
    return productId == other.productId &&
           productTypePriceId.value_or(QString()) == other.productTypePriceId.value_or(QString());
}

QCoro::Task<boost::json::object> WasteService::getGroupedWaste(QString branchId, QString name, int page) {
    QueryItems query;
    if (!name.isEmpty())
        query.append({QStringLiteral("name"), name});
    query.append({QStringLiteral("page"), QString::number(page)});
    query.append({QStringLiteral("size"), QString::number(kPageSize)});
    QCoro::Task<ServerAnswer> sending =
        sendRequest(m_client, wasteRead(QStringLiteral("waste/grouped/") + pathSegment(branchId), std::move(query)));
    const ServerAnswer answer = co_await sending;
    co_return wasteObject(answer);
}

QCoro::Task<boost::json::object> WasteService::getWasteHistory(QString branchId, int page,
                                                               std::optional<QString> productId,
                                                               std::optional<QString> productTypePriceId) {
    QueryItems query;
    if (productId)
        query.append({QStringLiteral("productId"), *productId});
    if (productTypePriceId)
        query.append({QStringLiteral("productTypePriceId"), *productTypePriceId});
    query.append({QStringLiteral("page"), QString::number(page)});
    query.append({QStringLiteral("size"), QString::number(kPageSize)});
    QCoro::Task<boost::json::object> reading =
        readWaste(m_client, QStringLiteral("waste/history/") + pathSegment(branchId), query);
    co_return co_await reading;
}

boost::json::object WasteService::saveBody(const WasteLine& line, const QString& branchId, const QString& description) {
    boost::json::object body;
    body["productId"] = toolkit::json::toJsonString(line.productId);
    body["productTypePriceId"] = line.productTypePriceId
                                     ? boost::json::value(toolkit::json::toJsonString(*line.productTypePriceId))
                                     : boost::json::value(nullptr);
    body["branchId"] = toolkit::json::toJsonString(branchId);
    body["amount"] = line.wasteAmount().value_or(0);
    body["description"] = toolkit::json::toJsonString(
        description.isEmpty() ? QStringLiteral("Yaroqsiz mahsulot hisobdan chiqarildi") : description);
    return body;
}

namespace {

// How many write-offs like `body`'s the product's history at the branch holds, made since
// `sinceMs`: its first page, the newest. Failures of the read, and a refusal, are raised.
QCoro::Task<qsizetype> countWriteOffs(ApiClient& client, boost::json::object body, qint64 sinceMs) {
    const QString branchId = stock::shownValue(body.if_contains("branchId"));
    QueryItems query{{QStringLiteral("productId"), stock::shownValue(body.if_contains("productId"))}};
    if (const QString variant = stock::shownValue(body.if_contains("productTypePriceId")); !variant.isEmpty())
        query.append({QStringLiteral("productTypePriceId"), variant});
    query.append({QStringLiteral("page"), QStringLiteral("0")});
    query.append({QStringLiteral("size"), QString::number(WasteService::kPageSize)});
    QCoro::Task<ServerAnswer> sending =
        sendRequest(client, wasteRead(QStringLiteral("waste/history/") + pathSegment(branchId), std::move(query)));
    const ServerAnswer answer = co_await sending;
    const qint64 amount = thousandths(body.at("amount").to_number<double>());
    const QString description = stock::shownValue(body.if_contains("description"));
    const qsizetype held = answer.read([&answer, sinceMs, amount, &description] {
        const toolkit::json::Reader history(answer.requiredObject(), "object");
        return countRowsMadeSince(
            history, "content", sinceMs, [amount, &description](const toolkit::json::Reader& row) {
                return thousandths(row.decimal("amount", 0.0)) == amount && row.anyAsText("description") == description;
            });
    });
    co_return held;
}

}  // namespace

QCoro::Task<WriteResult> WasteService::saveOnce(WriteOnce& writeOffs, WasteLine line, QString branchId,
                                                QString description) {
    ApiClient& client = m_client;
    const boost::json::object body = saveBody(line, branchId, description);
    const QString key = QStringList{branchId, line.productId, line.productTypePriceId.value_or(QString()),
                                    QString::number(thousandths(body.at("amount").to_number<double>())),
                                    stock::shownValue(body.if_contains("description"))}
                            .join(QChar(0x1f));
    return writeOffs.send(
        key,
        [&client, body]() -> QCoro::Task<QString> {
            // A proxy's page sent with 200 stored nothing.
            ServerRequest request =
                ServerRequest::post(QStringLiteral("waste"), boost::json::value(body), Accepts::statusOnly({200, 201}));
            request.needsToken = true;
            request.headers = {{"Content-Type", "application/json"}};
            QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
            co_await sending;
            co_return QString();
        },
        [&client, body](qint64 sinceMs) { return countWriteOffs(client, body, sinceMs); });
}

}  // namespace kavsar::write_offs
