#pragma once

// The one way the delivery blocs read a list: the rows when the read succeeds, else the reason
// it failed, marked as a plain word of the program's where the server gave none.

#include "core/repositories/failure_text.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <optional>
#include <utility>

namespace kavsar {

template <typename State, typename Loaded, typename Failed, typename Row>
QCoro::Task<State> deliveryLoadOutcome(QCoro::Task<QList<Row>> reading) {
    State next = Failed{QStringLiteral("Unknown error")};
    try {
        QList<Row> rows = co_await reading;
        next = Loaded{std::move(rows)};
    } catch (const std::exception&) {
        const std::exception_ptr failure = std::current_exception();
        const std::optional<QString> reason = failureReason(failure);
        next = Failed{reason.value_or(shownReason(failure)), !reason};
    } catch (...) {
    }
    co_return next;
}

}  // namespace kavsar
