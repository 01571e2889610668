#pragma once

// The shop's support conversations with shoppers of its online-market stall, and their
// messages, read forgivingly: the server has written these fields as numbers, texts and nulls
// over time, so a value of an unexpected kind falls back to its default instead of failing
// the whole list.

#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::market_care {

struct MarketSupportConversation {
    QString conversationId;
    QString customerName = QStringLiteral("Mijoz");
    std::optional<QString> branchName;
    QString lastMessage;
    qint64 unreadCount = 0;

    static MarketSupportConversation fromJson(const boost::json::object& object);
    bool operator==(const MarketSupportConversation&) const = default;
};

struct MarketSupportMessage {
    QString id;
    QString senderType = QStringLiteral("CUSTOMER");
    QString senderName = QStringLiteral("Mijoz");
    QString message;
    QDateTime createdAt;
    bool readByCustomer = false;
    QString messageType = QStringLiteral("TEXT");
    std::optional<QString> attachmentId;
    std::optional<qint64> durationMs;

    // Exactly "BUSINESS"; every other sender, the default included, is the shopper.
    bool isFromBusiness() const { return senderType == QLatin1String("BUSINESS"); }

    // `now` stands in for a time the answer lacks or that cannot be read.
    static MarketSupportMessage fromJson(const boost::json::object& object, const QDateTime& now);
    static MarketSupportMessage fromJson(const boost::json::object& object);
    bool operator==(const MarketSupportMessage&) const = default;
};

// A server time as a local time: a number or integer text is milliseconds since the epoch,
// other text an ISO 8601 date-time; none for null or anything unreadable.
std::optional<QDateTime> supportDate(const boost::json::value& value);
// An optional integer: a number truncated, other values as integer text; none otherwise.
std::optional<qint64> supportIntOrNull(const boost::json::value& value);

// The elements of a list answer that are objects, in the order received; a body that is not
// an array is the empty list.
QList<MarketSupportConversation> readSupportConversations(const boost::json::value& body);
QList<MarketSupportMessage> readSupportMessages(const boost::json::value& body);

}  // namespace kavsar::market_care
