#pragma once

// The steps the catalogue's reference lists and editors (brands, variant types, categories)
// share. Each runs inside a handler and works through the handler's emitter only: nothing
// here touches the bloc after an await, so a bloc closed meanwhile is never reached. What
// must reach the bloc afterwards (a reload) is a callback, called only while the run counts.

#include "features/catalogue/reference/catalogue_errors.h"
#include "toolkit/bloc/status_steps.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <utility>

namespace kavsar::catalogue {

// The states a step moves its state through.
template <typename Status>
struct ReferenceStatuses {
    Status loading;
    Status done;
    Status failure;
};

// Shows `failure` with the text of `error`.
template <typename Emitter, typename Status>
void showReferenceFailure(Emitter& emit, Status failure, std::exception_ptr error) {
    toolkit::bloc::emitFailure(emit, failure, [&](const QString& had) { return catalogueErrorText(error, had); });
}

// Shows `loading`, then the list `reading` gives in `list` with `done`, or `failure` with
// the error's text.
template <typename State, typename Item, typename Emitter, typename Status>
QCoro::Task<void> readReferenceList(Emitter& emit, QCoro::Task<QList<Item>> reading, QList<Item> State::*list,
                                    ReferenceStatuses<Status> statuses) {
    toolkit::bloc::emitStatus(emit, statuses.loading);
    try {
        QList<Item> items = co_await reading;
        State next = emit.state();
        next.*list = std::move(items);
        next.status = statuses.done;
        emit(std::move(next));
    } catch (...) {
        showReferenceFailure(emit, statuses.failure, std::current_exception());
    }
}

// Awaits a delete: an accepted one calls `reload`; a refused or failed one shows its text
// with `failure` rather than being passed over.
template <typename State, typename Emitter, typename Status, typename Reload>
QCoro::Task<void> deleteReferenceItem(Emitter& emit, QCoro::Task<void> deleting, Status failure, Reload reload) {
    try {
        co_await deleting;
        if (emit.isActive())
            reload();
    } catch (...) {
        showReferenceFailure(emit, failure, std::current_exception());
    }
}

// The save of an editor's `record`: `loading` at once; the business's id goes into the
// record, `save` sends it (an add or an edit), and its end gives `done`, or `failure` with
// the refusal's or the error's text. The record in the state keeps the business id either way.
template <typename State, typename Record, typename Emitter, typename Status, typename Users, typename Save>
QCoro::Task<void> saveReferenceRecord(Emitter& emit, Users& users, Record State::*record,
                                      ReferenceStatuses<Status> statuses, Save save) {
    toolkit::bloc::emitStatus(emit, statuses.loading);
    try {
        QCoro::Task<QString> readingId = users.getUserBusinessId();
        const QString businessId = co_await readingId;
        if (!emit.isActive())
            co_return;
        Record sent = emit.state().*record;
        sent.businessId = businessId;
        QCoro::Task<void> saving = save(std::move(sent));
        co_await saving;
        State next = emit.state();
        (next.*record).businessId = businessId;
        next.status = statuses.done;
        emit(std::move(next));
    } catch (...) {
        showReferenceFailure(emit, statuses.failure, std::current_exception());
    }
}

}  // namespace kavsar::catalogue
