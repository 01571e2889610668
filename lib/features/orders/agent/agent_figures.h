#pragma once

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

#include <boost/json/fwd.hpp>

namespace kavsar::orders {

// Today's figures of one sales agent.
struct AgentFigures {
    qint64 tradeCount = 0;
    double totalSum = 0.0;
    double avgCheck = 0.0;
    QList<QPair<QString, qint64>> waitingStatusCounts;  // status name, orders; in the server's order

    // From an answer's "object", in the order trade count, total sum, average check, status
    // counts; the first value that cannot be read (a count that is not a JSON integer, a text
    // for a number, an "object" that is none) ends the reading, so it and those after it keep
    // their start values.
    static AgentFigures read(const boost::json::value& figuresObject);
    bool operator==(const AgentFigures&) const = default;
};

// GET "trade/trader-stats/" + the signed-in user's id. Only a success's body counts: a refusal,
// a server fault, a proxy's page or a lost connection raises, whatever the body holds, so no
// zero is shown as the agent's day; a value that does not read gives what could be read before
// it. Without a signed-in user nothing is asked and the figures are zeros.
QCoro::Task<AgentFigures> fetchAgentFigures(ApiClient& client);

}  // namespace kavsar::orders
