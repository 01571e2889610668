#include "core/repositories/repository_support.h"

#include "core/api_client/http/api_path.h"
#include "core/api_client/http/log_masking.h"
#include "toolkit/json/json.h"

#include <QFileInfo>

namespace kavsar {

QString bodyText(const HttpResponse& response) {
    return maskedBodyLines(response).join(u'\n');
}

void appendIfGiven(QueryItems& query, const char* key, const std::optional<QString>& value) {
    if (value)
        query.append({QLatin1String(key), *value});
}

QString jsonText(const boost::json::value& value) {
    return QString::fromStdString(toolkit::json::toText(value));
}

QString customerSegment(const QString& customerId) {
    if (customerId.isEmpty() || customerId == u"null")
        throw InvalidPathSegment("customer id is missing");
    return pathSegment(customerId);
}

QString uploadFileName(const QString& filePath) {
    QString name = QFileInfo(filePath).fileName();
    name.removeIf([](QChar character) { return character.category() == QChar::Other_Control; });
    return name;
}

AnswerObject AnswerObject::fromJson(const boost::json::value& json) {
    if (!json.is_object())
        throw toolkit::json::JsonTypeError("object", "object", toolkit::json::kindName(json));
    return {json.get_object()};
}

}  // namespace kavsar
