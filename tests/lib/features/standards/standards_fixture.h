#pragma once

// What the standards tests share: a client over the fake server, canned answers as table data,
// and the text a failure shows.

#include "support/http/client_fixture.h"

#include "features/standards/service/hr_standard_api_service.h"
#include "toolkit/json/json.h"

#include <functional>

namespace kavsar::testing {

// The text a caught failure shows, or "ok".
inline QString standardsOutcome(const std::function<void()>& run) {
    try {
        run();
        return QStringLiteral("ok");
    } catch (const std::exception& error) {
        return standards::standardsErrorText(error);
    }
}

inline boost::json::value standardsJson(const char* text) {
    return toolkit::json::parse(std::string_view(text));
}

}  // namespace kavsar::testing
