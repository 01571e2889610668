#pragma once

#include <QLoggingCategory>

namespace kavsar {

// The REST client's categories, defined once and shared by its files.
Q_DECLARE_LOGGING_CATEGORY(lcApi)
Q_DECLARE_LOGGING_CATEGORY(lcToken)

// The HTTP log step. By default it prints one line per request: the answer's status, size
// and time at info, or the failure as a warning. The request and answer in full (headers
// and bodies, credentials masked) are debug lines of "kavsar.http.body", and the product
// search timings info lines of "kavsar.http.timing"; both are off unless switched on, e.g.
// QT_LOGGING_RULES="kavsar.http.body.debug=true;kavsar.http.timing.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcHttp)
Q_DECLARE_LOGGING_CATEGORY(lcHttpBody)
Q_DECLARE_LOGGING_CATEGORY(lcHttpTiming)

}  // namespace kavsar
