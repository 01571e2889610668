// The support conversations of the demo shop's market stall: three shoppers who wrote to the
// shop (one with a picture, one with a voice message), read marks both ways, the shop's answers
// kept as sent, and shoppers who write again when a test asks (pushMarketSupportShopperMessage);
// for someone trying the demo, a new shopper writes by themselves 20 s after the inbox is first
// read, so the inbox's poll shows a message arrive.

#include "demo_server.h"

#include "toolkit/json/json.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace kavsar::demo {

struct DemoServer::MarketSupportBook {
    struct Message {
        boost::json::object body;
        bool readByBusiness = true;
    };
    struct Conversation {
        QString id;
        QString customerName;
        QString branchName;
        QList<Message> messages;  // oldest first
    };
    QList<Conversation> conversations;
    qint64 nextId = 1;
    bool visitorScheduled = false;

    Conversation* find(const QString& id) {
        for (Conversation& conversation : conversations) {
            if (conversation.id == id)
                return &conversation;
        }
        return nullptr;
    }
};

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;

FakeResponse supportRefused(int status, const char* message) {
    return FakeResponse::json(status, boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

QString supportTextOf(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && !value->is_null() ? toolkit::json::anyAsText(*value) : QString();
}

boost::json::object supportMessage(qint64 id, bool business, const QString& sender, const QString& text, qint64 at,
                                   const char* type = "TEXT") {
    return boost::json::object{{"id", "msg-" + std::to_string(id)},
                               {"senderType", business ? "BUSINESS" : "CUSTOMER"},
                               {"senderName", toJsonString(sender)},
                               {"message", toJsonString(text)},
                               {"createdAt", at},
                               {"readByCustomer", false},
                               {"messageType", type}};
}

// A product photo a shopper sends: a bottle on a shelf, drawn here.
QByteArray supportShopperPhoto() {
    QImage image(640, 440, QImage::Format_ARGB32);
    image.fill(QColor(0xFF, 0xF7, 0xED));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xD6, 0xBC, 0x9C));
    painter.drawRect(0, 330, 640, 110);
    painter.setBrush(QColor(0xEA, 0x58, 0x0C));
    painter.drawRoundedRect(270, 120, 100, 210, 24, 24);
    painter.drawRect(300, 80, 40, 50);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(282, 190, 76, 70, 8, 8);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A short spoken note stands in as a tone: 16-bit mono WAV.
QByteArray supportVoiceNote(int milliseconds) {
    const int rate = 8000;
    const int samples = rate * milliseconds / 1000;
    QByteArray data;
    data.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const qint16 sample = qint16(6000 * std::sin(2 * M_PI * 220 * i / rate));
        data.append(char(sample & 0xFF));
        data.append(char((sample >> 8) & 0xFF));
    }
    const auto le32 = [](quint32 value) {
        QByteArray out(4, '\0');
        for (int i = 0; i < 4; ++i)
            out[i] = char((value >> (8 * i)) & 0xFF);
        return out;
    };
    QByteArray wav = "RIFF" + le32(36 + data.size()) + "WAVEfmt " + le32(16);
    wav += QByteArray::fromHex("01000100") + le32(rate) + le32(rate * 2) + QByteArray::fromHex("02001000");
    wav += "data" + le32(data.size()) + data;
    return wav;
}

}  // namespace

void DemoServer::pushMarketSupportShopperMessage(const QString& conversationId, const QString& text) {
    MarketSupportBook& book = *m_marketSupport;
    MarketSupportBook::Conversation* conversation = book.find(conversationId);
    if (!conversation) {
        book.conversations.append({conversationId, QStringLiteral("Sardor Qodirov"), QString(), {}});
        conversation = &book.conversations.last();
    }
    // Writing again, the shopper has seen the shop's answers.
    for (auto& message : conversation->messages) {
        if (supportTextOf(message.body, "senderType") == u"BUSINESS")
            message.body["readByCustomer"] = true;
    }
    conversation->messages.append({supportMessage(book.nextId++, false, conversation->customerName, text,
                                                  QDateTime::currentMSecsSinceEpoch()),
                                   false});
}

QList<boost::json::object> DemoServer::marketSupportMessages(const QString& conversationId) const {
    QList<boost::json::object> messages;
    if (const MarketSupportBook::Conversation* conversation = m_marketSupport->find(conversationId)) {
        for (const auto& message : conversation->messages)
            messages.append(message.body);
    }
    return messages;
}

