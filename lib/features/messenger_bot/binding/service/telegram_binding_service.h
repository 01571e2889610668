#pragma once

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <optional>

namespace kavsar::messenger_bot {

// One key of a binding write: left out, sent as null, or sent with a value.
template <typename T>
using Sent = std::optional<std::optional<T>>;

// What one save of the binding changes. Only the keys given are sent, so a save of the channel
// never touches the group or the location, and each caller sends the lock mode it read.
struct BindingUpsert {
    bool lockMode = true;
    Sent<qint64> allowedGroupId;
    Sent<qint64> allowedChannelId;
    Sent<qint64> allowedDiscussionGroupId;
    std::optional<bool> groupAiEnabled;
    std::optional<QString> groupPrompt;
    std::optional<bool> channelAiEnabled;
    std::optional<QString> channelDefaultPrompt;
    std::optional<double> latitude;
    std::optional<double> longitude;

    // "businessId" and "lockMode", then the given keys in the binding's order.
    boost::json::object toJson(const QString& businessId) const;
};

// The business's channel and group binding, its AI switches and the posts' own prompts.
class TelegramBindingService {
public:
    explicit TelegramBindingService(ApiClient& client) : m_client(client) {}

    // None when no binding is stored yet (404, or 200 without an object); another answer
    // raises "Yaroqsiz javob: " + status.
    QCoro::Task<std::optional<boost::json::object>> getBinding(QString businessId);
    QCoro::Task<boost::json::object> upsertBinding(QString businessId, BindingUpsert change);
    // Each raises "Yaroqsiz javob: " + status unless the server answers 200.
    QCoro::Task<void> toggleChannelAi(QString businessId, bool enabled);
    QCoro::Task<void> toggleGroupAi(QString businessId, bool enabled);
    QCoro::Task<void> setPostPrompt(QString postId, QString prompt);

private:
    QCoro::Task<void> postPlain(QString path, boost::json::object body);

    ApiClient& m_client;
};

// A chat id as typed: the whole number after the blanks are cut, none for anything else.
std::optional<qint64> chatIdFromText(const QString& text);

}  // namespace kavsar::messenger_bot
