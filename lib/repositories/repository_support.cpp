#include "repositories/repository_support.h"

#include "api_client/src/http/log_masking.h"

namespace kavsar {

QString bodyText(const HttpResponse& response) {
    return maskedBodyLines(response).join(u'\n');
}

QString textOf(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

bool successIsTrue(const boost::json::value& body) {
    const boost::json::object* object = body.if_object();
    const boost::json::value* success = object ? object->if_contains("success") : nullptr;
    return success && success->is_bool() && success->get_bool();
}

void appendIfGiven(QueryItems& query, const char* key, const std::optional<QString>& value) {
    if (value)
        query.append({QLatin1String(key), *value});
}

}  // namespace kavsar
