#pragma once

#include "core/api_client/server_request.h"

#include <QByteArray>
#include <QString>

namespace kavsar::market_care {

// A call of the market's care services that takes the answers `accepts` names; any other
// answer below 500 is refused in the server's words, else in `phrase`.
ServerRequest careRequest(QByteArray method, QString path, Accepts accepts, QString phrase);

}  // namespace kavsar::market_care
