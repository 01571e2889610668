// What a newcomer meets before having an account: the business categories of the sign-up,
// the checks of the registration chat, and the creation of the business, after which the new
// owner signs in like the demo accounts. None of these wants a token.

#include "demo_server.h"

#include "toolkit/json/json.h"

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using testing::RecordedRequest;

struct DemoCategory {
    const char* id;
    const char* name;
};

constexpr DemoCategory kDemoCategories[] = {
    {"cat-food", "Oziq-ovqat do'koni"},
    {"cat-clothes", "Kiyim-kechak"},
    {"cat-building", "Qurilish mollari"},
    {"cat-pharmacy", "Dorixona"},
};

FakeResponse plainAnswer(int status, const QByteArray& text) {
    return FakeResponse::text(status, text);
}

}  // namespace

bool DemoServer::loginTaken(const QString& login) const {
    for (const DemoAccount& account : m_shop.accounts) {
        if (account.login.compare(login, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

FakeResponse DemoServer::createBusiness(const RecordedRequest& request) {
    boost::json::value body;
    try {
        body = request.json();
    } catch (const std::exception&) {
        return plainAnswer(400, "So'rov noto'g'ri");
    }
    const boost::json::object* business = body.if_object();
    const boost::json::value* userDto = business ? business->if_contains("userDto") : nullptr;
    if (!userDto || !userDto->is_object())
        return plainAnswer(400, "So'rov noto'g'ri");
    const toolkit::json::Reader person(*userDto, "userDto");
    const QString login = person.anyAsText("username");
    const QString password = person.anyAsText("password");
    if (login.isEmpty() || password.isEmpty())
        return plainAnswer(400, "Login va parol kerak");
    if (loginTaken(login))
        return plainAnswer(409, "Bu login band");

    // The demo plays one shop: the new owner runs it with the owner's permissions, under the
    // name the chat gave, so everything the program then asks for has an answer.
    DemoAccount account = m_shop.accounts.first();
    account.login = login;
    account.password = password;
    account.description = QStringLiteral("signed up while the demo ran");
    account.user.id = QStringLiteral("u-new-%1").arg(m_nextId++);
    account.user.username = login;
    account.user.firstName = person.anyAsText("firstName");
    account.user.lastName = person.anyAsText("lastName");
    m_shop.accounts.append(account);
    return plainAnswer(200, "true");
}

void DemoServer::installSignUpRoutes() {
    m_http.on("GET", QStringLiteral("/api/business-category"), [](const RecordedRequest&) {
        boost::json::array categories;
        for (const DemoCategory& category : kDemoCategories)
            categories.push_back(boost::json::object{{"id", category.id}, {"name", category.name}});
        return FakeResponse::json(200, boost::json::value(std::move(categories)));
    });
    m_http.on("GET", QStringLiteral("/api/auth/check-username"), [this](const RecordedRequest& request) {
        return plainAnswer(200, loginTaken(request.queryValue(QStringLiteral("username"))) ? "false" : "true");
    });
    m_http.on("GET", QStringLiteral("/api/auth/check-phone"),
              [](const RecordedRequest&) { return plainAnswer(200, "true"); });
    m_http.on("POST", QStringLiteral("/api/business/create"),
              [this](const RecordedRequest& request) { return createBusiness(request); });
}

}  // namespace kavsar::demo
