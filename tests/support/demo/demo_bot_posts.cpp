// The messenger bot's posts and tracking-link campaigns of the demo shop: a bound channel and
// discussion group, a few sent posts, and three campaigns with their figures. Broadcasts and
// quiz chains are kept as they arrived, so a test can read the exact bodies.

#include "demo_server.h"
#include "toolkit/json/json.h"

#include <QDateTime>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;

boost::json::object botPostsParse(const testing::RecordedRequest& request) {
    try {
        boost::json::value body = request.json();
        if (body.is_object())
            return body.as_object();
    } catch (const std::exception&) {
    }
    return {};
}

boost::json::object demoCampaign(const char* id, const char* name, const char* type, qint64 clicks, qint64 joins,
                                 qint64 customers, qint64 trades, double budget, double revenue, double profit) {
    boost::json::object campaign;
    campaign["id"] = id;
    campaign["name"] = name;
    campaign["destinationType"] = type;
    campaign["redirectUrl"] = std::string("https://t.example/c/") + id;
    campaign["targetLink"] = std::string("https://t.me/kavsar_demo_bot?start=") + id;
    campaign["clicksCount"] = clicks;
    campaign["uniqueClicksCount"] = clicks * 8 / 10;
    campaign["joinsCount"] = joins;
    campaign["customersCount"] = customers;
    campaign["tradesCount"] = trades;
    campaign["budgetAmount"] = budget;
    campaign["currency"] = "UZS";
    campaign["tradesTotalSum"] = revenue;
    campaign["tradesTotalProfit"] = profit;
    if (budget > 0) {
        campaign["costPerClick"] = clicks > 0 ? budget / double(clicks) : 0.0;
        campaign["costPerJoin"] = joins > 0 ? budget / double(joins) : 0.0;
        campaign["roas"] = revenue / budget;
        campaign["paybackPercent"] = (profit - budget) / budget * 100.0;
        campaign["cac"] = customers > 0 ? budget / double(customers) : 0.0;
        campaign["breakevenRemaining"] = profit < budget ? budget - profit : 0.0;
    }
    campaign["clickRate"] = 12.5;
    campaign["joinRate"] = clicks > 0 ? double(joins) / double(clicks) * 100.0 : 0.0;
    campaign["avgOrderValue"] = trades > 0 ? revenue / double(trades) : 0.0;
    campaign["profitMargin"] = revenue > 0 ? profit / revenue * 100.0 : 0.0;
    campaign["audienceSize"] = 20000;
    return campaign;
}

}  // namespace

