#pragma once

// The seller the dashboard's tests sign in as; the server's paths of the seller carry the id.

#include <QString>

namespace kavsar::testing {

inline const QString kSellerId = QStringLiteral("0b7c1e2a-1111-4222-8333-444455556666");

}  // namespace kavsar::testing
