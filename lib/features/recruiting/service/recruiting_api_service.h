#pragma once

// The one client of the server's recruiting interface. Each recruiting page makes its own over
// the shared REST client and drops it with the page; it keeps nothing between calls.
//
// Failures: the service's own refusals (no token, an unexpected status, "success" false) throw
// PlainException, whose text reads "Exception: " and the message; transport failures
// (statuses from 500, time-outs, no connection) pass through as HttpFailure.

#include "core/page_fwd.h"
#include "features/recruiting/service/recruiting_models.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <chrono>
#include <exception>

namespace kavsar {
class ServerAnswer;
struct ServerRequest;
}  // namespace kavsar

namespace kavsar::recruiting {

// The AI helpers answer after a search of the candidates' channels or a generation: the server
// may take minutes, longer than the client's usual 30 s of silence.
inline constexpr std::chrono::milliseconds kRecruitingAiTimeout = std::chrono::minutes(3);

class RecruitingApiService {
public:
    explicit RecruitingApiService(ApiClient& client) : m_client(client) {}

    QCoro::Task<QList<RecruitingVacancyDto>> getVacancies(QString businessId);
    QCoro::Task<RecruitingVacancyDto> saveVacancy(RecruitingVacancyDto vacancy);
    QCoro::Task<void> deleteVacancy(QString vacancyId);
    QCoro::Task<AiGenerateVacancyRes> aiGenerateQuestions(QString roleName, QStringList currentQuestions);
    // The unwrapped answer; the vacancy list reads its "results".
    QCoro::Task<boost::json::object> searchAiCandidates(QString vacancyId);

    QCoro::Task<QList<RecruitingStatusDto>> getStatuses(QString businessId);
    QCoro::Task<void> createStatus(RecruitingStatusDto status);
    QCoro::Task<void> updateStatus(QString statusId, RecruitingStatusDto status);
    QCoro::Task<void> deleteStatus(QString statusId);
    QCoro::Task<void> changeStatusBig(QString statusId);

    // Ten applications a page; an empty status or vacancy id is not sent.
    QCoro::Task<RecruitingApplicationPageResult> getApplicationsPage(QString businessId, int page,
                                                                     QString statusId = {}, QString vacancyId = {});
    QCoro::Task<void> changeApplicationStatus(QString applicationId, QString statusId);
    QCoro::Task<void> changeApplicationStatusWithDetails(QString applicationId,
                                                         RecruitingApplicationStatusChangeReq request);

    QCoro::Task<RecruitingBotSettingsDto> getSettings(QString businessId);
    QCoro::Task<RecruitingBotSettingsDto> saveSettings(RecruitingBotSettingsDto settings);

private:
    // Sends with the bearer token; an answer of another status than the accepted ones below 500
    // throws `failurePrefix` and the status, one whose "success" is false its "message".
    QCoro::Task<ServerAnswer> send(ServerRequest request, QString failurePrefix, bool longAnswer = false,
                                   bool acceptNoContent = false);
    // A change whose answer is only checked for a refusal.
    QCoro::Task<void> write(ServerRequest request, QString failurePrefix);
    template <typename Record>
    QCoro::Task<QList<Record>> readList(QString path, QString failurePrefix);

    ApiClient& m_client;
};

// The text a page shows after its own prefix: the message of the service's refusals, else what
// a user may be told of it (the server's message, its status or a plain word); never a type name.
QString recruitingErrorText(const std::exception& error);

}  // namespace kavsar::recruiting
