#include "features/counter/bloc/cashbox_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/repositories/lost_answer.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QStringList>

#include <cmath>
#include <limits>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcCashbox, "kavsar.trade.cashbox")

namespace kavsar::counter {

namespace {

QCoro::Task<ServerAnswer> call(ApiClient& client, QByteArray method, QString path, Accepts accepts,
                               QueryItems query = {}) {
    QCoro::Task<ServerAnswer> calling = sendRequest(
        client, ServerRequest::of(std::move(method), std::move(path), std::move(query), {}, std::move(accepts)));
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

// A close goes out once per attempt: a close whose answer was lost is looked up in the
// closed-shift history before it may go again.
QCoro::Task<ServerAnswer> closeCall(ApiClient& client, QString path, Accepts accepts) {
    HttpRequest request = apiRequest("POST", std::move(path));
    sendAtMostOnce(request);
    QCoro::Task<ServerAnswer> calling = callServer(client, std::move(request), std::move(accepts));
    co_return co_await calling;
}

// An instant of a shift report (epoch milliseconds as an integer, a decimal or text); none
// when missing or unreadable.
std::optional<qint64> instantOf(const boost::json::object& report, const char* key) {
    const boost::json::value* value = report.if_contains(key);
    if (!value)
        return std::nullopt;
    if (const auto* whole = value->if_int64())
        return *whole;
    if (const auto* whole = value->if_uint64(); whole && *whole <= quint64(std::numeric_limits<qint64>::max()))
        return qint64(*whole);
    if (const auto* decimal = value->if_double(); decimal && std::isfinite(*decimal))
        return qint64(std::trunc(*decimal));
    if (const auto* text = value->if_string()) {
        bool read = false;
        const qint64 number = QString::fromUtf8(text->data(), qsizetype(text->size())).trimmed().toLongLong(&read);
        if (read)
            return number;
    }
    return std::nullopt;
}

QString shiftText(const boost::json::object& report, const char* key) {
    const boost::json::value* value = report.if_contains(key);
    if (!value || !value->is_string())
        return QString();
    return QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
}

// The "id" of a history row as text; empty when it has none.
QString idOf(const boost::json::object& row) {
    const boost::json::value* id = row.if_contains("id");
    if (!id || id->is_null())
        return QString();
    if (id->is_string())
        return shiftText(row, "id");
    return QString::fromStdString(toolkit::json::toText(*id));
}

// The history row of the shift `report` showed before closing: the same opening, branch and,
// for a seller's own shift, seller.
bool isTheShift(const boost::json::object& row, const boost::json::object& report, qint64 openedAt, bool all) {
    if (instantOf(row, "openDate") != openedAt)
        return false;
    const QString branch = shiftText(report, "branchName");
    if (!branch.isEmpty() && shiftText(row, "branchName") != branch)
        return false;
    return all || (shiftText(row, "userFirstName") == shiftText(report, "userFirstName") &&
                   shiftText(row, "userLastName") == shiftText(report, "userLastName"));
}

// The closed-shift history pages read for a close whose answer was lost, newest first.
constexpr int kHistoryPagesLookedAt = 5;
constexpr qsizetype kHistoryPageSize = 10;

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
    auto calling = closeCall(m_client, path, closeAccepts());
    const ServerAnswer answer = co_await calling;
    qCInfo(lcCashbox).noquote() << "[CASHBOX CLOSE]" << path << QString::fromUtf8(answer.response().raw);
    co_return answer.body().get_object();
}

QCoro::Task<boost::json::object> CashboxService::closeAllCashboxes(QString branchId) {
    const QString path = QStringLiteral("cashbox/close-all/") + pathSegment(branchId);
    auto calling = closeCall(m_client, path, closeAccepts());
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

QString CashboxService::closeIdentity(const boost::json::object& report, bool all) {
    const std::optional<qint64> openedAt = instantOf(report, "openDate");
    return QStringList{all ? QStringLiteral("all") : QStringLiteral("own"),
                       openedAt ? QString::number(*openedAt) : QString(), shiftText(report, "branchName"),
                       shiftText(report, "userFirstName"), shiftText(report, "userLastName")}
        .join(QChar(0x1f));
}

QCoro::Task<std::optional<QString>> CashboxService::findClosedShift(boost::json::object report, bool all,
                                                                    qint64 sinceMs) {
    const std::optional<qint64> openedAt = instantOf(report, "openDate");
    if (!openedAt)
        throw std::runtime_error("the report shown before closing names no opening: the history cannot tell");
    for (int page = 0; page < kHistoryPagesLookedAt; ++page) {
        auto reading = getHistory(kBusinessIdSlot, std::nullopt, page, std::nullopt);
        const boost::json::object object = co_await reading;
        const boost::json::value* history = object.if_contains("history");
        if (!history || !history->is_array())
            co_return std::nullopt;
        bool olderReached = false;
        for (const boost::json::value& row : history->get_array()) {
            if (!row.is_object())
                continue;
            if (isTheShift(row.get_object(), report, *openedAt, all))
                co_return idOf(row.get_object());
            const std::optional<qint64> closedAt = instantOf(row.get_object(), "closeDate");
            olderReached = olderReached || (closedAt && *closedAt < sinceMs);
        }
        if (olderReached || qsizetype(history->get_array().size()) < kHistoryPageSize)
            co_return std::nullopt;
    }
    co_return std::nullopt;
}

}  // namespace kavsar::counter
