#include "features/recruiting/service/recruiting_api_service.h"

#include "core/api_client/envelope.h"
#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::recruiting {

namespace {

// A refusal carried in the body: "success" exactly false.
void throwRecruitingRefusal(const boost::json::value& body) {
    const boost::json::object* object = body.if_object();
    if (!object)
        return;
    const boost::json::value* success = successIn(object);
    if (!success || !success->is_bool() || success->get_bool())
        return;
    const boost::json::value* message = object->if_contains("message");
    if (!message || message->is_null())
        throw PlainException(QStringLiteral("Server xatoligi"));
    throw PlainException(toolkit::json::anyAsText(*message));
}

boost::json::value unwrapRecruitingObject(const boost::json::value& body) {
    throwRecruitingRefusal(body);
    if (const boost::json::object* object = body.if_object()) {
        if (const boost::json::value* inner = object->if_contains("object"))
            return *inner;
    }
    return body;
}

boost::json::array unwrapRecruitingList(const boost::json::value& body) {
    throwRecruitingRefusal(body);
    const boost::json::value* list = &body;
    if (const boost::json::object* object = body.if_object()) {
        list = object->if_contains("object");
        if (!list)
            throw toolkit::json::JsonTypeError("object", "array", "missing");
    }
    if (list->is_null())
        return {};
    if (!list->is_array())
        throw toolkit::json::JsonTypeError("object", "array", toolkit::json::kindName(*list));
    return list->get_array();
}

template <typename T>
QList<T> recruitingRecords(const boost::json::array& list) {
    QList<T> records;
    records.reserve(qsizetype(list.size()));
    for (const boost::json::value& element : list) {
        if (element.is_object())
            records.append(T::fromJson(element));
    }
    return records;
}

HttpRequest recruitingRequest(QByteArray method, QString path, HttpBody body = {}) {
    return apiRequest(std::move(method), QStringLiteral("recruiting/") + path, {}, std::move(body));
}

}  // namespace

QString recruitingErrorText(const std::exception& error) {
    if (const auto* plain = dynamic_cast<const PlainException*>(&error))
        return plain->text();
    if (const auto* failure = dynamic_cast<const HttpFailure*>(&error))
        return failure->message();
    if (const auto* network = dynamic_cast<const NetworkExceptions*>(&error))
        return network->message();
    return QString::fromUtf8(error.what());
}

QCoro::Task<HttpResponse> RecruitingApiService::send(HttpRequest request, QString failurePrefix, bool longAnswer,
                                                     bool acceptNoContent) {
    auto reading = m_client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    if (!token || token->accessToken.isEmpty())
        throw PlainException(QStringLiteral("Token topilmadi"));
    request.setHeader("Authorization", "Bearer " + token->accessToken.toUtf8());
    HttpResponse response;
    if (longAnswer) {
        // A client of its own for the one long wait; the token goes only to the same server.
        HttpClientSettings settings = m_client.http().settings();
        settings.receiveTimeout = kRecruitingAiTimeout;
        settings.requestDeadline = kRecruitingAiTimeout + settings.connectTimeout;
        HttpClient aiClient(settings);
        auto sending = aiClient.send(std::move(request));
        response = co_await sending;
    } else {
        auto sending = m_client.http().send(std::move(request));
        response = co_await sending;
    }
    const bool accepted = response.status == 200 || (acceptNoContent && response.status == 204);
    if (!accepted)
        throw PlainException(failurePrefix + QString::number(response.status));
    co_return response;
}

QCoro::Task<QList<RecruitingVacancyDto>> RecruitingApiService::getVacancies(QString businessId) {
    auto sending = send(recruitingRequest("GET", QStringLiteral("vacancy/business/") + pathSegment(businessId)),
                        QStringLiteral("Vakansiyalarni olishda xatolik: "));
    const HttpResponse response = co_await sending;
    co_return recruitingRecords<RecruitingVacancyDto>(unwrapRecruitingList(response.data));
}

