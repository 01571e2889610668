#pragma once

#include "core/api_client/http/http_types.h"

#include <QString>
#include <QStringList>

#include <boost/json.hpp>

namespace kavsar {

// What diagnostics print instead of a credential.
inline constexpr const char* kMasked = "<masked>";

// "Name: value" lines; the value of "Authorization" (and "Proxy-Authorization") masked.
QStringList maskedHeaderLines(const HttpHeaders& headers);

// A copy of `value` with the value of every key that names a password masked, at any depth.
boost::json::value maskedJson(const boost::json::value& value);

// The address for the console, the values of query items that name a token or a password
// masked (a bot token travels as one).
QString maskedAddress(const QUrl& url);

// A body for the console: JSON with its passwords masked, multipart forms by their field
// names only, raw bytes by their size, text as it is.
QStringList maskedBodyLines(const HttpBody& body);
QStringList maskedBodyLines(const HttpResponse& response);

}  // namespace kavsar
