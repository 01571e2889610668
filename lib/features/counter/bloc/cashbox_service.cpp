#include "features/counter/bloc/cashbox_service.h"

#include "core/api_client/api_client.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCashbox, "kavsar.trade.cashbox")

namespace kavsar::counter {

namespace {

QCoro::Task<HttpResponse> send(ApiClient& client, QByteArray method, QString path, QueryItems query = {}) {
    try {
        HttpRequest request = apiRequest(std::move(method), std::move(path), std::move(query));
        auto sendCall = client.http().send(std::move(request));
        const HttpResponse response = co_await sendCall;
        co_return response;
    } catch (...) {
        ApiClient::rethrowInErrorModel();
    }
}

bool isSuccessful(const HttpResponse& response) {
    if (!response.data.is_object())
        return false;
    const boost::json::value* success = response.data.get_object().if_contains("success");
    return success && success->is_bool() && success->get_bool();
}

// "object" of a successful answer; an empty map when it is null.
boost::json::object objectOf(const HttpResponse& response) {
    const boost::json::value* object = response.data.get_object().if_contains("object");
    if (!object || object->is_null())
        return {};
    if (!object->is_object())
        throw toolkit::json::JsonTypeError("object", "object", "another kind");
    return object->get_object();
}

QCoro::Task<boost::json::object> readReport(ApiClient& client, const char* tag, QString path) {
    try {
        auto sending = send(client, "GET", std::move(path));
        const HttpResponse response = co_await sending;
        if (!isSuccessful(response))
            co_return boost::json::object();
        co_return objectOf(response);
    } catch (const std::exception& error) {
        qCWarning(lcCashbox).noquote() << tag << error.what();
        co_return boost::json::object();
    }
}

// A close the server did not accept is raised, never read as done.
void requireSuccess(const HttpResponse& response) {
    bool accepted = response.status >= 200 && response.status < 300 && response.data.is_object();
    if (accepted) {
        const boost::json::value* success = response.data.get_object().if_contains("success");
        accepted = !success || !success->is_bool() || success->get_bool();
    }
    if (accepted)
        return;
    QString message;
    if (response.data.is_object()) {
        const boost::json::value* text = response.data.get_object().if_contains("message");
        if (text && text->is_string())
            message = QString::fromUtf8(text->get_string().data(), qsizetype(text->get_string().size()));
    }
    // What the server said is kept as its own, so the refusal is shown with it.
    if (message.isEmpty())
        throw NetworkExceptions(QStringLiteral("Kassani yopib bo'lmadi"), response.status);
    throw NetworkExceptions(message, response.status, message);
}

}  // namespace

QCoro::Task<bool> CashboxService::getCashboxStatus(QString branchId) {
    const QString path = QStringLiteral("cashbox/status/") + pathSegment(branchId);
    try {
        auto sending = send(m_client, "GET", path);
        const HttpResponse response = co_await sending;
        qCDebug(lcCashbox).noquote() << "[CASHBOX GET STATUS]" << path << QString::fromUtf8(response.raw);
        if (response.data.is_bool())
            co_return response.data.get_bool();
        if (response.data.is_object()) {
            const boost::json::value* object = response.data.get_object().if_contains("object");
            co_return object && object->is_bool() && object->get_bool();
        }
        co_return false;
    } catch (const std::exception& error) {
        qCWarning(lcCashbox).noquote() << "[CASHBOX GET STATUS]" << path << error.what();
        co_return false;
    }
}

QCoro::Task<boost::json::object> CashboxService::getCurrentCashboxReport(QString branchId) {
    return readReport(m_client, "[CASHBOX GET CURRENT REPORT]",
                      QStringLiteral("cashbox/current-report/") + pathSegment(branchId));
}

QCoro::Task<boost::json::object> CashboxService::getCurrentAllCashboxReport(QString branchId) {
    return readReport(m_client, "[CASHBOX GET CURRENT ALL REPORT]",
                      QStringLiteral("cashbox/current-report-all/") + pathSegment(branchId));
}

QCoro::Task<boost::json::object> CashboxService::getLastCashboxReport(QString branchId) {
    return readReport(m_client, "[CASHBOX GET LAST REPORT]",
                      QStringLiteral("cashbox/last-report/") + pathSegment(branchId));
}

QCoro::Task<boost::json::object> CashboxService::closeCashbox(QString branchId) {
    const QString path = QStringLiteral("cashbox/close/") + pathSegment(branchId);
    auto sending = send(m_client, "POST", path);
    const HttpResponse response = co_await sending;
    qCInfo(lcCashbox).noquote() << "[CASHBOX CLOSE]" << path << QString::fromUtf8(response.raw);
    requireSuccess(response);
    co_return response.data.get_object();
}

QCoro::Task<boost::json::object> CashboxService::closeAllCashboxes(QString branchId) {
    const QString path = QStringLiteral("cashbox/close-all/") + pathSegment(branchId);
    auto sending = send(m_client, "POST", path);
    const HttpResponse response = co_await sending;
    qCInfo(lcCashbox).noquote() << "[CASHBOX CLOSE ALL]" << path << QString::fromUtf8(response.raw);
    requireSuccess(response);
    co_return objectOf(response);
}

QCoro::Task<bool> CashboxService::updateCashboxDescription(QString reportId, QString description) {
    const QString path = QStringLiteral("cashbox/update-description/") + pathSegment(reportId);
    qCInfo(lcCashbox).noquote() << "[CASHBOX UPDATE DESC]" << path << description;
    try {
        auto sending = send(m_client, "POST", path, QueryItems{{QStringLiteral("description"), description}});
        const HttpResponse response = co_await sending;
        qCInfo(lcCashbox).noquote() << "[CASHBOX UPDATE DESC]" << QString::fromUtf8(response.raw);
        if (response.data.is_object())
            co_return isSuccessful(response);
        co_return response.status == 200;
    } catch (const std::exception& error) {
        qCWarning(lcCashbox).noquote() << "[CASHBOX UPDATE DESC]" << error.what();
        co_return false;
    }
}

QCoro::Task<boost::json::object> CashboxService::getHistory(QString businessId, std::optional<qint64> end, int page,
                                                            std::optional<qint64> start) {
    QueryItems query{{QStringLiteral("businessId"), businessId},
                     {QStringLiteral("page"), QString::number(page)},
                     {QStringLiteral("size"), QStringLiteral("10")}};
    if (start)
        query.append({QStringLiteral("start"), QString::number(*start)});
    if (end)
        query.append({QStringLiteral("end"), QString::number(*end)});
    auto sending = send(m_client, "GET", QStringLiteral("cashbox/history-list"), std::move(query));
    const HttpResponse response = co_await sending;
    if (!response.data.is_object())
        throw toolkit::json::JsonTypeError("answer", "object", "another kind");
    // A list without its object is no page: read as empty, it would end the paging.
    const boost::json::value* object = response.data.get_object().if_contains("object");
    if (!object || !object->is_object())
        throw toolkit::json::JsonTypeError("object", "object", object ? toolkit::json::kindName(*object) : "missing");
    co_return object->get_object();
}

}  // namespace kavsar::counter
