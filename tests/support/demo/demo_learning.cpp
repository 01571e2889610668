// The learning of the demo shop: one course for the sellers (two lessons and a test), each
// employee's progress and the AI-analysed results of their tests, the adaptation plan per
// role and day, and the recruiting bot with its cameras. The lessons' videos play on the
// demo's own embed page, a stand-in that plays a 40-second video at eight times the speed.

#include "demo_learning.h"
#include "demo_server.h"
#include "toolkit/json/json.h"

#include <QUrlQuery>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using testing::Match;
using testing::RecordedRequest;
using toolkit::json::toJsonString;

FakeResponse learningOk(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

FakeResponse learningRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

QString learningText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return toolkit::json::anyAsText(*value);
}

boost::json::object learningBody(const RecordedRequest& request) {
    try {
        const boost::json::value body = request.json();
        if (const boost::json::object* object = body.if_object())
            return *object;
    } catch (const std::exception&) {
    }
    return {};
}

const char* const kDemoVideoPage =
    "<!doctype html><html><body style=\"margin:0;background:#111;color:#fff;font:18px sans-serif\">"
    "<video id=\"v\" style=\"display:none\"></video>"
    "<div id=\"t\" style=\"padding:24px\">Demo video</div><script>"
    "(function(){var q=new URLSearchParams(location.search);var v=document.getElementById('v');"
    "var pos=parseFloat(q.get('start')||'0'),playing=q.get('autoplay')==='1',last=Date.now(),speed=8,dur=40;"
    "function now(){var t=Date.now();if(playing){pos=Math.min(dur,pos+(t-last)/1000*speed);"
    "if(pos>=dur)playing=false;}last=t;return pos;}"
    "Object.defineProperty(v,'currentTime',{get:now,set:function(s){now();pos=Math.max(0,Math.min(dur,+s));}});"
    "Object.defineProperty(v,'duration',{get:function(){return dur;}});"
    "Object.defineProperty(v,'paused',{get:function(){now();return !playing;}});"
    "Object.defineProperty(v,'ended',{get:function(){return now()>=dur;}});"
    "v.play=function(){now();playing=true;};v.pause=function(){now();playing=false;};"
    "setInterval(function(){document.getElementById('t').textContent="
    "'Demo video '+Math.floor(now())+' / '+dur+(playing?' \\u25B6':' \\u23F8');},250);})();"
    "</script></body></html>";

boost::json::object lesson(const char* id, const char* name, const char* link, int views, const char* about,
                           const QString& roleId, const QString& roleName) {
    boost::json::object object;
    object["id"] = id;
    object["name"] = name;
    object["link"] = link;
    object["view"] = views;
    object["description"] = about;
    object["roleId"] = toJsonString(roleId);
    object["roleName"] = toJsonString(roleName);
    object["attachmentId"] = nullptr;
    return object;
}

boost::json::object question(const char* id, const char* lessonId, const char* text, const char* a1, const char* a2,
                             const char* a3, const char* a4, int correct) {
    return boost::json::object{{"id", id}, {"lessonId", lessonId}, {"question", text}, {"a1", a1}, {"a2", a2},
                               {"a3", a3}, {"a4", a4}, {"correctIndex", correct}};
}

boost::json::object task(const char* id, const char* title, const char* about, int day, const QString& positionId,
                         const QString& businessId) {
    return boost::json::object{{"id", id},
                               {"title", title},
                               {"description", about},
                               {"dayNumber", day},
                               {"positionId", toJsonString(positionId)},
                               {"businessId", toJsonString(businessId)}};
}

}  // namespace

const DemoLearning& DemoServer::learning() const { return *m_learning; }

