#pragma once

// The push notifications to every shopper of the shop on the online market: the history, and
// a new one sent at once or kept as a weekly plan. Failures are PlainException ("Exception: "
// and the message); statuses from 500, time-outs and lost connections are the client's own.

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::market_care {

struct MarketCustomerCampaignItem {
    QString id;
    QString title;
    QString message;
    QString scheduleType = QStringLiteral("IMMEDIATE");
    qint64 deliveredCount = 0;
    std::optional<QString> productId;
    std::optional<QString> productName;
    std::optional<QString> categoryName;

    static MarketCustomerCampaignItem fromJson(const boost::json::object& object);
    bool operator==(const MarketCustomerCampaignItem&) const = default;
};

// What a new campaign carries; empty or absent optional values are not sent.
struct MarketCustomerCampaignDraft {
    QString title;
    QString message;
    std::optional<QString> imageId;
    std::optional<QString> productId;
    std::optional<QString> categoryId;
    QString scheduleType = QStringLiteral("IMMEDIATE");
    std::optional<QString> dayOfWeek;
    std::optional<QString> sendTime;
};

class MarketCustomerCampaignService {
public:
    explicit MarketCustomerCampaignService(ApiClient& client) : m_client(client) {}

    QCoro::Task<QList<MarketCustomerCampaignItem>> list(QString businessId);
    QCoro::Task<MarketCustomerCampaignItem> create(QString businessId, MarketCustomerCampaignDraft draft);

    // The create body, keys in the server's order.
    static boost::json::object createBody(const MarketCustomerCampaignDraft& draft);
    // The body's "message" when it has one, else `fallback`.
    static QString _message(const boost::json::value& body, const QString& fallback);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::market_care
