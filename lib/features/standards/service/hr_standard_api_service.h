#pragma once

// The client of the server's work standards and their rules. Each page that needs it makes
// its own over the shared REST client; it keeps nothing between calls.
//
// Failures: its own refusals (no token, a refused delete or save) throw PlainException, whose
// text reads "Exception: " and the message; a record without id given to an update throws
// std::invalid_argument; a body of the wrong shape throws the JSON reader's error; transport
// failures (statuses from 500, time-outs, no connection, a 401) pass through unchanged.

#include "core/page_fwd.h"
#include "features/standards/service/standard_models.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>

namespace kavsar {
class ServerAnswer;
struct ServerRequest;
}  // namespace kavsar

namespace kavsar::standards {

class HrStandardApiService {
public:
    explicit HrStandardApiService(ApiClient& client) : m_client(client) {}

    QCoro::Task<QList<Standard>> listStandards(QString businessId);
    QCoro::Task<Standard> getStandard(qint64 id);
    // A save the server refuses ("success" false, or a status from 400) fails with its
    // "message", else "Standart saqlanmadi" and the status.
    QCoro::Task<Standard> createStandard(Standard standard);
    QCoro::Task<Standard> updateStandard(Standard standard);
    QCoro::Task<void> deleteStandard(qint64 id);
    QCoro::Task<QList<Standard>> getStandardsByRole(QString roleId);
    // Refused saves fail as above, with "Qoida saqlanmadi".
    QCoro::Task<StandardRule> addRule(qint64 standardId, StandardRule rule);
    QCoro::Task<StandardRule> updateRule(qint64 standardId, StandardRule rule);
    QCoro::Task<void> deleteRule(qint64 standardId, qint64 ruleId);

private:
    // Sends signed with the stored token (none sends nothing).
    QCoro::Task<ServerAnswer> send(ServerRequest request);
    // Sends a save and reads back the record stored; a refusal fails as the saves above say.
    template <typename Record>
    QCoro::Task<Record> saveRecord(ServerRequest request);

    ApiClient& m_client;
};

// The text a page shows after its own prefix: "Exception: " and the message for the
// services' refusals, the client's message for transport failures.
QString standardsErrorText(const std::exception& error);
QString standardsErrorText(std::exception_ptr error);

}  // namespace kavsar::standards
