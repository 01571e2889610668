#pragma once

// A new supplier sent from an add form (the purchase editor's quick add, the suppliers page).

#include "core/repositories/supplier_requests.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace kavsar {

class ApiClient;

// Sends the supplier the form collected. None once the server took it; otherwise what the form
// shows while it keeps what was typed: `phrase` with the reason. A refused or undelivered
// supplier is never listed as if it had been added.
QCoro::Task<std::optional<QString>> addSupplierFromForm(ApiClient& client, SupplierInput input, QString phrase);

}  // namespace kavsar
