// The demo shop's Telegram bot: its settings (not set yet, so the first read is a 404, as
// are the AI texts), its mode, the group it is bound to, its menu buttons, the posts it has
// sent and the tracking-link campaigns, kept in memory for as long as the demo runs.

#include "demo_server.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QDateTime>

namespace kavsar::demo {

using testing::FakeResponse;

struct DemoMessengerBot {
    std::optional<boost::json::object> settings;
    std::optional<boost::json::object> prompts;
    bool secretary = false;
    boost::json::object binding;
    boost::json::array buttons;
    boost::json::array posts;
    boost::json::array campaigns;
    qint64 nextId = 100;
};

namespace {

std::optional<boost::json::object> botBody(const testing::RecordedRequest& request) {
    try {
        boost::json::value body = request.json();
        if (body.is_object())
            return body.as_object();
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

FakeResponse botJson(boost::json::value value) {
    return FakeResponse::json(200, value);
}

boost::json::object botDemoButton(qint64 id, const QString& businessId, const char* key, const char* title,
                               const char* url, qint64 ordinal) {
    boost::json::object button{{"id", id}, {"businessId", toolkit::json::toJsonString(businessId)}};
    button["buttonKey"] = key ? boost::json::value(key) : boost::json::value(nullptr);
    button["title"] = title;
    button["url"] = url ? boost::json::value(url) : boost::json::value(nullptr);
    button["webApp"] = false;
    button["show"] = true;
    button["ordinal"] = ordinal;
    return button;
}

boost::json::object botDemoPost(qint64 id, const char* type, const char* text, const char* prompt, qint64 hoursAgo) {
    boost::json::object post{{"id", toolkit::json::toJsonString(QString::number(id))}, {"mediaType", type},
                             {"postText", text}};
    post["postPrompt"] = prompt ? boost::json::value(prompt) : boost::json::value(nullptr);
    post["postedAt"] = QDateTime::currentMSecsSinceEpoch() - hoursAgo * 3600 * 1000;
    post["buttonsJson"] = boost::json::array{};
    return post;
}

boost::json::object botDemoCampaign(qint64 id, const char* name, const char* type, qint64 clicks, qint64 starts,
                                 qint64 joins) {
    return boost::json::object{{"id", id},
                               {"name", name},
                               {"destinationType", type},
                               {"publicUrl", "http://127.0.0.1/c/" + std::to_string(id)},
                               {"targetUrl", "http://127.0.0.1/t/" + std::to_string(id)},
                               {"clicks", clicks},
                               {"botStarts", starts},
                               {"joins", joins}};
}

}  // namespace

void DemoServer::installMessengerBotRoutes() {
    m_messengerBot = std::make_shared<DemoMessengerBot>();
    DemoMessengerBot& bot = *m_messengerBot;
    const QString business = m_shop.businessId;
    bot.binding = boost::json::object{{"allowedGroupId", -1001234567890LL},
                                      {"groupAiEnabled", true},
                                      {"groupPrompt", "Doimo qisqa va muloyim javob ber."},
                                      {"lockMode", true}};
    bot.buttons = boost::json::array{botDemoButton(1, business, "DEFAULT_PRODUCTS", "🛍 Mahsulotlar", nullptr, 0),
                                     botDemoButton(2, business, "DEFAULT_APPOINTMENT", "📅 Qabulga yozilish", nullptr, 1),
                                     botDemoButton(3, business, "DEFAULT_LOCATION", "📍 Bizning manzil", nullptr, 2),
                                     botDemoButton(4, business, nullptr, "🌐 Saytimiz", "https://example.uz", 3)};
    bot.posts = boost::json::array{
        botDemoPost(11, "TEXT", "Yangi kolleksiya keldi! Bugun 20% chegirma bilan.", "Chegirma haqida qisqa javob ber.", 3),
        botDemoPost(12, "POLL", "Qaysi rang sizga yoqadi?", nullptr, 26),
        botDemoPost(13, "TEXT", "Dam olish kunlari ham ishlaymiz: 9:00 dan 21:00 gacha.", nullptr, 50)};
    bot.campaigns = boost::json::array{botDemoCampaign(21, "Instagram reklama", "BOT", 340, 120, 0),
                                       botDemoCampaign(22, "Kanalga taklif", "CHANNEL", 210, 0, 75)};
    const QString segment = QStringLiteral("([^/]+)");

    serve("GET", QStringLiteral("business/") + segment + QStringLiteral("/telegram-settings"), [&bot](const Call&) {
        return bot.settings ? botJson(*bot.settings) : FakeResponse::empty(404);
    });
    serve("PUT", QStringLiteral("business/") + segment + QStringLiteral("/telegram-settings"),
          [&bot](const Call& call) {
              const std::optional<boost::json::object> body = botBody(call.request);
              if (!body)
                  return FakeResponse::json(400, boost::json::value{{"message", "So'rov noto'g'ri"}});
              bot.settings = *body;
              return botJson(*body);
          });
    serve("GET", QStringLiteral("admin/business-bot/") + segment + QStringLiteral("/info"), [&bot](const Call&) {
        return botJson(boost::json::object{{"telegramSecretaryEnabled", bot.secretary},
                                        {"botMode", bot.secretary ? "SECRETARY" : "LONG_POLLING"}});
    });
    serve("POST", QStringLiteral("admin/business-bot/") + segment + QStringLiteral("/secretary/enable"),
          [&bot](const Call&) {
              bot.secretary = true;
              return botJson(boost::json::object{{"success", true}});
          });
    serve("POST", QStringLiteral("admin/business-bot/") + segment + QStringLiteral("/long-polling/enable"),
          [&bot](const Call&) {
              bot.secretary = false;
              return botJson(boost::json::object{{"success", true}});
          });
    serve("GET", QStringLiteral("business/") + segment + QStringLiteral("/tg-prompts"), [&bot](const Call&) {
        return bot.prompts ? botJson(*bot.prompts) : FakeResponse::empty(404);
    });
    serve("PUT", QStringLiteral("business/") + segment + QStringLiteral("/tg-prompts"), [&bot](const Call& call) {
        const std::optional<boost::json::object> body = botBody(call.request);
        if (!body)
            return FakeResponse::text(400, "bad body");
        bot.prompts = *body;
        return botJson(*body);
    });

    // The binding: a save changes the keys it sends, nothing else.
    serve("GET", QStringLiteral("social/telegram/binding/") + segment, [&bot](const Call&) { return botJson(bot.binding); });
    serve("GET", QStringLiteral("botpos/binding/") + segment, [&bot](const Call&) { return botJson(bot.binding); });
    serve("POST", QStringLiteral("social/telegram/settings/binding-upsert"), [&bot](const Call& call) {
        const std::optional<boost::json::object> body = botBody(call.request);
        if (!body)
            return FakeResponse::json(400, boost::json::value{{"message", "So'rov noto'g'ri"}});
        for (const auto& [key, value] : *body) {
            if (key != "businessId")
                bot.binding[key] = value;
        }
        return botJson(bot.binding);
    });
    serve("POST", QStringLiteral("social/telegram/settings/") + segment + QStringLiteral("/(group|channel)/ai-toggle"),
          [&bot](const Call& call) {
              const std::optional<boost::json::object> body = botBody(call.request);
              const boost::json::value* enabled = body ? body->if_contains("enabled") : nullptr;
              if (!enabled || !enabled->is_bool())
                  return FakeResponse::text(400, "enabled kerak");
              bot.binding[call.path[1] == u"group" ? "groupAiEnabled" : "channelAiEnabled"] = enabled->as_bool();
              return FakeResponse::text(200, "OK");
          });

    // The menu buttons.
    serve("GET", QStringLiteral("admin/bot-buttons/business/") + segment, [&bot](const Call&) { return botJson(bot.buttons); });
    serve("POST", QStringLiteral("admin/bot-buttons"), [&bot](const Call& call) {
        std::optional<boost::json::object> body = botBody(call.request);
        if (!body)
            return FakeResponse::json(400, boost::json::value{{"message", "So'rov noto'g'ri"}});
        (*body)["id"] = bot.nextId++;
        bot.buttons.push_back(*body);
        return botJson(*body);
    });
    serve("PUT", QStringLiteral("admin/bot-buttons/") + segment, [&bot](const Call& call) {
        std::optional<boost::json::object> body = botBody(call.request);
        for (boost::json::value& button : bot.buttons) {
            if (body && toolkit::json::anyAsText(button.as_object().at("id")) == call.path[0]) {
                button = *body;
                return botJson(*body);
            }
        }
        return FakeResponse::json(404, boost::json::value{{"message", "Tugma topilmadi"}});
    });
    serve("DELETE", QStringLiteral("admin/bot-buttons/") + segment, [&bot](const Call& call) {
        const std::size_t before = bot.buttons.size();
        bot.buttons.erase(std::remove_if(bot.buttons.begin(), bot.buttons.end(),
                                         [&call](const boost::json::value& button) {
                                             return toolkit::json::anyAsText(button.as_object().at("id")) ==
                                                    call.path[0];
                                         }),
                          bot.buttons.end());
        return bot.buttons.size() == before ? FakeResponse::empty(404) : FakeResponse::empty(200);
    });

    // The sent posts, 20 a page, newest first.
    serve("GET", QStringLiteral("botpos/tg-posts/") + segment, [&bot](const Call& call) {
        const int page = std::max(0, call.request.queryValue(QStringLiteral("page")).toInt());
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        boost::json::array content;
        for (std::size_t index = std::size_t(page) * size; index < bot.posts.size() && content.size() < std::size_t(size);
             ++index)
            content.push_back(bot.posts[index]);
        const qint64 pages = (static_cast<qint64>(bot.posts.size()) + size - 1) / size;
        return botJson(boost::json::object{{"content", content}, {"page", page}, {"totalPages", pages}});
    });
    serve("DELETE", QStringLiteral("botpos/tg-posts/item/") + segment, [&bot](const Call& call) {
        bot.posts.erase(std::remove_if(bot.posts.begin(), bot.posts.end(),
                                       [&call](const boost::json::value& post) {
                                           return toolkit::json::anyAsText(post.as_object().at("id")) == call.path[0];
                                       }),
                        bot.posts.end());
        return FakeResponse::empty(200);
    });
    serve("PUT", QStringLiteral("botpos/tg-posts/item/") + segment, [&bot](const Call& call) {
        const std::optional<boost::json::object> body = botBody(call.request);
        for (boost::json::value& post : bot.posts) {
            boost::json::object& stored = post.as_object();
            if (body && toolkit::json::anyAsText(stored.at("id")) == call.path[0]) {
                if (const boost::json::value* text = body->if_contains("text"); text && text->is_string())
                    stored["postText"] = *text;
                return botJson(stored);
            }
        }
        return FakeResponse::empty(404);
    });
    serve("POST", QStringLiteral("social/telegram/channels/posts/") + segment + QStringLiteral("/prompt"),
          [&bot](const Call& call) {
              const std::optional<boost::json::object> body = botBody(call.request);
              for (boost::json::value& post : bot.posts) {
                  boost::json::object& stored = post.as_object();
                  if (body && toolkit::json::anyAsText(stored.at("id")) == call.path[0]) {
                      stored["postPrompt"] = body->contains("prompt") ? body->at("prompt") : nullptr;
                      return FakeResponse::text(200, "OK");
                  }
              }
              return FakeResponse::text(404, "Post topilmadi");
          });
    serve("POST", QStringLiteral("botpos/broadcast"), [&bot](const Call& call) {
        const std::optional<boost::json::object> body = botBody(call.request);
        if (!body)
            return FakeResponse::text(400, "bad body");
        boost::json::object post{{"id", std::to_string(bot.nextId++)},
                                 {"mediaType", body->contains("type") ? body->at("type") : "TEXT"},
                                 {"postText", body->contains("text") ? body->at("text") : ""},
                                 {"postedAt", QDateTime::currentMSecsSinceEpoch()}};
        bot.posts.insert(bot.posts.begin(), post);
        return FakeResponse::text(200, "OK");
    });

    // The tracking-link campaigns.
    serve("GET", QStringLiteral("campaigns"), [&bot](const Call&) { return botJson(bot.campaigns); });
    serve("GET", QStringLiteral("campaigns/summary"), [&bot](const Call&) {
        qint64 clicks = 0;
        qint64 starts = 0;
        qint64 joins = 0;
        for (const boost::json::value& campaign : bot.campaigns) {
            clicks += campaign.at("clicks").to_number<qint64>();
            starts += campaign.at("botStarts").to_number<qint64>();
            joins += campaign.at("joins").to_number<qint64>();
        }
        return botJson(boost::json::object{{"totalClicks", clicks},
                                        {"totalBotStarts", starts},
                                        {"totalJoinsChannel", joins},
                                        {"totalUniqueClicks", clicks * 4 / 5},
                                        {"totalUniqueUsers", starts + joins},
                                        {"totalAudience", clicks * 3},
                                        {"totalCustomers", 42},
                                        {"totalTrades", 18},
                                        {"tradesTotalSum", 5400000.0},
                                        {"tradesTotalProfit", 1350000.0},
                                        {"currency", "UZS"}});
    });
    serve("POST", QStringLiteral("campaigns"), [&bot](const Call& call) {
        std::optional<boost::json::object> body = botBody(call.request);
        if (!body)
            return FakeResponse::json(400, boost::json::value{{"message", "So'rov noto'g'ri"}});
        (*body)["id"] = bot.nextId++;
        (*body)["clicks"] = 0;
        (*body)["botStarts"] = 0;
        (*body)["joins"] = 0;
        bot.campaigns.push_back(*body);
        return botJson(*body);
    });
}

}  // namespace kavsar::demo