QCoro::Task<RecruitingVacancyDto> RecruitingApiService::saveVacancy(RecruitingVacancyDto vacancy) {
    auto sending = send(recruitingRequest("POST", QStringLiteral("vacancy"), boost::json::value(vacancy.toJson())),
                        QStringLiteral("Vakansiyani saqlashda xatolik: "));
    const HttpResponse response = co_await sending;
    co_return RecruitingVacancyDto::fromJson(unwrapRecruitingObject(response.data));
}

QCoro::Task<void> RecruitingApiService::deleteVacancy(QString vacancyId) {
    HttpRequest request = recruitingRequest("DELETE", QStringLiteral("vacancy/") + pathSegment(vacancyId));
    HttpResponse response;
    try {
        auto sending = send(std::move(request), QStringLiteral("Vakansiyani o‘chirishda xatolik: "), false, true);
        response = co_await sending;
    } catch (const HttpFailure& failure) {
        if (failure.response()) {
            const boost::json::object* body = failure.response()->data.if_object();
            const boost::json::value* message = body ? body->if_contains("message") : nullptr;
            if (message && !message->is_null())
                throw PlainException(toolkit::json::anyAsText(*message));
        }
        throw PlainException(failure.message().isEmpty() ? QStringLiteral("Network xatoligi") : failure.message());
    }
    unwrapRecruitingObject(response.data);
}

QCoro::Task<AiGenerateVacancyRes> RecruitingApiService::aiGenerateQuestions(QString roleName,
                                                                            QStringList currentQuestions) {
    const AiGenerateVacancyReq generation{std::move(roleName), std::move(currentQuestions)};
    auto sending =
        send(recruitingRequest("POST", QStringLiteral("vacancy/ai-generate"), boost::json::value(generation.toJson())),
             QStringLiteral("AI generatsiyada xatolik: "), true);
    const HttpResponse response = co_await sending;
    co_return AiGenerateVacancyRes::fromJson(unwrapRecruitingObject(response.data));
}

QCoro::Task<boost::json::object> RecruitingApiService::searchAiCandidates(QString vacancyId) {
    auto sending = send(recruitingRequest("POST", QStringLiteral("vacancy/") + pathSegment(vacancyId) +
                                                      QStringLiteral("/ai-candidates/search")),
                        QStringLiteral("AI qidiruvi: "), true);
    const HttpResponse response = co_await sending;
    const boost::json::value result = unwrapRecruitingObject(response.data);
    const boost::json::object* object = result.if_object();
    if (!object)
        throw toolkit::json::JsonTypeError("object", "object", toolkit::json::kindName(result));
    co_return boost::json::object(*object);
}

QCoro::Task<QList<RecruitingStatusDto>> RecruitingApiService::getStatuses(QString businessId) {
    auto sending = send(recruitingRequest("GET", QStringLiteral("status/business/") + pathSegment(businessId)),
                        QStringLiteral("Recruiting statuslarni olishda xatolik: "));
    const HttpResponse response = co_await sending;
    co_return recruitingRecords<RecruitingStatusDto>(unwrapRecruitingList(response.data));
}

QCoro::Task<void> RecruitingApiService::createStatus(RecruitingStatusDto status) {
    auto sending = send(recruitingRequest("POST", QStringLiteral("status"), boost::json::value(status.toPostJson())),
                        QStringLiteral("Recruiting statusni yaratishda xatolik: "));
    const HttpResponse response = co_await sending;
    unwrapRecruitingObject(response.data);
}

QCoro::Task<void> RecruitingApiService::updateStatus(QString statusId, RecruitingStatusDto status) {
    auto sending = send(recruitingRequest("PUT", QStringLiteral("status/") + pathSegment(statusId),
                                          boost::json::value(status.toPostJson())),
                        QStringLiteral("Recruiting statusni tahrirlashda xatolik: "));
    const HttpResponse response = co_await sending;
    unwrapRecruitingObject(response.data);
}

