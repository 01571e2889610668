// The demo shop's role dashboards: once composed, every single-role account's role has a
// configuration of cards and a side menu, kept as the program saves it; the roles of the
// business are listed; a tutorial video plays from the demo's own embed page.

#include "demo_server.h"

#include "toolkit/json/json.h"

namespace kavsar::demo {

namespace {

using testing::FakeResponse;

FakeResponse dashboardAnswer(int status, boost::json::value object) {
    boost::json::object body;
    body["success"] = status == 200;
    body["message"] = status == 200 ? "OK" : "Dashboard topilmadi";
    body["object"] = std::move(object);
    return FakeResponse::json(status, boost::json::value(std::move(body)));
}

boost::json::object card(const char* pageKey, const char* title = nullptr) {
    boost::json::object item;
    item["pageKey"] = pageKey;
    if (title)
        item["title"] = title;
    return item;
}

boost::json::object node(const char* pageKey, boost::json::array children = {}) {
    boost::json::object entry;
    entry["pageKey"] = pageKey;
    entry["icon"] = nullptr;
    entry["color"] = nullptr;
    entry["children"] = std::move(children);
    return entry;
}

boost::json::object configurationOf(const QStringList& pages, const QString& videoTitle) {
    boost::json::array items;
    boost::json::array menu;
    for (const QString& page : pages) {
        const std::string key = page.toStdString();
        items.push_back(card(key.c_str()));
        menu.push_back(node(key.c_str()));
    }
    boost::json::object video = card("video_tutorial", videoTitle.toStdString().c_str());
    video["description"] = "Ilovadan foydalanish bo‘yicha qisqa video";
    video["videoUrl"] = "https://youtu.be/dQw4w9WgXcQ";
    video["color"] = "#DC2626";
    boost::json::object translations;
    translations["ru"] = {{"title", "Видеоурок"}, {"description", "Короткое видео о работе в программе"}};
    translations["en"] = {{"title", "Video lesson"}, {"description", "A short video on using the program"}};
    video["translations"] = std::move(translations);
    items.push_back(video);
    menu.push_back(node("video_tutorial"));
    boost::json::object configuration;
    configuration["items"] = std::move(items);
    configuration["menu"] = std::move(menu);
    configuration["sourceLanguage"] = "uz";
    return configuration;
}

}  // namespace

void DemoServer::composeRoleDashboards() {
    for (const DemoAccount& account : m_shop.accounts) {
        const QStringList& permissions = account.user.role.permissions;
        QStringList pages;
        if (permissions.contains(u"AGENT"))
            pages = {QStringLiteral("trades"), QStringLiteral("customers"), QStringLiteral("products"),
                     QStringLiteral("waiting")};
        else if (permissions.contains(u"TRADER"))
            pages = {QStringLiteral("trade_window"), QStringLiteral("trades"), QStringLiteral("customers")};
        else if (permissions.contains(u"ISHLAB_CHIQARUVVCHI"))
            pages = {QStringLiteral("production"), QStringLiteral("production_requests"), QStringLiteral("content")};
        else if (permissions.contains(u"RORAVUZU"))
            pages = {QStringLiteral("products"), QStringLiteral("purchases"), QStringLiteral("revision")};
        else if (permissions.contains(u"DELIVERY"))
            pages = {QStringLiteral("customer_delivery"), QStringLiteral("cars")};
        else
            continue;
        m_roleDashboards.insert(account.user.role.id, configurationOf(pages, QStringLiteral("Video darslik")));
    }
}

void DemoServer::installRoleDashboardRoutes() {
    serve("GET", QStringLiteral("role/([^/]+)/dashboard"), [this](const Call& call) {
        const auto found = m_roleDashboards.constFind(call.path.at(0));
        if (found == m_roleDashboards.cend())
            return dashboardAnswer(404, nullptr);
        return dashboardAnswer(200, found.value());
    });
    serve("PUT", QStringLiteral("role/([^/]+)/dashboard"), [this](const Call& call) {
        const boost::json::value body = call.request.json();
        if (!body.is_object())
            return dashboardAnswer(400, nullptr);
        m_roleDashboards.insert(call.path.at(0), body.get_object());
        return dashboardAnswer(200, body);
    });
    serve("GET", QStringLiteral("role/get-by-business/([^/]+)"), [this](const Call&) {
        boost::json::array roles;
        for (const DemoAccount& account : m_shop.accounts) {
            boost::json::object role;
            role["id"] = account.user.role.id.toStdString();
            role["name"] = account.user.role.name.toStdString();
            roles.push_back(std::move(role));
        }
        return dashboardAnswer(200, std::move(roles));
    });
    // The embed page of a tutorial video: a still card that names the video.
    m_http.route("GET", testing::Match::Regex, QStringLiteral("^/video/embed/([A-Za-z0-9_-]+)$"),
                 [](const testing::RecordedRequest&) {
                     return FakeResponse::text(200,
                                               "<!doctype html><html><body style=\"margin:0;background:#111;"
                                               "color:#fff;font:20px sans-serif;display:flex;align-items:center;"
                                               "justify-content:center;height:100vh\">Demo video</body></html>",
                                               "text/html; charset=utf-8");
                 });
}

}  // namespace kavsar::demo
