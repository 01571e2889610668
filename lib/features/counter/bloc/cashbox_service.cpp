#include "features/counter/bloc/cashbox_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/server_call.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCashbox, "kavsar.trade.cashbox")

namespace kavsar::counter {

namespace {

QCoro::Task<ServerAnswer> call(ApiClient& client, QByteArray method, QString path, Accepts accepts,
                               QueryItems query = {}) {
    QCoro::Task<ServerAnswer> calling =
        callServer(client, apiRequest(std::move(method), std::move(path), std::move(query)), std::move(accepts));
    co_return co_await calling;
}

// "object" of an accepted answer; an empty map when it is null.
boost::json::object objectMapOf(const ServerAnswer& answer) {
    return answer.read([&answer] {
        const boost::json::value& object = answer.object();
        if (object.is_null())
            return boost::json::object();
        if (!object.is_object())
            throw toolkit::json::JsonTypeError("object", "object", toolkit::json::kindName(object));
        return object.get_object();
    });
}

QCoro::Task<boost::json::object> readReport(ApiClient& client, const char* tag, QString path) {
    try {
        // Only a "success": true answer carries the report; any other is an empty one.
        auto calling = call(client, "GET", std::move(path), Accepts::anyAnswerBelow500(Accepts::successTrue()));
        const ServerAnswer answer = co_await calling;
        co_return objectMapOf(answer);
    } catch (const std::exception& error) {
        qCWarning(lcCashbox).noquote() << tag << error.what();
        co_return boost::json::object();
    }
}

// A close the server did not accept (another status than 2xx, or "success": false) is raised,
// never read as done.
Accepts closeAccepts() {
    Accepts accepts = Accepts::anySuccessStatus();
    accepts.body = Accepts::Body::Envelope;
    accepts.success = Accepts::Success::FalseRefuses;
    return accepts;
}

}  // namespace

QCoro::Task<bool> CashboxService::getCashboxStatus(QString branchId) {
    const QString path = QStringLiteral("cashbox/status/") + pathSegment(branchId);
    try {
        auto calling = call(m_client, "GET", path, Accepts::anyAnswerBelow500(Accepts::json()));
        const ServerAnswer answer = co_await calling;
        qCDebug(lcCashbox).noquote() << "[CASHBOX GET STATUS]" << path << QString::fromUtf8(answer.response().raw);
        if (answer.body().is_bool())
            co_return answer.body().get_bool();
        co_return answer.object().is_bool() && answer.object().get_bool();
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
    auto calling = call(m_client, "POST", path, closeAccepts());
    const ServerAnswer answer = co_await calling;
    qCInfo(lcCashbox).noquote() << "[CASHBOX CLOSE]" << path << QString::fromUtf8(answer.response().raw);
    co_return answer.body().get_object();
}

QCoro::Task<boost::json::object> CashboxService::closeAllCashboxes(QString branchId) {
    const QString path = QStringLiteral("cashbox/close-all/") + pathSegment(branchId);
    auto calling = call(m_client, "POST", path, closeAccepts());
    const ServerAnswer answer = co_await calling;
    qCInfo(lcCashbox).noquote() << "[CASHBOX CLOSE ALL]" << path << QString::fromUtf8(answer.response().raw);
    co_return objectMapOf(answer);
}

QCoro::Task<bool> CashboxService::updateCashboxDescription(QString reportId, QString description) {
    const QString path = QStringLiteral("cashbox/update-description/") + pathSegment(reportId);
    qCInfo(lcCashbox).noquote() << "[CASHBOX UPDATE DESC]" << path << description;
    try {
        auto calling = call(m_client, "POST", path, Accepts::anyAnswerBelow500(Accepts::json()),
                            QueryItems{{QStringLiteral("description"), description}});
        const ServerAnswer answer = co_await calling;
        qCInfo(lcCashbox).noquote() << "[CASHBOX UPDATE DESC]" << QString::fromUtf8(answer.response().raw);
        if (answer.body().is_object())
            co_return successIsTrueIn(answer.body());
        co_return answer.status() == 200;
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
    auto calling = call(m_client, "GET", QStringLiteral("cashbox/history-list"),
                        Accepts::anyAnswerBelow500(Accepts::envelope()), std::move(query));
    const ServerAnswer answer = co_await calling;
    // A list without its object is no page: read as empty, it would end the paging.
    co_return answer.read([&answer] {
        const boost::json::value& object = answer.requiredObject();
        if (!object.is_object())
            throw toolkit::json::JsonTypeError("object", "object", toolkit::json::kindName(object));
        return object.get_object();
    });
}

}  // namespace kavsar::counter
