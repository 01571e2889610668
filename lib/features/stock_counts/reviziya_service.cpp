#include "features/stock_counts/reviziya_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/server_request.h"
#include "core/repositories/lost_answer.h"
#include "features/stock/stock_requests.h"
#include "features/stock_counts/stock_count.h"
#include "toolkit/json/json.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QStringList>
#include <QUrl>

#include <cmath>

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

QCoro::Task<QList<ReviziyaModel>> ReviziyaService::getLosses(QString branchId) {
    if (branchId.isEmpty())
        co_return QList<ReviziyaModel>();
    // Only a success status with "success" true carries the counts.
    ServerRequest request = ServerRequest::get(
        QStringLiteral("loss/by-branch/") + pathSegment(branchId) + QStringLiteral("?page=0&size=10"), {},
        Accepts::successTrue(Accepts::anySuccessStatus().statuses));
    request.needsToken = true;
    request.headers = {{"Content-Type", "application/json"}};
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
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

namespace {

// A count's answer other than 200 or 201: the server did not store it.
class CountRefused : public std::exception {
public:
    explicit CountRefused(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "the count was refused"; }

private:
    QString m_message;
};

qint64 thousandths(double quantity) {
    return std::llround(quantity * 1000.0);
}

// A count line as the count's details show it: its name and counted minus stock.
QString lineSignature(const QString& name, double difference) {
    return name + QChar(0x1f) + QString::number(thousandths(difference));
}

// The reads of a look-up: a failure, a refusal or an answer of another shape is raised, as
// the history cannot say then.
QCoro::Task<ServerAnswer> readStrictly(ApiClient& client, QString path, QString token) {
    QCoro::Task<HttpResponse> sending = client.http().send(strictRequest(std::move(path), token));
    const HttpResponse response = co_await sending;
    co_return judgeAnswer(response, Accepts::successTrue());
}

// How many counts of the branch's history are the one sought: its comment, made since
// `sinceMs`, with the same lines (by name and difference, in any order).
QCoro::Task<qsizetype> countStoredCounts(ApiClient& client, QString branchId, QString comment, QStringList lines,
                                         QString token, qint64 sinceMs) {
    lines.sort();
    auto listing = readStrictly(
        client, QStringLiteral("loss/by-branch/") + pathSegment(branchId) + QStringLiteral("?page=0&size=10"), token);
    const ServerAnswer history = co_await listing;
    const QList<ReviziyaModel> counts = history.read([&history] {
        const toolkit::json::Reader page(history.requiredObject(), "object");
        const boost::json::value* list = page.find("list");
        if (!list || !list->is_array())
            throw JsonTypeError("list", "array", list ? kindName(*list) : "missing");
        return toolkit::json::readList<ReviziyaModel>(*list, "list");
    });
    qsizetype held = 0;
    for (const ReviziyaModel& stored : counts) {
        if (stored.date < sinceMs || stored.comment != comment)
            continue;
        auto detailing = readStrictly(
            client, QStringLiteral("loss/") + pathSegment(stored.id) + u'/' + pathSegment(branchId), token);
        const ServerAnswer details = co_await detailing;
        const QStringList storedLines = details.read([&details] {
            QStringList signatures;
            const boost::json::value& object = details.requiredObject();
            if (!object.is_array())
                throw JsonTypeError("object", "array", kindName(object));
            for (const boost::json::value& entry : object.get_array()) {
                const toolkit::json::Reader line(entry, "object");
                signatures.append(lineSignature(line.anyAsText("name"), line.decimal("quantity", 0.0)));
            }
            signatures.sort();
            return signatures;
        });
        if (storedLines == lines)
            ++held;
    }
    co_return held;
}

}  // namespace

QCoro::Task<CountSaveOutcome> ReviziyaService::save(WriteOnce& counts, const StockCount& count, QString comment,
                                                    QByteArray body, QString token,
                                                    std::function<void(qint64 sent, qint64 total)> progress) {
    ApiClient& client = m_client;
    const QString branchId = count.branchId();
    const QString sentComment = StockCount::sentComment(comment);
    QStringList lines;
    lines.reserve(count.lines().size());
    for (const CountLine& line : count.lines())
        lines.append(lineSignature(line.name, line.quantity().value_or(0) - line.amount));
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(
                                (branchId + QChar(0x1e) + sentComment + QChar(0x1e) + lines.join(QChar(0x1e))).toUtf8(),
                                QCryptographicHash::Sha256)
                                .toHex());
    QCoro::Task<WriteResult> saving = counts.send(
        key,
        [&client, body = std::move(body), token, progress = std::move(progress)]() -> QCoro::Task<QString> {
            HttpRequest request = stock::bearerRequest("POST", QStringLiteral("loss"), token);
            request.body = body;
            request.setHeader("Content-Type", "application/json");
            request.uploadProgress = progress;
            QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
            const HttpResponse response = co_await sending;
            if (response.status != 200 && response.status != 201)
                throw CountRefused(answerMessage(response.data).value_or(QStringLiteral("Noma’lum xato")));
            // A proxy's page sent with 200 stored nothing that it could tell.
            judgeAnswer(response, Accepts::statusOnly({200, 201}));
            co_return QString();
        },
        [&client, branchId, sentComment, lines, token](qint64 sinceMs) {
            return countStoredCounts(client, branchId, sentComment, lines, token, sinceMs);
        });
    const WriteResult result = co_await saving;
    switch (result.outcome) {
    case WriteOutcome::Done:
        co_return CountSaveOutcome{CountSaveOutcome::Kind::Saved, {}};
    case WriteOutcome::Unknown:
        co_return CountSaveOutcome{CountSaveOutcome::Kind::Unknown, {}};
    case WriteOutcome::Failed:
        break;
    }
    try {
        std::rethrow_exception(result.failure);
    } catch (const CountRefused& refused) {
        co_return CountSaveOutcome{CountSaveOutcome::Kind::Refused, refused.message()};
    } catch (const std::exception& error) {
        qCWarning(lcReviziya) << "count not saved:" << error.what();
    }
    co_return CountSaveOutcome{CountSaveOutcome::Kind::Failed, {}};
}

}  // namespace kavsar::stock_counts
