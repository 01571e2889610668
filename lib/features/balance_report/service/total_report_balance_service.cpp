#include "features/balance_report/service/total_report_balance_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "toolkit/json/json.h"

namespace kavsar::balance_report {

namespace {

const QString kStatusFailure = QStringLiteral("Balans hisobotini olishda xatolik: ");
const QString kRefused = QStringLiteral("So‘rov bajarilmadi");
const QString kNoSnapshot = QStringLiteral("Balans hisoboti maʼlumotlari topilmadi");

// Answers up to 499 are the server's: a status outside 200 to 299 or a "success" of false is
// its refusal, worded as this service's failure.
Accepts balanceAccepts() {
    Accepts accepts = Accepts::anySuccessStatus();
    accepts.body = Accepts::Body::Json;
    accepts.success = Accepts::Success::FalseRefuses;
    return accepts;
}

// The answer's "object", or the answer itself where it has none.
const boost::json::value& payloadOf(const ServerAnswer& answer) {
    return answer.hasObject() ? answer.object() : answer.body();
}

TotalReportBalanceDto parseDto(const ServerAnswer& answer) {
    const boost::json::value* payload = &payloadOf(answer);
    if (const boost::json::object* object = payload->if_object()) {
        const boost::json::value* data = object->if_contains("data");
        if (data && data->is_object())
            payload = data;
    }
    if (!payload->is_object())
        throw PlainException(kNoSnapshot);
    return TotalReportBalanceDto::fromJson(*payload);
}

BalanceRows objectsOf(const boost::json::array& list) {
    BalanceRows rows;
    rows.reserve(list.size());
    for (const boost::json::value& element : list) {
        if (const boost::json::object* row = element.if_object())
            rows.push_back(*row);
    }
    return rows;
}

BalanceRows extractRows(const boost::json::value& value) {
    if (const boost::json::array* list = value.if_array())
        return objectsOf(*list);
    const boost::json::object* object = value.if_object();
    if (!object)
        return {};
    for (const char* key : {"reports", "content", "items", "data", "rows"}) {
        const boost::json::value* list = object->if_contains(key);
        if (list && list->is_array())
            return objectsOf(list->get_array());
    }
    BalanceRows one;
    if (object->contains("id") || object->contains("businessId"))
        one.push_back(*object);
    return one;
}

QCoro::Task<ServerAnswer> sendTo(ApiClient& client, QByteArray method, QString path, QueryItems query = {}) {
    HttpRequest request = apiRequest(std::move(method), std::move(path), std::move(query));
    QCoro::Task<ServerAnswer> sending =
        callServer(client, std::move(request), balanceAccepts(), [](const ServerRefusal& refusal) {
            const int status = refusal.status();
            const bool answered = status >= 200 && status <= 299;
            throw PlainException(
                refusal.serverMessage().value_or(answered ? kRefused : kStatusFailure + QString::number(status)));
        });
    ServerAnswer answer = co_await sending;
    co_return answer;
}

// The snapshot answered to `method` of `stem` followed by `id`.
QCoro::Task<TotalReportBalanceDto> snapshotAt(ApiClient& client, QByteArray method, QString stem, QString id) {
    QCoro::Task<ServerAnswer> sending = sendTo(client, std::move(method), stem + pathSegment(id));
    const ServerAnswer answer = co_await sending;
    co_return parseDto(answer);
}

}  // namespace

QCoro::Task<TotalReportBalanceDto> TotalReportBalanceService::preview(QString businessId) {
    return snapshotAt(m_client, "GET", QStringLiteral("total-report-balance/preview/"), std::move(businessId));
}

QCoro::Task<TotalReportBalanceDto> TotalReportBalanceService::save(QString businessId) {
    return snapshotAt(m_client, "POST", QStringLiteral("total-report-balance/save/"), std::move(businessId));
}

QCoro::Task<QList<TotalReportBalanceDto>> TotalReportBalanceService::getByBusiness(QString businessId) {
    const QueryItems query{{QStringLiteral("page"), QStringLiteral("0")},
                           {QStringLiteral("size"), QString::number(kHistoryPageSize)}};
    QCoro::Task<ServerAnswer> sending = sendTo(
        m_client, "GET", QStringLiteral("total-report-balance/get-by-business/") + pathSegment(businessId), query);
    const ServerAnswer answer = co_await sending;
    QList<TotalReportBalanceDto> snapshots;
    if (!answer.body().is_object())
        co_return snapshots;
    for (const BalanceRow& row : extractRows(payloadOf(answer)))
        snapshots.append(TotalReportBalanceDto::fromJson(row));
    co_return snapshots;
}

QCoro::Task<TotalReportBalanceDto> TotalReportBalanceService::getById(QString id) {
    return snapshotAt(m_client, "GET", QStringLiteral("total-report-balance/get-by-id/"), std::move(id));
}

QCoro::Task<BalanceRows> TotalReportBalanceService::getBalances(QString businessId) {
    QCoro::Task<ServerAnswer> sending =
        sendTo(m_client, "GET", QStringLiteral("balance/get-balance/") + pathSegment(businessId));
    const ServerAnswer answer = co_await sending;
    if (!answer.object().is_array())
        co_return BalanceRows{};
    co_return objectsOf(answer.object().get_array());
}

}  // namespace kavsar::balance_report
