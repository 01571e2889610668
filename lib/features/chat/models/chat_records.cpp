#include "features/chat/models/chat_records.h"

#include "core/records/json/fields_except.h"
#include "core/records/json/json_converters.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <algorithm>

namespace kavsar::chat {

using toolkit::json::JsonTypeError;
using toolkit::json::put;
using toolkit::json::Reader;
using toolkit::json::readFields;
using toolkit::json::writeDescribed;

namespace {

// Milliseconds a QDateTime can hold with room to spare: about 285,000 years either way.
constexpr qint64 kLargestMoment = qint64(8'640'000'000'000'000);

QDateTime momentOf(qint64 milliseconds, std::string_view key) {
    if (milliseconds > kLargestMoment || milliseconds < -kLargestMoment)
        throw JsonTypeError(std::string(key), "a date", "a number too far from 1970");
    // Kept as the moment itself: comparing local times converts each through the time zone,
    // which made sorting a large room slow. Shown in local time (MessageCard).
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

// The nested object's "id" when that object is there and has one, else the flat key's value.
QString nestedOrFlat(const Reader& reader, std::string_view nested, std::string_view flat) {
    if (const boost::json::value* object = reader.find(nested); object && object->is_object()) {
        if (const boost::json::value* id = object->get_object().if_contains("id"); id && !id->is_null())
            return toolkit::json::anyAsText(*id, nested);
    }
    return reader.anyAsText(flat);
}

std::optional<QString> anyTextIfPresent(const boost::json::value* value, std::string_view key) {
    if (!value || value->is_null())
        return std::nullopt;
    return toolkit::json::anyAsText(*value, key);
}

const boost::json::value* member(const boost::json::value* object, std::string_view key) {
    if (!object || !object->is_object())
        return nullptr;
    return object->get_object().if_contains(key);
}

QString requiredText(const Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        throw JsonTypeError(std::string(key), "string", "null");
    return toolkit::json::readText(*value, key);
}

// The "id" text of an optional nested object ("business", "branch").
std::optional<QString> nestedId(const Reader& reader, std::string_view key) {
    const boost::json::value* object = reader.find(key);
    if (!object)
        return std::nullopt;
    const Reader nested(*object, key);
    const boost::json::value* id = nested.find("id");
    if (!id)
        throw JsonTypeError(std::string(key) + ".id", "string", "null");
    return toolkit::json::readText(*id, std::string(key) + ".id");
}

// The list under `key` as sent, each element an object; none when missing or null.
std::optional<boost::json::array> objectList(const Reader& reader, std::string_view key) {
    const boost::json::value* list = reader.find(key);
    if (!list)
        return std::nullopt;
    const boost::json::array* array = list->if_array();
    if (!array)
        throw JsonTypeError(std::string(key), "array", toolkit::json::kindName(*list));
    qsizetype index = 0;
    for (const boost::json::value& element : *array) {
        if (!element.is_object())
            throw JsonTypeError(toolkit::json::elementKey(key, index), "object", toolkit::json::kindName(element));
        ++index;
    }
    return *array;
}

}  // namespace

ChatMessage ChatMessage::fromJson(const boost::json::value& value) {
    const Reader reader(value, "message");
    ChatMessage message;
    message.id = reader.anyAsText("id");
    message.chatRoomId = nestedOrFlat(reader, "chatRoom", "chatRoomId");
    message.senderId = nestedOrFlat(reader, "sender", "senderId");
    message.message = reader.anyAsText("message");
    message.messageType = reader.anyAsText("messageType", kTextMessage);
    message.fileUrl = reader.optional<QString>("fileUrl");
    message.seenByUserIds = anyAsTextList(reader, "seenByUserIds");
    message.deliveredToUserIds = anyAsTextList(reader, "deliveredToUserIds");
    if (const boost::json::value* created = reader.find("createdAt")) {
        bool whole = false;
        const qint64 milliseconds = toolkit::json::anyAsText(*created, "createdAt").toLongLong(&whole);
        message.createdAt = momentOf(whole ? milliseconds : 0, "createdAt");
    }
    const boost::json::value* sender = reader.find("sender");
    message.senderUsername = anyTextIfPresent(reader.find("senderUsername"), "senderUsername");
    if (!message.senderUsername)
        message.senderUsername = anyTextIfPresent(member(sender, "username"), "sender.username");
    message.senderPhotoId = anyTextIfPresent(reader.find("senderPhotoId"), "senderPhotoId");
    if (!message.senderPhotoId)
        message.senderPhotoId = anyTextIfPresent(member(member(sender, "photo"), "id"), "sender.photo.id");
    return message;
}

boost::json::object MessageDto::toJson() const {
    return writeDescribed(*this);
}

ChatRoom ChatRoom::fromJson(const boost::json::value& value) {
    const Reader reader(value, "room");
    ChatRoom room;
    room.id = requiredText(reader, "id");
    room.business = nestedId(reader, "business").value_or(QString());
    room.branch = nestedId(reader, "branch");
    room.isGroup = reader.boolean("isGroup");
    room.name = reader.optional<QString>("name");
    return room;
}

boost::json::object ChatRoom::toJson() const {
    boost::json::object object;
    put(object, "id", id);
    boost::json::object businessObject;
    put(businessObject, "id", business);
    object["business"] = std::move(businessObject);
    if (branch) {
        boost::json::object branchObject;
        put(branchObject, "id", *branch);
        object["branch"] = std::move(branchObject);
    } else {
        object["branch"] = nullptr;
    }
    put(object, "isGroup", isGroup);
    put(object, "name", name);
    return object;
}

ChatRoomSummary ChatRoomSummary::fromJson(const boost::json::value& value) {
    const Reader reader(value, "room summary");
    ChatRoomSummary summary;
    readFields(reader, summary);
    summary.id = requiredText(reader, "id");
    if (const std::optional<qint64> time = reader.optional<qint64>("lastMessageTime"))
        summary.lastMessageTime = momentOf(*time, "lastMessageTime");
    return summary;
}

UserModel UserModel::fromJson(const boost::json::value& value) {
    const Reader reader(value, "user");
    UserModel user;
    forFields(user, [&reader]<typename Field>(std::string_view key, Field& field) {
        if constexpr (std::is_same_v<Field, std::optional<boost::json::array>>)
            field = objectList(reader, key);
        else
            toolkit::json::readField(reader, key, field);
    });
    return user;
}

boost::json::object UserModel::toJson() const {
    return writeDescribed(*this);
}

RoleModel RoleModel::fromJson(const boost::json::value& value) {
    const Reader reader(value, "role");
    const boost::json::value* name = reader.find("name");
    if (!name || !name->is_string())
        throw JsonTypeError("name", "string", name ? toolkit::json::kindName(*name) : "null");
    return RoleModel{reader.anyAsText("id"), toolkit::json::toQString(name->get_string())};
}

void sortInChatOrder(QList<ChatMessage>& messages, const QDateTime& now) {
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // Each moment is read once, then the messages are moved into their order.
    QList<std::pair<qint64, qsizetype>> order;
    order.reserve(messages.size());
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const ChatMessage& message = messages.at(i);
        order.append({message.createdAt ? message.createdAt->toMSecsSinceEpoch() : nowMs, i});
    }
    if (std::is_sorted(order.cbegin(), order.cend()))
        return;
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    QList<ChatMessage> sorted;
    sorted.reserve(messages.size());
    for (const auto& [moment, index] : order)
        sorted.append(std::move(messages[index]));
    messages = std::move(sorted);
}

}  // namespace kavsar::chat
