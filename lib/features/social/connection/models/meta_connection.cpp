#include "features/social/connection/models/meta_connection.h"

#include "features/social/common/social_json.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QStringList>

namespace kavsar::social {

namespace {

std::optional<QString> strictText(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = fieldOf(json, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw toolkit::json::JsonTypeError(std::string(key), "string", toolkit::json::kindName(*value));
    return toolkit::json::toQString(value->get_string());
}

bool switchOf(const boost::json::object& json, std::string_view key, bool missing) {
    const boost::json::value* value = fieldOf(json, key);
    if (!value || value->is_null())
        return missing;
    return value->is_bool() && value->get_bool();
}

boost::json::value textOrNull(const std::optional<QString>& text) {
    return text ? boost::json::value(toolkit::json::toJsonString(*text)) : boost::json::value(nullptr);
}

}  // namespace

MetaConnection MetaConnection::fromJson(const boost::json::object& json) {
    MetaConnection connection;
    connection.id = strictText(json, "id");
    connection.pageId = strictText(json, "pageId");
    connection.pageName = strictText(json, "pageName");
    connection.igUserId = strictText(json, "igUserId");
    connection.igUsername = strictText(json, "igUsername");
    connection.dmAutoReplyEnabled = switchOf(json, "dmAutoReplyEnabled", true);
    connection.commentAutoReplyEnabled = switchOf(json, "commentAutoReplyEnabled", false);
    connection.quickReplies = strictText(json, "quickReplies").value_or(QString());
    return connection;
}

boost::json::object metaSaveBody(const QString& businessId, const MetaConnection& connection) {
    boost::json::object body;
    body["businessId"] = toolkit::json::toJsonString(businessId);
    body["pageId"] = toolkit::json::toJsonString(connection.pageId.value_or(QString()));
    body["pageName"] = textOrNull(connection.pageName);
    body["igUserId"] = textOrNull(connection.igUserId);
    body["igUsername"] = textOrNull(connection.igUsername);
    body["pageAccessToken"] = nullptr;
    body["dmAutoReplyEnabled"] = connection.dmAutoReplyEnabled;
    body["commentAutoReplyEnabled"] = connection.commentAutoReplyEnabled;
    body["quickReplies"] = toolkit::json::toJsonString(connection.quickReplies);
    body["autoCreateCustomer"] = true;
    body["environment"] = "LIVE";
    body["metaAppId"] = nullptr;
    return body;
}

QString metaDetailLine(const MetaConnection& connection) {
    QStringList parts;
    const QString page = connection.pageName.value_or(QString()).trimmed();
    if (!page.isEmpty())
        parts << page;
    QString user = connection.igUsername.value_or(QString()).trimmed();
    if (user.startsWith(u'@'))
        user.remove(0, 1);
    if (!user.isEmpty())
        parts << QStringLiteral("@") + user;
    return parts.join(QStringLiteral(" • "));
}

}  // namespace kavsar::social
