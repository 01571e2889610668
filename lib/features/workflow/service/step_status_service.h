#pragma once

// The requests of a branch's order workflow: the designer's choices of roles and users, the
// whole workflow, and the one save that replaces it.

#include "core/records/workflow/workflow_models.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::workflow {

class FlowChart;

// The body of the save: the statuses in their order, and one transition per connection of
// the canvas (in canvas order, each node's connections in theirs) carrying its target's
// actions. A connection to a node that is gone is left out.
boost::json::object workflowSaveBody(const QString& businessId, const QString& branchId,
                                     const QList<StepStatusModel>& statuses, const FlowChart& canvas);

class StepStatusService {
public:
    explicit StepStatusService(ApiClient& client) : m_client(client) {}

    // GET v1/workflow/config-options. An answer without "object" gives empty lists; a body
    // that is not an object, a transport failure or a server error raises.
    QCoro::Task<WorkflowConfigOptions> fetchConfigOptions(QString businessId, QString branchId);
    // GET v1/workflow/full-data/{branchId}: read only from a 200 answer whose "success" is
    // true. Any other answer or failure raises, carrying the answer so the user is told the
    // server's reason, and a failed read is never taken for a branch without statuses (a
    // save of that would wipe it).
    QCoro::Task<WorkflowData> fetchFullWorkflow(QString branchId);
    // POST /v1/workflow/save-all: the answer's status (see `accepted`); a transport failure
    // or a server error raises.
    QCoro::Task<int> saveAll(boost::json::object body);
    static bool accepted(int status) { return status == 200 || status == 201; }

private:
    ApiClient& m_client;
};

}  // namespace kavsar::workflow
