#include "features/stock_counts/reviziya_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/quantity_in_thousandths.h"
#include "core/repositories/write_not_taken.h"
#include "features/stock_counts/stock_count.h"
#include "toolkit/json/json.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QStringList>
#include <QUrl>

namespace kavsar::stock_counts {

namespace {

Q_LOGGING_CATEGORY(lcReviziya, "kavsar.products.reviziya")

using toolkit::json::JsonTypeError;
using toolkit::json::kindName;

QString encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The reads of stock-taking: signed, and taken only as 200 with "success" true.
ServerRequest countRead(QString path) {
    ServerRequest request = ServerRequest::get(std::move(path), {}, Accepts::successTrue());
    request.needsToken = true;
    request.headers = {{"Content-Type", "application/json"}};
    return request;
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

QCoro::Task<std::optional<UnrevisedSummaryModel>> ReviziyaService::getUnrevisedSummary(QString branchId, QDate start,
                                                                                       QDate end, int page,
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
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, countRead(std::move(path)));
    const ServerAnswer answer = co_await sending;
    co_return UnrevisedSummaryModel::fromJson(answer.object());
}

QCoro::Task<std::vector<boost::json::object>> ReviziyaService::lossDetails(QString countId, QString branchId) {
    QCoro::Task<ServerAnswer> sending =
        sendRequest(m_client, countRead(QStringLiteral("loss/") + pathSegment(countId) + u'/' + pathSegment(branchId)));
    const ServerAnswer answer = co_await sending;
    std::vector<boost::json::object> lines;
    for (const boost::json::value& line : answer.objectArray())
        lines.push_back(line.is_object() ? line.as_object() : boost::json::object());
    co_return lines;
}

namespace {

// A count line as the count's details show it: its name and counted minus stock.
QString lineSignature(const QString& name, double difference) {
    return name + QChar(0x1f) + QString::number(thousandths(difference));
}

// The reads of a look-up: a failure, a refusal or an answer of another shape is raised, as
// the history cannot say then.
QCoro::Task<ServerAnswer> readStrictly(ApiClient& client, QString path) {
    QCoro::Task<ServerAnswer> sending = sendRequest(client, countRead(std::move(path)));
    ServerAnswer answer = co_await sending;
    co_return answer;
}

// How many counts of the branch's history are the one sought: its comment, made since
// `sinceMs`, with the same lines (by name and difference, in any order).
QCoro::Task<qsizetype> countStoredCounts(ApiClient& client, QString branchId, QString comment, QStringList lines,
                                         qint64 sinceMs) {
    lines.sort();
    auto listing = readStrictly(
        client, QStringLiteral("loss/by-branch/") + pathSegment(branchId) + QStringLiteral("?page=0&size=10"));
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
        auto detailing =
            readStrictly(client, QStringLiteral("loss/") + pathSegment(stored.id) + u'/' + pathSegment(branchId));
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
                                                    QByteArray body,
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
        [&client, body = std::move(body), progress = std::move(progress)]() -> QCoro::Task<QString> {
            // Any other answer of the server, 4xx or not, is its refusal; a proxy's page sent
            // with 200 stored nothing that it could tell.
            Accepts accepts = Accepts::statusOnly({200, 201});
            accepts.otherAnswersRefuse = true;
            ServerRequest request = ServerRequest::post(QStringLiteral("loss"), body, accepts);
            request.needsToken = true;
            request.headers = {{"Content-Type", "application/json"}};
            request.uploadProgress = progress;
            request.atMostOnce = true;
            request.refused = [](const ServerRefusal& refusal) {
                throw WriteNotTaken("the count was refused", refusal.serverMessage());
            };
            QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
            co_await sending;
            co_return QString();
        },
        [&client, branchId, sentComment, lines](qint64 sinceMs) {
            return countStoredCounts(client, branchId, sentComment, lines, sinceMs);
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
    } catch (const WriteNotTaken& refused) {
        co_return CountSaveOutcome{CountSaveOutcome::Kind::Refused,
                                   refused.message().value_or(QStringLiteral("Noma’lum xato"))};
    } catch (const std::exception& error) {
        qCWarning(lcReviziya) << "count not saved:" << error.what();
    }
    co_return CountSaveOutcome{CountSaveOutcome::Kind::Failed, {}};
}

}  // namespace kavsar::stock_counts
