// The demo shop's social selling: the Meta connection (its start page answers with the
// "velqora://meta-connected" return link and marks the shop connected), the connected
// Instagram's posts with comments that can be answered, stories, the inbox's conversations
// whose new messages go out live on the STOMP topics of the inbox, and the AI chat report.
// The pictures of the posts, stories and customers stand on the demo itself, as the social
// network's picture host: "/social-media/<name>.png".

#include "demo_server.h"
#include "toolkit/json/json.h"

#include <QBuffer>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QUrlQuery>

#include <algorithm>

namespace kavsar::demo {

struct DemoSocial {
    bool connected = false;
    bool dmAutoReply = true;
    bool commentAutoReply = false;
    QString businessId;
    struct Conversation {
        QString id;
        QString name;
        QString username;
        QString picture;  // the name of its picture on the picture host; none when empty
        QList<boost::json::object> messages;
        int unread = 0;
    };
    QList<Conversation> conversations;
    QList<boost::json::object> comments;  // of post "post-1"
    QHash<QString, QByteArray> pictures;  // PNG bytes by name
    int nextId = 0;

    Conversation* find(const QString& id) {
        for (Conversation& conversation : conversations)
            if (conversation.id == id)
                return &conversation;
        return nullptr;
    }
};

namespace {

using testing::FakeResponse;
using testing::Match;
using testing::RecordedRequest;

std::string socialUtf8(const QString& text) {
    return text.toStdString();
}

QString isoAgo(qint64 minutes) {
    return QDateTime::currentDateTimeUtc().addSecs(-minutes * 60).toString(Qt::ISODate);
}

QString queryValue(const RecordedRequest& request, const char* key) {
    for (const auto& [name, value] : request.queryItems)
        if (name == QLatin1String(key))
            return value;
    return {};
}

QString bodyText(const RecordedRequest& request, const char* key) {
    try {
        const boost::json::value body = toolkit::json::parse(request.body);
        if (const boost::json::object* object = body.if_object(); object && object->contains(key))
            return toolkit::json::anyAsText(object->at(key));
    } catch (const std::exception&) {
    }
    return {};
}

boost::json::object socialMessage(DemoSocial& social, const QString& conversationId, const QString& direction,
                                  const QString& text, qint64 minutesAgo) {
    return {{"id", socialUtf8(QStringLiteral("sm-%1").arg(++social.nextId))},
            {"conversationId", socialUtf8(conversationId)},
            {"direction", socialUtf8(direction)},
            {"text", socialUtf8(text)},
            {"createdAt", socialUtf8(isoAgo(minutesAgo))}};
}

// A picture of the demo's social network: a colour, a soft light and a drawing of its kind.
QByteArray socialPicture(QSize size, QColor colour, const QString& kind) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, size.width(), size.height());
    ground.setColorAt(0, colour.lighter(130));
    ground.setColorAt(1, colour.darker(120));
    painter.fillRect(image.rect(), ground);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 215));
    const QRectF box(0, 0, size.width(), size.height());
    const QPointF middle = box.center();
    const double unit = std::min(size.width(), size.height()) / 10.0;
    if (kind == u"face") {
        painter.drawEllipse(QPointF(middle.x(), middle.y() - unit * 1.2), unit * 2.2, unit * 2.2);
        painter.drawEllipse(QPointF(middle.x(), middle.y() + unit * 5), unit * 4.2, unit * 3.6);
    } else {
        // A dress on its hanger.
        QPainterPath dress;
        dress.moveTo(middle.x() - unit * 1.2, middle.y() - unit * 2.5);
        dress.lineTo(middle.x() + unit * 1.2, middle.y() - unit * 2.5);
        dress.lineTo(middle.x() + unit * 1.0, middle.y() - unit * 0.6);
        dress.lineTo(middle.x() + unit * 2.8, middle.y() + unit * 3.2);
        dress.lineTo(middle.x() - unit * 2.8, middle.y() + unit * 3.2);
        dress.lineTo(middle.x() - unit * 1.0, middle.y() - unit * 0.6);
        dress.closeSubpath();
        painter.drawPath(dress);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 255, 215), unit * 0.3, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(middle.x() - unit * 0.6, middle.y() - unit * 4.1, unit * 1.2, unit * 1.2), 180 * 16,
                        -270 * 16);
        if (kind == u"story") {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 235));
            painter.drawRoundedRect(QRectF(unit, size.height() - unit * 3.2, size.width() - unit * 2, unit * 1.6),
                                    unit * 0.8, unit * 0.8);
        }
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

