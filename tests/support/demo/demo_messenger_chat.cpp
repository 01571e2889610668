// The demo shop's messenger bot conversations: customers who wrote to the bot, some with
// unread messages, each with a history of text and voice messages; sends are kept and echoed
// on the chat topic, read marks clear the customer's count on the unread topic, and a test
// or the demo itself can have a customer write (pushMessengerCustomerMessage). A channel post
// of the bot carries a threaded discussion of readers and the bot's answers.

#include "demo_server.h"

#include "toolkit/json/json.h"

#include <QDateTime>

namespace kavsar::demo {

struct DemoMessenger {
    struct Customer {
        QString id;
        QString name;
        QString phone;
        QString branchName;
        qint64 unread = 0;
        QList<boost::json::object> messages;  // oldest first
    };
    QString businessId;
    QList<Customer> customers;
    qint64 nextId = 1;
    QHash<QString, boost::json::array> comments;  // by post id

    Customer* find(const QString& id) {
        for (Customer& customer : customers) {
            if (customer.id == id)
                return &customer;
        }
        return nullptr;
    }
};

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;

boost::json::object messengerMessage(DemoMessenger& book, const char* direction, const QString& type,
                                     const QString& text, const QString& fileId, const char* status, qint64 at) {
    boost::json::object message{{"id", book.nextId++}, {"direction", direction}, {"type", toJsonString(type)}};
    message["text"] = text.isEmpty() ? boost::json::value(nullptr) : boost::json::value(toJsonString(text));
    message["fileId"] = fileId.isEmpty() ? boost::json::value(nullptr) : boost::json::value(toJsonString(fileId));
    message["status"] = status;
    message["createdAt"] = at;
    return message;
}

boost::json::object messengerPage(const QList<boost::json::object>& items, int page, int size) {
    boost::json::array content;
    for (qsizetype i = qsizetype(page) * size; i >= 0 && i < items.size() && i < qsizetype(page + 1) * size; ++i)
        content.push_back(items.at(i));
    const qsizetype pages = (items.size() + size - 1) / size;
    return boost::json::object{{"content", std::move(content)}, {"totalPages", pages}, {"number", page}};
}

QString messengerText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && !value->is_null() ? toolkit::json::anyAsText(*value) : QString();
}

boost::json::object demoComment(qint64 commentId, const char* direction, const char* text, std::optional<qint64> replyTo,
                                const char* user, const char* first, const QString& at) {
    boost::json::object comment{{"id", "cm-" + std::to_string(commentId)},
                                {"commentId", commentId},
                                {"commentText", text},
                                {"direction", direction}};
    comment["replyToCommentId"] = replyTo ? boost::json::value(*replyTo) : boost::json::value(nullptr);
    comment["fromUsername"] = *user ? boost::json::value(user) : boost::json::value(nullptr);
    comment["fromFirstName"] = *first ? boost::json::value(first) : boost::json::value(nullptr);
    comment["fromLastName"] = nullptr;
    comment["createdAt"] = toJsonString(at);
    return comment;
}

// The discussion under one of the bot's posts: readers ask, the bot answers, some reply again.
boost::json::array demoDiscussion() {
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-6 * 3600);
    const auto at = [&start](int minutes) { return start.addSecs(minutes * 60).toString(Qt::ISODate); };
    return boost::json::array{
        demoComment(501, "IN", "Narxi qancha? Yetkazib berish bormi?", std::nullopt, "dilnoza_s", "Dilnoza", at(0)),
        demoComment(502, "OUT", "Narxi 185 000 so‘m. Toshkent bo‘ylab yetkazib berish bepul.", 501, "", "", at(2)),
        demoComment(503, "IN", "Rahmat! Ertaga olib kelsangiz bo‘ladimi?", 502, "dilnoza_s", "Dilnoza", at(5)),
        demoComment(504, "OUT", "Albatta, ertaga 10:00 dan 18:00 gacha.", 503, "", "", at(6)),
        demoComment(505, "IN", "Boshqa ranglari ham bormi?", std::nullopt, "", "Jasur", at(30)),
        demoComment(506, "OUT", "Ha: qora, kulrang va ko‘k.", 505, "", "", at(31)),
        demoComment(507, "OUT", "Hammasi omborda bor.", 505, "", "", at(32)),
        demoComment(508, "IN", "Ko‘k rangini olaman", 506, "", "Jasur", at(40)),
        demoComment(509, "OUT", "Aksiya faqat shu hafta!", std::nullopt, "", "", at(60)),
        demoComment(510, "IN", "Zo‘r post 👍", std::nullopt, "sardor_m", "", at(90)),
    };
}

}  // namespace