void DemoServer::installMarketSupportRoutes() {
    m_marketSupport = std::make_shared<MarketSupportBook>();
    MarketSupportBook& book = *m_marketSupport;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 hour = 3'600'000;
    const QString photo = QStringLiteral("support-photo-1");
    const QString voice = QStringLiteral("support-voice-1");
    m_attachments.insert(photo, supportShopperPhoto());
    m_attachments.insert(voice, supportVoiceNote(4000));

    MarketSupportBook::Conversation dilnoza{QStringLiteral("ms-1"), QStringLiteral("Dilnoza Karimova"),
                                            m_shop.branches.isEmpty() ? QString() : m_shop.branches.first().name, {}};
    dilnoza.messages.append({supportMessage(book.nextId++, false, dilnoza.customerName,
                                            QStringLiteral("Assalomu alaykum! Apelsin sharbatining 1 litrligi bormi?"),
                                            now - 26 * hour),
                             true});
    boost::json::object answer = supportMessage(book.nextId++, true, QStringLiteral("Do‘kon"),
                                                QStringLiteral("Va alaykum assalom! Ha, bor. Bugun buyurtma bersangiz, "
                                                               "ertaga yetkazib beramiz."),
                                                now - 25 * hour);
    answer["readByCustomer"] = true;
    dilnoza.messages.append({answer, true});
    dilnoza.messages.append({supportMessage(book.nextId++, false, dilnoza.customerName,
                                            QStringLiteral("Rahmat, ikki dona buyurtma beraman."), now - 2 * hour),
                             false});
    book.conversations.append(dilnoza);

    MarketSupportBook::Conversation jasur{QStringLiteral("ms-2"), QStringLiteral("jasur"), QString(), {}};
    boost::json::object picture =
        supportMessage(book.nextId++, false, QStringLiteral("Jasur"), QString(), now - 5 * hour, "IMAGE");
    picture["attachmentId"] = toJsonString(photo);
    jasur.messages.append({picture, false});
    jasur.messages.append({supportMessage(book.nextId++, false, QStringLiteral("Jasur"),
                                          QStringLiteral("Shu sharbat sizda bormi? Narxi qancha?"), now - 5 * hour + 40'000),
                           false});
    book.conversations.append(jasur);

    MarketSupportBook::Conversation malika{QStringLiteral("ms-3"), QStringLiteral("Malika Yusupova"),
                                           m_shop.branches.size() > 1 ? m_shop.branches.at(1).name : QString(), {}};
    boost::json::object note =
        supportMessage(book.nextId++, false, malika.customerName, QString(), now - 30 * hour, "AUDIO");
    note["attachmentId"] = toJsonString(voice);
    note["durationMs"] = 4000;
    malika.messages.append({note, true});
    boost::json::object reply = supportMessage(book.nextId++, true, QStringLiteral("Do‘kon"),
                                               QStringLiteral("Buyurtmangiz tayyor, bugun soat 18:00 gacha olib "
                                                              "ketishingiz mumkin."),
                                               now - 29 * hour);
    reply["readByCustomer"] = true;
    malika.messages.append({reply, true});
    book.conversations.append(malika);

    const auto conversationRow = [](const MarketSupportBook::Conversation& conversation) {
        qint64 unread = 0;
        for (const auto& message : conversation.messages)
            unread += message.readByBusiness ? 0 : 1;
        boost::json::object row{{"conversationId", toJsonString(conversation.id)},
                                {"customerName", toJsonString(conversation.customerName)}};
        row["branchName"] = conversation.branchName.isEmpty() ? boost::json::value(nullptr)
                                                              : boost::json::value(toJsonString(conversation.branchName));
        QString last;
        if (!conversation.messages.isEmpty()) {
            const boost::json::object& body = conversation.messages.constLast().body;
            last = supportTextOf(body, "message");
            if (last.isEmpty())
                last = supportTextOf(body, "messageType") == u"IMAGE" ? QStringLiteral("📷 Rasm")
                                                                       : QStringLiteral("🎤 Ovozli xabar");
        }
        row["lastMessage"] = toJsonString(last);
        row["unreadCount"] = unread;
        return row;
    };
    const QString segment = QStringLiteral("([^/]+)");
    serve("GET", QStringLiteral("market-support/business/") + segment + QStringLiteral("/conversations"),
          [this, &book, conversationRow](const Call& call) {
              boost::json::array rows;
              if (call.path[0] != m_shop.businessId)
                  return FakeResponse::json(200, boost::json::value(std::move(rows)));
              QList<const MarketSupportBook::Conversation*> ordered;
              for (const auto& conversation : book.conversations)
                  ordered.append(&conversation);
              // The conversation with the latest message first, as the server lists them.
              const auto lastAt = [](const MarketSupportBook::Conversation* conversation) {
                  return conversation->messages.isEmpty()
                             ? qint64(0)
                             : conversation->messages.constLast().body.at("createdAt").as_int64();
              };
              std::stable_sort(ordered.begin(), ordered.end(),
                               [&lastAt](const auto* a, const auto* b) { return lastAt(a) > lastAt(b); });
              for (const auto* conversation : ordered)
                  rows.push_back(conversationRow(*conversation));
              if (!book.visitorScheduled) {
                  book.visitorScheduled = true;
                  QTimer::singleShot(std::chrono::seconds(20), this, [this] {
                      pushMarketSupportShopperMessage(QStringLiteral("ms-4"),
                                                      QStringLiteral("Salom! Yetkazib berish bepulmi?"));
                  });
              }
              return FakeResponse::json(200, boost::json::value(std::move(rows)));
          });
    serve("GET", QStringLiteral("market-support/conversations/") + segment + QStringLiteral("/messages"),
          [&book](const Call& call) {
              const MarketSupportBook::Conversation* conversation = book.find(call.path[0]);
              if (!conversation)
                  return supportRefused(404, "Suhbat topilmadi");
              boost::json::array messages;
              for (const auto& message : conversation->messages)
                  messages.push_back(message.body);
              return FakeResponse::json(200, boost::json::value(std::move(messages)));
          });
    serve("POST", QStringLiteral("market-support/conversations/") + segment + QStringLiteral("/messages"),
          [this, &book](const Call& call) {
              MarketSupportBook::Conversation* conversation = book.find(call.path[0]);
              if (!conversation)
                  return supportRefused(404, "Suhbat topilmadi");
              boost::json::value parsed;
              try {
                  parsed = toolkit::json::parse(call.request.body);
              } catch (const std::exception&) {
                  return supportRefused(400, "Xabar noto‘g‘ri");
              }
              const boost::json::object* body = parsed.if_object();
              if (!body)
                  return supportRefused(400, "Xabar noto‘g‘ri");
              const QString type = supportTextOf(*body, "messageType");
              const QString text = supportTextOf(*body, "message");
              const QString attachment = supportTextOf(*body, "attachmentId");
              if (type != u"TEXT" && type != u"IMAGE" && type != u"AUDIO")
                  return supportRefused(400, "Xabar turi noto‘g‘ri");
              if (type == u"TEXT" ? text.trimmed().isEmpty() : !m_attachments.contains(attachment))
                  return supportRefused(400, type == u"TEXT" ? "Xabar bo‘sh" : "Fayl topilmadi");
              boost::json::object stored =
                  supportMessage(book.nextId++, true, m_shop.businessName, text, QDateTime::currentMSecsSinceEpoch(),
                                 type == u"IMAGE" ? "IMAGE" : type == u"AUDIO" ? "AUDIO" : "TEXT");
              if (!attachment.isEmpty())
                  stored["attachmentId"] = toJsonString(attachment);
              if (const boost::json::value* duration = body->if_contains("durationMs"); duration && duration->is_int64())
                  stored["durationMs"] = duration->as_int64();
              conversation->messages.append({stored, true});
              return FakeResponse::json(201, boost::json::value(stored));
          });
    serve("PUT", QStringLiteral("market-support/conversations/") + segment + QStringLiteral("/read"),
          [&book](const Call& call) {
              MarketSupportBook::Conversation* conversation = book.find(call.path[0]);
              if (!conversation)
                  return supportRefused(404, "Suhbat topilmadi");
              for (auto& message : conversation->messages)
                  message.readByBusiness = true;
              return FakeResponse::empty(200);
          });
}

}  // namespace kavsar::demo
