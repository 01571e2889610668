#include "features/stock_counts/reviziya_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/server_call.h"
#include "features/stock/stock_requests.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QUrl>

namespace kavsar::stock_counts {

namespace {

Q_LOGGING_CATEGORY(lcReviziya, "kavsar.products.reviziya")

using toolkit::json::JsonTypeError;
using toolkit::json::kindName;

// These reads take only answers from 200 to 299; any other status is a failure.
HttpRequest strictRequest(QString path, const QString& token, QueryItems query = {}) {
    HttpRequest request = stock::bearerRequest("GET", std::move(path), token, std::move(query));
    request.setHeader("Content-Type", "application/json");
    request.acceptStatus = [](int status) { return status >= 200 && status <= 299; };
    return request;
}

// "success" of an envelope: true, false, or a wrong shape thrown.
bool successOf(const HttpResponse& response) {
    const boost::json::value* success = successIn(response.data.if_object());
    if (!success || !success->is_bool())
        throw JsonTypeError("success", "boolean", success ? kindName(*success) : "missing");
    return success->as_bool();
}

QString encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

QCoro::Task<QList<ReviziyaModel>> ReviziyaService::getLosses(QString branchId, QString token) {
    if (branchId.isEmpty())
        co_return QList<ReviziyaModel>();
    HttpRequest request = strictRequest(
        QStringLiteral("loss/by-branch/") + pathSegment(branchId) + QStringLiteral("?page=0&size=10"), token);
    std::optional<HttpResponse> response;
    try {
        QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
        response = co_await sending;
    } catch (const HttpFailure& failure) {
        qCWarning(lcReviziya).noquote() << "history of" << branchId << "not loaded:" << failure.message();
        co_return QList<ReviziyaModel>();
    }
    if (response->status != 200 || !successOf(*response))
        co_return QList<ReviziyaModel>();
    const ServerAnswer answer = judgeAnswer(std::move(*response), Accepts::envelope());
    const boost::json::value& object = answer.object();
    if (!object.is_object())
        throw JsonTypeError("object", "object", kindName(object));
    const boost::json::value* list = object.as_object().if_contains("list");
    if (!list || !list->is_array())
        throw JsonTypeError("list", "array", list ? kindName(*list) : "missing");
    co_return toolkit::json::readList<ReviziyaModel>(*list, "list");
}

QCoro::Task<std::optional<UnrevisedSummaryModel>> ReviziyaService::getUnrevisedSummary(QString branchId, QString token,
                                                                                       QDate start, QDate end, int page,
                                                                                       QString search) {
    if (branchId.isEmpty())
        co_return std::nullopt;
    // The query is written here: an empty search goes as the key alone, without "=".
    QString path = QStringLiteral("loss/unrevised-summary?branchId=") + encoded(branchId) + QStringLiteral("&search");
    if (!search.isEmpty())
        path += u'=' + encoded(search);
    path += QStringLiteral("&startDate=") + start.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("&endDate=") +
            end.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("&page=") + QString::number(page) +
            QStringLiteral("&size=10");
    std::optional<HttpResponse> response;
    try {
        QCoro::Task<HttpResponse> sending = m_client.http().send(strictRequest(path, token));
        response = co_await sending;
    } catch (const HttpFailure& failure) {
        qCWarning(lcReviziya).noquote() << "uncounted products not loaded:" << failure.message();
        co_return std::nullopt;
    }
    if (response->status != 200 || !successOf(*response))
        co_return std::nullopt;
    const ServerAnswer answer = judgeAnswer(std::move(*response), Accepts::envelope());
    co_return UnrevisedSummaryModel::fromJson(answer.object());
}

QCoro::Task<std::optional<std::vector<boost::json::object>>> ReviziyaService::lossDetails(QString countId,
                                                                                          QString branchId,
                                                                                          QString token) {
    try {
        HttpRequest request =
            strictRequest(QStringLiteral("loss/") + pathSegment(countId) + u'/' + pathSegment(branchId), token);
        QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
        const HttpResponse response = co_await sending;
        const std::optional<ServerAnswer> answer = acceptedAnswer(response, Accepts::successTrue());
        if (!answer || !answer->object().is_array())
            co_return std::nullopt;
        std::vector<boost::json::object> lines;
        for (const boost::json::value& line : answer->objectArray())
            lines.push_back(line.is_object() ? line.as_object() : boost::json::object());
        co_return lines;
    } catch (const std::exception& error) {
        qCWarning(lcReviziya) << "count details not loaded:" << error.what();
        co_return std::nullopt;
    }
}

QCoro::Task<CountSaveOutcome> ReviziyaService::save(QByteArray body, QString token,
                                                    std::function<void(qint64 sent, qint64 total)> progress) {
    HttpRequest request = stock::bearerRequest("POST", QStringLiteral("loss"), token);
    request.body = std::move(body);
    request.setHeader("Content-Type", "application/json");
    request.uploadProgress = std::move(progress);
    try {
        QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
        const HttpResponse response = co_await sending;
        if (response.status == 200 || response.status == 201) {
            // A proxy's page sent with 200 stored nothing: a failure, below.
            judgeAnswer(response, Accepts::statusOnly({200, 201}));
            co_return CountSaveOutcome{CountSaveOutcome::Kind::Saved, {}};
        }
        co_return CountSaveOutcome{CountSaveOutcome::Kind::Refused,
                                   answerMessage(response.data).value_or(QStringLiteral("Noma’lum xato"))};
    } catch (const std::exception& error) {
        qCWarning(lcReviziya) << "count not saved:" << error.what();
        co_return CountSaveOutcome{CountSaveOutcome::Kind::Failed, {}};
    }
}

}  // namespace kavsar::stock_counts
