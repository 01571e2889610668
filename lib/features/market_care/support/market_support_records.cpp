#include "features/market_care/support/market_support_records.h"

#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <cmath>
#include <limits>

namespace kavsar::market_care {

namespace {

// The value's text form; none when missing, null, or a number too large to write back.
std::optional<QString> supportTextOf(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    try {
        return toolkit::json::anyAsText(*value, key);
    } catch (const toolkit::json::JsonTypeError&) {
        return std::nullopt;
    }
}

// Decimal digits with an optional sign, within 64 bits.
std::optional<qint64> supportIntegerText(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    const qsizetype start = text.front() == u'+' || text.front() == u'-' ? 1 : 0;
    if (start == text.size())
        return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<qint64> supportTruncated(const boost::json::value& value) {
    if (const std::int64_t* whole = value.if_int64())
        return *whole;
    if (const std::uint64_t* large = value.if_uint64())
        return qint64(std::min<std::uint64_t>(*large, std::uint64_t(std::numeric_limits<qint64>::max())));
    const double number = value.get_double();
    // 2^63 is exactly representable; anything from there on does not fit.
    if (!std::isfinite(number) || std::abs(number) >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(std::trunc(number));
}

}  // namespace

std::optional<qint64> supportIntOrNull(const boost::json::value& value) {
    if (value.is_null())
        return std::nullopt;
    if (value.is_number())
        return supportTruncated(value);
    try {
        return supportIntegerText(toolkit::json::anyAsText(value));
    } catch (const toolkit::json::JsonTypeError&) {
        return std::nullopt;
    }
}

std::optional<QDateTime> supportDate(const boost::json::value& value) {
    if (value.is_null())
        return std::nullopt;
    if (value.is_number()) {
        const std::optional<qint64> milliseconds = supportTruncated(value);
        if (!milliseconds)
            return std::nullopt;
        return QDateTime::fromMSecsSinceEpoch(*milliseconds).toLocalTime();
    }
    QString text;
    try {
        text = toolkit::json::anyAsText(value);
    } catch (const toolkit::json::JsonTypeError&) {
        return std::nullopt;
    }
    if (const std::optional<qint64> milliseconds = supportIntegerText(text))
        return QDateTime::fromMSecsSinceEpoch(*milliseconds).toLocalTime();
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

MarketSupportConversation MarketSupportConversation::fromJson(const boost::json::object& object) {
    MarketSupportConversation conversation;
    std::optional<QString> id = supportTextOf(object, "conversationId");
    if (!id)
        id = supportTextOf(object, "id");
    conversation.conversationId = id.value_or(QString());
    conversation.customerName = supportTextOf(object, "customerName").value_or(QStringLiteral("Mijoz"));
    conversation.branchName = supportTextOf(object, "branchName");
    conversation.lastMessage = supportTextOf(object, "lastMessage").value_or(QString());
    const boost::json::value* unread = object.if_contains("unreadCount");
    conversation.unreadCount = unread ? supportIntOrNull(*unread).value_or(0) : 0;
    return conversation;
}

MarketSupportMessage MarketSupportMessage::fromJson(const boost::json::object& object, const QDateTime& now) {
    MarketSupportMessage message;
    message.id = supportTextOf(object, "id").value_or(QString());
    message.senderType = supportTextOf(object, "senderType").value_or(QStringLiteral("CUSTOMER"));
    message.senderName = supportTextOf(object, "senderName").value_or(QStringLiteral("Mijoz"));
    message.message = supportTextOf(object, "message").value_or(QString());
    const boost::json::value* created = object.if_contains("createdAt");
    std::optional<QDateTime> at = created ? supportDate(*created) : std::nullopt;
    message.createdAt = at ? *at : now;
    const boost::json::value* read = object.if_contains("readByCustomer");
    message.readByCustomer = read && read->is_bool() && read->get_bool();
    message.messageType = supportTextOf(object, "messageType").value_or(QStringLiteral("TEXT"));
    message.attachmentId = supportTextOf(object, "attachmentId");
    const boost::json::value* duration = object.if_contains("durationMs");
    message.durationMs = duration ? supportIntOrNull(*duration) : std::nullopt;
    return message;
}

MarketSupportMessage MarketSupportMessage::fromJson(const boost::json::object& object) {
    return fromJson(object, QDateTime::currentDateTime());
}

QList<MarketSupportConversation> readSupportConversations(const boost::json::value& body) {
    QList<MarketSupportConversation> conversations;
    const boost::json::array* list = body.if_array();
    if (!list)
        return conversations;
    conversations.reserve(qsizetype(list->size()));
    for (const boost::json::value& element : *list) {
        if (const boost::json::object* object = element.if_object())
            conversations.append(MarketSupportConversation::fromJson(*object));
    }
    return conversations;
}

QList<MarketSupportMessage> readSupportMessages(const boost::json::value& body) {
    QList<MarketSupportMessage> messages;
    const boost::json::array* list = body.if_array();
    if (!list)
        return messages;
    // One reading of the clock for the whole answer: messages without a time all stand at it.
    const QDateTime now = QDateTime::currentDateTime();
    messages.reserve(qsizetype(list->size()));
    for (const boost::json::value& element : *list) {
        if (const boost::json::object* object = element.if_object())
            messages.append(MarketSupportMessage::fromJson(*object, now));
    }
    return messages;
}

}  // namespace kavsar::market_care
