#pragma once

// The list load the review and verification pages share: the page shows its spinner while the
// load is out, only the newest load's answer is applied (a search or page asked for later never
// loses to an older answer arriving late), and a failure is worded once for the error line.

#include "core/api_client/newest_answer.h"
#include "core/repositories/failure_text.h"
#include "features/market_care/common/care_load.h"

#include <QCoroTask>

#include <utility>

namespace kavsar::market_care {

// `fetch` starts the request once the spinner shows; `apply` takes the newest load's answer; the
// page is drawn again with `render` before and after. Nothing runs once `owner` is gone.
template <typename Owner, typename Render, typename Fetch, typename Apply>
QCoro::Task<void> runCareLoad(Owner* owner, CareLoad& load, Render render, Fetch fetch, Apply apply) {
    load.loading = true;
    load.error.reset();
    load.failure = nullptr;
    render();
    auto fetching = newestAnswer(owner, load.loads, fetch());
    auto answer = co_await fetching;
    if (!answer)
        co_return;
    if (answer->failed()) {
        load.error = shownReason(answer->failure());
        load.failure = answer->failure();
    } else {
        apply(std::move(answer->value()));
    }
    load.loading = false;
    render();
}

}  // namespace kavsar::market_care
