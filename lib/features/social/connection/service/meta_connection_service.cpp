#include "features/social/connection/service/meta_connection_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "features/social/common/social_json.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::social {

namespace {

void requireStatus(const HttpResponse& response, int expected) {
    if (response.status != expected)
        throw PlainException(QStringLiteral("Status ") + QString::number(response.status) + QStringLiteral(": ") +
                             QString::fromUtf8(response.raw));
}

QString promptsPath(const QString& businessId) {
    return QStringLiteral("business/") + pathSegment(businessId) + QStringLiteral("/tg-prompts");
}

}  // namespace

MetaConnectionService::MetaConnectionService(ApiClient& client) : m_http(client) {}

QCoro::Task<std::optional<MetaConnection>> MetaConnectionService::load(QString businessId) {
    auto sending = m_http.send(socialRequest("GET", QStringLiteral("instagram/list/") + pathSegment(businessId)));
    const HttpResponse response = co_await std::move(sending);
    requireStatus(response, 200);
    const boost::json::value json = socialJson(response);
    const boost::json::array& records = requireArray(json, "connections");
    if (records.empty())
        co_return std::nullopt;
    co_return MetaConnection::fromJson(requireObject(records.front(), "connections[0]"));
}

QCoro::Task<void> MetaConnectionService::save(QString businessId, MetaConnection connection) {
    auto sending = m_http.send(socialRequest("POST", QStringLiteral("instagram/upsert"), {},
                                             boost::json::value(metaSaveBody(businessId, connection))));
    const HttpResponse response = co_await std::move(sending);
    requireStatus(response, 200);
}

QCoro::Task<void> MetaConnectionService::disconnect(QString recordId) {
    auto sending = m_http.send(socialRequest("DELETE", QStringLiteral("instagram/") + pathSegment(recordId)));
    const HttpResponse response = co_await std::move(sending);
    requireStatus(response, 204);
}

QUrl MetaConnectionService::connectAddress(const QString& businessId) const {
    const QString address = m_http.baseUrl().toString(QUrl::FullyEncoded) +
                            QStringLiteral("meta/oauth/start?businessId=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(businessId)) + QStringLiteral("&returnTo=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(kMetaReturnLink)));
    return QUrl(address, QUrl::StrictMode);
}

QCoro::Task<std::optional<AiPrompts>> MetaConnectionService::fetchPrompts(QString businessId) {
    auto sending = client().http().send(apiRequest("GET", promptsPath(businessId)));
    const HttpResponse response = co_await std::move(sending);
    const boost::json::object* object = response.data.if_object();
    // Only "none stored yet" reads as no texts; any other refusal is a failure, so that a save
    // does not overwrite texts it never saw.
    if (response.status == 404 || (response.status == 200 && !object))
        co_return std::nullopt;
    if (response.status != 200)
        throw PlainException(QStringLiteral("Promptlar yuklanmadi: ") + QString::number(response.status));
    co_return AiPrompts{textOr(fieldOf(*object, "aboutBusiness"), QString()),
                        textOr(fieldOf(*object, "aboutProducts"), QString())};
}

QCoro::Task<void> MetaConnectionService::upsertPrompts(QString businessId, AiPrompts prompts) {
    boost::json::object body;
    body["aboutBusiness"] = toolkit::json::toJsonString(prompts.aboutBusiness);
    body["aboutProducts"] = toolkit::json::toJsonString(prompts.aboutProducts);
    auto sending =
        client().http().send(apiRequest("PUT", promptsPath(businessId), {}, boost::json::value(std::move(body))));
    const HttpResponse response = co_await std::move(sending);
    if (response.status != 200)
        throw PlainException(QStringLiteral("Promptlar saqlanmadi: ") + QString::number(response.status));
}

}  // namespace kavsar::social