boost::json::object conversationJson(const DemoSocial::Conversation& conversation, const QUrl& pictureHost) {
    const boost::json::object* last = conversation.messages.isEmpty() ? nullptr : &conversation.messages.last();
    return {{"id", socialUtf8(conversation.id)},
            {"platform", "INSTAGRAM"},
            {"externalUserId", socialUtf8(QStringLiteral("ig-") + conversation.id)},
            {"username", socialUtf8(conversation.username)},
            {"displayName", socialUtf8(conversation.name)},
            {"profilePicture", conversation.picture.isEmpty()
                                   ? boost::json::value(nullptr)
                                   : boost::json::value(socialUtf8(
                                         pictureHost.resolved(QUrl(conversation.picture + ".png")).toString()))},
            {"lastMessage", last ? last->at("text") : boost::json::value(nullptr)},
            {"lastMessageAt", last ? last->at("createdAt") : boost::json::value(nullptr)},
            {"unreadCount", conversation.unread}};
}

boost::json::object commentJson(const QString& id, const QString& user, const QString& text, qint64 minutesAgo) {
    return {{"id", socialUtf8(id)},
            {"username", socialUtf8(user)},
            {"text", socialUtf8(text)},
            {"createdTime", socialUtf8(isoAgo(minutesAgo))},
            {"replies", boost::json::array{}}};
}

}  // namespace

void DemoServer::pushSocialChatMessage(const QString& conversationId, const QString& text) {
    DemoSocial& social = *m_social;
    DemoSocial::Conversation* conversation = social.find(conversationId);
    if (!conversation)
        return;
    const boost::json::object message = socialMessage(social, conversationId, QStringLiteral("IN"), text, 0);
    conversation->messages.append(message);
    ++conversation->unread;
    m_stomp.pushMessage(QStringLiteral("/topic/social-chat/") + social.businessId + QStringLiteral("/INSTAGRAM"),
                        toolkit::json::toBytes(message));
}

bool DemoServer::socialConnected() const {
    return m_social && m_social->connected;
}

QStringList DemoServer::socialReplies() const {
    QStringList replies;
    for (const boost::json::object& comment : m_social->comments)
        for (const boost::json::value& reply : comment.at("replies").as_array())
            replies << toolkit::json::anyAsText(reply.as_object().at("text"));
    return replies;
}

