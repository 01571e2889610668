#include "features/standards/service/hr_standard_api_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/server_call.h"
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

// Reads take a 200 only: an error answer with a normal-looking body is no data.
ServerAnswer readAnswer(HttpResponse response) {
    return judgeAnswer(std::move(response), Accepts::json());
}

// Saves and deletes: a 2xx whose "success" is not false; a proxy's page stored nothing.
Accepts changeAccepts() {
    Accepts accepts = Accepts::anySuccessStatus();
    accepts.body = Accepts::Body::Json;
    accepts.success = Accepts::Success::FalseRefuses;
    return accepts;
}

// A save the server turned down must not read as a stored record with no id and no name: it
// fails with the server's message, else `fallback` and the status.
ServerAnswer savedAnswer(HttpResponse response, const QString& fallback) {
    try {
        return judgeAnswer(std::move(response), changeAccepts());
    } catch (const ServerRefusal& refused) {
        throw PlainException(
            refused.serverMessage().value_or(fallback + QStringLiteral(": ") + QString::number(refused.status())));
    }
}

// A delete answered 404 found nothing left to delete: done, unless its body says otherwise.
void deletedAnswer(HttpResponse response, const QString& fallback) {
    Accepts accepts = changeAccepts();
    accepts.statuses.append(404);
    try {
        judgeAnswer(std::move(response), accepts);
    } catch (const ServerRefusal& refused) {
        throw PlainException(refused.serverMessage().value_or(fallback));
    }
}

}  // namespace

QString standardsErrorText(const std::exception& error) {
    if (const auto* plain = dynamic_cast<const PlainException*>(&error))
        return plain->text();
    return shownReason(error);
}

QCoro::Task<HttpResponse> HrStandardApiService::send(HttpRequest request) {
    auto signing = withRequiredToken(m_client, std::move(request));
    request = co_await signing;
    HttpResponse response;
    try {
        auto sending = m_client.http().send(std::move(request));
        response = co_await sending;
    } catch (...) {
        // A 5xx or an unreadable answer is the server's fault, told by its status.
        rethrowJudged(Accepts::json());
    }
    co_return response;
}

template <typename Record>
QCoro::Task<Record> HrStandardApiService::saveRecord(HttpRequest request, QString fallback) {
    auto sending = send(std::move(request));
    const HttpResponse response = co_await sending;
    const ServerAnswer answer = savedAnswer(response, fallback);
    co_return answer.read([&answer] { return recordFrom<Record>(answer); });
}

QCoro::Task<QList<Standard>> HrStandardApiService::listStandards(QString businessId) {
    auto sending = send(apiRequest("GET", standardsPath(), {{QStringLiteral("businessId"), businessId}}));
    const HttpResponse response = co_await sending;
    const ServerAnswer answer = readAnswer(response);
    co_return answer.read([&answer] { return standardsFromList(answer); });
}

QCoro::Task<Standard> HrStandardApiService::getStandard(qint64 id) {
    auto sending = send(apiRequest("GET", standardsPath(idSegment(id))));
    const HttpResponse response = co_await sending;
    const ServerAnswer answer = readAnswer(response);
    co_return answer.read([&answer] { return recordFrom<Standard>(answer); });
}

QCoro::Task<Standard> HrStandardApiService::createStandard(Standard standard) {
    HttpRequest request = apiRequest("POST", standardsPath(), {}, boost::json::value(standard.toJsonCreateUpdate()));
    return saveRecord<Standard>(std::move(request), QStringLiteral("Standart saqlanmadi"));
}

QCoro::Task<Standard> HrStandardApiService::updateStandard(Standard standard) {
    if (!standard.id)
        throw std::invalid_argument("Standard id is null");
    HttpRequest request = apiRequest("PUT", standardsPath(idSegment(*standard.id)), {},
                                     boost::json::value(standard.toJsonCreateUpdate()));
    auto saving = saveRecord<Standard>(std::move(request), QStringLiteral("Standart saqlanmadi"));
    Standard saved = co_await saving;
    co_return saved;
}

QCoro::Task<void> HrStandardApiService::deleteStandard(qint64 id) {
    auto sending = send(apiRequest("DELETE", standardsPath(idSegment(id))));
    const HttpResponse response = co_await sending;
    deletedAnswer(response, QStringLiteral("Standart o‘chirilmadi"));
}

QCoro::Task<QList<Standard>> HrStandardApiService::getStandardsByRole(QString roleId) {
    auto sending = send(apiRequest("GET", standardsPath(QStringLiteral("by-role/") + pathSegment(roleId))));
    const HttpResponse response = co_await sending;
    const ServerAnswer answer = readAnswer(response);
    co_return answer.read([&answer] { return standardsFromList(answer); });
}

QCoro::Task<StandardRule> HrStandardApiService::addRule(qint64 standardId, StandardRule rule) {
    HttpRequest request = apiRequest("POST", standardsPath(idSegment(standardId) + QStringLiteral("/rules")), {},
                                     boost::json::value(rule.toJsonCreateUpdate()));
    return saveRecord<StandardRule>(std::move(request), QStringLiteral("Qoida saqlanmadi"));
}

QCoro::Task<StandardRule> HrStandardApiService::updateRule(qint64 standardId, StandardRule rule) {
    if (!rule.id)
        throw std::invalid_argument("Rule id is null");
    HttpRequest request =
        apiRequest("PUT", standardsPath(idSegment(standardId) + QStringLiteral("/rules/") + idSegment(*rule.id)), {},
                   boost::json::value(rule.toJsonCreateUpdate()));
    auto saving = saveRecord<StandardRule>(std::move(request), QStringLiteral("Qoida saqlanmadi"));
    StandardRule saved = co_await saving;
    co_return saved;
}

QCoro::Task<void> HrStandardApiService::deleteRule(qint64 standardId, qint64 ruleId) {
    auto sending = send(
        apiRequest("DELETE", standardsPath(idSegment(standardId) + QStringLiteral("/rules/") + idSegment(ruleId))));
    const HttpResponse response = co_await sending;
    deletedAnswer(response, QStringLiteral("Qoida o‘chirilmadi"));
}

}  // namespace kavsar::standards
