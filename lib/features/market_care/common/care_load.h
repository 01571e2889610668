#pragma once

// What a care page's list load leaves for it to draw; see care_load_run.h.

#include "core/api_client/load_guards.h"

#include <QString>

#include <exception>
#include <optional>

namespace kavsar::market_care {

struct CareLoad {
    LatestLoad loads;
    bool loading = true;
    std::optional<QString> error;
    // The failure `error` words, for the kit's failure view.
    std::exception_ptr failure;
};

}  // namespace kavsar::market_care
