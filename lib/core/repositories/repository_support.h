#pragma once

// Small pieces every repository file uses to read the server's answer envelope, build
// optional query items and word its console lines.

#include "core/api_client/http/http_types.h"

#include <QString>

#include <optional>

namespace kavsar {

// The answer body as the log step prints it (passwords masked), for diagnostic lines.
QString bodyText(const HttpResponse& response);

// Appends `key` = `value` when a value is given.
void appendIfGiven(QueryItems& query, const char* key, const std::optional<QString>& value);

// A JSON value as compact text, keys in their order.
QString jsonText(const boost::json::value& value);

// The customer id as a path segment. A missing id would send the request to the list itself
// ("customer/", "delivery/suggestions/"), so it is refused before anything is sent.
QString customerSegment(const QString& customerId);

// The last component of a file's path as an uploaded part's file name. The name goes into the
// part's Content-Disposition header: a line break there would start a header of its own, so
// control characters are dropped.
QString uploadFileName(const QString& filePath);

// An answer's "object" handed on unread; it must be a JSON object.
struct AnswerObject {
    boost::json::object value;

    static AnswerObject fromJson(const boost::json::value& json);
};

}  // namespace kavsar
