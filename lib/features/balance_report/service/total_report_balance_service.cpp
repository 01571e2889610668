#include "features/balance_report/service/total_report_balance_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "toolkit/json/json.h"

namespace kavsar::balance_report {

namespace {

const QString kStatusFailure = QStringLiteral("Balans hisobotini olishda xatolik: ");
const QString kRefused = QStringLiteral("So‘rov bajarilmadi");
const QString kNoSnapshot = QStringLiteral("Balans hisoboti maʼlumotlari topilmadi");

// The server's "message" in text form, when it sent one.
std::optional<QString> messageOf(const boost::json::object* answer) {
    return answer ? balance_values::text(answer->if_contains("message")) : std::nullopt;
}

void ensureSuccess(const HttpResponse& response) {
    const boost::json::object* answer = response.data.if_object();
    if (response.status < 200 || response.status > 299)
        throw PlainException(messageOf(answer).value_or(kStatusFailure + QString::number(response.status)));
    const boost::json::value* success = successIn(answer);
    // Only a real false refuses; a "success" of another kind ("false" as text) passes.
    if (success && success->is_bool() && !success->get_bool())
        throw PlainException(messageOf(answer).value_or(kRefused));
}

// The answer's "object", or the answer itself where it has none.
const boost::json::value& payloadOf(const boost::json::value& answer) {
    const boost::json::object* object = answer.if_object();
    const boost::json::value* inner = object ? object->if_contains("object") : nullptr;
    return inner && !inner->is_null() ? *inner : answer;
}

TotalReportBalanceDto parseDto(const HttpResponse& response) {
    ensureSuccess(response);
    const boost::json::value* payload = &payloadOf(response.data);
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

QCoro::Task<HttpResponse> sendTo(ApiClient& client, QByteArray method, QString path, QueryItems query = {}) {
    HttpRequest request = apiRequest(std::move(method), std::move(path), std::move(query));
    QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
    HttpResponse response = co_await sending;
    co_return response;
}

}  // namespace

QCoro::Task<TotalReportBalanceDto> TotalReportBalanceService::preview(QString businessId) {
    QCoro::Task<HttpResponse> sending =
        sendTo(m_client, "GET", QStringLiteral("total-report-balance/preview/") + pathSegment(businessId));
    const HttpResponse response = co_await sending;
    co_return parseDto(response);
}

QCoro::Task<TotalReportBalanceDto> TotalReportBalanceService::save(QString businessId) {
    QCoro::Task<HttpResponse> sending =
        sendTo(m_client, "POST", QStringLiteral("total-report-balance/save/") + pathSegment(businessId));
    const HttpResponse response = co_await sending;
    co_return parseDto(response);
}

QCoro::Task<QList<TotalReportBalanceDto>> TotalReportBalanceService::getByBusiness(QString businessId) {
    const QueryItems query{{QStringLiteral("page"), QStringLiteral("0")},
                           {QStringLiteral("size"), QString::number(kHistoryPageSize)}};
    QCoro::Task<HttpResponse> sending = sendTo(
        m_client, "GET", QStringLiteral("total-report-balance/get-by-business/") + pathSegment(businessId), query);
    const HttpResponse response = co_await sending;
    ensureSuccess(response);
    QList<TotalReportBalanceDto> snapshots;
    if (!response.data.is_object())
        co_return snapshots;
    for (const BalanceRow& row : extractRows(payloadOf(response.data)))
        snapshots.append(TotalReportBalanceDto::fromJson(row));
    co_return snapshots;
}

QCoro::Task<TotalReportBalanceDto> TotalReportBalanceService::getById(QString id) {
    QCoro::Task<HttpResponse> sending =
        sendTo(m_client, "GET", QStringLiteral("total-report-balance/get-by-id/") + pathSegment(id));
    const HttpResponse response = co_await sending;
    co_return parseDto(response);
}

QCoro::Task<BalanceRows> TotalReportBalanceService::getBalances(QString businessId) {
    QCoro::Task<HttpResponse> sending =
        sendTo(m_client, "GET", QStringLiteral("balance/get-balance/") + pathSegment(businessId));
    const HttpResponse response = co_await sending;
    ensureSuccess(response);
    const boost::json::object* answer = response.data.if_object();
    const boost::json::value* object = answer ? answer->if_contains("object") : nullptr;
    if (!object || !object->is_array())
        co_return BalanceRows{};
    co_return objectsOf(object->get_array());
}

}  // namespace kavsar::balance_report
