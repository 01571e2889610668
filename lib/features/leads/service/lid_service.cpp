#include "features/leads/service/lid_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace kavsar::leads {

namespace {

using toolkit::json::toJsonString;

const QString kLidDefaultMessage = QStringLiteral("So‘rov bajarilmadi");
const QString kLidEmptyRecording = QStringLiteral("Audio fayli bo‘sh yoki topilmadi");

// Every answer of the leads is its envelope, taken only with "success" true; a refusal is the
// server's "message" (or the plain "So‘rov bajarilmadi"), whatever its status.
ServerRequest lidRequest(QByteArray method, QString path, QueryItems query = {}, HttpBody body = {}) {
    ServerRequest request = ServerRequest::of(std::move(method), std::move(path), std::move(query), std::move(body),
                                              Accepts::successTrue(Accepts::anySuccessStatus().statuses));
    // A body that is no object says no "success": a refusal like any other.
    request.accepts.body = Accepts::Body::Json;
    request.refused = refusedAsPlain(kLidDefaultMessage);
    return request;
}

QCoro::Task<ServerAnswer> sendLid(ApiClient& client, ServerRequest request) {
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    ServerAnswer answer = co_await sending;
    co_return answer;
}

const boost::json::value* lidObjectOf(const ServerAnswer& answer) {
    return objectIn(answer.body().if_object());
}

std::optional<LidItem> lidOrNothing(const ServerAnswer& answer) {
    const boost::json::value* object = lidObjectOf(answer);
    if (object && object->is_object())
        return LidItem::fromJson(*object);
    return std::nullopt;
}

// The lead a single-field edit answers with, or nothing.
QCoro::Task<std::optional<LidItem>> editedLid(ApiClient& client, ServerRequest request) {
    QCoro::Task<ServerAnswer> sending = sendLid(client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return lidOrNothing(answer);
}

QCoro::Task<void> sendLidWrite(ApiClient& client, ServerRequest request) {
    QCoro::Task<ServerAnswer> sending = sendLid(client, std::move(request));
    co_await sending;
}

QString lidDay(const QDateTime& when) {
    return when.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString lidMinute(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The flat form of a lead's details: its answers lie beside its own keys.
LidItem lidDetailsFromValuesMap(const QString& id, const boost::json::object& object) {
    static const QSet<QString> reserved{
        QStringLiteral("id"),
        QStringLiteral("description"),
        QStringLiteral("timestamp"),
        QStringLiteral("createdAt"),
        QStringLiteral("lidStatusId"),
        QStringLiteral("lidStatusName"),
        QStringLiteral("rejectionReasonId"),
        QStringLiteral("rejectionReasonName"),
        QStringLiteral("businessId"),
        QStringLiteral("userName"),
        QStringLiteral("responsibleUserId"),
        QStringLiteral("responsibleUserName"),
        QStringLiteral("externalFormId"),
        QStringLiteral("externalFormName"),
        QStringLiteral("externalAdId"),
        QStringLiteral("externalAdName"),
        QStringLiteral("externalAdCaption"),
        QStringLiteral("externalPageId"),
    };
    LidItem lid;
    for (const auto& entry : object) {
        const QString key = toolkit::json::toQString(entry.key());
        if (!reserved.contains(key))
            lid.values.append({key, lidText(&entry.value()).value_or(QString())});
    }
    const auto text = [&](std::string_view key) { return lidText(object.if_contains(key)); };
    lid.id = text("id").value_or(id);
    const boost::json::value* timestamp = object.if_contains("timestamp");
    if (!timestamp || timestamp->is_null())
        timestamp = object.if_contains("createdAt");
    lid.timestamp = LidItem::parseDate(timestamp);
    lid.description = text("description");
    lid.lidStatusId = text("lidStatusId");
    lid.lidStatusName = text("lidStatusName");
    lid.rejectionReasonId = text("rejectionReasonId");
    lid.rejectionReasonName = text("rejectionReasonName");
    lid.businessId = text("businessId");
    lid.userName = text("userName");
    lid.responsibleUserId = text("responsibleUserId");
    lid.responsibleUserName = text("responsibleUserName");
    lid.externalFormId = text("externalFormId");
    lid.externalFormName = text("externalFormName");
    lid.externalAdId = text("externalAdId");
    lid.externalAdName = text("externalAdName");
    lid.externalAdCaption = text("externalAdCaption");
    lid.externalPageId = text("externalPageId");
    return lid;
}

template <typename T>
QList<T> lidRecordsOf(const boost::json::value* object) {
    QList<T> records;
    const boost::json::array* list = object ? object->if_array() : nullptr;
    if (!list)
        return records;
    records.reserve(static_cast<qsizetype>(list->size()));
    for (const boost::json::value& entry : *list) {
        if (!entry.is_object())
            continue;
        T record = T::fromJson(entry);
        if (!record.id.isEmpty())
            records.append(std::move(record));
    }
    return records;
}

template <typename T>
void sortLidsByName(QList<T>& records) {
    // Character code by character code: no locale rules, upper case before lower case.
    std::stable_sort(records.begin(), records.end(),
                     [](const T& left, const T& right) { return QString::compare(left.name, right.name) < 0; });
}

QList<MetaLidFilterOption> metaOptionsOf(const boost::json::value* list) {
    QList<MetaLidFilterOption> options;
    const boost::json::array* array = list ? list->if_array() : nullptr;
    if (!array)
        return options;
    for (const boost::json::value& entry : *array) {
        if (entry.is_object())
            options.append(MetaLidFilterOption::fromJson(entry));
    }
    return options;
}

void appendTrimmed(QueryItems& query, const QString& name, const std::optional<QString>& value) {
    if (value && !value->trimmed().isEmpty())
        query.append({name, value->trimmed()});
}

// A configuration list the business has none of yet.
class NoLidList : public std::exception {
public:
    const char* what() const noexcept override { return "the list is not found"; }
};

}  // namespace

LidService::LidService(ApiClient& client) : m_client(client) {}

QString LidService::message(const HttpResponse& response) {
    const boost::json::value* message = messageIn(response.data.if_object());
    if (!message)
        return kLidDefaultMessage;
    return lidText(message).value_or(QStringLiteral("null"));
}

QCoro::Task<LidPage> LidService::fetchLids(QString businessId, int page, QString statusId, LidListFilter filter) {
    QueryItems query{{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("size"), QStringLiteral("20")}};
    appendTrimmed(query, QStringLiteral("sourceId"), filter.sourceId);
    appendTrimmed(query, QStringLiteral("statusId"), statusId);
    if (filter.startDate)
        query.append({QStringLiteral("startDate"), lidDay(*filter.startDate)});
    if (filter.endDate)
        query.append({QStringLiteral("endDate"), lidDay(*filter.endDate)});
    appendTrimmed(query, QStringLiteral("formId"), filter.formId);
    appendTrimmed(query, QStringLiteral("adId"), filter.adId);
    appendTrimmed(query, QStringLiteral("search"), filter.search);
    QCoro::Task<ServerAnswer> sending = sendLid(
        m_client,
        lidRequest("GET", QStringLiteral("lid/get-by-businessId/") + pathSegment(businessId), std::move(query)));
    const ServerAnswer answer = co_await sending;
    const boost::json::value* object = lidObjectOf(answer);
    if (!object || !object->is_object())
        co_return LidPage{};
    LidPage result;
    const boost::json::object& body = object->get_object();
    if (const boost::json::value* items = body.if_contains("getLessProduct"); items && items->is_array()) {
        const boost::json::array& list = items->get_array();
        result.items.reserve(static_cast<qsizetype>(list.size()));
        for (const boost::json::value& entry : list) {
            if (entry.is_object())
                result.items.append(LidItem::fromJson(entry));
        }
    }
    const auto number = [&](std::string_view key) -> const boost::json::value* {
        const boost::json::value* value = body.if_contains(key);
        return value && !value->is_null() ? value : nullptr;
    };
    result.currentPage = LidStatus::asInt(number("currentPage"), page);
    result.totalItems = LidStatus::asInt(number("totalItems"), 0);
    result.totalPages = LidStatus::asInt(number("totalPages"), 0);
    co_return result;
}

QCoro::Task<std::optional<LidItem>> LidService::fetchById(QString id) {
    QCoro::Task<ServerAnswer> sending =
        sendLid(m_client, lidRequest("GET", QStringLiteral("lid/get-by-id/") + pathSegment(id)));
    const ServerAnswer answer = co_await sending;
    const boost::json::value* object = lidObjectOf(answer);
    if (!object)
        co_return std::nullopt;
    if (const boost::json::array* list = object->if_array()) {
        if (list->empty() || !list->front().is_object())
            co_return std::nullopt;
        co_return lidDetailsFromValuesMap(id, list->front().get_object());
    }
    const boost::json::object* details = object->if_object();
    if (!details)
        co_return std::nullopt;
    if (details->contains("values")) {
        boost::json::object withId = *details;
        const boost::json::value* ownId = withId.if_contains("id");
        if (!ownId || ownId->is_null())
            withId["id"] = toJsonString(id);
        co_return LidItem::fromJson(withId);
    }
    co_return lidDetailsFromValuesMap(id, *details);
}

QCoro::Task<void> LidService::editStatus(QString id, QString statusId, QString userId,
                                         std::optional<QString> rejectionReasonId,
                                         std::optional<QDateTime> callbackAt) {
    QueryItems query{{QStringLiteral("statusId"), statusId}, {QStringLiteral("userId"), userId}};
    appendTrimmed(query, QStringLiteral("rejectionReasonId"), rejectionReasonId);
    if (callbackAt)
        query.append({QStringLiteral("callbackAt"), lidMinute(*callbackAt)});
    return sendLidWrite(m_client,
                        lidRequest("PUT", QStringLiteral("lid/edit-status/") + pathSegment(id), std::move(query)));
}

QCoro::Task<std::optional<LidItem>> LidService::editResponsible(QString id, QString responsibleUserId) {
    return editedLid(m_client, lidRequest("PUT", QStringLiteral("lid/edit-responsible/") + pathSegment(id),
                                          {{QStringLiteral("responsibleUserId"), responsibleUserId}}));
}

QCoro::Task<std::optional<LidItem>> LidService::clearResponsible(QString id) {
    return editedLid(m_client, lidRequest("DELETE", QStringLiteral("lid/responsible/") + pathSegment(id)));
}

QCoro::Task<std::optional<LidItem>> LidService::editPurchaseProbability(QString id, int probability) {
    return editedLid(m_client, lidRequest("PUT", QStringLiteral("lid/edit-purchase-probability/") + pathSegment(id),
                                          {{QStringLiteral("probability"), QString::number(probability)}}));
}

QCoro::Task<std::optional<LidItem>> LidService::editCallbackAt(QString id, std::optional<QDateTime> callbackAt) {
    return editedLid(m_client,
                     lidRequest("PUT", QStringLiteral("lid/edit-callback-at/") + pathSegment(id),
                                {{QStringLiteral("callbackAt"), callbackAt ? lidMinute(*callbackAt) : QString()}}));
}

QCoro::Task<void> LidService::editDescription(QString id, QString description) {
    return sendLidWrite(m_client, lidRequest("PUT", QStringLiteral("lid/edit-description/") + pathSegment(id),
                                             {{QStringLiteral("description"), description}}));
}

QCoro::Task<std::optional<LidItem>> LidService::editUserName(QString id, QString userName) {
    return editedLid(m_client, lidRequest("PUT", QStringLiteral("lid/edit-user-name/") + pathSegment(id),
                                          {{QStringLiteral("userName"), userName}}));
}

QCoro::Task<void> LidService::deleteLid(QString id) {
    return sendLidWrite(m_client, lidRequest("DELETE", QStringLiteral("lid/") + pathSegment(id)));
}

QCoro::Task<void> LidService::deleteMany(QList<QString> ids) {
    boost::json::array body;
    QSet<QString> seen;
    for (const QString& id : ids) {
        if (id.trimmed().isEmpty() || seen.contains(id))
            continue;
        seen.insert(id);
        body.emplace_back(toJsonString(id));
    }
    if (body.empty())
        co_return;
    QCoro::Task<void> deleting = sendLidWrite(
        m_client, lidRequest("DELETE", QStringLiteral("lid/bulk"), {}, boost::json::value(std::move(body))));
    co_await deleting;
}

QCoro::Task<void> LidService::createManual(QString businessId, QString lidStatusId, QString sourceId, QString userName,
                                           std::optional<QString> responsibleUserId, QString description,
                                           LidValues values) {
    boost::json::object body;
    body["businessId"] = toJsonString(businessId);
    body["lidStatusId"] = toJsonString(lidStatusId);
    body["sourceId"] = toJsonString(sourceId);
    body["userName"] = toJsonString(userName);
    if (responsibleUserId && !responsibleUserId->isEmpty())
        body["responsibleUserId"] = toJsonString(*responsibleUserId);
    body["description"] = toJsonString(description);
    boost::json::object answers;
    for (const auto& [key, text] : values)
        answers[toJsonString(key)] = toJsonString(text);
    body["values"] = std::move(answers);
    QCoro::Task<void> creating = sendLidWrite(
        m_client, lidRequest("POST", QStringLiteral("lid/manual"), {}, boost::json::value(std::move(body))));
    co_await creating;
}

namespace {

// A configuration list; "not found" in a refusal means the business has none yet.
template <typename T>
QCoro::Task<QList<T>> fetchLidList(ApiClient& client, QString path, bool notFoundIsEmpty) {
    ServerRequest request = lidRequest("GET", std::move(path));
    if (notFoundIsEmpty) {
        request.refused = [](const ServerRefusal& refusal) {
            if (refusal.serverMessage().value_or(QString()).toLower().contains(QStringLiteral("not found")))
                throw NoLidList();
            refusedAsPlain(kLidDefaultMessage)(refusal);
        };
    }
    try {
        QCoro::Task<ServerAnswer> sending = sendLid(client, std::move(request));
        const ServerAnswer answer = co_await sending;
        co_return lidRecordsOf<T>(lidObjectOf(answer));
    } catch (const NoLidList&) {
        co_return QList<T>{};
    }
}

QCoro::Task<void> sendLidWrite(ApiClient& client, QByteArray method, QString path,
                               std::optional<boost::json::object> body = std::nullopt) {
    return sendLidWrite(client, lidRequest(std::move(method), std::move(path), {},
                                           body ? HttpBody(boost::json::value(std::move(*body))) : HttpBody()));
}

// Sources and rejection reasons are created from their name alone.
QCoro::Task<void> createNamedLidRecord(ApiClient& client, QString path, const QString& businessId,
                                       const QString& name) {
    boost::json::object body{{"businessId", toJsonString(businessId)}, {"name", toJsonString(name)}};
    return sendLidWrite(client, "POST", std::move(path), std::move(body));
}

// A list of named records, shown sorted by name.
template <typename T>
QCoro::Task<QList<T>> fetchNamedLidList(ApiClient& client, QString path) {
    QCoro::Task<QList<T>> reading = fetchLidList<T>(client, std::move(path), true);
    QList<T> records = co_await reading;
    sortLidsByName(records);
    co_return records;
}

}  // namespace

QCoro::Task<QList<LidStatus>> LidService::fetchStatuses(QString businessId) {
    QCoro::Task<QList<LidStatus>> reading = fetchLidList<LidStatus>(
        m_client, QStringLiteral("lid-status/getByBusinessId/") + pathSegment(businessId), true);
    QList<LidStatus> statuses = co_await reading;
    std::stable_sort(statuses.begin(), statuses.end(),
                     [](const LidStatus& left, const LidStatus& right) { return left.sort < right.sort; });
    co_return statuses;
}

QCoro::Task<QList<LidSource>> LidService::fetchSources(QString businessId) {
    return fetchNamedLidList<LidSource>(m_client, QStringLiteral("source/byBusinessId/") + pathSegment(businessId));
}

QCoro::Task<QList<LidField>> LidService::fetchFields(QString businessId) {
    return fetchNamedLidList<LidField>(m_client, QStringLiteral("lidField/getByBusinessId/") + pathSegment(businessId));
}

QCoro::Task<QList<LidRejectionReason>> LidService::fetchRejectionReasons(QString businessId) {
    return fetchNamedLidList<LidRejectionReason>(
        m_client, QStringLiteral("lid-rejection-reason/getByBusinessId/") + pathSegment(businessId));
}

QCoro::Task<QList<LidResponsibleUser>> LidService::fetchResponsibleUsers(QString businessId) {
    QCoro::Task<QList<LidResponsibleUser>> reading = fetchLidList<LidResponsibleUser>(
        m_client, QStringLiteral("user/get-by-business/") + pathSegment(businessId), false);
    const QList<LidResponsibleUser> all = co_await reading;
    QList<LidResponsibleUser> users;
    QSet<QString> seen;
    for (const LidResponsibleUser& user : all) {
        if (seen.contains(user.id))
            continue;
        seen.insert(user.id);
        users.append(user);
    }
    sortLidsByName(users);
    co_return users;
}

QCoro::Task<MetaLidFilterOptions> LidService::fetchMetaFilterOptions(QString businessId) {
    QCoro::Task<ServerAnswer> sending =
        sendLid(m_client, lidRequest("GET", QStringLiteral("lid/meta-filter-options/") + pathSegment(businessId)));
    const ServerAnswer answer = co_await sending;
    MetaLidFilterOptions options;
    const boost::json::value* object = lidObjectOf(answer);
    if (const boost::json::object* body = object ? object->if_object() : nullptr) {
        options.forms = metaOptionsOf(body->if_contains("forms"));
        options.ads = metaOptionsOf(body->if_contains("ads"));
    }
    co_return options;
}

QCoro::Task<void> LidService::createStatus(QString businessId, LidStatus status) {
    return sendLidWrite(m_client, "POST", QStringLiteral("lid-status"), status.toPostJson(businessId));
}

QCoro::Task<void> LidService::editStatusItem(QString businessId, QString id, LidStatus status) {
    return sendLidWrite(m_client, "PUT", QStringLiteral("lid-status/") + pathSegment(id),
                        status.toPostJson(businessId));
}

QCoro::Task<void> LidService::deleteStatus(QString id) {
    return sendLidWrite(m_client, "DELETE", QStringLiteral("lid-status/") + pathSegment(id));
}

QCoro::Task<void> LidService::changeStatusIncrease(QString id) {
    return sendLidWrite(m_client, "PUT", QStringLiteral("lid-status/change-lid-status-big/") + pathSegment(id));
}

QCoro::Task<void> LidService::toggleStatusVisibility(QString id) {
    return sendLidWrite(m_client, "PUT", QStringLiteral("lid-status/toggle-visibility/") + pathSegment(id));
}

QCoro::Task<void> LidService::createSource(QString businessId, QString name) {
    return createNamedLidRecord(m_client, QStringLiteral("source"), businessId, name);
}

QCoro::Task<void> LidService::editSource(QString businessId, QString id, LidSource source) {
    return sendLidWrite(m_client, "PUT", QStringLiteral("source/") + pathSegment(id), source.toPostJson(businessId));
}

QCoro::Task<void> LidService::deleteSource(QString id) {
    return sendLidWrite(m_client, "DELETE", QStringLiteral("source/") + pathSegment(id));
}

QCoro::Task<void> LidService::createRejectionReason(QString businessId, QString name) {
    return createNamedLidRecord(m_client, QStringLiteral("lid-rejection-reason"), businessId, name);
}

QCoro::Task<void> LidService::editRejectionReason(QString businessId, QString id, LidRejectionReason reason) {
    return sendLidWrite(m_client, "PUT", QStringLiteral("lid-rejection-reason/") + pathSegment(id),
                        reason.toPostJson(businessId));
}

QCoro::Task<void> LidService::deleteRejectionReason(QString id) {
    return sendLidWrite(m_client, "DELETE", QStringLiteral("lid-rejection-reason/") + pathSegment(id));
}

QCoro::Task<void> LidService::createField(QString businessId, QString name, QList<QString> options, bool tanlangan,
                                          QString valueType) {
    boost::json::array list;
    for (const QString& option : options)
        list.emplace_back(toJsonString(option));
    boost::json::object body;
    body["businessId"] = toJsonString(businessId);
    body["name"] = toJsonString(name);
    body["valueType"] = toJsonString(valueType);
    body["tanlangan"] = tanlangan;
    body["options"] = std::move(list);
    return sendLidWrite(m_client, "POST", QStringLiteral("lidField"), std::move(body));
}

QCoro::Task<void> LidService::editField(QString businessId, LidField field, QString id) {
    return sendLidWrite(m_client, "PUT", QStringLiteral("lidField/") + pathSegment(id), field.toPostJson(businessId));
}

QCoro::Task<void> LidService::deleteField(QString id) {
    return sendLidWrite(m_client, "DELETE", QStringLiteral("lidField/") + pathSegment(id));
}

QCoro::Task<MetaLeadSyncResult> LidService::syncExistingMetaLeads(QString businessId) {
    QCoro::Task<ServerAnswer> sending =
        sendLid(m_client, lidRequest("POST", QStringLiteral("meta/lead-ads/sync-existing/") + pathSegment(businessId)));
    const ServerAnswer answer = co_await sending;
    co_return MetaLeadSyncResult::fromJson(lidObjectOf(answer), message(answer.response()));
}

QString LidService::uploadFileName(const std::optional<QString>& fileName, const QString& filePath) {
    if (fileName && !fileName->trimmed().isEmpty())
        return fileName->trimmed();
    const qsizetype cut = std::max(filePath.lastIndexOf(QLatin1Char('/')), filePath.lastIndexOf(QLatin1Char('\\')));
    const QString last = filePath.mid(cut + 1);
    return last.isEmpty() ? QStringLiteral("call_recording.m4a") : last;
}

QCoro::Task<void> LidService::uploadCallRecording(std::optional<QString> fileName, QString filePath, QString lidId) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw PlainException(file.errorString());
    MultipartField part;
    part.name = "file";
    part.fileName = uploadFileName(fileName, filePath);
    part.contentType = "application/octet-stream";
    part.data = file.readAll();
    file.close();
    ServerRequest request =
        lidRequest("POST", QStringLiteral("lid/") + pathSegment(lidId) + QStringLiteral("/call-recording"), {},
                   MultipartForm{std::move(part)});
    request.hideBodies = true;
    QCoro::Task<void> uploading = sendLidWrite(m_client, std::move(request));
    co_await uploading;
}

QString LidService::recordingPath(const LidCallRecording& recording) {
    const QString given = recording.downloadUrl.value_or(QString()).trimmed();
    if (given.isEmpty())
        return QStringLiteral("attachment/download/") + pathSegment(recording.id);
    return given.startsWith(QStringLiteral("/api/")) ? given.mid(5) : given;
}

QCoro::Task<QByteArray> LidService::downloadCallRecording(LidCallRecording recording) {
    QString path = recordingPath(recording);
    const QUrl asUrl(path);
    if (!asUrl.scheme().isEmpty()) {
        // A full address is followed only to the server's own base: the client's token goes
        // with every request it sends, and must never reach another host.
        const QString base = m_client.http().baseUrl().toString();
        if (!path.startsWith(base))
            throw PlainException(kLidEmptyRecording);
        path = path.mid(base.size());
    }
    const QStringList segments = QUrl(path).path().split(QLatin1Char('/'));
    if (segments.contains(QStringLiteral("..")) || segments.contains(QStringLiteral(".")))
        throw PlainException(kLidEmptyRecording);
    // The bytes themselves, no envelope; a refusal's body is no recording.
    ServerRequest request = ServerRequest::get(path, {}, Accepts::statusOnly(Accepts::anySuccessStatus().statuses));
    request.responseType = ResponseType::Bytes;
    request.hideBodies = true;
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    QByteArray bytes = answer.response().raw;
    if (bytes.isEmpty())
        throw PlainException(kLidEmptyRecording);
    co_return bytes;
}

QString lidFailureText(const std::exception& error) {
    return shownReason(error);
}

}  // namespace kavsar::leads
