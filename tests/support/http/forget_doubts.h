#pragma once

// Each test meets a fresh shop and a freshly installed program: no write left in doubt by an
// earlier test in the same process (they share one preferences store, and often one server).

#include "core/api_client/api_client.h"

#include <QSettings>

namespace kavsar::testing {

inline void forgetWritesInDoubt() {
    if (const std::shared_ptr<QSettings> store = ApiClient::preferences())
        store->remove(QStringLiteral("writes_in_doubt"));
}

}  // namespace kavsar::testing
