// The free audit's questions (the sign-in page's free audit and the owner's question list).

#include "support/demo/demo_server.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::demo {

using testing::FakeResponse;
using testing::Match;
using testing::RecordedRequest;

namespace {

boost::json::object auditOption(const char* type, const char* recommendation, int score, const char* video = "") {
    return boost::json::object{{"answerType", type},
                               {"recommendation", recommendation},
                               {"score", score},
                               {"attachmentId", nullptr},
                               {"youtubeUrl", video}};
}

boost::json::object auditQuestion(const char* id, const char* text, boost::json::array options) {
    return boost::json::object{{"id", id},
                               {"text", text},
                               {"businessCategoryIds", boost::json::array{"cat-food"}},
                               {"options", std::move(options)}};
}

bool inCategory(const boost::json::object& question, const QString& categoryId) {
    const boost::json::value* ids = question.if_contains("businessCategoryIds");
    if (!ids || !ids->is_array())
        return false;
    for (const boost::json::value& id : ids->get_array()) {
        if (toolkit::json::anyAsText(id) == categoryId)
            return true;
    }
    return false;
}

FakeResponse auditDone() {
    return FakeResponse::json(200, QByteArray("{\"success\":true}"));
}

}  // namespace

void DemoServer::installAuditRoutes() {
    m_auditQuestions = {
        auditQuestion("aq-1", "Mahsulotlaringiz qoldig‘ini har kuni hisoblab borasizmi?",
                      {auditOption("YES", "Zo‘r! <y>Qoldiq nazorati</y> yo‘qotishlarni kamaytiradi.", 10),
                       auditOption("NO", "<m>Qoldiq hisobsiz</m> qolsa, tovar yo‘qoladi. Har kuni sanang.", -5,
                                   "https://youtu.be/dQw4w9WgXcQ"),
                       auditOption("AVERAGE", "Qoldiqni <o>haftada bir</o> bo‘lsa ham sanang.", 2)}),
        auditQuestion(
            "aq-2", "Mijozlaringiz ro‘yxatini yuritasizmi?",
            {auditOption("YES", "Mijozlar bazasi — <y>takroriy savdo</y> manbai.", 10),
             auditOption("NO", "Mijozlarni yozib boring: <f>chegirma va eslatmalar</f> savdoni oshiradi.", -5),
             auditOption("AVERAGE", "Ro‘yxatni to‘ldirib boring.", 3)}),
        auditQuestion("aq-3", "Har oy foyda va xarajatlaringizni solishtirasizmi?",
                      {auditOption("YES", "Hisobotlar sizga <y>to‘g‘ri qaror</y> qabul qilishda yordam beradi.", 10),
                       auditOption("NO", "<m>Xarajat nazoratsiz</m> — foyda qayerga ketayotgani noma’lum.", -5),
                       auditOption("AVERAGE", "Oylik hisobotni odat qiling.", 2)}),
    };
    // Asked before sign-in too: the sign-in page's free audit reads them.
    m_http.route("GET", Match::Regex, QStringLiteral("^/api/questions/([^/]+)$"),
                 [this](const RecordedRequest& request) {
                     const QString categoryId = request.path.section(u'/', -1);
                     boost::json::array list;
                     for (const boost::json::object& question : m_auditQuestions) {
                         if (inCategory(question, categoryId))
                             list.push_back(question);
                     }
                     return FakeResponse::json(200, boost::json::value(std::move(list)));
                 });
    serve("POST", QStringLiteral("questions"), [this](const Call& call) {
        boost::json::value body = call.request.json();
        if (!body.is_object())
            return FakeResponse::json(400, QByteArray("{\"message\":\"Savol kerak\"}"));
        body.get_object()["id"] = toolkit::json::toValue(QStringLiteral("aq-new-%1").arg(++m_nextId));
        m_auditQuestions.append(body.get_object());
        return auditDone();
    });
    serve("PUT", QStringLiteral("questions/([^/]+)"), [this](const Call& call) {
        boost::json::value body = call.request.json();
        for (boost::json::object& question : m_auditQuestions) {
            if (toolkit::json::anyAsText(question.at("id")) != call.path[0] || !body.is_object())
                continue;
            body.get_object()["id"] = question.at("id");
            question = body.get_object();
            return auditDone();
        }
        return FakeResponse::json(404, QByteArray("{\"message\":\"Savol topilmadi\"}"));
    });
    serve("DELETE", QStringLiteral("questions/([^/]+)"), [this](const Call& call) {
        for (qsizetype i = 0; i < m_auditQuestions.size(); ++i) {
            if (toolkit::json::anyAsText(m_auditQuestions[i].at("id")) == call.path[0]) {
                m_auditQuestions.removeAt(i);
                return auditDone();
            }
        }
        return FakeResponse::json(404, QByteArray("{\"message\":\"Savol topilmadi\"}"));
    });
}

}  // namespace kavsar::demo
