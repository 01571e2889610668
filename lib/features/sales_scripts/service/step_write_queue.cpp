#include "features/sales_scripts/service/step_write_queue.h"

#include <QCoroSignal>
#include <QTimer>

namespace kavsar::sales_scripts {

namespace {

// Hands the turn on after the caller of the finished write has applied its answer, so the
// next write's copy already holds it.
void passTurn(const std::shared_ptr<StepWriteLane>& lane) {
    lane->busy = false;
    QTimer::singleShot(0, lane.get(), [lane] { Q_EMIT lane->turnOver(); });
}

}  // namespace

QCoro::Task<std::optional<SalesScriptStepDto>> StepWriteQueue::write(QString stepId,
                                                                      std::function<SalesScriptStepDto()> copy,
                                                                      bool droppable) {
    std::shared_ptr<StepWriteLane>& slot = m_lanes[stepId];
    if (!slot)
        slot = std::make_shared<StepWriteLane>();
    const std::shared_ptr<StepWriteLane> lane = slot;
    const SalesScriptApiService service = m_service;
    const quint64 mine = ++lane->asked;
    while (lane->busy) {
        auto waiting = qCoro(lane.get(), &StepWriteLane::turnOver);
        co_await waiting;
        if (droppable && lane->asked != mine)
            co_return std::nullopt;
    }
    if (droppable && lane->asked != mine)
        co_return std::nullopt;
    lane->busy = true;
    try {
        auto sending = service.editStep(stepId, copy());
        SalesScriptStepDto answer = co_await sending;
        passTurn(lane);
        co_return answer;
    } catch (...) {
        passTurn(lane);
        throw;
    }
}

}  // namespace kavsar::sales_scripts
