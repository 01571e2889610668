// The demo shop's staff chat: a private room between two accounts is made on first asking,
// a group room of the whole shop is there from the start, and every account has a support
// room with the support account. A sent message is kept and broadcast on its room's topic;
// typing and seen notices sent over STOMP are relayed to the room's other subscribers.

#include "demo_server.h"

#include "toolkit/json/json.h"

#include <QDateTime>

namespace kavsar::demo {

struct DemoChat {
    struct Room {
        QString id;
        QString name;
        bool group = false;
        QStringList members;
        bool support = false;
        QList<boost::json::object> messages;
    };
    QList<Room> rooms;
    QList<boost::json::object> faqs;
    int nextId = 0;

    Room* find(const QString& id) {
        for (Room& room : rooms) {
            if (room.id == id)
                return &room;
        }
        return nullptr;
    }
};

namespace {

using testing::FakeResponse;

std::string chatUtf8(const QString& text) {
    return text.toStdString();
}

FakeResponse chatRefused(int status, const char* message) {
    return FakeResponse::json(status, boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

boost::json::object roomJson(const DemoChat::Room& room, const QString& businessId) {
    return boost::json::object{{"id", chatUtf8(room.id)},
                               {"business", boost::json::object{{"id", chatUtf8(businessId)}}},
                               {"branch", nullptr},
                               {"isGroup", room.group},
                               {"name", chatUtf8(room.name)}};
}

QString chatText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && !value->is_null() ? toolkit::json::anyAsText(*value) : QString();
}

}  // namespace

QList<boost::json::object> DemoServer::chatMessages(const QString& roomId) const {
    for (const DemoChat::Room& room : m_chat->rooms) {
        if (room.id == roomId)
            return room.messages;
    }
    return {};
}

void DemoServer::installChatRoutes() {
    m_chat = std::make_shared<DemoChat>();
    DemoChat& chat = *m_chat;
    DemoChat::Room everyone;
    everyone.id = QStringLiteral("room-shop");
    everyone.name = QStringLiteral("Do‘kon jamoasi");
    everyone.group = true;
    for (const DemoAccount& account : m_shop.accounts)
        everyone.members.append(account.user.id);
    const qint64 morning = QDateTime::currentMSecsSinceEpoch() - 3 * 3600 * 1000;
    const auto demoMessage = [&chat](const QString& roomId, const DemoAccount& from, const QString& text, qint64 at) {
        return boost::json::object{{"id", chatUtf8(QStringLiteral("msg-%1").arg(++chat.nextId))},
                                   {"chatRoomId", chatUtf8(roomId)},
                                   {"senderId", chatUtf8(from.user.id)},
                                   {"message", chatUtf8(text)},
                                   {"messageType", "TEXT"},
                                   {"fileUrl", nullptr},
                                   {"seenByUserIds", boost::json::array{}},
                                   {"deliveredToUserIds", boost::json::array{}},
                                   {"createdAt", at},
                                   {"senderUsername", chatUtf8(from.user.username)}};
    };
    if (!m_shop.accounts.isEmpty()) {
        everyone.messages.append(demoMessage(everyone.id, m_shop.accounts.first(),
                                             QStringLiteral("Assalomu alaykum! Bugun inventarizatsiya soat 18:00 da."),
                                             morning));
        if (m_shop.accounts.size() > 1)
            everyone.messages.append(demoMessage(everyone.id, m_shop.accounts.at(1),
                                                 QStringLiteral("Tushunarli, tayyorlab qo‘yamiz 👍"), morning + 60000));
    }
    chat.rooms.append(everyone);

    const auto accountOf = [this](const QString& userId) -> const DemoAccount* {
        for (const DemoAccount& account : m_shop.accounts) {
            if (account.user.id == userId)
                return &account;
        }
        return nullptr;
    };

    serve("POST", QStringLiteral("chat/private"), [this, &chat](const Call& call) {
        const QString first = call.request.queryValue(QStringLiteral("user1Id"));
        const QString second = call.request.queryValue(QStringLiteral("user2Id"));
        if (first.isEmpty() || second.isEmpty())
            return chatRefused(400, "Foydalanuvchi ko‘rsatilmagan");
        QStringList pair{first, second};
        pair.sort();
        const QString id = QStringLiteral("room-") + pair.join(u'-');
        if (!chat.find(id)) {
            DemoChat::Room room;
            room.id = id;
            room.members = pair;
            chat.rooms.append(room);
        }
        return FakeResponse::json(200, boost::json::value(roomJson(*chat.find(id), m_shop.businessId)));
    });
    serve("POST", QStringLiteral("chat/support"), [this, &chat](const Call& call) {
        const QString userId = call.request.queryValue(QStringLiteral("userId"));
        const QString id = QStringLiteral("support-") + userId;
        if (!chat.find(id)) {
            DemoChat::Room room;
            room.id = id;
            room.support = true;
            room.members = {userId, supportAccountId()};
            chat.rooms.append(room);
        }
        return FakeResponse::json(200, boost::json::value(roomJson(*chat.find(id), m_shop.businessId)));
    });
    serve("POST", QStringLiteral("chat/group/advanced"), [this, &chat](const Call& call) {
        const boost::json::value body = call.request.json();
        const boost::json::object* fields = body.if_object();
        if (!fields || chatText(*fields, "groupName").trimmed().isEmpty())
            return chatRefused(400, "Guruh nomi yo‘q");
        DemoChat::Room room;
        room.id = QStringLiteral("room-group-%1").arg(++chat.nextId);
        room.name = chatText(*fields, "groupName");
        room.group = true;
        const boost::json::value* all = fields->if_contains("includeAllBusinessUsers");
        if (all && all->is_bool() && all->as_bool()) {
            for (const DemoAccount& account : m_shop.accounts)
                room.members.append(account.user.id);
        } else if (const boost::json::value* users = fields->if_contains("userIds"); users && users->is_array()) {
            for (const boost::json::value& user : users->get_array())
                room.members.append(toolkit::json::anyAsText(user));
        }
        if (!room.members.contains(call.user.id))
            room.members.append(call.user.id);
        chat.rooms.append(room);
        return FakeResponse::json(200, boost::json::value(roomJson(room, m_shop.businessId)));
    });
    serve("GET", QStringLiteral("chat/rooms"), [&chat](const Call& call) {
        const QString userId = call.request.queryValue(QStringLiteral("userId"));
        boost::json::array rows;
        for (const DemoChat::Room& room : chat.rooms) {
            if (!room.members.contains(userId))
                continue;
            boost::json::object row{{"id", chatUtf8(room.id)},
                                    {"name", chatUtf8(room.name)},
                                    {"group", room.group},
                                    {"unreadCount", room.group && room.messages.size() > 1 ? 1 : 0}};
            if (!room.messages.isEmpty()) {
                row["lastMessage"] = room.messages.constLast().at("message");
                row["lastMessageTime"] = room.messages.constLast().at("createdAt");
            }
            rows.push_back(std::move(row));
        }
        return FakeResponse::json(200, boost::json::value(std::move(rows)));
    });
    serve("GET", QStringLiteral("chat/messages/([^/]+)"), [&chat](const Call& call) {
        const DemoChat::Room* room = chat.find(call.path[0]);
        if (!room)
            return chatRefused(404, "Chat xonasi topilmadi");
        boost::json::array messages;
        for (const boost::json::object& message : room->messages)
            messages.push_back(message);
        return FakeResponse::json(200, boost::json::value(std::move(messages)));
    });
    serve("POST", QStringLiteral("chat/send"), [this, &chat](const Call& call) {
        const boost::json::value body = call.request.json();
        const boost::json::object* fields = body.if_object();
        DemoChat::Room* room = fields ? chat.find(chatText(*fields, "chatRoomId")) : nullptr;
        if (!room)
            return chatRefused(404, "Chat xonasi topilmadi");
        boost::json::object stored{{"id", chatUtf8(QStringLiteral("msg-%1").arg(++chat.nextId))},
                                   {"chatRoomId", chatUtf8(room->id)},
                                   {"senderId", chatUtf8(call.user.id)},
                                   {"message", fields->contains("message") ? fields->at("message") : boost::json::value("")},
                                   {"messageType", fields->contains("messageType") ? fields->at("messageType") : boost::json::value("TEXT")},
                                   {"fileUrl", fields->contains("fileUrl") ? fields->at("fileUrl") : boost::json::value(nullptr)},
                                   {"seenByUserIds", boost::json::array{}},
                                   {"deliveredToUserIds", boost::json::array{}},
                                   {"createdAt", QDateTime::currentMSecsSinceEpoch()},
                                   {"senderUsername", chatUtf8(call.user.username)}};
        room->messages.append(stored);
        m_stomp.pushMessage(QStringLiteral("/topic/chat/") + room->id, toolkit::json::toBytes(stored));
        return FakeResponse::json(200, boost::json::value(stored));
    });
    serve("GET", QStringLiteral("chat/support-chat-rooms"), [accountOf, &chat](const Call&) {
        boost::json::array rows;
        for (const DemoChat::Room& room : chat.rooms) {
            if (!room.support || room.members.isEmpty())
                continue;
            const DemoAccount* sender = accountOf(room.members.first());
            boost::json::object row{{"id", chatUtf8(room.id)}, {"senderId", chatUtf8(room.members.first())}};
            if (sender) {
                row["senderFirstName"] = chatUtf8(sender->user.firstName);
                row["senderLastName"] = chatUtf8(sender->user.lastName);
            }
            if (!room.messages.isEmpty())
                row["lastMessage"] = room.messages.constLast().at("message");
            rows.push_back(std::move(row));
        }
        return FakeResponse::json(200, boost::json::value(std::move(rows)));
    });
    serve("GET", QStringLiteral("chat/support-unread-counts"), [&chat](const Call&) {
        boost::json::array counts;
        for (const DemoChat::Room& room : chat.rooms) {
            if (room.support && !room.members.isEmpty())
                counts.push_back(boost::json::object{{"senderId", chatUtf8(room.members.first())},
                                                     {"unreadCount", qint64(room.messages.size())}});
        }
        return FakeResponse::json(200, boost::json::value(std::move(counts)));
    });

    const auto faqEntry = [&chat](const char* title, const char* description, const char* url) {
        return boost::json::object{{"id", ++chat.nextId}, {"title", title}, {"description", description}, {"url", url}};
    };
    chat.faqs = {faqEntry("Kassani qanday ochaman?@Birinchi qadam", "Bosh sahifada kassa kartasini bosing.",
                          "https://www.youtube.com/watch?v=kvsDemo0001"),
                 faqEntry("Mahsulot qo‘shish", "Mahsulotlar sahifasida + tugmasini bosing.", "https://youtu.be/kvsDemo0002"),
                 faqEntry("Qarzdor mijozlar", "Mijozlar ro‘yxatida qarz filtrini tanlang.", ""),
                 faqEntry("Chek sozlamalari@Logotip va matn", "Sozlamalar, chek bo‘limi.", "kvsDemo0004")};
    serve("GET", QStringLiteral("faq"), [&chat](const Call& call) {
        const QString title = call.request.queryValue(QStringLiteral("title")).trimmed();
        const int page = call.request.queryValue(QStringLiteral("page")).toInt();
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        QList<boost::json::object> found;
        for (const boost::json::object& faq : chat.faqs) {
            if (title.isEmpty() || chatText(faq, "title").contains(title, Qt::CaseInsensitive))
                found.append(faq);
        }
        boost::json::array pageItems;
        for (qsizetype i = qsizetype(page) * size; i < found.size() && i < qsizetype(page + 1) * size; ++i)
            pageItems.push_back(found.at(i));
        return FakeResponse::json(200, boost::json::value(std::move(pageItems)));
    });
    serve("POST", QStringLiteral("faq"), [&chat](const Call& call) {
        const boost::json::value body = call.request.json();
        const boost::json::object* fields = body.if_object();
        if (!fields || chatText(*fields, "title").isEmpty())
            return FakeResponse::text(400, "title is required");
        boost::json::object stored = *fields;
        stored["id"] = ++chat.nextId;
        chat.faqs.append(stored);
        return FakeResponse::json(200, boost::json::value(stored));
    });

    // Typing and seen notices arrive as SEND frames and go out on the room's topics.
    connect(&m_stomp, &testsupport::FakeStompServer::frameReceived, this,
            [this](const toolkit::stomp::StompFrame& frame) {
                if (frame.command != u"SEND")
                    return;
                const QString destination = frame.header(QStringLiteral("destination"));
                static const QString prefix = QStringLiteral("/app/chat/");
                if (!destination.startsWith(prefix))
                    return;
                const QString rest = destination.mid(prefix.size());
                if (rest.endsWith(QStringLiteral("/typing")) || rest.endsWith(QStringLiteral("/seen")))
                    m_stomp.pushMessage(QStringLiteral("/topic/chat/") + rest, frame.body);
            });
}

}  // namespace kavsar::demo