void DemoServer::installLearningRoutes() {
    m_learning = std::make_shared<DemoLearning>();
    DemoLearning& learning = *m_learning;
    QString sellerRole;
    QString sellerRoleName;
    QString keeperRole;
    for (const DemoAccount& account : m_shop.accounts) {
        if (account.login == u"trader") {
            sellerRole = account.user.role.id;
            sellerRoleName = account.user.role.name;
        }
        if (account.login == u"warehouse")
            keeperRole = account.user.role.id;
    }
    learning.lessons = {
        lesson("lesson-1", "Kassada ishlash", "https://youtu.be/kavsarKassa", 2,
               "Savdoni ochish, to'lovni qabul qilish va chek berish.", sellerRole, sellerRoleName),
        lesson("lesson-2", "Mijoz bilan muloqot", "https://www.youtube.com/watch?v=kavsarChek1", 1,
               "Salomlashish, mahsulotni taklif qilish va e'tirozlarga javob.", sellerRole, sellerRoleName),
    };
    learning.questions = {
        question("question-1", "lesson-1", "Savdo qaysi tugma bilan yakunlanadi?", "To'lov", "Bekor qilish",
                 "Chiqish", "", 1),
        question("question-2", "lesson-1", "Chek qachon beriladi?", "Savdodan oldin", "To'lovdan keyin", "", "", 2),
    };
    learning.tasks = {
        task("task-1", "Jamoa bilan tanishuv", "Filial rahbari bilan uchrashuv", 1, sellerRole, m_shop.businessId),
        task("task-2", "Kassa darsini ko'rish", "", 2, sellerRole, m_shop.businessId),
        task("task-3", "Ombor qoidalari", "Qabul va chiqim tartibi", 1, keeperRole, m_shop.businessId),
    };
    learning.settings = boost::json::object{
        {"id", "bot-settings-1"},
        {"businessId", toJsonString(m_shop.businessId)},
        {"botUsername", "@kavsar_demo_bot"},
        {"botToken", "demo-bot-token"},
        {"enabled", true},
        {"askPhoto", false},
        {"welcomeText", "Assalomu alaykum! Vakansiyalarimiz bilan tanishing."},
        {"baseSystemPrompt", "Siz do'kon uchun xodim tanlovchi yordamchisiz."},
        {"hikvisionWebhookToken", "demo-webhook-token"},
        {"devices", boost::json::array{boost::json::object{{"name", "Asosiy kirish"},
                                                           {"macAddress", "08:54:11:31:01:ef"}}}},
    };

    m_http.route("GET", Match::Regex, QStringLiteral("^/video/embed/(kavsar[A-Za-z0-9_-]{5})$"),
                 [](const RecordedRequest&) {
                     return FakeResponse::text(200, kDemoVideoPage, "text/html; charset=utf-8");
                 });

    serve("GET", QStringLiteral("lesson/by-business/([^/]+)"), [this](const Call&) {
        boost::json::array list;
        for (const boost::json::object& item : m_learning->lessons)
            list.push_back(item);
        return learningOk(std::move(list));
    });
    const auto roleNameOf = [this](const QString& roleId) {
        for (const DemoAccount& account : m_shop.accounts) {
            if (account.user.role.id == roleId)
                return account.user.role.name;
        }
        return QString();
    };
    serve("POST", QStringLiteral("lesson"), [this, roleNameOf](const Call& call) {
        boost::json::object body = learningBody(call.request);
        body["id"] = toJsonString(QStringLiteral("lesson-new-%1").arg(m_learning->nextId++));
        body["roleName"] = toJsonString(roleNameOf(learningText(body, "roleId")));
        m_learning->lessons.append(body);
        return learningOk(body);
    });
    serve("PUT", QStringLiteral("lesson/([^/]+)"), [this, roleNameOf](const Call& call) {
        for (boost::json::object& item : m_learning->lessons) {
            if (learningText(item, "id") == call.path[0]) {
                const boost::json::object body = learningBody(call.request);
                for (const auto& [key, value] : body)
                    item[key] = value;
                item["roleName"] = toJsonString(roleNameOf(learningText(item, "roleId")));
                return learningOk(item);
            }
        }
        return learningRefused(404, "Darslik topilmadi");
    });
    serve("DELETE", QStringLiteral("lesson/([^/]+)"), [this](const Call& call) {
        m_learning->lessons.removeIf(
            [&call](const boost::json::object& item) { return learningText(item, "id") == call.path[0]; });
        return learningOk(nullptr);
    });

    serve("GET", QStringLiteral("test/all-by-lesson/([^/]+)"), [this](const Call& call) {
        boost::json::array list;
        for (const boost::json::object& item : m_learning->questions) {
            if (learningText(item, "lessonId") == call.path[0])
                list.push_back(item);
        }
        return learningOk(std::move(list));
    });
    serve("POST", QStringLiteral("test/add-one"), [this](const Call& call) {
        boost::json::object body = learningBody(call.request);
        body["id"] = toJsonString(QStringLiteral("question-new-%1").arg(m_learning->nextId++));
        m_learning->questions.append(body);
        return learningOk(body);
    });
    serve("PUT", QStringLiteral("test/([^/]+)"), [this](const Call& call) {
        for (boost::json::object& item : m_learning->questions) {
            if (learningText(item, "id") == call.path[0]) {
                const boost::json::object body = learningBody(call.request);
                for (const auto& [key, value] : body)
                    item[key] = value;
                return learningOk(item);
            }
        }
        return learningRefused(404, "Savol topilmadi");
    });
    serve("DELETE", QStringLiteral("test/one/([^/]+)"), [this](const Call& call) {
        m_learning->questions.removeIf(
            [&call](const boost::json::object& item) { return learningText(item, "id") == call.path[0]; });
        return learningOk(nullptr);
    });
    // The server's test for one employee: the lesson's questions.
    serve("GET", QStringLiteral("test/generate/([^/]+)"), [this](const Call& call) {
        boost::json::array list;
        for (const boost::json::object& item : m_learning->questions) {
            if (learningText(item, "lessonId") == call.path[0])
                list.push_back(item);
        }
        return learningOk(std::move(list));
    });

    serve("GET", QStringLiteral("lessonUser/by-user/([^/]+)"), [this](const Call& call) {
        boost::json::array list;
        const QString userId = call.path[0];
        for (const boost::json::object& item : m_learning->lessons) {
            if (learningText(item, "roleId") != call.user.role.id && call.user.id == userId)
                continue;
            const QString lessonId = learningText(item, "id");
            const DemoLearning::Progress progress = m_learning->progress.value(lessonId + u'/' + userId);
            boost::json::object record{{"id", toJsonString(lessonId + u'/' + userId)},
                                       {"lessonId", toJsonString(lessonId)},
                                       {"lessonName", item.at("name")},
                                       {"lessonLink", item.at("link")},
                                       {"videoCurrentTime", progress.second},
                                       {"videoCompleted", progress.completed},
                                       {"description", item.contains("description") ? item.at("description")
                                                                                    : boost::json::value(nullptr)},
                                       {"lessonView", item.contains("view") ? item.at("view") : boost::json::value(1)},
                                       {"view", progress.views},
                                       {"finish", progress.solved && progress.result > 0},
                                       {"solveTest", progress.solved},
                                       {"testResult", progress.result}};
            if (progress.analysis.isEmpty())
                record["aiAnalysis"] = nullptr;
            else
                record["aiAnalysis"] = toJsonString(progress.analysis);
            list.push_back(std::move(record));
        }
        return learningOk(std::move(list));
    });
    serve("POST", QStringLiteral("lessonUser/update-progress"), [this](const Call& call) {
        const RecordedRequest& request = call.request;
        DemoLearning::ProgressSave save{request.queryValue(QStringLiteral("lessonId")),
                                        request.queryValue(QStringLiteral("userId")),
                                        request.queryValue(QStringLiteral("currentTime")).toInt(),
                                        request.queryValue(QStringLiteral("completed")) == u"true"};
        m_learning->saves.append(save);
        DemoLearning::Progress& progress = m_learning->progress[save.lessonId + u'/' + save.userId];
        progress.second = std::max(progress.second, save.second);
        if (save.completed && !progress.completed)
            ++progress.views;
        progress.completed = progress.completed || save.completed;
        return learningOk(nullptr);
    });
    // The AI's reading of a result, as the server writes it: a JSON text.
    serve("POST", QStringLiteral("lessonUser/test-result"), [this](const Call& call) {
        const boost::json::object body = learningBody(call.request);
        m_learning->results.append(body);
        const QString lessonId = learningText(body, "lessonId");
        const int score = static_cast<int>(learningText(body, "testResult").toInt());
        int asked = 0;
        for (const boost::json::object& item : m_learning->questions)
            asked += learningText(item, "lessonId") == lessonId ? 1 : 0;
        const int overall = asked ? score * 100 / asked : 0;
        boost::json::object analysis{
            {"overall_score", overall},
            {"suitability_percentage", std::min(100, overall + 5)},
            {"skills", boost::json::object{{"Kassa bilan ishlash", overall}, {"Muloqot", std::max(40, overall - 10)}}},
            {"analysis_text", "Xodim kassa jarayonini yaxshi tushungan; chek berish tartibini takrorlash foydali."},
            {"recommendations", boost::json::array{"Chek berish tartibini qayta ko'ring", "Mijoz bilan muloqot darsini "
                                                                                        "tugating"}},
        };
        const QString text = QString::fromStdString(toolkit::json::toText(analysis));
        DemoLearning::Progress& progress = m_learning->progress[lessonId + u'/' + learningText(body, "userId")];
        progress.solved = true;
        progress.result = score;
        progress.analysis = text;
        return learningOk(toJsonString(text));
    });

    serve("GET", QStringLiteral("adaptation-task/([^/]+)"), [this](const Call& call) {
        const QString position = call.request.queryValue(QStringLiteral("positionId"));
        boost::json::array list;
        for (const boost::json::object& item : m_learning->tasks) {
            if (position.isEmpty() || learningText(item, "positionId") == position)
                list.push_back(item);
        }
        return learningOk(std::move(list));
    });
    serve("POST", QStringLiteral("adaptation-task"), [this](const Call& call) {
        boost::json::object body = learningBody(call.request);
        const QString id = learningText(body, "id");
        for (boost::json::object& item : m_learning->tasks) {
            if (!id.isEmpty() && learningText(item, "id") == id) {
                item = body;
                return learningOk(item);
            }
        }
        body["id"] = toJsonString(QStringLiteral("task-new-%1").arg(m_learning->nextId++));
        m_learning->tasks.append(body);
        return learningOk(body);
    });
    serve("DELETE", QStringLiteral("adaptation-task/([^/]+)"), [this](const Call& call) {
        m_learning->tasks.removeIf(
            [&call](const boost::json::object& item) { return learningText(item, "id") == call.path[0]; });
        return learningOk(nullptr);
    });

    serve("GET", QStringLiteral("recruiting/settings/([^/]+)"),
          [this](const Call&) { return learningOk(m_learning->settings); });
    serve("POST", QStringLiteral("recruiting/settings"), [this](const Call& call) {
        boost::json::object body = learningBody(call.request);
        if (learningText(body, "hikvisionWebhookToken").isEmpty())
            body["hikvisionWebhookToken"] = toJsonString(QStringLiteral("demo-webhook-%1").arg(m_learning->nextId++));
        if (learningText(body, "id").isEmpty())
            body["id"] = "bot-settings-1";
        m_learning->settings = body;
        return learningOk(body);
    });
}

}  // namespace kavsar::demo
