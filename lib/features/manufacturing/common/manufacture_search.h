#pragma once

#include "features/manufacturing/common/manufacture_errors.h"
#include "toolkit/bloc/status_steps.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace kavsar::manufacturing {

// The product search of the recipe and run editors, run inside a handler: `loading` at once,
// then the branch's products for the typed text (every product for an empty text) with
// `done`, or `failure` with its text. It works through the handler's emitter only, so a
// container closed meanwhile is never touched.
template <typename State, typename Emitter, typename Manufacture, typename Status>
QCoro::Task<void> searchBranchProducts(Emitter& emit, Manufacture& manufacture, QString branchId, QString text,
                                       Status loading, Status done, Status failure) {
    toolkit::bloc::emitStatus(emit, loading);
    try {
        const std::optional<QString> name = text.isEmpty() ? std::nullopt : std::optional(std::move(text));
        auto search = manufacture.searchProduct(std::move(branchId), name);
        const auto found = co_await search;
        if (!emit.isActive())
            co_return;
        State next = emit.state();
        next.products = found;
        next.status = done;
        emit(next);
    } catch (...) {
        emitManufactureFailure(emit, failure, std::current_exception());
    }
}

}  // namespace kavsar::manufacturing