QList<boost::json::object> DemoServer::messengerMessages(const QString& customerId) const {
    const DemoMessenger::Customer* customer = m_messenger->find(customerId);
    return customer ? customer->messages : QList<boost::json::object>{};
}

void DemoServer::pushMessengerCustomerMessage(const QString& customerId, const QString& text) {
    DemoMessenger::Customer* customer = m_messenger->find(customerId);
    if (!customer)
        return;
    const boost::json::object message = messengerMessage(*m_messenger, "INBOUND", QStringLiteral("TEXT"), text, {},
                                                         "SENT", QDateTime::currentMSecsSinceEpoch());
    customer->messages.append(message);
    ++customer->unread;
    const QString pair = m_messenger->businessId + u'/' + customer->id;
    m_stomp.pushMessage(QStringLiteral("/topic/tg/chat/") + pair, toolkit::json::toBytes(message));
    m_stomp.pushMessage(QStringLiteral("/topic/tg/unread/") + m_messenger->businessId,
                        toolkit::json::toBytes(boost::json::object{{"customerId", toJsonString(customer->id)},
                                                                   {"unread", customer->unread}}));
}

void DemoServer::installMessengerChatRoutes() {
    m_messenger = std::make_shared<DemoMessenger>();
    DemoMessenger& book = *m_messenger;
    book.businessId = m_shop.businessId;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 hour = 3600 * 1000;
    const QList<std::pair<const char*, const char*>> people = {
        {"Dilnoza Saidova", "+998 90 123 45 67"}, {"Jasur Karimov", "+998 93 555 12 34"},
        {"Malika Tursunova", "+998 97 700 80 90"}, {"Sardor Mirzayev", "+998 91 222 33 44"},
        {"Nodira Xasanova", "+998 99 808 70 60"}, {"Bekzod Aliyev", "+998 94 321 65 87"},
        {"Gulnora Rahimova", "+998 95 111 22 33"}, {"Otabek Yusupov", "+998 90 444 55 66"},
    };
    const qint64 unread[] = {2, 0, 5, 0, 1, 0, 0, 120};
    const QStringList branches = {QStringLiteral("Chilonzor filiali"), QString(), QStringLiteral("Yunusobod filiali")};
    for (int i = 0; i < int(people.size()) * 3; ++i) {
        DemoMessenger::Customer customer;
        customer.id = QStringLiteral("tgc-%1").arg(i + 1);
        const auto& [name, phone] = people.at(i % people.size());
        customer.name = i < people.size() ? QString::fromUtf8(name)
                                          : QString::fromUtf8(name) + QStringLiteral(" (%1)").arg(i / people.size() + 1);
        customer.phone = QString::fromUtf8(phone);
        customer.branchName = branches.at(i % branches.size());
        customer.unread = i < int(std::size(unread)) ? unread[i] : 0;
        const qint64 start = now - (i + 2) * hour;
        customer.messages = {
            messengerMessage(book, "INBOUND", QStringLiteral("TEXT"), QStringLiteral("Assalomu alaykum! Mahsulotlaringiz haqida bilsam bo‘ladimi?"), {}, "READ", start),
            messengerMessage(book, "OUTBOUND", QStringLiteral("TEXT"), QStringLiteral("Va alaykum assalom! Albatta, nimani qidiryapsiz?"), {}, "READ", start + 60000),
            messengerMessage(book, "INBOUND", QStringLiteral("VOICE"), {}, QStringLiteral("AwACAgIAAx-demo-%1").arg(i), "READ", start + 120000),
            messengerMessage(book, "OUTBOUND", QStringLiteral("TEXT"), QStringLiteral("Narxlar ro‘yxatini yuboraman."), {}, "READ", start + 180000),
        };
        for (qint64 k = 0; k < customer.unread && k < 3; ++k)
            customer.messages.append(messengerMessage(book, "INBOUND", QStringLiteral("TEXT"),
                                                      QStringLiteral("Javobingizni kutyapman (%1)").arg(k + 1), {},
                                                      "SENT", start + 240000 + k * 60000));
        book.customers.append(customer);
    }

    serve("GET", QStringLiteral("telegram/customers"), [&book](const Call& call) {
        const QString query = call.request.queryValue(QStringLiteral("q")).trimmed();
        const int page = call.request.queryValue(QStringLiteral("page")).toInt();
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        if (call.request.queryValue(QStringLiteral("businessId")) != book.businessId)
            return FakeResponse::json(403, QByteArray("{\"message\":\"boshqa biznes\"}"));
        QList<boost::json::object> rows;
        for (const DemoMessenger::Customer& customer : book.customers) {
            if (!query.isEmpty() && !customer.name.contains(query, Qt::CaseInsensitive) &&
                !customer.phone.contains(query))
                continue;
            rows.append(boost::json::object{{"id", toJsonString(customer.id)},
                                            {"name", toJsonString(customer.name)},
                                            {"phone", toJsonString(customer.phone)},
                                            {"branchName", toJsonString(customer.branchName)},
                                            {"photoId", nullptr},
                                            {"unreadCount", customer.unread}});
        }
        return FakeResponse::json(200, boost::json::value(messengerPage(rows, page, size)));
    });
    serve("GET", QStringLiteral("tg/messages"), [&book](const Call& call) {
        const DemoMessenger::Customer* customer = book.find(call.request.queryValue(QStringLiteral("customerId")));
        if (!customer)
            return FakeResponse::json(404, QByteArray("{\"message\":\"mijoz topilmadi\"}"));
        const int page = call.request.queryValue(QStringLiteral("page")).toInt();
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        return FakeResponse::json(200, boost::json::value(messengerPage(customer->messages, page, size)));
    });
    serve("POST", QStringLiteral("tg/send"), [this, &book](const Call& call) {
        const boost::json::value body = call.request.json();
        const boost::json::object* fields = body.if_object();
        DemoMessenger::Customer* customer = fields ? book.find(messengerText(*fields, "customerId")) : nullptr;
        if (!customer)
            return FakeResponse::json(400, QByteArray("{\"message\":\"mijoz topilmadi\"}"));
        const boost::json::object message =
            messengerMessage(book, "OUTBOUND", messengerText(*fields, "type"), messengerText(*fields, "text"),
                             messengerText(*fields, "fileId"), "SENT", QDateTime::currentMSecsSinceEpoch());
        customer->messages.append(message);
        m_stomp.pushMessage(QStringLiteral("/topic/tg/chat/") + book.businessId + u'/' + customer->id,
                            toolkit::json::toBytes(message));
        return FakeResponse::json(200, boost::json::value(message));
    });
    serve("POST", QStringLiteral("tg/messages/read-all/([^/]+)"), [this, &book](const Call& call) {
        DemoMessenger::Customer* customer = book.find(call.path.value(0));
        if (!customer)
            return FakeResponse::text(404, "mijoz topilmadi");
        for (boost::json::object& message : customer->messages) {
            if (messengerText(message, "direction") == u"INBOUND")
                message["status"] = "READ";
        }
        customer->unread = 0;
        m_stomp.pushMessage(QStringLiteral("/topic/tg/unread/") + book.businessId,
                            toolkit::json::toBytes(boost::json::object{{"customerId", toJsonString(customer->id)},
                                                                       {"unread", 0}}));
        return FakeResponse::text(200, "ok");
    });
    // Voice messages kept by the messenger: a short silent recording of the demo's own.
    serve("GET", QStringLiteral("tg/messages/file/([^/]+)/([^/]+)"), [](const Call&) {
        const QByteArray wav("RIFF\x24\x00\x00\x00" "WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00"
                             "\x80\x3e\x00\x00\x02\x00\x10\x00" "data" "\x00\x00\x00\x00",
                             44);
        return FakeResponse::text(200, wav, "audio/wav");
    });
    serve("GET", QStringLiteral("social/telegram/channels/posts/([^/]*)/comments"), [&book](const Call& call) {
        const QString postId = call.path.value(0);
        if (postId.isEmpty())
            return FakeResponse::json(400, QByteArray("{\"message\":\"post tanlanmagan\"}"));
        if (!book.comments.contains(postId))
            book.comments.insert(postId, demoDiscussion());
        const boost::json::array& all = book.comments[postId];
        const int page = call.request.queryValue(QStringLiteral("page")).toInt();
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        boost::json::array content;
        for (std::size_t i = std::size_t(page) * std::size_t(size); i < all.size() && i < std::size_t(page + 1) * std::size_t(size); ++i)
            content.push_back(all.at(i));
        const bool last = std::size_t(page + 1) * std::size_t(size) >= all.size();
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"content", std::move(content)}, {"last", last}}));
    });
}

}  // namespace kavsar::demo
