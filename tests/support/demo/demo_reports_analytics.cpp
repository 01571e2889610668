// The sales analytics of the demo: a small analytics page of our own where the server keeps
// its web page, the figures that page reads with the token it is handed, and the AI chat's
// conversations, answered by the fake chat-completion service's analyst, with the purchase
// order it proposes made once the user confirms it.

#include "demo_server.h"

#include "support/http/fake_chat_completion.h"
#include "toolkit/json/json.h"

#include <QSet>

#include <boost/json.hpp>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using testing::Match;
using testing::RecordedRequest;

// The analytics page: it shows what it was started with (never the token) and the week's
// figures it reads from the server with that token.
constexpr char kAnalyticsPage[] =
    "<!DOCTYPE html>\n<html lang=\"uz\"><head><meta charset=\"utf-8\"><title>Sales BI</title>\n"
    "<style>body{font-family:sans-serif;margin:24px;color:#111827;background:#f2f4f8}"
    ".card{background:#fff;border-radius:12px;padding:16px;margin-bottom:12px}"
    "td{padding:4px 12px}#state{color:#6b7280}</style></head>\n"
    "<body><h1 id=\"label\">Sales BI</h1><p id=\"state\">Ma'lumot kutilmoqda...</p>"
    "<div class=\"card\"><table id=\"figures\"></table></div>\n"
    "<script>\n"
    "window.DuredUZ = {\n"
    "  started: null,\n"
    "  loadFromApi: function (options) {\n"
    "    this.started = {apiBase: options.apiBase, businessId: options.businessId,\n"
    "                    pageSize: options.pageSize, label: options.label};\n"
    "    document.getElementById('label').textContent = options.label;\n"
    "    var state = document.getElementById('state');\n"
    "    state.textContent = 'Yuklanmoqda...';\n"
    "    fetch(options.apiBase + '/api/sales-bi/summary?businessId=' + encodeURIComponent(options.businessId)\n"
    "          + '&size=' + options.pageSize, {headers: {Authorization: 'Bearer ' + options.token}})\n"
    "      .then(function (answer) { if (!answer.ok) throw new Error('HTTP ' + answer.status); return answer.json(); })\n"
    "      .then(function (body) {\n"
    "        var table = document.getElementById('figures');\n"
    "        body.object.rows.forEach(function (row) {\n"
    "          var line = table.insertRow(); line.insertCell().textContent = row.name;\n"
    "          var figure = String(Math.round(row.value)).replace(/\\B(?=(\\d{3})+(?!\\d))/g, ' ');\n"
    "          line.insertCell().textContent = row.unit ? figure + ' ' + row.unit : figure; });\n"
    "        var now = new Date(), two = function (n) { return (n < 10 ? '0' : '') + n; };\n"
    "        state.textContent = 'Yangilandi: ' + two(now.getHours()) + ':' + two(now.getMinutes());\n"
    "        window.DuredUZ.loaded = body.object.rows.length; })\n"
    "      .catch(function (failure) { state.textContent = String(failure); window.DuredUZ.loaded = -1; });\n"
    "  }\n"
    "};\n"
    "</script></body></html>\n";

boost::json::object chatReply(const QString& text, const QString& status, const QString& confirmationId,
                              const QString& visualization) {
    boost::json::object answer;
    toolkit::json::put(answer, "answer", text);
    toolkit::json::put(answer, "status", status);
    if (!confirmationId.isEmpty()) {
        boost::json::object confirmation;
        toolkit::json::put(confirmation, "id", confirmationId);
        answer["confirmation"] = std::move(confirmation);
    }
    if (!visualization.isEmpty())
        toolkit::json::put(answer, "visualization", visualization);
    return answer;
}

}  // namespace

struct DemoServer::AnalyticsBook {
    // The messages of each conversation, oldest first: {"role", "content"}.
    QHash<QString, boost::json::array> conversations;
    // Proposed actions waiting for a confirmation, by id.
    QSet<QString> proposed;
    int nextProposal = 1;
};

QStringList DemoServer::performedAiActions() const {
    return m_aiActions;
}

