#pragma once

#include "core/api_client/token_storage/custom_token_storage.h"

#include <QCoroTask>

#include <optional>

class QLoggingCategory;

namespace kavsar {

// The token the balance panels act with; none when it cannot be read, which goes to
// `category`'s log.
QCoro::Task<std::optional<AccessToken>> readStoredToken(const QLoggingCategory& (*category)());

}  // namespace kavsar
