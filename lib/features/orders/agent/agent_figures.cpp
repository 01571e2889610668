#include "features/orders/agent/agent_figures.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::orders {

namespace {

// A count the server writes as a JSON integer; 3.0 is not one.
bool strictInteger(const boost::json::value& value, qint64& out) {
    if (value.is_int64()) {
        out = value.get_int64();
        return true;
    }
    if (value.is_uint64() && value.get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
        out = static_cast<qint64>(value.get_uint64());
        return true;
    }
    return false;
}

bool number(const boost::json::value& value, double& out) {
    if (!value.is_number())
        return false;
    out = value.to_number<double>();
    return std::isfinite(out);
}

}  // namespace

AgentFigures AgentFigures::read(const boost::json::value& figuresObject) {
    AgentFigures figures;
    const boost::json::object* object = figuresObject.if_object();
    if (!object)
        return figures;
    if (const boost::json::value* count = object->if_contains("tradeCount");
        count && !strictInteger(*count, figures.tradeCount))
        return figures;
    if (const boost::json::value* total = object->if_contains("totalSum"); total && !number(*total, figures.totalSum))
        return figures;
    if (const boost::json::value* average = object->if_contains("avgCheck");
        average && !number(*average, figures.avgCheck))
        return figures;
    const boost::json::value* counts = object->if_contains("waitingStatusCounts");
    if (!counts)
        return figures;
    const boost::json::object* byStatus = counts->if_object();
    if (!byStatus)
        return figures;
    QList<QPair<QString, qint64>> read;
    for (const auto& [name, value] : *byStatus) {
        qint64 orders = 0;
        if (!strictInteger(value, orders))
            return figures;
        read.append({QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), orders});
    }
    figures.waitingStatusCounts = std::move(read);
    return figures;
}

QCoro::Task<AgentFigures> fetchAgentFigures(ApiClient& client) {
    QCoro::Task<QString> readingUser = client.userStorage().fetchUserId();
    const QString userId = co_await readingUser;
    // Without a signed-in user there is nobody to ask about.
    if (userId.isEmpty())
        co_return AgentFigures{};
    HttpRequest request = apiRequest("GET", QStringLiteral("trade/trader-stats/") + pathSegment(userId));
    // An error answer may carry figures that look right; only a success's are the agent's.
    QCoro::Task<ServerAnswer> calling = callServer(client, std::move(request), Accepts::envelope());
    const ServerAnswer answer = co_await calling;
    co_return AgentFigures::read(answer.object());
}

}  // namespace kavsar::orders