void DemoServer::installBotPostRoutes() {
    m_botPosts = std::make_shared<BotPostsBook>();
    BotPostsBook& book = *m_botPosts;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 hour = 3'600'000;
    const auto post = [&](const char* id, const char* type, const char* text, const char* prompt, qint64 at) {
        boost::json::object record;
        record["id"] = id;
        record["mediaType"] = type;
        record["postText"] = text;
        record["postPrompt"] = prompt;
        record["postedAt"] = at;
        record["buttonsJson"] = boost::json::array{boost::json::object{{"text", "Katalog"}, {"url", "https://shop.example"}}};
        return record;
    };
    book.posts = {
        post("tg-1", "TEXT", "Bugun barcha choy turlariga 15% chegirma!", "Narxlar: qora choy 25 000, yashil 28 000.",
             now - 2 * hour),
        post("tg-2", "POLL", "Qaysi mahsulotni ko‘proq xohlaysiz?", "", now - 26 * hour),
        post("tg-3", "QUIZ", "Kavsar do‘koni qachon ochilgan?", "", now - 50 * hour),
    };
    book.campaigns = {
        demoCampaign("cmp-1", "Instagram Sentyabr", "BOT", 1240, 410, 96, 58, 1'500'000, 4'350'000, 1'870'000),
        demoCampaign("cmp-2", "Kanal e’loni", "CHANNEL", 820, 300, 40, 22, 800'000, 1'100'000, 520'000),
        demoCampaign("cmp-3", "Guruh taklifi", "GROUP", 150, 60, 6, 3, 0, 240'000, 90'000),
    };

    serve("GET", QStringLiteral("botpos/binding/([^/]+)"), [](const Call&) {
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"allowedChannelId", -1001234567},
                                                                                {"allowedGroupId", nullptr},
                                                                                {"allowedDiscussionGroupId", -1007654321}}));
    });
    serve("POST", QStringLiteral("botpos/broadcast"), [this](const Call& call) {
        const boost::json::object body = botPostsParse(call.request);
        if (body.empty() || !body.contains("type"))
            return FakeResponse::text(400, "bad post");
        m_botPosts->broadcasts.append(call.request.body);
        boost::json::object record;
        record["id"] = toJsonString(QStringLiteral("tg-%1").arg(++m_nextId));
        record["mediaType"] = body.at("type");
        record["postText"] = body.contains("text") ? body.at("text") : boost::json::value("");
        if (const boost::json::value* media = body.if_contains("mediaUrl"))
            record["mediaUrl"] = *media;
        record["postPrompt"] = "";
        record["postedAt"] = QDateTime::currentMSecsSinceEpoch();
        m_botPosts->posts.prepend(record);
        return FakeResponse::text(200, "OK");
    });
    serve("POST", QStringLiteral("botpos/quiz-chain/start"), [this](const Call& call) {
        const boost::json::object body = botPostsParse(call.request);
        const boost::json::value* set = body.if_contains("quizSet");
        if (!set || !set->is_array() || set->as_array().empty())
            return FakeResponse::text(400, "bad quiz");
        m_botPosts->quizChains.append(call.request.body);
        return FakeResponse::text(200, "OK");
    });
    serve("GET", QStringLiteral("botpos/tg-posts/([^/]+)"), [this](const Call& call) {
        const int page = call.request.queryValue(QStringLiteral("page")).toInt();
        const int size = std::max(1, call.request.queryValue(QStringLiteral("size")).toInt());
        const QList<boost::json::object>& posts = m_botPosts->posts;
        boost::json::array content;
        for (qsizetype i = qsizetype(page) * size; i < std::min(posts.size(), qsizetype(page + 1) * size); ++i)
            content.emplace_back(posts[i]);
        const qsizetype pages = (posts.size() + size - 1) / size;
        return FakeResponse::json(200, boost::json::value(boost::json::object{
                                           {"content", std::move(content)}, {"page", page}, {"totalPages", pages}}));
    });
    serve("PUT", QStringLiteral("botpos/tg-posts/item/([^/]+)"), [this](const Call& call) {
        const boost::json::object body = botPostsParse(call.request);
        for (boost::json::object& record : m_botPosts->posts) {
            if (toolkit::json::anyAsText(record.at("id")) != call.path[0])
                continue;
            m_botPosts->edits.append(call.request.body);
            if (const boost::json::value* text = body.if_contains("text"); text && !text->is_null())
                record["postText"] = *text;
            if (const boost::json::value* media = body.if_contains("mediaUrl"))
                record["mediaUrl"] = *media;
            if (const boost::json::value* buttons = body.if_contains("buttons"))
                record["buttonsJson"] = *buttons;
            return FakeResponse::json(200, boost::json::value(record));
        }
        return FakeResponse::json(404, boost::json::value(boost::json::object{{"message", "post not found"}}));
    });
    serve("DELETE", QStringLiteral("botpos/tg-posts/item/([^/]+)"), [this](const Call& call) {
        const qsizetype before = m_botPosts->posts.size();
        m_botPosts->posts.removeIf(
            [&](const boost::json::object& record) { return toolkit::json::anyAsText(record.at("id")) == call.path[0]; });
        return before == m_botPosts->posts.size() ? FakeResponse::text(404, "not found") : FakeResponse::text(200, "OK");
    });
    serve("GET", QStringLiteral("campaigns"), [this](const Call& call) {
        if (call.request.queryValue(QStringLiteral("businessId")) != m_shop.businessId)
            return FakeResponse::json(200, boost::json::value(boost::json::array()));
        boost::json::array list;
        for (const boost::json::object& campaign : m_botPosts->campaigns)
            list.emplace_back(campaign);
        return FakeResponse::json(200, boost::json::value(std::move(list)));
    });
    serve("GET", QStringLiteral("campaigns/summary"), [this](const Call&) {
        qint64 clicks = 0, unique = 0, starts = 0, group = 0, channel = 0, customers = 0, trades = 0;
        double revenue = 0, profit = 0, budget = 0;
        for (const boost::json::object& campaign : m_botPosts->campaigns) {
            const QString type = toolkit::json::anyAsText(campaign.at("destinationType"));
            clicks += campaign.at("clicksCount").to_number<qint64>();
            unique += campaign.at("uniqueClicksCount").to_number<qint64>();
            const qint64 joins = campaign.at("joinsCount").to_number<qint64>();
            (type == u"BOT" ? starts : type == u"GROUP" ? group : channel) += joins;
            customers += campaign.at("customersCount").to_number<qint64>();
            trades += campaign.at("tradesCount").to_number<qint64>();
            revenue += campaign.at("tradesTotalSum").to_number<double>();
            profit += campaign.at("tradesTotalProfit").to_number<double>();
            budget += campaign.at("budgetAmount").to_number<double>();
        }
        boost::json::object summary{{"clicks", clicks},
                                    {"totalUniqueClicks", unique},
                                    {"totalBotStarts", starts},
                                    {"joinsGroup", group},
                                    {"totalJoinsChannel", channel},
                                    {"totalAudience", 20000},
                                    {"totalCustomers", customers},
                                    {"totalTrades", trades},
                                    {"tradesTotalSum", revenue},
                                    {"tradesTotalProfit", profit},
                                    {"roas", budget > 0 ? revenue / budget : 0.0},
                                    {"paybackPercent", budget > 0 ? (profit - budget) / budget * 100.0 : 0.0},
                                    {"cac", customers > 0 ? budget / double(customers) : 0.0},
                                    {"aov", trades > 0 ? revenue / double(trades) : 0.0},
                                    {"profitMargin", revenue > 0 ? profit / revenue * 100.0 : 0.0},
                                    {"currency", "UZS"}};
        return FakeResponse::json(200, boost::json::value(std::move(summary)));
    });
    serve("POST", QStringLiteral("campaigns"), [this](const Call& call) {
        const boost::json::object body = botPostsParse(call.request);
        const boost::json::value* name = body.if_contains("name");
        if (!name || !name->is_string() || name->as_string().empty())
            return FakeResponse::json(400, boost::json::value(boost::json::object{{"message", "name required"}}));
        m_botPosts->createdCampaigns.append(call.request.body);
        const QString id = QStringLiteral("cmp-%1").arg(++m_nextId);
        boost::json::object campaign = demoCampaign(id.toUtf8().constData(), "", "BOT", 0, 0, 0, 0, 0, 0, 0);
        for (const auto& entry : body)
            campaign[entry.key()] = entry.value();
        m_botPosts->campaigns.append(campaign);
        return FakeResponse::json(200, boost::json::value(campaign));
    });
}

}  // namespace kavsar::demo
