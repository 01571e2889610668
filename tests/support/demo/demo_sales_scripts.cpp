// The demo shop's sales scripts: two playbooks for its sellers, kept in memory and changed
// through the "sales-script" family, and the AI's answers written by the demo itself (a new
// script from the entries, a rewrite of a script, a suggested next line).

#include "demo_server.h"
#include "features/sales_scripts/models/sales_script_models.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::demo {

using sales_scripts::SalesScriptDto;
using sales_scripts::SalesScriptReplyDto;
using sales_scripts::SalesScriptStepDto;

struct DemoServer::SalesScriptBook {
    QList<SalesScriptDto> scripts;
    int nextId = 1;

    QString newId(const char* prefix) { return QString::fromLatin1(prefix) + QString::number(nextId++); }

    SalesScriptDto* script(const QString& id) {
        for (SalesScriptDto& script : scripts) {
            if (script.id == id)
                return &script;
        }
        return nullptr;
    }
    SalesScriptStepDto* step(const QString& id) {
        for (SalesScriptDto& script : scripts) {
            for (SalesScriptStepDto& step : script.steps) {
                if (step.id == id)
                    return &step;
            }
        }
        return nullptr;
    }
    SalesScriptDto* scriptOfStep(const QString& id) {
        for (SalesScriptDto& script : scripts) {
            for (const SalesScriptStepDto& step : script.steps) {
                if (step.id == id)
                    return &script;
            }
        }
        return nullptr;
    }
};

