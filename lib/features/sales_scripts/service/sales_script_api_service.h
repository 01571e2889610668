#pragma once

// The client of the server's sales-script endpoints, through the server layer. Its refusals are
// PlainException ("Exception: " + the server's message, else its own); the others are the
// layer's.

#include "core/page_fwd.h"
#include "features/sales_scripts/models/sales_script_models.h"

#include <QCoroTask>

#include <chrono>
#include <optional>

namespace kavsar {
class ServerAnswer;
struct ServerRequest;
}  // namespace kavsar

namespace kavsar::sales_scripts {

inline constexpr std::chrono::seconds kSalesScriptAiTimeout{120};

// A plain value over the client, so a request still out when its page closes keeps what it
// needs in its own frame.
class SalesScriptApiService {
public:
    explicit SalesScriptApiService(ApiClient& client) : m_client(&client) {}

    QCoro::Task<QList<SalesScriptDto>> getByBusiness(QString businessId) const;
    QCoro::Task<SalesScriptDto> getById(QString id) const;
    QCoro::Task<SalesScriptDto> create(SalesScriptDto script) const;
    QCoro::Task<SalesScriptDto> edit(QString id, SalesScriptDto script) const;
    QCoro::Task<void> deleteScript(QString id) const;
    QCoro::Task<SalesScriptStepDto> createStep(QString scriptId, SalesScriptStepDto step) const;
    QCoro::Task<SalesScriptStepDto> editStep(QString id, SalesScriptStepDto step) const;
    QCoro::Task<void> deleteStep(QString id) const;
    QCoro::Task<SalesScriptReplyDto> createReply(QString stepId, SalesScriptReplyDto reply) const;
    QCoro::Task<SalesScriptReplyDto> editReply(QString id, SalesScriptReplyDto reply) const;
    QCoro::Task<void> deleteReply(QString id) const;
    QCoro::Task<SalesScriptDto> generateAi(SalesScriptAiGenerateRequest request) const;
    QCoro::Task<SalesScriptDto> regenerateAi(QString id, SalesScriptAiGenerateRequest request) const;
    QCoro::Task<SalesScriptAiAssistResponse> aiAssist(QString id, SalesScriptAiAssistRequest request) const;

private:
    QCoro::Task<ServerAnswer> send(ServerRequest request, bool longWait) const;
    // A step or a reply sent to `path` and read back; where the answer holds no record, the one
    // sent, with `editedId` for an edit.
    template <typename Record>
    QCoro::Task<Record> saveRecord(QByteArray method, QString path, Record record,
                                   std::optional<QString> editedId) const;
    QCoro::Task<void> removeAt(QString path) const;
    // A script the AI writes in answer to `request` (a long wait).
    QCoro::Task<SalesScriptDto> generated(ServerRequest request) const;

    ApiClient* m_client;
};

// The text a page shows for a failure of the service or of the connection.
QString salesScriptFailureText(const std::exception& error);

}  // namespace kavsar::sales_scripts
