#include "features/recruiting/service/recruiting_api_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::recruiting {

namespace {

// The envelope's "object" when the body has that key, else the whole body.
boost::json::value unwrapRecruitingObject(const ServerAnswer& answer) {
    const boost::json::value* inner = objectIn(answer.body().if_object());
    return inner ? *inner : answer.body();
}

boost::json::array unwrapRecruitingList(const ServerAnswer& answer) {
    const boost::json::value* list = &answer.body();
    if (answer.body().is_object()) {
        list = objectIn(answer.body().if_object());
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

ServerRequest recruitingRequest(QByteArray method, QString path, HttpBody body = {}) {
    ServerRequest request;
    request.method = std::move(method);
    request.path = QStringLiteral("recruiting/") + path;
    request.body = std::move(body);
    return request;
}

}  // namespace

QString recruitingErrorText(const std::exception& error) {
    return shownReason(error);
}

QCoro::Task<ServerAnswer> RecruitingApiService::send(ServerRequest request, QString failurePrefix, bool longAnswer,
                                                     bool acceptNoContent) {
    request.needsToken = true;
    if (longAnswer)
        request.answerWait = kRecruitingAiTimeout;
    // JSON or none on an accepted status (a proxy's page is the server's fault); every other
    // answer below 500 is refused by its status, and a refusal carried in an accepted body
    // ("success" exactly false) by its "message".
    request.accepts = Accepts::json(acceptNoContent ? QList<int>{200, 204} : QList<int>{200});
    request.accepts.success = Accepts::Success::FalseRefuses;
    request.accepts.otherAnswersRefuse = true;
    const QList<int> accepted = request.accepts.statuses;
    request.refused = [failurePrefix, accepted](const ServerRefusal& refusal) {
        if (accepted.contains(refusal.status()))
            throw PlainException(refusal.serverMessage().value_or(QStringLiteral("Server xatoligi")));
        throw PlainException(failurePrefix + QString::number(refusal.status()));
    };
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    ServerAnswer answer = co_await sending;
    co_return answer;
}

QCoro::Task<void> RecruitingApiService::write(ServerRequest request, QString failurePrefix) {
    auto sending = send(std::move(request), std::move(failurePrefix));
    co_await sending;
}

template <typename Record>
QCoro::Task<QList<Record>> RecruitingApiService::readList(QString path, QString failurePrefix) {
    auto sending = send(recruitingRequest("GET", std::move(path)), std::move(failurePrefix));
    const ServerAnswer answer = co_await sending;
    co_return recruitingRecords<Record>(unwrapRecruitingList(answer));
}

QCoro::Task<QList<RecruitingVacancyDto>> RecruitingApiService::getVacancies(QString businessId) {
    return readList<RecruitingVacancyDto>(QStringLiteral("vacancy/business/") + pathSegment(businessId),
                                          QStringLiteral("Vakansiyalarni olishda xatolik: "));
}

QCoro::Task<RecruitingVacancyDto> RecruitingApiService::saveVacancy(RecruitingVacancyDto vacancy) {
    auto sending = send(recruitingRequest("POST", QStringLiteral("vacancy"), boost::json::value(vacancy.toJson())),
                        QStringLiteral("Vakansiyani saqlashda xatolik: "));
    const ServerAnswer answer = co_await sending;
    co_return RecruitingVacancyDto::fromJson(unwrapRecruitingObject(answer));
}

QCoro::Task<void> RecruitingApiService::deleteVacancy(QString vacancyId) {
    ServerRequest request = recruitingRequest("DELETE", QStringLiteral("vacancy/") + pathSegment(vacancyId));
    try {
        auto sending = send(std::move(request), QStringLiteral("Vakansiyani o‘chirishda xatolik: "), false, true);
        co_await sending;
    } catch (const NetworkExceptions& failure) {
        // The failed answer's "message", else its status, else a plain word.
        throw PlainException(shownReason(failure));
    }
}

QCoro::Task<AiGenerateVacancyRes> RecruitingApiService::aiGenerateQuestions(QString roleName,
                                                                            QStringList currentQuestions) {
    const AiGenerateVacancyReq generation{std::move(roleName), std::move(currentQuestions)};
    auto sending =
        send(recruitingRequest("POST", QStringLiteral("vacancy/ai-generate"), boost::json::value(generation.toJson())),
             QStringLiteral("AI generatsiyada xatolik: "), true);
    const ServerAnswer answer = co_await sending;
    co_return AiGenerateVacancyRes::fromJson(unwrapRecruitingObject(answer));
}

QCoro::Task<boost::json::object> RecruitingApiService::searchAiCandidates(QString vacancyId) {
    auto sending = send(recruitingRequest("POST", QStringLiteral("vacancy/") + pathSegment(vacancyId) +
                                                      QStringLiteral("/ai-candidates/search")),
                        QStringLiteral("AI qidiruvi: "), true);
    const ServerAnswer answer = co_await sending;
    const boost::json::value result = unwrapRecruitingObject(answer);
    const boost::json::object* object = result.if_object();
    if (!object)
        throw toolkit::json::JsonTypeError("object", "object", toolkit::json::kindName(result));
    co_return boost::json::object(*object);
}

QCoro::Task<QList<RecruitingStatusDto>> RecruitingApiService::getStatuses(QString businessId) {
    return readList<RecruitingStatusDto>(QStringLiteral("status/business/") + pathSegment(businessId),
                                         QStringLiteral("Recruiting statuslarni olishda xatolik: "));
}

QCoro::Task<void> RecruitingApiService::createStatus(RecruitingStatusDto status) {
    return write(recruitingRequest("POST", QStringLiteral("status"), boost::json::value(status.toPostJson())),
                 QStringLiteral("Recruiting statusni yaratishda xatolik: "));
}

QCoro::Task<void> RecruitingApiService::updateStatus(QString statusId, RecruitingStatusDto status) {
    return write(recruitingRequest("PUT", QStringLiteral("status/") + pathSegment(statusId),
                                   boost::json::value(status.toPostJson())),
                 QStringLiteral("Recruiting statusni tahrirlashda xatolik: "));
}

QCoro::Task<void> RecruitingApiService::deleteStatus(QString statusId) {
    return write(recruitingRequest("DELETE", QStringLiteral("status/") + pathSegment(statusId)),
                 QStringLiteral("Recruiting statusni o‘chirishda xatolik: "));
}

QCoro::Task<void> RecruitingApiService::changeStatusBig(QString statusId) {
    return write(recruitingRequest("PUT", QStringLiteral("status/change-big/") + pathSegment(statusId)),
                 QStringLiteral("Recruiting statusni o‘lchamini o‘zgartirishda xatolik: "));
}

QCoro::Task<RecruitingApplicationPageResult> RecruitingApiService::getApplicationsPage(QString businessId, int page,
                                                                                       QString statusId,
                                                                                       QString vacancyId) {
    ServerRequest request = recruitingRequest("GET", QStringLiteral("application/page"));
    request.query = {{QStringLiteral("businessId"), businessId},
                     {QStringLiteral("page"), QString::number(page)},
                     {QStringLiteral("size"), QStringLiteral("10")}};
    if (!statusId.isEmpty())
        request.query.append({QStringLiteral("statusId"), statusId});
    if (!vacancyId.isEmpty())
        request.query.append({QStringLiteral("vacancyId"), vacancyId});
    auto sending = send(std::move(request), QStringLiteral("Nomzodlarni (page) olishda xatolik: "));
    const ServerAnswer answer = co_await sending;
    co_return RecruitingApplicationPageResult::fromJson(unwrapRecruitingObject(answer));
}

QCoro::Task<void> RecruitingApiService::changeApplicationStatus(QString applicationId, QString statusId) {
    return write(recruitingRequest("PUT", QStringLiteral("application/") + pathSegment(applicationId) +
                                              QStringLiteral("/status/") + pathSegment(statusId)),
                 QStringLiteral("Nomzod statusini o‘zgartirishda xatolik: "));
}

QCoro::Task<void> RecruitingApiService::changeApplicationStatusWithDetails(
    QString applicationId, RecruitingApplicationStatusChangeReq change) {
    return write(
        recruitingRequest(
            "PUT", QStringLiteral("application/") + pathSegment(applicationId) + QStringLiteral("/status-with-details"),
            boost::json::value(change.toJson())),
        QStringLiteral("Nomzod statusini (detallar bilan) o‘zgartirishda xatolik: "));
}

QCoro::Task<RecruitingBotSettingsDto> RecruitingApiService::getSettings(QString businessId) {
    ServerRequest request = recruitingRequest("GET", QStringLiteral("settings/") + pathSegment(businessId));
    // The answer holds the bot's access token: the log step leaves it out.
    request.hideBodies = true;
    auto sending = send(std::move(request), QStringLiteral("Recruiting settingsni olishda xatolik: "));
    const ServerAnswer answer = co_await sending;
    co_return RecruitingBotSettingsDto::fromJson(unwrapRecruitingObject(answer));
}

QCoro::Task<RecruitingBotSettingsDto> RecruitingApiService::saveSettings(RecruitingBotSettingsDto settings) {
    ServerRequest request =
        recruitingRequest("POST", QStringLiteral("settings"), boost::json::value(settings.toJson()));
    // The bot's access token is in the body: the log step leaves it out.
    request.hideBodies = true;
    auto sending = send(std::move(request), QStringLiteral("Recruiting settingsni saqlashda xatolik: "));
    const ServerAnswer answer = co_await sending;
    co_return RecruitingBotSettingsDto::fromJson(unwrapRecruitingObject(answer));
}

}  // namespace kavsar::recruiting