namespace {

using testing::FakeResponse;

FakeResponse scriptsOk(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

FakeResponse scriptsRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

std::optional<boost::json::value> scriptsBody(const testing::RecordedRequest& request) {
    try {
        boost::json::value body = request.json();
        if (body.is_object())
            return body;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

SalesScriptStepDto demoStep(DemoServer::SalesScriptBook& book, const QString& scriptId, const char* title,
                            const char* goal, const char* sellerText, qint64 order) {
    SalesScriptStepDto step;
    step.id = book.newId("st-");
    step.scriptId = scriptId;
    step.title = QString::fromUtf8(title);
    step.goal = QString::fromUtf8(goal);
    step.sellerText = QString::fromUtf8(sellerText);
    step.sortOrder = order;
    return step;
}

SalesScriptReplyDto demoReply(DemoServer::SalesScriptBook& book, const SalesScriptStepDto& step, const char* intent,
                              const char* example, const char* answer, const std::optional<QString>& next,
                              bool deadEnd = false) {
    SalesScriptReplyDto reply;
    reply.id = book.newId("rp-");
    reply.stepId = step.id;
    reply.customerIntent = QString::fromUtf8(intent);
    reply.customerExample = QString::fromUtf8(example);
    reply.sellerAnswer = QString::fromUtf8(answer);
    reply.nextStepId = next;
    reply.sortOrder = step.replies.size();
    reply.deadEnd = deadEnd;
    return reply;
}

void seedSalesScripts(DemoServer::SalesScriptBook& book, const QString& businessId) {
    SalesScriptDto first;
    first.id = book.newId("sc-");
    first.businessId = businessId;
    first.name = QStringLiteral("Yangi mijozga birinchi qo‘ng‘iroq");
    first.productPrompt = QStringLiteral(
        "Do‘konimizda maishiy texnika va oziq-ovqat: yetkazib berish bepul, muddatli to‘lov bor. Mijozlar: oilalar.");
    first.aiInstruction = QStringLiteral("Muloyim, qisqa va aniq gapir; bosim o‘tkazma.");
    SalesScriptStepDto hello = demoStep(book, *first.id, "Salomlashish", "Mijoz bilan aloqa o‘rnatish",
                                        "Assalomu alaykum! Do‘konimizdan qo‘ng‘iroq qilyapman, ikki daqiqa vaqtingiz "
                                        "bormi?",
                                        0);
    SalesScriptStepDto need = demoStep(book, *first.id, "Ehtiyojni aniqlash", "Nima kerakligini bilish",
                                       "Hozir uyingiz uchun qaysi texnika yoki mahsulot kerak bo‘lyapti?", 1);
    need.aiCheckCriteria = QStringLiteral("Mijoz ehtiyojini aytdimi?");
    SalesScriptStepDto offer = demoStep(book, *first.id, "Taklif", "Mos mahsulotni taklif qilish",
                                        "Sizga mos variant bor: bugun buyurtma qilsangiz, ertaga bepul yetkazamiz.", 2);
    offer.transitionRule = QStringLiteral("Mijoz narxni so‘rasa yopishga o‘tiladi");
    hello.replies.push_back(demoReply(book, hello, "Vaqti bor", "Ha, eshitaman", "Rahmat! Qisqa so‘rayman.", need.id));
    hello.replies.push_back(demoReply(book, hello, "Band", "Hozir bandman", "Tushunarli, qachon qulay bo‘ladi?",
                                      std::nullopt, true));
    need.replies.push_back(demoReply(book, need, "Muzlatkich kerak", "Muzlatkichimiz eskirdi",
                                     "Yaxshi tanlov bor, sizga ikki variantni aytib beraman.", offer.id));
    offer.replies.push_back(demoReply(book, offer, "Narx qimmat", "Qimmat ekan, keyinroq olaman",
                                      "Muddatli to‘lov bilan oyiga kichik summa bo‘ladi.", std::nullopt, true));
    first.steps = {hello, need, offer};
    book.scripts.push_back(first);

    SalesScriptDto second;
    second.id = book.newId("sc-");
    second.businessId = businessId;
    second.name = QStringLiteral("Doimiy mijozga qayta sotuv");
    second.productPrompt = QStringLiteral("Oldin xarid qilgan mijozlarga yangi mahsulot va chegirma haqida aytish.");
    second.active = false;
    SalesScriptStepDto remind = demoStep(book, *second.id, "Eslatish", "Oldingi xaridni eslatish",
                                         "O‘tgan oy olgan mahsulotingiz yoqdimi?", 0);
    second.steps = {remind};
    book.scripts.push_back(second);
}

// The demo's own AI: a short playbook made from the entries, three linked steps.
void writeAiSteps(DemoServer::SalesScriptBook& book, SalesScriptDto& script) {
    script.steps.clear();
    SalesScriptStepDto open = demoStep(book, *script.id, "Rapport", "Aloqa o‘rnatish",
                                       "Assalomu alaykum! Sizga qisqa taklifimiz bor.", 0);
    SalesScriptStepDto present = demoStep(book, *script.id, "Presentation", "Yechimni taqdim etish",
                                          "Bu mahsulot aynan sizning ehtiyojingizga mos keladi.", 1);
    SalesScriptStepDto close = demoStep(book, *script.id, "Close", "Sotuvni yopish",
                                        "Bugun rasmiylashtirib qo‘yaylikmi?", 2);
    open.replies.push_back(demoReply(book, open, "Qiziqdi", "Gapiring", "Rahmat!", present.id));
    present.replies.push_back(demoReply(book, present, "Rozi", "Yaxshi ekan", "Ajoyib!", close.id));
    close.replies.push_back(demoReply(book, close, "Sotib oldi", "Ha, olaman", "Rahmat, buyurtma qabul qilindi.",
                                      std::nullopt, true));
    script.steps = {open, present, close};
}

void readHeader(SalesScriptDto& script, const boost::json::value& body) {
    const SalesScriptDto sent = SalesScriptDto::fromJson(body);
    script.name = sent.name;
    script.productPrompt = sent.productPrompt;
    script.aiInstruction = sent.aiInstruction;
    script.active = sent.active;
}

}  // namespace

void DemoServer::installSalesScriptRoutes() {
    m_salesScripts = std::make_shared<SalesScriptBook>();
    SalesScriptBook& book = *m_salesScripts;
    seedSalesScripts(book, m_shop.businessId);
    const QString segment = QStringLiteral("([^/]+)");

    serve("GET", QStringLiteral("sales-script/business/") + segment, [&book](const Call& call) {
        boost::json::array list;
        for (const SalesScriptDto& script : book.scripts) {
            if (script.businessId == call.path[0])
                list.push_back(script.toJson(true));
        }
        return scriptsOk(std::move(list));
    });
    serve("GET", QStringLiteral("sales-script/") + segment, [&book](const Call& call) {
        const SalesScriptDto* script = book.script(call.path[0]);
        if (!script)
            return scriptsRefused(404, "Sotuv scripti topilmadi");
        return scriptsOk(script->toJson(true));
    });
    serve("POST", QStringLiteral("sales-script"), [&book](const Call& call) {
        const std::optional<boost::json::value> body = scriptsBody(call.request);
        if (!body)
            return scriptsRefused(400, "So'rov noto'g'ri");
        SalesScriptDto script = SalesScriptDto::fromJson(*body);
        if (script.name.trimmed().isEmpty())
            return scriptsRefused(400, "Script nomi kerak");
        script.id = book.newId("sc-");
        script.steps.clear();
        book.scripts.push_back(script);
        return scriptsOk(script.toJson(true));
    });
    serve("PUT", QStringLiteral("sales-script/") + segment, [&book](const Call& call) {
        SalesScriptDto* script = book.script(call.path[0]);
        const std::optional<boost::json::value> body = scriptsBody(call.request);
        if (!script || !body)
            return scriptsRefused(404, "Sotuv scripti topilmadi");
        readHeader(*script, *body);
        return scriptsOk(script->toJson(true));
    });
    serve("DELETE", QStringLiteral("sales-script/") + segment, [&book](const Call& call) {
        const qsizetype before = book.scripts.size();
        book.scripts.removeIf([&call](const SalesScriptDto& script) { return script.id == call.path[0]; });
        if (book.scripts.size() == before)
            return scriptsRefused(404, "Sotuv scripti topilmadi");
        return scriptsOk(nullptr);
    });
    serve("POST", QStringLiteral("sales-script/") + segment + QStringLiteral("/step"), [&book](const Call& call) {
        SalesScriptDto* script = book.script(call.path[0]);
        const std::optional<boost::json::value> body = scriptsBody(call.request);
        if (!script || !body)
            return scriptsRefused(404, "Sotuv scripti topilmadi");
        SalesScriptStepDto step = SalesScriptStepDto::fromJson(*body);
        step.id = book.newId("st-");
        step.scriptId = script->id;
        step.replies.clear();
        script->steps.push_back(step);
        return scriptsOk(step.toJson());
    });
    serve("PUT", QStringLiteral("sales-script/step/") + segment, [&book](const Call& call) {
        SalesScriptStepDto* step = book.step(call.path[0]);
        const std::optional<boost::json::value> body = scriptsBody(call.request);
        if (!step || !body)
            return scriptsRefused(404, "Bosqich topilmadi");
        SalesScriptStepDto sent = SalesScriptStepDto::fromJson(*body);
        sent.id = step->id;
        sent.scriptId = step->scriptId;
        *step = sent;
        return scriptsOk(step->toJson());
    });
    serve("DELETE", QStringLiteral("sales-script/step/") + segment, [&book](const Call& call) {
        SalesScriptDto* script = book.scriptOfStep(call.path[0]);
        if (!script)
            return scriptsRefused(404, "Bosqich topilmadi");
        script->steps.removeIf([&call](const SalesScriptStepDto& step) { return step.id == call.path[0]; });
        return scriptsOk(nullptr);
    });
    serve("POST", QStringLiteral("sales-script/step/") + segment + QStringLiteral("/reply"), [&book](const Call& call) {
        SalesScriptStepDto* step = book.step(call.path[0]);
        const std::optional<boost::json::value> body = scriptsBody(call.request);
        if (!step || !body)
            return scriptsRefused(404, "Bosqich topilmadi");
        SalesScriptReplyDto reply = SalesScriptReplyDto::fromJson(*body);
        reply.id = book.newId("rp-");
        reply.stepId = step->id;
        step->replies.push_back(reply);
        return scriptsOk(reply.toJson());
    });
    serve("PUT", QStringLiteral("sales-script/reply/") + segment, [&book](const Call& call) {
        const std::optional<boost::json::value> body = scriptsBody(call.request);
        for (SalesScriptDto& script : book.scripts) {
            for (SalesScriptStepDto& step : script.steps) {
                for (SalesScriptReplyDto& reply : step.replies) {
                    if (reply.id != call.path[0] || !body)
                        continue;
                    SalesScriptReplyDto sent = SalesScriptReplyDto::fromJson(*body);
                    sent.id = reply.id;
                    sent.stepId = reply.stepId;
                    reply = sent;
                    return scriptsOk(reply.toJson());
                }
            }
        }
        return scriptsRefused(404, "Javob topilmadi");
    });
    serve("DELETE", QStringLiteral("sales-script/reply/") + segment, [&book](const Call& call) {
        for (SalesScriptDto& script : book.scripts) {
            for (SalesScriptStepDto& step : script.steps) {
                if (step.replies.removeIf([&call](const SalesScriptReplyDto& reply) { return reply.id == call.path[0]; }))
                    return scriptsOk(nullptr);
            }
        }
        return scriptsRefused(404, "Javob topilmadi");
    });
    serve("POST", QStringLiteral("sales-script/generate-ai"), [&book](const Call& call) {
        const std::optional<boost::json::value> body = scriptsBody(call.request);
        if (!body)
            return scriptsRefused(400, "So'rov noto'g'ri");
        SalesScriptDto script;
        readHeader(script, *body);
        script.businessId = SalesScriptDto::fromJson(*body).businessId;
        script.id = book.newId("sc-");
        writeAiSteps(book, script);
        book.scripts.push_back(script);
        return scriptsOk(script.toJson(true));
    });
    serve("POST", QStringLiteral("sales-script/") + segment + QStringLiteral("/regenerate-ai"),
          [&book](const Call& call) {
              SalesScriptDto* script = book.script(call.path[0]);
              const std::optional<boost::json::value> body = scriptsBody(call.request);
              if (!script || !body)
                  return scriptsRefused(404, "Sotuv scripti topilmadi");
              const bool active = script->active;
              readHeader(*script, *body);
              script->active = active;
              writeAiSteps(book, *script);
              return scriptsOk(script->toJson(true));
          });
    serve("POST", QStringLiteral("sales-script/") + segment + QStringLiteral("/ai-assist"), [&book](const Call& call) {
        SalesScriptDto* script = book.script(call.path[0]);
        const std::optional<boost::json::value> body = scriptsBody(call.request);
        if (!script || !body)
            return scriptsRefused(404, "Sotuv scripti topilmadi");
        const boost::json::object& request = body->get_object();
        const QString stepId = toolkit::json::anyAsText(request.contains("currentStepId") ? request.at("currentStepId")
                                                                                          : boost::json::value(""));
        SalesScriptStepDto* step = book.step(stepId);
        if (!step)
            return scriptsRefused(400, "Bosqich topilmadi");
        const QString suggestion =
            QStringLiteral("Tushunaman. Muddatli to‘lov bilan oyiga kichik summa bo‘ladi, bugun rasmiylashtiraylikmi?");
        boost::json::object answer{
            {"currentStepId", toolkit::json::toJsonString(stepId)},
            {"detectedSituation", "Mijoz narxdan xavotirda"},
            {"reason", "Mijoz narxni qimmat dedi"},
            {"suggestedSellerText", toolkit::json::toJsonString(suggestion)},
            {"customerIntent", "Narx e’tirozi"},
            {"suggestedNextStepId", nullptr},
            {"deadEnd", false},
            {"savedReply", nullptr},
        };
        const boost::json::value* save = request.if_contains("saveAsReply");
        if (save && save->is_bool() && save->get_bool()) {
            SalesScriptReplyDto reply;
            reply.id = book.newId("rp-");
            reply.stepId = step->id;
            reply.customerIntent = QStringLiteral("Narx e’tirozi");
            reply.sellerAnswer = suggestion;
            reply.sortOrder = step->replies.size();
            step->replies.push_back(reply);
            answer["savedReply"] = reply.toJson();
        }
        return scriptsOk(std::move(answer));
    });
}

}  // namespace kavsar::demo
