#include "features/market_care/campaigns/market_customer_campaign_service.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "features/market_care/common/care_request.h"
#include "features/market_care/reviews/care_values.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::market_care {

namespace {

// Absent, null, "null" and blanks are no value.
std::optional<QString> campaignString(const boost::json::object& object, std::string_view key) {
    std::optional<QString> text = careOptionalText(object, key);
    if (!text || text->trimmed().isEmpty() || *text == u"null")
        return std::nullopt;
    return text;
}

QString campaignsPath(const QString& businessId) {
    return QStringLiteral("market/campaigns/") + pathSegment(businessId);
}

// Only 200 with a body of the kind the call reads.
ServerRequest campaignRequest(QByteArray method, QString path, QString phrase) {
    return careRequest(std::move(method), std::move(path), Accepts::json(), std::move(phrase));
}

}  // namespace

MarketCustomerCampaignItem MarketCustomerCampaignItem::fromJson(const boost::json::object& object) {
    MarketCustomerCampaignItem item;
    item.id = careText(object, "id");
    item.title = careText(object, "title");
    item.message = careText(object, "message");
    item.scheduleType = careText(object, "scheduleType", QStringLiteral("IMMEDIATE"));
    item.deliveredCount = careInteger(object, "deliveredCount");
    item.productId = campaignString(object, "productId");
    item.productName = campaignString(object, "productName");
    item.categoryName = campaignString(object, "categoryName");
    return item;
}

QString MarketCustomerCampaignService::_message(const boost::json::value& body, const QString& fallback) {
    const boost::json::object* object = body.if_object();
    if (!object)
        return fallback;
    return careOptionalText(*object, "message").value_or(fallback);
}

boost::json::object MarketCustomerCampaignService::createBody(const MarketCustomerCampaignDraft& draft) {
    using toolkit::json::toJsonString;
    boost::json::object body;
    body["title"] = toJsonString(draft.title.trimmed());
    body["message"] = toJsonString(draft.message.trimmed());
    const auto optional = [&body](const char* key, const std::optional<QString>& value) {
        if (value && !value->isEmpty())
            body[key] = toJsonString(*value);
    };
    optional("imageId", draft.imageId);
    optional("productId", draft.productId);
    optional("categoryId", draft.categoryId);
    body["scheduleType"] = toJsonString(draft.scheduleType);
    if (draft.dayOfWeek)
        body["dayOfWeek"] = toJsonString(*draft.dayOfWeek);
    if (draft.sendTime)
        body["sendTime"] = toJsonString(*draft.sendTime);
    return body;
}

QCoro::Task<QList<MarketCustomerCampaignItem>> MarketCustomerCampaignService::list(QString businessId) {
    const QString phrase = QStringLiteral("Bildirishnomalar tarixi yuklanmadi");
    auto sending = sendRequest(m_client, campaignRequest("GET", campaignsPath(businessId), phrase));
    const ServerAnswer answer = co_await sending;
    if (!answer.body().is_array())
        throw PlainException(_message(answer.body(), phrase));
    QList<MarketCustomerCampaignItem> items;
    answer.read([&] {
        for (const boost::json::value& entry : answer.body().get_array()) {
            if (entry.is_object())
                items.append(MarketCustomerCampaignItem::fromJson(entry.get_object()));
        }
    });
    co_return items;
}

QCoro::Task<MarketCustomerCampaignItem> MarketCustomerCampaignService::create(QString businessId,
                                                                              MarketCustomerCampaignDraft draft) {
    const QString phrase = QStringLiteral("Bildirishnoma yuborilmadi");
    ServerRequest request = campaignRequest("POST", campaignsPath(businessId), phrase);
    request.body = boost::json::value(createBody(draft));
    request.headers = {{"Content-Type", "application/json"}};
    auto sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (!answer.body().is_object())
        throw PlainException(_message(answer.body(), phrase));
    co_return answer.read([&answer] { return MarketCustomerCampaignItem::fromJson(answer.body().get_object()); });
}

}  // namespace kavsar::market_care