void DemoServer::installAnalyticsRoutes() {
    m_analytics = std::make_shared<AnalyticsBook>();
    // The page itself is public, as a web page of the server is; what it reads needs the token.
    m_http.on("GET", QStringLiteral("/sales-bi/DuredUZ_Pro_v5_FINAL.html"),
              FakeResponse::text(200, QByteArray(kAnalyticsPage), "text/html; charset=utf-8"));
    serve("GET", QStringLiteral("sales-bi/summary"), [](const Call&) {
        boost::json::array rows;
        const struct {
            const char* name;
            double value;
            const char* unit;
        } figures[] = {{"Savdo summasi (hafta)", 14250000.0, "so'm"},
                       {"Cheklar soni", 512.0, ""},
                       {"O'rtacha chek", 27832.0, "so'm"},
                       {"Foyda", 3610000.0, "so'm"}};
        for (const auto& [name, value, unit] : figures) {
            boost::json::object row;
            row["name"] = name;
            row["value"] = value;
            if (*unit)
                row["unit"] = unit;
            rows.push_back(std::move(row));
        }
        boost::json::object summary;
        summary["rows"] = std::move(rows);
        boost::json::object body;
        body["object"] = std::move(summary);
        return FakeResponse::json(200, boost::json::value(std::move(body)));
    });
    // The demo shop has no sales plan yet, so planning starts with its introduction.
    serve("GET", QStringLiteral("planning/branch-and-sales-details/([^/]+)"), [](const Call&) {
        return FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":null}"));
    });
    serve("GET", QStringLiteral("ai/chat/history/([^/]+)"), [this](const Call& call) {
        return FakeResponse::json(200, boost::json::value(m_analytics->conversations.value(call.path.value(0))));
    });
    serve("POST", QStringLiteral("ai/chat"), [this](const Call& call) {
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
            return FakeResponse::json(400, QByteArray("{\"message\":\"So'rov noto'g'ri\"}"));
        }
        if (!body.is_object())
            return FakeResponse::json(400, QByteArray("{\"message\":\"So'rov noto'g'ri\"}"));
        const toolkit::json::Reader asked(body.get_object());
        const QString conversation = asked.text("conversationId");
        const QString message = asked.text("message");
        if (conversation.isEmpty() || message.trimmed().isEmpty())
            return FakeResponse::json(400, QByteArray("{\"message\":\"Suhbat yoki savol yo'q\"}"));
        boost::json::array& log = m_analytics->conversations[conversation];
        auto remember = [&log](const char* role, const QString& content) {
            boost::json::object entry;
            entry["role"] = role;
            toolkit::json::put(entry, "content", content);
            log.push_back(std::move(entry));
        };
        if (asked.boolean("confirm")) {
            const QString id = asked.text("confirmationId");
            if (!m_analytics->proposed.remove(id))
                return FakeResponse::json(409, QByteArray("{\"message\":\"Bu amal allaqachon bajarilgan yoki topilmadi\"}"));
            m_aiActions.append(id);
            // Told in the language the conversation was held in.
            QString asked;
            for (const boost::json::value& entry : log) {
                const toolkit::json::Reader said(entry.as_object());
                if (said.text("role") == u"user")
                    asked = said.text("content");
            }
            const QString done = testing::fakeAnalystConfirmation(testing::fakeLanguageOf(asked));
            remember("assistant", done);
            return FakeResponse::json(200, boost::json::value(chatReply(done, QStringLiteral("OK"), {}, {})));
        }
        remember("user", message);
        const testing::FakeAnalystAnswer answer = testing::fakeAnalystAnswer(message);
        remember("assistant", answer.text);
        QString proposal;
        if (answer.proposesAction) {
            proposal = QStringLiteral("purchase-order-%1").arg(m_analytics->nextProposal++);
            m_analytics->proposed.insert(proposal);
        }
        const QString status = proposal.isEmpty() ? QStringLiteral("OK") : QStringLiteral("CONFIRMATION_REQUIRED");
        return FakeResponse::json(200,
                                  boost::json::value(chatReply(answer.text, status, proposal, answer.visualization)));
    });
}

}  // namespace kavsar::demo
