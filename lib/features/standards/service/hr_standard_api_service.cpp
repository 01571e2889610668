#include "features/standards/service/hr_standard_api_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <stdexcept>

namespace kavsar::standards {

namespace {

QString standardsPath(const QString& tail = {}) {
    return tail.isEmpty() ? QStringLiteral("hr/standards") : QStringLiteral("hr/standards/") + tail;
}

QString idSegment(qint64 id) {
    return QString::number(id);
}

// A list answer: a bare list, or the envelope's "object" (missing or null: no records).
QList<Standard> standardsFromList(const ServerAnswer& answer) {
    const boost::json::value* list = &answer.body();
    if (answer.body().is_object()) {
        list = &answer.object();
        if (list->is_null())
            return {};
    }
    if (!list->is_array())
        throw toolkit::json::JsonTypeError("object", "array", toolkit::json::kindName(*list));
    QList<Standard> standards;
    for (const boost::json::value& element : list->get_array())
        standards.append(Standard::fromJson(element));
    return standards;
}

// A record answer: the envelope's "object" when that is an object, else the body itself;
// a body that is no object at all reads as an empty record.
template <typename Record>
Record recordFrom(const ServerAnswer& answer) {
    if (!answer.body().is_object())
        return Record::fromJson(boost::json::object());
    if (answer.object().is_object())
        return Record::fromJson(answer.object());
    return Record::fromJson(answer.body());
}

// Saves and deletes: a 2xx whose "success" is not false; a proxy's page stored nothing.
Accepts changeAccepts() {
    Accepts accepts = Accepts::anySuccessStatus();
    accepts.body = Accepts::Body::Json;
    accepts.success = Accepts::Success::FalseRefuses;
    return accepts;
}

// Reads take a 200 only: an error answer with a normal-looking body is no data.
ServerRequest readRequest(QString path, QueryItems query = {}) {
    return ServerRequest::get(std::move(path), std::move(query), Accepts::json());
}

// A save the server turned down must not read as a stored record with no id and no name: it
// fails with the server's message, else `fallback` and the status.
ServerRequest saveRequest(QByteArray method, QString path, boost::json::object body, QString fallback) {
    ServerRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.body = boost::json::value(std::move(body));
    request.accepts = changeAccepts();
    request.refused = [fallback](const ServerRefusal& refused) {
        throw PlainException(
            refused.serverMessage().value_or(fallback + QStringLiteral(": ") + QString::number(refused.status())));
    };
    return request;
}

// A delete answered 404 found nothing left to delete: done, unless its body says otherwise.
ServerRequest deleteRequest(QString path, QString fallback) {
    Accepts accepts = changeAccepts();
    accepts.statuses.append(404);
    ServerRequest request = ServerRequest::remove(std::move(path), {}, std::move(accepts));
    request.refused = refusedAsPlain(std::move(fallback));
    return request;
}

}  // namespace

QString standardsErrorText(const std::exception& error) {
    if (const auto* plain = dynamic_cast<const PlainException*>(&error))
        return plain->text();
    return shownReason(error);
}

QString standardsErrorText(std::exception_ptr error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return standardsErrorText(caught);
    } catch (...) {
    }
    return shownReason(error);
}

QCoro::Task<ServerAnswer> HrStandardApiService::send(ServerRequest request) {
    request.needsToken = true;
    auto sending = sendRequest(m_client, std::move(request));
    ServerAnswer answer = co_await sending;
    co_return answer;
}

template <typename Record>
QCoro::Task<Record> HrStandardApiService::saveRecord(ServerRequest request) {
    auto sending = send(std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return recordFrom<Record>(answer); });
}

QCoro::Task<QList<Standard>> HrStandardApiService::listStandards(QString businessId) {
    auto sending = send(readRequest(standardsPath(), {{QStringLiteral("businessId"), businessId}}));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return standardsFromList(answer); });
}

QCoro::Task<Standard> HrStandardApiService::getStandard(qint64 id) {
    auto sending = send(readRequest(standardsPath(idSegment(id))));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return recordFrom<Standard>(answer); });
}

QCoro::Task<Standard> HrStandardApiService::createStandard(Standard standard) {
    return saveRecord<Standard>(saveRequest("POST", standardsPath(), standard.toJsonCreateUpdate(),
                                            QStringLiteral("Standart saqlanmadi")));
}

QCoro::Task<Standard> HrStandardApiService::updateStandard(Standard standard) {
    if (!standard.id)
        throw std::invalid_argument("Standard id is null");
    auto saving = saveRecord<Standard>(saveRequest("PUT", standardsPath(idSegment(*standard.id)),
                                                   standard.toJsonCreateUpdate(), QStringLiteral("Standart saqlanmadi")));
    Standard saved = co_await saving;
    co_return saved;
}

QCoro::Task<void> HrStandardApiService::deleteStandard(qint64 id) {
    auto sending = send(deleteRequest(standardsPath(idSegment(id)), QStringLiteral("Standart o‘chirilmadi")));
    co_await sending;
}

QCoro::Task<QList<Standard>> HrStandardApiService::getStandardsByRole(QString roleId) {
    auto sending = send(readRequest(standardsPath(QStringLiteral("by-role/") + pathSegment(roleId))));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return standardsFromList(answer); });
}

QCoro::Task<StandardRule> HrStandardApiService::addRule(qint64 standardId, StandardRule rule) {
    return saveRecord<StandardRule>(saveRequest("POST", standardsPath(idSegment(standardId) + QStringLiteral("/rules")),
                                                rule.toJsonCreateUpdate(), QStringLiteral("Qoida saqlanmadi")));
}

QCoro::Task<StandardRule> HrStandardApiService::updateRule(qint64 standardId, StandardRule rule) {
    if (!rule.id)
        throw std::invalid_argument("Rule id is null");
    auto saving = saveRecord<StandardRule>(
        saveRequest("PUT", standardsPath(idSegment(standardId) + QStringLiteral("/rules/") + idSegment(*rule.id)),
                    rule.toJsonCreateUpdate(), QStringLiteral("Qoida saqlanmadi")));
    StandardRule saved = co_await saving;
    co_return saved;
}

QCoro::Task<void> HrStandardApiService::deleteRule(qint64 standardId, qint64 ruleId) {
    auto sending = send(deleteRequest(standardsPath(idSegment(standardId) + QStringLiteral("/rules/") + idSegment(ruleId)),
                                      QStringLiteral("Qoida o‘chirilmadi")));
    co_await sending;
}

}  // namespace kavsar::standards
