#pragma once

// The HR screens' first step before a request about their business: find it (the one the page
// was opened with, else the signed-in user's), keep it, then ask.

#include "features/staff/service/staff_http.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>
#include <utility>

namespace kavsar::staff {

// Stores the found business in `businessId` (a member of `owner`) before `ask(client, id)` is
// sent, so a later request reuses it; nothing once `owner` has gone, at either wait. A missing
// token throws MissingToken, and the ask's own failures pass through.
template <class Ask>
auto askForBusiness(ApiClient& client, QPointer<QObject> owner, QString& businessId, Ask ask)
    -> QCoro::Task<std::optional<typename decltype(ask(client, QString()))::value_type>> {
    auto needing = requireTokenAndBusiness(client, businessId);
    QString found = co_await needing;
    if (!owner)
        co_return std::nullopt;
    businessId = std::move(found);
    auto asking = ask(client, businessId);
    auto answer = co_await asking;
    if (!owner)
        co_return std::nullopt;
    co_return std::move(answer);
}

}  // namespace kavsar::staff
