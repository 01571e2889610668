#include "features/messenger_chat/service/tg_messenger_records.h"

#include "features/messenger_chat/service/json_values.h"
#include "toolkit/json/json.h"

namespace kavsar::messenger_chat {

namespace {

using toolkit::json::JsonTypeError;

// A text field: a string, or a number in its text form; another kind is refused.
std::optional<QString> textField(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    if (value->is_string() || value->is_number())
        return toolkit::json::anyAsText(*value, key);
    throw JsonTypeError(std::string(key), "string", toolkit::json::kindName(*value));
}

std::optional<QString> looseText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value || !(value->is_string() || value->is_number()))
        return std::nullopt;
    return toolkit::json::anyAsText(*value, key);
}

bool pendingAnswers(const TgMessageEntry& entry, const TgMessageEntry& message) {
    // A customer's message of the same words is theirs, not the echo of this user's send.
    if (!message.isOutbound())
        return false;
    if (entry.id || entry.direction != QLatin1String(kOutbound) || entry.type.value_or(QString()) != message.type.value_or(QString()))
        return false;
    if (message.type == u"TEXT")
        return entry.text.value_or(QString()) == message.text.value_or(QString());
    return message.fileId && entry.fileId == message.fileId;
}

}  // namespace

TgCustomerRow TgCustomerRow::fromJson(const boost::json::value& value) {
    TgCustomerRow row;
    const boost::json::object* object = value.if_object();
    if (!object)
        return row;
    if (const boost::json::value* id = presentValue(*object, "id"); id && !id->is_object() && !id->is_array())
        row.id = toolkit::json::anyAsText(*id, "id");
    row.name = looseText(*object, "name").value_or(QStringLiteral("—"));
    row.phone = looseText(*object, "phone").value_or(QString());
    row.branchName = looseText(*object, "branchName").value_or(QString());
    if (std::optional<QString> photo = looseText(*object, "photoId"); photo && !photo->isEmpty())
        row.photoId = photo;
    if (const boost::json::value* unread = presentValue(*object, "unreadCount"))
        row.unreadCount = wholeNumber(*unread).value_or(0);
    return row;
}

TgMessageEntry TgMessageEntry::fromJson(const boost::json::value& value) {
    const boost::json::object* object = value.if_object();
    if (!object)
        throw JsonTypeError("message", "object", toolkit::json::kindName(value));
    TgMessageEntry entry;
    if (const boost::json::value* id = presentValue(*object, "id"))
        entry.id = toolkit::json::anyAsText(*id, "id");
    entry.direction = textField(*object, "direction");
    entry.type = textField(*object, "type");
    entry.text = textField(*object, "text");
    entry.fileId = textField(*object, "fileId");
    entry.status = textField(*object, "status");
    if (const boost::json::value* created = presentValue(*object, "createdAt")) {
        entry.createdAt = wholeNumber(*created);
        if (!entry.createdAt)
            throw JsonTypeError("createdAt", "integer", toolkit::json::kindName(*created));
    }
    return entry;
}

void TgChatHistory::replaceAll(QList<TgMessageEntry> entries) {
    m_messages = std::move(entries);
    m_seen.clear();
    m_seen.reserve(m_messages.size());
    for (const TgMessageEntry& entry : m_messages) {
        if (entry.id)
            m_seen.insert(*entry.id);
    }
}

void TgChatHistory::prependPage(QList<TgMessageEntry> entries) {
    for (const TgMessageEntry& entry : entries) {
        if (entry.id)
            m_seen.insert(*entry.id);
    }
    // Qt's list keeps room at its front, so each prepend moves nothing.
    for (qsizetype i = entries.size() - 1; i >= 0; --i)
        m_messages.prepend(std::move(entries[i]));
}

qsizetype TgChatHistory::appendPending(TgMessageEntry entry) {
    m_messages.append(std::move(entry));
    return m_messages.size() - 1;
}

TgChatHistory::MergeResult TgChatHistory::mergeOrAppend(const TgMessageEntry& message) {
    if (message.id && m_seen.contains(*message.id))
        return {};
    MergeResult result;
    for (qsizetype i = m_messages.size() - 1; i >= 0; --i) {
        TgMessageEntry& entry = m_messages[i];
        if (!pendingAnswers(entry, message))
            continue;
        // The message's keys win; the entry keeps what the message does not carry.
        const auto take = [](auto& field, const auto& incoming) {
            if (incoming)
                field = incoming;
        };
        take(entry.id, message.id);
        take(entry.direction, message.direction);
        take(entry.type, message.type);
        take(entry.text, message.text);
        take(entry.fileId, message.fileId);
        take(entry.createdAt, message.createdAt);
        entry.status = message.status.value_or(QLatin1String(kSent));
        result = {Merge::merged, i};
        break;
    }
    if (result.kind == Merge::ignored) {
        m_messages.append(message);
        result = {Merge::appended, m_messages.size() - 1};
    }
    if (message.id)
        m_seen.insert(*message.id);
    return result;
}

}  // namespace kavsar::messenger_chat