QCoro::Task<void> RecruitingApiService::deleteStatus(QString statusId) {
    auto sending = send(recruitingRequest("DELETE", QStringLiteral("status/") + pathSegment(statusId)),
                        QStringLiteral("Recruiting statusni o‘chirishda xatolik: "));
    const HttpResponse response = co_await sending;
    unwrapRecruitingObject(response.data);
}

QCoro::Task<void> RecruitingApiService::changeStatusBig(QString statusId) {
    auto sending = send(recruitingRequest("PUT", QStringLiteral("status/change-big/") + pathSegment(statusId)),
                        QStringLiteral("Recruiting statusni o‘lchamini o‘zgartirishda xatolik: "));
    const HttpResponse response = co_await sending;
    unwrapRecruitingObject(response.data);
}

QCoro::Task<RecruitingApplicationPageResult> RecruitingApiService::getApplicationsPage(QString businessId, int page,
                                                                                       QString statusId,
                                                                                       QString vacancyId) {
    HttpRequest request = recruitingRequest("GET", QStringLiteral("application/page"));
    request.query = {{QStringLiteral("businessId"), businessId},
                     {QStringLiteral("page"), QString::number(page)},
                     {QStringLiteral("size"), QStringLiteral("10")}};
    if (!statusId.isEmpty())
        request.query.append({QStringLiteral("statusId"), statusId});
    if (!vacancyId.isEmpty())
        request.query.append({QStringLiteral("vacancyId"), vacancyId});
    auto sending = send(std::move(request), QStringLiteral("Nomzodlarni (page) olishda xatolik: "));
    const HttpResponse response = co_await sending;
    co_return RecruitingApplicationPageResult::fromJson(unwrapRecruitingObject(response.data));
}

QCoro::Task<void> RecruitingApiService::changeApplicationStatus(QString applicationId, QString statusId) {
    auto sending = send(recruitingRequest("PUT", QStringLiteral("application/") + pathSegment(applicationId) +
                                                     QStringLiteral("/status/") + pathSegment(statusId)),
                        QStringLiteral("Nomzod statusini o‘zgartirishda xatolik: "));
    const HttpResponse response = co_await sending;
    unwrapRecruitingObject(response.data);
}

QCoro::Task<void> RecruitingApiService::changeApplicationStatusWithDetails(
    QString applicationId, RecruitingApplicationStatusChangeReq change) {
    auto sending = send(recruitingRequest("PUT",
                                          QStringLiteral("application/") + pathSegment(applicationId) +
                                              QStringLiteral("/status-with-details"),
                                          boost::json::value(change.toJson())),
                        QStringLiteral("Nomzod statusini (detallar bilan) o‘zgartirishda xatolik: "));
    const HttpResponse response = co_await sending;
    unwrapRecruitingObject(response.data);
}

QCoro::Task<RecruitingBotSettingsDto> RecruitingApiService::getSettings(QString businessId) {
    HttpRequest request = recruitingRequest("GET", QStringLiteral("settings/") + pathSegment(businessId));
    // The answer holds the bot's access token: the log step leaves it out.
    request.hideBodies = true;
    auto sending = send(std::move(request), QStringLiteral("Recruiting settingsni olishda xatolik: "));
    const HttpResponse response = co_await sending;
    co_return RecruitingBotSettingsDto::fromJson(unwrapRecruitingObject(response.data));
}

QCoro::Task<RecruitingBotSettingsDto> RecruitingApiService::saveSettings(RecruitingBotSettingsDto settings) {
    HttpRequest request =
        recruitingRequest("POST", QStringLiteral("settings"), boost::json::value(settings.toJson()));
    // The bot's access token is in the body: the log step leaves it out.
    request.hideBodies = true;
    auto sending = send(std::move(request), QStringLiteral("Recruiting settingsni saqlashda xatolik: "));
    const HttpResponse response = co_await sending;
    co_return RecruitingBotSettingsDto::fromJson(unwrapRecruitingObject(response.data));
}

}  // namespace kavsar::recruiting
