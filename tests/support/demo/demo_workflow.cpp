// The demo shop's order workflow: four statuses of the first branch (a new order, being
// prepared, on its way, delivered and sold), each other branch only a start status. The
// designer reads a branch's workflow whole and saves it whole; a status it made is stored
// under an id of the server's, which the workflow read after the save carries. The order
// screens read the statuses of a branch in their order.

#include "demo_server.h"

#include "toolkit/json/json.h"

#include <QHash>
#include <QLoggingCategory>

#include <algorithm>

namespace kavsar::demo {

namespace {

Q_LOGGING_CATEGORY(lcDemoWorkflow, "kavsar.demo.workflow")

using testing::FakeResponse;
using toolkit::json::toJsonString;

FakeResponse workflowOk(boost::json::value object) {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"message", "OK"}, {"object", object}}));
}

FakeResponse workflowRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

boost::json::object demoStatus(const char* id, const char* name, const char* color, std::int64_t order,
                               boost::json::array actions, double y) {
    return boost::json::object{{"id", id},
                               {"name", name},
                               {"color", color},
                               {"orderNumber", order},
                               {"viewPermission", nullptr},
                               {"start", order == 1},
                               {"final", order == 4},
                               {"x", 300.0},
                               {"y", y},
                               {"actions", std::move(actions)},
                               {"hideIfActionsExists", boost::json::array()},
                               {"audiences", boost::json::array()}};
}

boost::json::object demoTransition(const char* id, const boost::json::object& from, const boost::json::object& to) {
    return boost::json::object{{"id", id},
                               {"fromStatusId", from.at("id")},
                               {"toStatusId", to.at("id")},
                               {"fromStatusName", from.at("name")},
                               {"toStatusName", to.at("name")}};
}

QString workflowText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && value->is_string() ? toolkit::json::toQString(value->get_string()) : QString();
}

std::int64_t workflowOrder(const boost::json::value& status) {
    const boost::json::value* order = status.get_object().if_contains("orderNumber");
    return order && order->is_int64() ? order->get_int64() : 0;
}

}  // namespace

struct DemoServer::WorkflowBook {
    struct Workflow {
        boost::json::array statuses;
        boost::json::array transitions;
    };
    QHash<QString, Workflow> branches;  // by branch id
    int nextId = 1;
};

void DemoServer::installStepStatusRoutes() {
    m_workflows = std::make_shared<WorkflowBook>();
    for (qsizetype i = 0; i < m_shop.branches.size(); ++i) {
        WorkflowBook::Workflow workflow;
        if (i == 0) {
            const boost::json::object fresh = demoStatus("status-new", "Yangi", "#2196F3", 1, {}, 120);
            const boost::json::object preparing =
                demoStatus("status-preparing", "Tayyorlanmoqda", "#FF9800", 2, {"ADD_COMMENT"}, 260);
            const boost::json::object delivering =
                demoStatus("status-delivering", "Yetkazilmoqda", "#9C27B0", 3, {"SELECT_DELIVERY_CAR"}, 400);
            const boost::json::object delivered = demoStatus("status-delivered", "Yetkazildi", "#4CAF50", 4,
                                                             {"SHOW_PAYMENT_DIALOG", "CREATE_TRADE"}, 540);
            workflow.statuses = {fresh, preparing, delivering, delivered};
            workflow.transitions = {demoTransition("move-1", fresh, preparing),
                                    demoTransition("move-2", preparing, delivering),
                                    demoTransition("move-3", delivering, delivered)};
        } else {
            const std::string id = "status-new-" + m_shop.branches[i].id.toStdString();
            workflow.statuses = {demoStatus(id.c_str(), "Yangi", "#2196F3", 1, {}, 120)};
        }
        m_workflows->branches.insert(m_shop.branches[i].id, std::move(workflow));
    }

    // The designer's route may be opened without a branch: its reads then name none.
    const QString segment = QStringLiteral("([^/]*)");
    serve("GET", QStringLiteral("step-status/by-branch/") + segment, [this](const Call& call) {
        const auto workflow = m_workflows->branches.constFind(call.path[0]);
        if (workflow == m_workflows->branches.cend())
            return workflowRefused(404, "Filial topilmadi");
        boost::json::array statuses = workflow->statuses;
        std::stable_sort(statuses.begin(), statuses.end(),
                         [](const boost::json::value& a, const boost::json::value& b) {
                             return workflowOrder(a) < workflowOrder(b);
                         });
        return workflowOk(std::move(statuses));
    });
    serve("GET", QStringLiteral("v1/workflow/full-data/") + segment, [this](const Call& call) {
        const auto workflow = m_workflows->branches.constFind(call.path[0]);
        if (workflow == m_workflows->branches.cend())
            return workflowRefused(404, "Filial topilmadi");
        return workflowOk(
            boost::json::object{{"statuses", workflow->statuses}, {"transitions", workflow->transitions}});
    });
    serve("POST", QStringLiteral("v1/workflow/save-all"), [this](const Call& call) {
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
            return workflowRefused(400, "So‘rov noto‘g‘ri");
        }
        const boost::json::object* saved = body.if_object();
        const boost::json::value* statuses = saved ? saved->if_contains("statuses") : nullptr;
        const boost::json::value* transitions = saved ? saved->if_contains("transitions") : nullptr;
        if (!statuses || !statuses->is_array() || !transitions || !transitions->is_array())
            return workflowRefused(400, "So‘rov noto‘g‘ri");
        const QString branchId = workflowText(*saved, "branchId");
        if (!m_workflows->branches.contains(branchId))
            return workflowRefused(404, "Filial topilmadi");
        // Statuses made in the designer get the server's ids; the moves follow them.
        QHash<QString, QString> ids;
        WorkflowBook::Workflow workflow;
        for (const boost::json::value& value : statuses->get_array()) {
            if (!value.is_object())
                return workflowRefused(400, "Status noto‘g‘ri");
            boost::json::object status = value.get_object();
            const QString id = workflowText(status, "id");
            if (id.startsWith(QStringLiteral("temp_"))) {
                const QString stored = QStringLiteral("status-%1").arg(m_workflows->nextId++);
                ids.insert(id, stored);
                status["id"] = toJsonString(stored);
            }
            workflow.statuses.push_back(std::move(status));
        }
        for (const boost::json::value& value : transitions->get_array()) {
            if (!value.is_object())
                return workflowRefused(400, "O‘tish noto‘g‘ri");
            const boost::json::object& move = value.get_object();
            const QString from = workflowText(move, "fromNodeId");
            const QString to = workflowText(move, "toNodeId");
            workflow.transitions.push_back(boost::json::object{
                {"id", toJsonString(QStringLiteral("move-%1").arg(m_workflows->nextId++))},
                {"fromStatusId", toJsonString(ids.value(from, from))},
                {"toStatusId", toJsonString(ids.value(to, to))},
                {"fromStatusName", move.contains("fromStatusName") ? move.at("fromStatusName") : nullptr},
                {"toStatusName", move.contains("toStatusName") ? move.at("toStatusName") : nullptr}});
        }
        qCInfo(lcDemoWorkflow).noquote() << QStringLiteral("workflow of %1 saved: %2 statuses, %3 moves")
                                                .arg(branchId)
                                                .arg(workflow.statuses.size())
                                                .arg(workflow.transitions.size());
        m_workflows->branches.insert(branchId, std::move(workflow));
        return workflowOk(nullptr);
    });
}

boost::json::array DemoServer::workflowStatuses(const QString& branchId) const {
    return m_workflows->branches.value(branchId).statuses;
}

}  // namespace kavsar::demo
