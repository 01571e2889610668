#include "features/workflow/service/step_status_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/backend_failure.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/repositories/repository_support.h"
#include "features/workflow/models/flow_chart.h"

#include <boost/json.hpp>

#include <stdexcept>

namespace kavsar::workflow {

namespace json = boost::json;
using toolkit::json::put;
using toolkit::json::toJsonString;

namespace {

// Actions that create a document: the server runs them once per order.
bool runsOnce(WorkflowActionType action) {
    return action == WorkflowActionType::CREATE_TRADE || action == WorkflowActionType::CREATE_PURCHASE ||
           action == WorkflowActionType::CREATE_PRODUCTION_ORDER;
}

json::object savedStatus(const StepStatusModel& status) {
    json::object o;
    put(o, "id", status.id);
    put(o, "name", status.name);
    put(o, "color", status.color);
    put(o, "orderNumber", status.orderNumber);
    put(o, "start", status.start);
    put(o, "final", status.final);
    put(o, "viewPermission", status.viewPermission);
    put(o, "x", status.x);
    put(o, "y", status.y);
    o["actions"] = workflowActionNames(status.actions);
    o["hideIfActionsExists"] = workflowActionNames(status.hideIfActionsExists);
    put(o, "audiences", status.audiences);
    return o;
}

const StepStatusModel* statusOf(const QList<StepStatusModel>& statuses, const QString& id) {
    for (const StepStatusModel& status : statuses) {
        if (status.id == id)
            return &status;
    }
    return nullptr;
}

json::object savedTransition(const FlowNode& source, const FlowNode& target, const QList<StepStatusModel>& statuses) {
    const StepStatusModel* from = statusOf(statuses, source.id);
    const StepStatusModel* to = statusOf(statuses, target.id);
    json::array actions;
    if (to) {
        std::int64_t order = 0;
        for (WorkflowActionType action : to->actions) {
            json::object entry;
            entry["actionType"] = toJsonString(workflowActionName(action));
            entry["executionOrder"] = ++order;
            entry["requiredAction"] = true;
            entry["runOnce"] = runsOnce(action);
            actions.push_back(std::move(entry));
        }
    }
    json::object o;
    put(o, "fromNodeId", source.id);
    put(o, "toNodeId", target.id);
    put(o, "fromStatusName", from ? from->name : source.text);
    put(o, "toStatusName", to ? to->name : target.text);
    o["requiredPermission"] = nullptr;
    o["actions"] = std::move(actions);
    return o;
}

}  // namespace

json::object workflowSaveBody(const QString& businessId, const QString& branchId,
                              const QList<StepStatusModel>& statuses, const FlowChart& canvas) {
    json::array savedStatuses;
    for (const StepStatusModel& status : statuses)
        savedStatuses.push_back(savedStatus(status));
    json::array transitions;
    for (const FlowNode& source : canvas.nodes()) {
        for (const FlowConnection& connection : source.connections) {
            if (const FlowNode* target = canvas.node(connection.targetId))
                transitions.push_back(savedTransition(source, *target, statuses));
        }
    }
    json::object body;
    put(body, "businessId", businessId);
    put(body, "branchId", branchId);
    body["statuses"] = std::move(savedStatuses);
    body["transitions"] = std::move(transitions);
    return body;
}

QCoro::Task<WorkflowConfigOptions> StepStatusService::fetchConfigOptions(QString businessId, QString branchId) {
    // A refusal, or an answer that is no envelope, fails.
    auto sending = sendRequest(
        m_client, ServerRequest::get(QStringLiteral("v1/workflow/config-options"),
                                     {{QStringLiteral("businessId"), businessId}, {QStringLiteral("branchId"), branchId}}));
    const ServerAnswer answer = co_await std::move(sending);
    WorkflowConfigOptions options;
    if (!answer.hasObject())
        co_return options;
    const toolkit::json::Reader r(answer.object(), "options");
    options.roles = r.list<WorkflowRoleOption>("roles");
    options.users = r.list<WorkflowUserOption>("users");
    options.actionTypes = workflowTextList(r, "actionTypes");
    co_return options;
}

QCoro::Task<WorkflowData> StepStatusService::fetchFullWorkflow(QString branchId) {
    ServerRequest request = ServerRequest::get(QStringLiteral("v1/workflow/full-data/") + pathSegment(branchId), {},
                                               Accepts::successTrue());
    request.accepts.otherAnswersRefuse = true;
    request.refused = [](const ServerRefusal& refusal) {
        // A refusal with status 200 has only its message to tell; its status says nothing.
        if (refusal.status() == 200)
            throw BackendFailure(refusal.serverMessage().value_or(QString()));
    };
    auto sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await std::move(sending);
    const toolkit::json::Reader r(answer.requiredObject(), "workflow");
    const json::value* statuses = r.find("statuses");
    const json::value* transitions = r.find("transitions");
    if (!statuses || !transitions)
        throw std::runtime_error("the workflow has no statuses or transitions list");
    co_return WorkflowData{.statuses = toolkit::json::readList<StepStatusModel>(*statuses, "statuses"),
                           .transitions = toolkit::json::readList<StepTransitionModel>(*transitions, "transitions")};
}

QCoro::Task<int> StepStatusService::saveAll(boost::json::object body) {
    // A proxy's page sent with 200 stored nothing: the server's fault, not a save. Another answer
    // below 500 is a save not made, told by its status.
    ServerRequest request = ServerRequest::post(QStringLiteral("/v1/workflow/save-all"), json::value(std::move(body)),
                                                Accepts::statusOnly({200, 201}));
    request.accepts.otherAnswersRefuse = true;
    int status = 0;
    try {
        auto sending = sendRequest(m_client, std::move(request));
        const ServerAnswer answer = co_await std::move(sending);
        status = answer.status();
    } catch (const ServerRefusal& refusal) {
        status = refusal.status();
    }
    co_return status;
}

}  // namespace kavsar::workflow
