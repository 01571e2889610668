#pragma once

// Writes of one step go out one at a time, in the order they were asked for: two drags of a
// card whose saves overlapped could otherwise reach the server in the other order and leave
// it with the older position. A write that is still waiting when a newer write of the same
// step is asked for is dropped, as long as it may be (a position save): the newer one carries
// everything. Each write takes its copy of the step when its turn comes, so it sends what the
// page holds then, the answer of the write before it included.

#include "features/sales_scripts/models/sales_script_models.h"
#include "features/sales_scripts/service/sales_script_api_service.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

namespace kavsar::sales_scripts {

class StepWriteLane : public QObject {
    Q_OBJECT

public:
    bool busy = false;
    quint64 asked = 0;      // writes asked for so far

Q_SIGNALS:
    void turnOver();
};

class StepWriteQueue {
public:
    explicit StepWriteQueue(SalesScriptApiService service) : m_service(service) {}

    // Sends `copy()` with editStep once every earlier write of `stepId` has ended. The answer,
    // or none when this write was dropped for a newer one; a failure reaches the caller.
    // `droppable` writes may be dropped; the others always go out.
    QCoro::Task<std::optional<SalesScriptStepDto>> write(QString stepId, std::function<SalesScriptStepDto()> copy,
                                                         bool droppable);

private:
    SalesScriptApiService m_service;
    QHash<QString, std::shared_ptr<StepWriteLane>> m_lanes;
};

}  // namespace kavsar::sales_scripts