void DemoServer::installSocialRoutes() {
    m_social = std::make_shared<DemoSocial>();
    DemoSocial& social = *m_social;
    social.businessId = m_shop.businessId;
    DemoSocial::Conversation aziza{QStringLiteral("conv-1"), QStringLiteral("Aziza Karimova"),
                                   QStringLiteral("aziza.k"), QStringLiteral("avatar-aziza"), {}, 1};
    aziza.messages.append(
        socialMessage(social, aziza.id, QStringLiteral("IN"), QStringLiteral("Salom! Bu ko‘ylak bormi?"), 40));
    aziza.messages.append(socialMessage(social, aziza.id, QStringLiteral("OUT"),
                                        QStringLiteral("Assalomu alaykum! Ha, M va L o‘lchamlari bor."), 38));
    aziza.messages.append(socialMessage(social, aziza.id, QStringLiteral("IN"), QStringLiteral("Narxi qancha?"), 30));
    // Bobur has no picture: his avatar is his letter.
    DemoSocial::Conversation bobur{
        QStringLiteral("conv-2"), QStringLiteral("Bobur"), QStringLiteral("bobur_uz"), {}, {}, 0};
    bobur.messages.append(
        socialMessage(social, bobur.id, QStringLiteral("IN"), QStringLiteral("Yetkazib berasizmi?"), 300));
    bobur.messages.append(
        socialMessage(social, bobur.id, QStringLiteral("OUT"), QStringLiteral("Ha, Toshkent bo‘ylab bepul."), 290));
    social.conversations = {aziza, bobur};
    social.comments = {
        commentJson(QStringLiteral("cm-1"), QStringLiteral("dilnoza_s"), QStringLiteral("Narxi qancha?"), 90),
        commentJson(QStringLiteral("cm-2"), QStringLiteral("jasur"), QStringLiteral("Zo‘r chiqibdi 👍"), 60)};
    social.comments[1]["replies"] = boost::json::array{
        commentJson(QStringLiteral("cm-2r"), QStringLiteral("demo_shop"), QStringLiteral("Rahmat!"), 55)};

    social.pictures.insert(QStringLiteral("avatar-aziza"), socialPicture(QSize(96, 96), QColor(0xE1, 0x30, 0x6C),
                                                                          QStringLiteral("face")));
    const QColor postColours[] = {QColor(0xF4, 0x72, 0xB6), QColor(0xF5, 0x9E, 0x0B), QColor(0x0E, 0xA5, 0xE9)};
    for (int i = 0; i < 3; ++i)
        social.pictures.insert(QStringLiteral("post-%1").arg(i + 1),
                               socialPicture(QSize(320, 320), postColours[i], QStringLiteral("post")));
    social.pictures.insert(QStringLiteral("story-1"),
                           socialPicture(QSize(360, 640), QColor(0x7C, 0x3A, 0xED), QStringLiteral("story")));
    // The picture host: a name it does not know is not found.
    m_http.route("GET", Match::Regex, QStringLiteral("^/social-media/([A-Za-z0-9-]+)\\.png$"),
                 [&social](const RecordedRequest& request) {
                     const QString name = request.path.section(QLatin1Char('/'), 2, 2).chopped(4);
                     const auto found = social.pictures.constFind(name);
                     if (found == social.pictures.constEnd())
                         return FakeResponse::text(404, "not found");
                     return FakeResponse::text(200, *found, "image/png");
                 });

    // The connection.
    m_http.route("GET", Match::Prefix, QStringLiteral("/api/instagram/list/"), [&social](const RecordedRequest&) {
        if (!social.connected)
            return FakeResponse::json(200, boost::json::value(boost::json::array{}));
        return FakeResponse::json(200, boost::json::value(boost::json::array{
                                           boost::json::object{{"id", "meta-1"},
                                                               {"pageId", "page-1"},
                                                               {"pageName", "Demo Do‘kon"},
                                                               {"igUserId", "ig-1"},
                                                               {"igUsername", "demo.dokon"},
                                                               {"dmAutoReplyEnabled", social.dmAutoReply},
                                                               {"commentAutoReplyEnabled", social.commentAutoReply},
                                                               {"quickReplies", "Narxlar; Yetkazib berish"}}}));
    });
    m_http.on("POST", QStringLiteral("/api/instagram/upsert"), [&social](const RecordedRequest& request) {
        social.dmAutoReply = bodyText(request, "dmAutoReplyEnabled") == QLatin1String("true");
        social.commentAutoReply = bodyText(request, "commentAutoReplyEnabled") == QLatin1String("true");
        return FakeResponse::json(200, QByteArray("{}"));
    });
    m_http.route("DELETE", Match::Prefix, QStringLiteral("/api/instagram/"), [&social](const RecordedRequest&) {
        social.connected = false;
        return FakeResponse::empty(204);
    });
    // The Meta sign-in's start page, standing in for Meta's own pages: the shop is connected and
    // the browser is sent to the return link.
    m_http.on("GET", QStringLiteral("/api/meta/oauth/start"), [&social](const RecordedRequest& request) {
        social.connected = true;
        const QString back = queryValue(request, "returnTo");
        FakeResponse answer = FakeResponse::text(302, back.toUtf8());
        answer.headers.append({"Location", back.toUtf8()});
        return answer;
    });

    // The inbox.
    m_http.on("GET", QStringLiteral("/api/social/chats"), [this, &social](const RecordedRequest&) {
        boost::json::array rows;
        for (const DemoSocial::Conversation& conversation : social.conversations)
            rows.push_back(conversationJson(conversation, m_http.url(QStringLiteral("/social-media/"))));
        return FakeResponse::json(
            200, boost::json::value(boost::json::object{{"content", rows}, {"page", 0}, {"size", 50}, {"last", true}}));
    });
    m_http.on("GET", QStringLiteral("/api/social/chats/report"), [](const RecordedRequest&) {
        return FakeResponse::json(
            200, boost::json::value(boost::json::object{
                     {"uniqueCustomers", 42},
                     {"totalIncomingMessages", 318},
                     {"totalOutgoingMessages", 296},
                     {"aiAnswered", 251},
                     {"aiNotAnswered", 17},
                     {"aiDisabled", 5},
                     {"aiPending", 3},
                     {"hotLeads", 9},
                     {"resellerLeads", 2},
                     {"notInterested", 6},
                     {"coldLeads", 14},
                     {"unknownLeads", 11},
                     {"averageLeadScore", 63.5},
                     {"savedMinutes", 754},
                     {"savedHours", 12.6},
                     {"byAiStatus", boost::json::array{{{"name", "ANSWERED"}, {"count", 251}},
                                                       {{"name", "NOT_ANSWERED"}, {"count", 17}}}},
                     {"byLeadStatus",
                      boost::json::array{{{"name", "HOT_LEAD"}, {"count", 9}}, {{"name", "COLD_LEAD"}, {"count", 14}}}},
                     {"bySentiment", boost::json::array{{{"name", "POSITIVE"}, {"count", 30}},
                                                        {{"name", "NEUTRAL"}, {"count", 10}},
                                                        {{"name", "NEGATIVE"}, {"count", 2}}}},
                     {"notAnsweredReasons",
                      boost::json::array{{{"name", "Yetkazib berish narxi bilim bazasida yo‘q"}, {"count", 7}}}},
                     {"byIntent",
                      boost::json::array{{{"name", "PRICE"}, {"count", 120}}, {{"name", "DELIVERY"}, {"count", 64}}}},
                     {"byPlatform", boost::json::array{{{"name", "INSTAGRAM"}, {"count", 260}},
                                                       {{"name", "FACEBOOK"}, {"count", 58}}}},
                     {"topProducts",
                      boost::json::array{{{"name", "Ko‘ylak"}, {"count", 31}}, {{"name", "Sharf"}, {"count", 12}}}},
                     {"hourlyActivity",
                      boost::json::array{{{"name", "10"}, {"count", 22}}, {{"name", "18"}, {"count", 41}}}}}));
    });
    m_http.route("GET", Match::Regex, QStringLiteral("^/api/social/chats/[^/]+/messages$"),
                 [&social](const RecordedRequest& request) {
                     const QString id = request.path.section(QLatin1Char('/'), 4, 4);
                     DemoSocial::Conversation* conversation = social.find(id);
                     if (!conversation)
                         return FakeResponse::json(404, QByteArray("{}"));
                     conversation->unread = 0;
                     boost::json::array rows;
                     for (const boost::json::object& message : conversation->messages)
                         rows.push_back(message);
                     return FakeResponse::json(200, boost::json::value(rows));
                 });
    m_http.route("POST", Match::Regex, QStringLiteral("^/api/social/chats/[^/]+/send$"),
                 [&social](const RecordedRequest& request) {
                     const QString id = request.path.section(QLatin1Char('/'), 4, 4);
                     DemoSocial::Conversation* conversation = social.find(id);
                     if (!conversation)
                         return FakeResponse::json(404, QByteArray("{}"));
                     conversation->messages.append(
                         socialMessage(social, id, QStringLiteral("OUT"), bodyText(request, "message"), 0));
                     return FakeResponse::json(200, QByteArray("{}"));
                 });

    // Posts and their comments.
    m_http.on("GET", QStringLiteral("/api/social/posts/page"), [this](const RecordedRequest& request) {
        const bool instagram = queryValue(request, "platform") != QLatin1String("FACEBOOK");
        boost::json::array rows;
        const char* const captions[] = {"Yangi kolleksiya: bahorgi ko‘ylaklar 🌸", "Shanba kuni 20% chegirma!",
                                        "Ipak sharflar qaytib keldi"};
        for (int i = 0; i < 3; ++i) {
            rows.push_back(boost::json::object{
                {"id", socialUtf8(QStringLiteral("post-%1").arg(i + 1))},
                {"platform", instagram ? "INSTAGRAM" : "FACEBOOK"},
                {"externalId", socialUtf8(QStringLiteral("ext-%1").arg(i + 1))},
                {"text", captions[i]},
                {"permalink", socialUtf8(QStringLiteral("https://www.instagram.com/p/demo%1").arg(i + 1))},
                {"mediaUrl", socialUtf8(m_http.url(QStringLiteral("/social-media/post-%1.png").arg(i + 1)).toString())},
                {"commentsCount", i == 0 ? 2 : i},
                {"likeCount", 40 - i * 9},
                {"publishedAt", socialUtf8(isoAgo(60 * 24 * (i + 1)))},
                {"prompt", i == 0 ? "Narxni ayt, o‘lchamlarni so‘ra" : ""}});
        }
        return FakeResponse::json(
            200, boost::json::value(boost::json::object{{"content", rows}, {"page", 0}, {"size", 20}, {"last", true}}));
    });
    m_http.on("POST", QStringLiteral("/api/social/posts/sync"), [](const RecordedRequest&) {
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"inserted", 0}}));
    });
    m_http.route("PUT", Match::Regex, QStringLiteral("^/api/social/posts/[^/]+/prompt$"),
                 [](const RecordedRequest&) { return FakeResponse::json(200, QByteArray("{}")); });
    m_http.route("GET", Match::Regex, QStringLiteral("^/api/social/posts/[^/]+/comments$"),
                 [&social](const RecordedRequest& request) {
                     boost::json::array rows;
                     if (request.path.section(QLatin1Char('/'), 4, 4) == QLatin1String("post-1"))
                         for (const boost::json::object& comment : social.comments)
                             rows.push_back(comment);
                     return FakeResponse::json(200, boost::json::value(rows));
                 });
    m_http.route("POST", Match::Regex, QStringLiteral("^/api/social/posts/[^/]+/comments/[^/]+/reply$"),
                 [&social](const RecordedRequest& request) {
                     const QString commentId = request.path.section(QLatin1Char('/'), 6, 6);
                     for (boost::json::object& comment : social.comments) {
                         if (toolkit::json::anyAsText(comment.at("id")) == commentId) {
                             comment["replies"].as_array().push_back(
                                 commentJson(QStringLiteral("cr-%1").arg(++social.nextId), QStringLiteral("demo_shop"),
                                             bodyText(request, "message"), 0));
                             return FakeResponse::json(200, QByteArray("{}"));
                         }
                     }
                     return FakeResponse::json(404, QByteArray("{}"));
                 });
    m_http.route("PUT", Match::Regex, QStringLiteral("^/api/social/posts/[^/]+/comments/[^/]+/replies/[^/]+/replace$"),
                 [](const RecordedRequest&) { return FakeResponse::json(200, QByteArray("{}")); });

    // Stories.
    m_http.on("GET", QStringLiteral("/api/social/stories/page"), [this](const RecordedRequest&) {
        boost::json::array rows;
        for (int i = 0; i < 2; ++i) {
            rows.push_back(boost::json::object{
                {"id", socialUtf8(QStringLiteral("story-%1").arg(i + 1))},
                {"platform", "INSTAGRAM"},
                {"externalId", socialUtf8(QStringLiteral("st-%1").arg(i + 1))},
                {"mediaType", i ? "VIDEO" : "IMAGE"},
                // The video is only shown as such: its address is never fetched.
                {"mediaUrl", socialUtf8(m_http.url(i ? QStringLiteral("/social-media/story-2.mp4")
                                                     : QStringLiteral("/social-media/story-1.png"))
                                            .toString())},
                {"caption", i ? "Yangi kelgan mollar" : "Bugungi chegirma"},
                {"publishedAt", socialUtf8(isoAgo(120 * (i + 1)))},
                {"prompt", i ? "" : "Chegirma haqida so‘rasalar, 20% deb ayt"}});
        }
        return FakeResponse::json(
            200, boost::json::value(boost::json::object{{"content", rows}, {"page", 0}, {"size", 20}, {"last", true}}));
    });
    m_http.on("POST", QStringLiteral("/api/social/stories/sync"), [](const RecordedRequest&) {
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"ok", true}, {"inserted", 0}}));
    });
    m_http.route("PUT", Match::Regex, QStringLiteral("^/api/social/stories/[^/]+/prompt$"),
                 [](const RecordedRequest&) { return FakeResponse::json(200, QByteArray("{}")); });
}

}  // namespace kavsar::demo
