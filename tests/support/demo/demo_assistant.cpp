// The demo shop's custom answers for its assistant: a few pages and entry dialogs the
// assistant opens, questions it answers itself, a debt template for "#name" questions and a
// price template for "@product" questions;
// kept in memory and changed through "custom-ai-response". The chat-completion service the
// assistant asks answers from the demo's books.

#include "demo_server.h"
#include "support/http/fake_chat_completion.h"
#include "toolkit/json/json.h"

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;
using toolkit::json::toQString;

struct DemoCustomAnswer {
    const char* question;
    const char* answer;
    const char* actionType;
    const char* actionTarget;
    const char* keywords;
};

const QList<DemoCustomAnswer>& demoCustomAnswers() {
    static const QList<DemoCustomAnswer> answers{
        {"Savdolar tarixi", "📜 Savdolar tarixi ochilmoqda.", "navigate", "/trades", "sotuvlar tarixi"},
        {"Mijozlar ro'yxati", "👥 Mijozlar ro'yxati ochilmoqda.", "navigate", "/c", nullptr},
        {"Mahsulot qo'shish", "➕ Yangi mahsulot oynasi ochilmoqda.", "dialog", "product_dialog", nullptr},
        {"Yangi mijoz", "➕ Yangi mijoz oynasi ochilmoqda.", "dialog", "customer_dialog", nullptr},
        {"Dastur qanday ishlaydi?",
         "$businessName uchun savdo, ombor va mijozlar bir joyda: [Mahsulotlar](/product) [Mijozlar](/customer) "
         "[Savdo](/trade). Yordam: <tel>+998 71 200 00 00</tel>",
         "faq", nullptr, "dastur, ishlash"},
        {"Qanday mahsulot qo'shaman?",
         "Mahsulotlar sahifasida [+] tugmasini bosing yoki shu yerda \"Mahsulot qo'shish\" deb yozing.", "faq",
         nullptr, "mahsulot qo'shish"},
        {"Do'kon manzili", "📍 Bizning do'kon: lat:41.311081,lng:69.240562", nullptr, nullptr, "manzil, joylashuv"},
        {"Mijozning qarzi qancha?", "$customerName qarzi: $debt so'm", nullptr, nullptr, "qarz"},
        {"Yangi ta'minotchi", "➕ Yangi ta'minotchi oynasi ochilmoqda.", "dialog", "supplier_dialog", nullptr},
        {"Xarajat qo'shish", "➕ Yangi xarajat oynasi ochilmoqda.", "dialog", "outlay_dialog", nullptr},
        {"Mahsulot narxi", "@productName: narxi \\$price so'm, shtrix-kod @barcode", nullptr, nullptr,
         "narxi, shtrix"},
    };
    return answers;
}

// An amount of som in whole units with its thousands apart ("2 450 000"), cents only where
// there are some.
QString somText(double amount) {
    const qint64 cents = qRound64(amount * 100);
    QString whole = QString::number(std::abs(cents) / 100);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u' ');
    const qint64 rest = std::abs(cents) % 100;
    return (cents < 0 ? QStringLiteral("-") : QString()) + whole +
           (rest ? QStringLiteral(".%1").arg(rest, 2, 10, QLatin1Char('0')) : QString());
}

boost::json::value textOrNull(const char* text) {
    return text ? boost::json::value(toJsonString(QString::fromUtf8(text))) : boost::json::value(nullptr);
}

}  // namespace

QString DemoServer::assistantAnswer(const QString& question) const {
    const testing::FakeAnalystAnswer answer = testing::fakeAnalystAnswer(question);
    if (!answer.todaysSales)
        return QString(answer.text).remove(QStringLiteral("**"));
    const QDate today = QDate::currentDate();
    const DaySales sales = statisticsSales(QString(), today, today);
    const QString count = QString::number(sales.count);
    return testing::inLanguage(testing::fakeLanguageOf(question), "💰 Bugungi savdo: %1 so‘m\n- Foyda: %2 so‘m\n- Cheklar: %3 ta",
                               "💰 Продажи за сегодня: %1 сум\n- Прибыль: %2 сум\n- Чеков: %3",
                               "💰 Today's sales: %1 UZS from %3 receipts; profit %2 UZS.")
        .arg(somText(sales.sum), somText(sales.profit), count);
}

void DemoServer::installAssistantRoutes() {
    testing::serveChatCompletion(m_http, QStringLiteral("/v1/"), QString::fromLatin1(kChatCompletionKey),
                                 [this](const QString& question) { return assistantAnswer(question); });

    auto answers = std::make_shared<boost::json::array>();
    int nextId = 1;
    for (const DemoCustomAnswer& seed : demoCustomAnswers()) {
        boost::json::object answer;
        answer["id"] = nextId++;
        answer["question"] = toJsonString(QString::fromUtf8(seed.question));
        answer["answer"] = toJsonString(QString::fromUtf8(seed.answer));
        answer["actionType"] = textOrNull(seed.actionType);
        answer["actionTarget"] = textOrNull(seed.actionTarget);
        answer["keywords"] = textOrNull(seed.keywords);
        answers->push_back(std::move(answer));
    }
    auto lastId = std::make_shared<int>(nextId - 1);

    const auto list = [answers](const Call&) { return FakeResponse::json(200, boost::json::value(*answers)); };
    serve("GET", QStringLiteral("custom-ai-response"), list);
    serve("GET", QStringLiteral("custom-ai-response/"), list);

    serve("GET", QStringLiteral("custom-ai-response/find-answer"), [answers](const Call& call) {
        const QString input = call.request.queryValue(QStringLiteral("input")).toLower();
        for (const boost::json::value& answer : *answers) {
            const QString text = toQString(answer.at("answer").as_string());
            if (input.contains(QStringLiteral("qarz")) && text.contains(QStringLiteral("$customerName")))
                return FakeResponse::text(200, text.toUtf8());
        }
        return FakeResponse::text(404, QByteArray("Javob topilmadi"));
    });

    const auto store = [answers, lastId](const Call& call, std::optional<QString> id) {
        const boost::json::value body = call.request.json();
        boost::json::object answer;
        if (id) {
            answer["id"] = toJsonString(*id);
        } else {
            answer["id"] = ++*lastId;
        }
        for (const char* key : {"question", "answer", "actionType", "actionTarget", "keywords"}) {
            const boost::json::value* value = body.is_object() ? body.get_object().if_contains(key) : nullptr;
            answer[key] = value ? *value : boost::json::value(nullptr);
        }
        if (id) {
            for (boost::json::value& stored : *answers) {
                if (toolkit::json::anyAsText(stored.at("id")) == *id)
                    stored = answer;
            }
        } else {
            answers->push_back(answer);
        }
        return FakeResponse::json(200, boost::json::value(std::move(answer)));
    };
    serve("POST", QStringLiteral("custom-ai-response"), [store](const Call& call) { return store(call, std::nullopt); });
    const QString segment = QStringLiteral("([^/]+)");
    serve("PUT", QStringLiteral("custom-ai-response/") + segment,
          [store](const Call& call) { return store(call, call.path[0]); });
    serve("DELETE", QStringLiteral("custom-ai-response/") + segment, [answers](const Call& call) {
        boost::json::array kept;
        for (const boost::json::value& stored : *answers) {
            if (toolkit::json::anyAsText(stored.at("id")) != call.path[0])
                kept.push_back(stored);
        }
        const bool removed = kept.size() != answers->size();
        *answers = std::move(kept);
        return removed ? FakeResponse::empty(204) : FakeResponse::text(404, QByteArray("Topilmadi"));
    });
}

}  // namespace kavsar::demo
