#include "features/social/connection/service/meta_connection_service.h"

#include "core/api_client/http/api_path.h"
#include "features/social/common/social_json.h"

#include <boost/json.hpp>

namespace kavsar::social {

MetaConnectionService::MetaConnectionService(ApiClient& client) : m_http(client) {}

QCoro::Task<std::optional<MetaConnection>> MetaConnectionService::load(QString businessId) {
    auto sending = m_http.send(socialRequest("GET", QStringLiteral("instagram/list/") + pathSegment(businessId)), 200,
                               QStringLiteral("Meta connection"));
    const ServerAnswer answer = co_await std::move(sending);
    const boost::json::value json = socialJson(answer);
    const boost::json::array& records = requireArray(json, "connections");
    if (records.empty())
        co_return std::nullopt;
    co_return MetaConnection::fromJson(requireObject(records.front(), "connections[0]"));
}

QCoro::Task<void> MetaConnectionService::save(QString businessId, MetaConnection connection) {
    auto sending = m_http.send(socialRequest("POST", QStringLiteral("instagram/upsert"), {},
                                             boost::json::value(metaSaveBody(businessId, connection))),
                               200, QStringLiteral("Meta connection"));
    co_await std::move(sending);
}

QCoro::Task<void> MetaConnectionService::disconnect(QString recordId) {
    auto sending = m_http.send(socialRequest("DELETE", QStringLiteral("instagram/") + pathSegment(recordId)), 204,
                               QStringLiteral("Meta connection"));
    co_await std::move(sending);
}

QUrl MetaConnectionService::connectAddress(const QString& businessId) const {
    const QString address = m_http.baseUrl().toString(QUrl::FullyEncoded) +
                            QStringLiteral("meta/oauth/start?businessId=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(businessId)) + QStringLiteral("&returnTo=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(kMetaReturnLink)));
    return QUrl(address, QUrl::StrictMode);
}

}  // namespace kavsar::social
