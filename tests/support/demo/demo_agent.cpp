// The sales agent's side of the demo shop: its orders counted by the statuses of its branch's
// workflow, as the agent's figures carry them.

#include "demo_server.h"

#include "toolkit/json/json.h"

namespace kavsar::demo {

boost::json::object DemoServer::waitingStatusCounts(const QString& userId, const QString& branchId) const {
    QList<std::pair<QString, qint64>> counts;
    for (const boost::json::value& status : workflowStatuses(branchId)) {
        if (const boost::json::value* name = status.as_object().if_contains("name"); name && name->is_string())
            counts.append({toolkit::json::toQString(name->get_string()), 0});
    }
    for (const boost::json::object& order : orders()) {
        const boost::json::value* taker = order.if_contains("userId");
        const boost::json::value* status = order.if_contains("status");
        if (!taker || !status || !taker->is_string() || !status->is_string() ||
            toolkit::json::toQString(taker->get_string()) != userId)
            continue;
        for (auto& [name, count] : counts) {
            if (name == toolkit::json::toQString(status->get_string()))
                ++count;
        }
    }
    boost::json::object byStatus;
    for (const auto& [name, count] : counts)
        byStatus[name.toStdString()] = count;
    return byStatus;
}

}  // namespace kavsar::demo
