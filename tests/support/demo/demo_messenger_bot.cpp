// The demo shop's Telegram bot: its settings (not set yet, so the first read is a 404, as
// are the AI texts), its mode, the group it is bound to and its menu buttons, kept in memory for
// as long as the demo runs. Its sent posts and campaigns are the bot posts' (demo_bot_posts.cpp).

#include "demo_server.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>


namespace kavsar::demo {

using testing::FakeResponse;

struct DemoMessengerBot {
    std::optional<boost::json::object> settings;
    std::optional<boost::json::object> prompts;
    bool secretary = false;
    boost::json::object binding;
    boost::json::array buttons;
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

    serve("POST", QStringLiteral("social/telegram/channels/posts/") + segment + QStringLiteral("/prompt"),
          [this](const Call& call) {
              const std::optional<boost::json::object> body = botBody(call.request);
              for (boost::json::object& stored : m_botPosts->posts) {
                  if (body && toolkit::json::anyAsText(stored.at("id")) == call.path[0]) {
                      stored["postPrompt"] = body->contains("prompt") ? body->at("prompt") : nullptr;
                      return FakeResponse::text(200, "OK");
                  }
              }
              return FakeResponse::text(404, "Post topilmadi");
          });
}

}  // namespace kavsar::demo
