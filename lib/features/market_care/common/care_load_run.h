#pragma once

// The list load the review and verification pages share: the page shows its spinner while the
// load is out, only the newest load's answer is applied (a search or page asked for later never
// loses to an older answer arriving late), and a failure is worded once for the error line.

#include "features/market_care/common/care_load.h"
#include "features/market_care/reviews/care_widgets.h"

#include <QPointer>

#include <QCoroTask>

#include <exception>
#include <utility>

namespace kavsar::market_care {

// `fetch` starts the request once the spinner shows; `apply` takes the newest load's answer; the
// page is drawn again with `render` before and after. Nothing runs once `owner` is gone.
template <typename Owner, typename Render, typename Fetch, typename Apply>
QCoro::Task<void> runCareLoad(Owner* owner, CareLoad& load, Render render, Fetch fetch, Apply apply) {
    const QPointer<Owner> self(owner);
    const LatestLoad::Ticket ticket = load.loads.start();
    load.loading = true;
    load.error.reset();
    load.failure = nullptr;
    render();
    try {
        auto fetching = fetch();
        auto answer = co_await fetching;
        if (!self || !load.loads.isNewest(ticket))
            co_return;
        apply(std::move(answer));
    } catch (const std::exception& error) {
        if (!self || !load.loads.isNewest(ticket))
            co_return;
        load.error = careFailureText(error);
        load.failure = std::current_exception();
    }
    load.loading = false;
    render();
}

}  // namespace kavsar::market_care
