#pragma once

// The client of the scores awarded under the standards' rules. The award page, the history
// and the employee's score panel each make their own over the shared REST client.
//
// Failures: its own refusals throw PlainException with the texts of each operation below;
// a malformed answer throws the JSON reader's error; transport failures pass through.

#include "core/page_fwd.h"
#include "features/standards/service/score_models.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

namespace kavsar {
class ServerAnswer;
struct ServerRequest;
}  // namespace kavsar

namespace kavsar::standards {

class HrUserScoreApiService {
public:
    explicit HrUserScoreApiService(ApiClient& client) : m_client(client) {}

    // Ten a page; an empty employee or giver id is left out of the query.
    QCoro::Task<PagedUserStandardScoreResult> searchScores(QString businessId, int page, QString userId = {},
                                                           QString appliedById = {});
    QCoro::Task<QList<UserShort>> searchUsersByBusiness(QString businessId, QString query);
    QCoro::Task<QList<UserShort>> fetchAppliedByUsers(QString businessId);
    QCoro::Task<void> addUserScore(UserStandardScoreCreateRequest request);
    QCoro::Task<UserScoreStatistics> getUserStats(QString userId, QDateTime start, QDateTime end);

private:
    QCoro::Task<ServerAnswer> send(ServerRequest request);

    ApiClient& m_client;
};

}  // namespace kavsar::standards
