// The work standards of the demo shop: the seller's and the warehouse keeper's standards with
// their scored rules, and a month of scores the owner gave the staff under them.

#include "demo_server.h"
#include "toolkit/json/json.h"

#include <QDateTime>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;
using toolkit::json::toQString;

FakeResponse standardsOk(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

FakeResponse standardsRefused(int status, const char* message) {
    return FakeResponse::json(status, boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

QString standardsText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return value->is_string() ? toQString(value->get_string()) : toolkit::json::anyAsText(*value);
}

}  // namespace

struct DemoServer::StandardsBook {
    struct Rule {
        qint64 id = 0;
        QString name;
        QString description;
        qint64 score = 0;
        std::optional<qint64> orderIndex;
    };
    struct Standard {
        qint64 id = 0;
        QString name;
        std::optional<QString> description;
        QStringList roleIds;
        QList<Rule> rules;
    };
    struct Score {
        qint64 id = 0;
        QString userId;
        QString appliedById;
        qint64 standardId = 0;
        qint64 ruleId = 0;
        std::optional<QString> comment;
        qint64 score = 0;
        qint64 createdAt = 0;
    };
    QList<Standard> standards;
    QList<Score> scores;  // newest first
    qint64 nextId = 100;

    Standard* standard(qint64 id) {
        for (Standard& standard : standards) {
            if (standard.id == id)
                return &standard;
        }
        return nullptr;
    }
};

void DemoServer::installStandardsRoutes() {
    m_standards = std::make_shared<StandardsBook>();
    StandardsBook& book = *m_standards;
    const auto accountId = [this](const char* login) {
        for (const DemoAccount& account : m_shop.accounts) {
            if (account.login == QLatin1String(login))
                return account;
        }
        return m_shop.accounts.first();
    };
    const DemoAccount owner = accountId("owner");
    const DemoAccount trader = accountId("trader");
    const DemoAccount warehouse = accountId("warehouse");
    book.standards = {
        {1,
         QStringLiteral("Kassa va mijozga xizmat"),
         QStringLiteral("Sotuvchining har kungi ishi: kassa, chek va mijoz bilan muomala"),
         {trader.user.role.id},
         {{11, QStringLiteral("Har bir savdoga chek berish"), QStringLiteral("Chek mijozga qo‘lda beriladi"), 5, 1},
          {12, QStringLiteral("Mijozni kutib olish"), QString(), 3, 2},
          {13, QStringLiteral("Kassani kunning oxirida topshirish"), QStringLiteral("Kamomadsiz"), 10, std::nullopt}}},
        {2,
         QStringLiteral("Ombor tartibi"),
         std::nullopt,
         {warehouse.user.role.id},
         {{21, QStringLiteral("Kirim hujjatini shu kuni kiritish"), QString(), 4, 1},
          {22, QStringLiteral("Yaroqlilik muddatini tekshirish"), QStringLiteral("Har dushanba"), 6, 2}}},
    };
    const qint64 day = 86'400'000;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    book.scores = {
        {3, trader.user.id, owner.user.id, 1, 11, QStringLiteral("Hafta davomida chekni unutmadi"), 5, now - 2 * day},
        {2, warehouse.user.id, owner.user.id, 2, 21, std::nullopt, -4, now - 5 * day},
        {1, trader.user.id, owner.user.id, 1, 12, QStringLiteral("Mijoz shikoyat qildi"), -3, now - 9 * day},
    };

    const auto ruleJson = [](const StandardsBook::Rule& rule) {
        return boost::json::object{{"id", rule.id},
                                   {"name", toJsonString(rule.name)},
                                   {"description", toJsonString(rule.description)},
                                   {"score", rule.score},
                                   {"orderIndex", rule.orderIndex ? boost::json::value(*rule.orderIndex) : nullptr}};
    };
    const auto standardJson = [this, ruleJson](const StandardsBook::Standard& standard, bool withRules) {
        boost::json::array roles;
        for (const QString& role : standard.roleIds)
            roles.push_back(toJsonString(role));
        boost::json::object object{
            {"id", standard.id},
            {"businessId", toJsonString(m_shop.businessId)},
            {"name", toJsonString(standard.name)},
            {"description", standard.description ? boost::json::value(toJsonString(*standard.description)) : nullptr},
            {"rulesCount", standard.rules.size()},
            {"roleIds", std::move(roles)}};
        if (withRules) {
            boost::json::array rules;
            for (const StandardsBook::Rule& rule : standard.rules)
                rules.push_back(ruleJson(rule));
            object["rules"] = std::move(rules);
        }
        return object;
    };
    const auto readStandard = [](const boost::json::object& body, StandardsBook::Standard& standard) {
        standard.name = standardsText(body, "name");
        const QString description = standardsText(body, "description");
        standard.description = description.isEmpty() ? std::nullopt : std::optional<QString>(description);
        standard.roleIds.clear();
        if (const boost::json::value* roles = body.if_contains("roleIds"); roles && roles->is_array()) {
            for (const boost::json::value& role : roles->get_array())
                standard.roleIds << toolkit::json::anyAsText(role);
        }
    };
    const auto readRule = [](const boost::json::object& body, StandardsBook::Rule& rule) {
        rule.name = standardsText(body, "name");
        rule.description = standardsText(body, "description");
        const boost::json::value* score = body.if_contains("score");
        rule.score = score && score->is_int64() ? score->get_int64() : 0;
        const boost::json::value* order = body.if_contains("orderIndex");
        rule.orderIndex = order && order->is_int64() ? std::optional<qint64>(order->get_int64()) : std::nullopt;
    };
    const QString number = QStringLiteral("([0-9]+)");
    const QString segment = QStringLiteral("([^/]+)");

    serve("GET", QStringLiteral("hr/standards"), [this, &book, standardJson](const Call& call) {
        if (call.request.queryValue(QStringLiteral("businessId")) != m_shop.businessId)
            return standardsOk(boost::json::array{});
        boost::json::array list;
        for (const StandardsBook::Standard& standard : std::as_const(book.standards))
            list.push_back(standardJson(standard, false));
        return standardsOk(std::move(list));
    });
    serve("GET", QStringLiteral("hr/standards/by-role/") + segment, [&book, standardJson](const Call& call) {
        boost::json::array list;
        for (const StandardsBook::Standard& standard : std::as_const(book.standards)) {
            if (standard.roleIds.contains(call.path[0]))
                list.push_back(standardJson(standard, true));
        }
        return standardsOk(std::move(list));
    });
    serve("GET", QStringLiteral("hr/standards/") + number, [&book, standardJson](const Call& call) {
        if (const StandardsBook::Standard* standard = book.standard(call.path[0].toLongLong()))
            return standardsOk(standardJson(*standard, true));
        return standardsRefused(404, "Standart topilmadi");
    });
    serve("POST", QStringLiteral("hr/standards"), [&book, standardJson, readStandard](const Call& call) {
        const boost::json::value body = call.request.json();
        if (!body.is_object() || standardsText(body.get_object(), "name").trimmed().isEmpty())
            return standardsRefused(400, "Standart nomi kiritilmagan");
        StandardsBook::Standard standard;
        standard.id = book.nextId++;
        readStandard(body.get_object(), standard);
        book.standards.append(standard);
        return standardsOk(standardJson(standard, true));
    });
    serve("PUT", QStringLiteral("hr/standards/") + number, [&book, standardJson, readStandard](const Call& call) {
        StandardsBook::Standard* standard = book.standard(call.path[0].toLongLong());
        const boost::json::value body = call.request.json();
        if (!standard)
            return standardsRefused(404, "Standart topilmadi");
        if (!body.is_object() || standardsText(body.get_object(), "name").trimmed().isEmpty())
            return standardsRefused(400, "Standart nomi kiritilmagan");
        readStandard(body.get_object(), *standard);
        return standardsOk(standardJson(*standard, true));
    });
    serve("DELETE", QStringLiteral("hr/standards/") + number, [&book](const Call& call) {
        const qint64 id = call.path[0].toLongLong();
        if (!book.standards.removeIf([id](const StandardsBook::Standard& standard) { return standard.id == id; }))
            return standardsRefused(404, "Standart topilmadi");
        return standardsOk(nullptr);
    });
    serve("POST", QStringLiteral("hr/standards/") + number + QStringLiteral("/rules"),
          [&book, ruleJson, readRule](const Call& call) {
              StandardsBook::Standard* standard = book.standard(call.path[0].toLongLong());
              const boost::json::value body = call.request.json();
              if (!standard)
                  return standardsRefused(404, "Standart topilmadi");
              if (!body.is_object())
                  return standardsRefused(400, "Qoida noto‘g‘ri");
              StandardsBook::Rule rule;
              rule.id = book.nextId++;
              readRule(body.get_object(), rule);
              standard->rules.append(rule);
              return standardsOk(ruleJson(rule));
          });
    serve("PUT", QStringLiteral("hr/standards/") + number + QStringLiteral("/rules/") + number,
          [&book, ruleJson, readRule](const Call& call) {
              StandardsBook::Standard* standard = book.standard(call.path[0].toLongLong());
              const boost::json::value body = call.request.json();
              if (!standard || !body.is_object())
                  return standardsRefused(404, "Standart topilmadi");
              for (StandardsBook::Rule& rule : standard->rules) {
                  if (rule.id == call.path[1].toLongLong()) {
                      readRule(body.get_object(), rule);
                      return standardsOk(ruleJson(rule));
                  }
              }
              return standardsRefused(404, "Qoida bu standartga tegishli emas");
          });
    serve("DELETE", QStringLiteral("hr/standards/") + number + QStringLiteral("/rules/") + number,
          [&book](const Call& call) {
              StandardsBook::Standard* standard = book.standard(call.path[0].toLongLong());
              const qint64 id = call.path[1].toLongLong();
              if (!standard || !standard->rules.removeIf([id](const StandardsBook::Rule& rule) { return rule.id == id; }))
                  return standardsRefused(404, "Qoida topilmadi");
              return standardsOk(nullptr);
          });

    const auto userShort = [](const DemoAccount& account) {
        return boost::json::object{{"id", toJsonString(account.user.id)},
                                   {"firstName", toJsonString(account.user.firstName)},
                                   {"lastName", toJsonString(account.user.lastName)},
                                   {"username", toJsonString(account.user.username)},
                                   {"phoneNumber", nullptr},
                                   {"active", true}};
    };
    const auto fullNameOf = [this](const QString& id) -> std::optional<QString> {
        for (const DemoAccount& account : m_shop.accounts) {
            if (account.user.id == id)
                return (account.user.firstName + QLatin1Char(' ') +
                        account.user.lastName)
                    .trimmed();
        }
        return std::nullopt;
    };
    const auto scoreJson = [&book, fullNameOf](const StandardsBook::Score& score) {
        const StandardsBook::Standard* standard = book.standard(score.standardId);
        boost::json::value ruleName = nullptr;
        if (standard) {
            for (const StandardsBook::Rule& rule : standard->rules) {
                if (rule.id == score.ruleId)
                    ruleName = toJsonString(rule.name);
            }
        }
        const std::optional<QString> giver = fullNameOf(score.appliedById);
        return boost::json::object{
            {"id", score.id},
            {"userId", toJsonString(score.userId)},
            {"userFullName", toJsonString(fullNameOf(score.userId).value_or(QString()))},
            {"appliedById", toJsonString(score.appliedById)},
            {"appliedByFullName", giver ? boost::json::value(toJsonString(*giver)) : nullptr},
            {"standardId", score.standardId},
            {"standardName", standard ? boost::json::value(toJsonString(standard->name)) : nullptr},
            {"ruleId", score.ruleId},
            {"ruleName", ruleName},
            {"comment", score.comment ? boost::json::value(toJsonString(*score.comment)) : nullptr},
            {"score", score.score},
            {"approved", true},
            {"createdAt", score.createdAt}};
    };
    serve("GET", QStringLiteral("hr/standard-scores/search"), [this, &book, scoreJson](const Call& call) {
        if (call.request.queryValue(QStringLiteral("businessId")) != m_shop.businessId)
            return standardsRefused(200, "History topilmadi");
        const QString userId = call.request.queryValue(QStringLiteral("userId"));
        const QString giverId = call.request.queryValue(QStringLiteral("appliedById"));
        const int page = qMax(0, call.request.queryValue(QStringLiteral("page")).toInt());
        const int size = qBound(1, call.request.queryValue(QStringLiteral("size")).toInt(), 50);
        QList<StandardsBook::Score> matching;
        for (const StandardsBook::Score& score : std::as_const(book.scores)) {
            if ((userId.isEmpty() || score.userId == userId) && (giverId.isEmpty() || score.appliedById == giverId))
                matching << score;
        }
        boost::json::array content;
        for (qsizetype i = qsizetype(page) * size; i < matching.size() && i < qsizetype(page + 1) * size; ++i)
            content.push_back(scoreJson(matching[i]));
        const qsizetype pages = (matching.size() + size - 1) / size;
        return standardsOk(boost::json::object{{"content", std::move(content)},
                                               {"page", page},
                                               {"size", size},
                                               {"totalPages", pages},
                                               {"totalElements", matching.size()},
                                               {"last", page + 1 >= pages}});
    });
    serve("GET", QStringLiteral("hr/standard-scores/search-users"), [this, userShort](const Call& call) {
        const QString query = call.request.queryValue(QStringLiteral("query")).trimmed();
        boost::json::array users;
        for (const DemoAccount& account : m_shop.accounts) {
            const QString name = account.user.firstName + QLatin1Char(' ') +
                                 account.user.lastName + QLatin1Char(' ') + account.user.username;
            if (name.contains(query, Qt::CaseInsensitive))
                users.push_back(userShort(account));
        }
        return standardsOk(std::move(users));
    });
    serve("GET", QStringLiteral("hr/standard-scores/applied-by-users"), [this, &book, userShort](const Call&) {
        boost::json::array users;
        for (const DemoAccount& account : m_shop.accounts) {
            const bool gave = std::any_of(book.scores.cbegin(), book.scores.cend(), [&account](const auto& score) {
                return score.appliedById == account.user.id;
            });
            if (gave)
                users.push_back(userShort(account));
        }
        return standardsOk(std::move(users));
    });
    serve("POST", QStringLiteral("hr/standard-scores"), [&book](const Call& call) {
        const boost::json::value body = call.request.json();
        const boost::json::object* object = body.if_object();
        if (!object)
            return standardsRefused(400, "Ball noto‘g‘ri");
        StandardsBook::Score score;
        score.id = book.nextId++;
        score.userId = standardsText(*object, "userId");
        score.appliedById = standardsText(*object, "appliedById");
        score.standardId = standardsText(*object, "standardId").toLongLong();
        score.ruleId = standardsText(*object, "ruleId").toLongLong();
        const QString comment = standardsText(*object, "comment");
        score.comment = comment.isEmpty() ? std::nullopt : std::optional<QString>(comment);
        score.score = standardsText(*object, "score").toLongLong();
        score.createdAt = QDateTime::currentMSecsSinceEpoch();
        const StandardsBook::Standard* standard = book.standard(score.standardId);
        const bool ruleOfStandard =
            standard && std::any_of(standard->rules.cbegin(), standard->rules.cend(),
                                    [&score](const StandardsBook::Rule& rule) { return rule.id == score.ruleId; });
        if (!ruleOfStandard)
            return standardsRefused(200, "Qoida bu standartga tegishli emas");
        book.scores.prepend(score);
        return standardsOk(score.id);
    });
    serve("GET", QStringLiteral("hr/standard-scores/statistics/") + segment, [&book, scoreJson](const Call& call) {
        const qint64 from = call.request.queryValue(QStringLiteral("startDate")).toLongLong();
        const qint64 to = call.request.queryValue(QStringLiteral("endDate")).toLongLong();
        qint64 plus = 0;
        qint64 minus = 0;
        boost::json::array history;
        for (const StandardsBook::Score& score : std::as_const(book.scores)) {
            if (score.userId != call.path[0] || score.createdAt < from || score.createdAt > to)
                continue;
            (score.score >= 0 ? plus : minus) += score.score;
            history.push_back(scoreJson(score));
        }
        return standardsOk(boost::json::object{
            {"totalPlus", plus}, {"totalMinus", minus}, {"balance", plus + minus}, {"history", std::move(history)}});
    });
}

}  // namespace kavsar::demo
