#include "support/http/fake_chat_completion.h"

#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QRegularExpression>

namespace kavsar::testing {

QString fakeLanguageOf(const QString& text) {
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Cyrillic)
            return QStringLiteral("ru");
    }
    // English is told by its common words; the shop's own language is the default, as the
    // demo's data and most of its users speak it.
    static const QRegularExpression english(
        QStringLiteral("\\b(the|a|an|and|what|which|who|how|show|me|my|is|are|of|for|with|today|please|make|build|"
                       "create|add|change|site|website|landing|page|colou?rs?|blue|white|section|form|lead|hero|"
                       "services|modern|sells?|shop|store|sales|products?|employees?|stock|experience|questions?|"
                       "cashier|seller|manager|driver|courier|accountant|cook|waiter|cleaner|guard|operator)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return english.match(text).hasMatch() ? QStringLiteral("en") : QStringLiteral("uz");
}

namespace {

bool saysAnyOf(const QString& asked, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        if (asked.contains(QString::fromUtf8(word)))
            return true;
    }
    return false;
}

}  // namespace

QString inLanguage(const QString& language, const char* uz, const char* ru, const char* en) {
    return QString::fromUtf8(language == u"uz" ? uz : language == u"ru" ? ru : en);
}

FakeAnalystAnswer fakeAnalystAnswer(const QString& question) {
    const QString asked = question.toLower();
    const QString language = fakeLanguageOf(question);
    if (saysAnyOf(asked, {"qoldiq", "ombor", "stock", "остат", "склад"})) {
        return {inLanguage(language,
                           "📦 Minimal qoldiqdagi mahsulotlar:\n- Sut 1L: 3\n- Tuxum (10 ta): 5\n"
                           "Ular uchun **xarid buyurtmasi** tuzaymi?",
                           "📦 Товары на минимальном остатке:\n- Sut 1L: 3\n- Tuxum (10 ta): 5\n"
                           "Составить для них **заказ на закупку**?",
                           "📦 Products at their minimum stock:\n- Sut 1L: 3\n- Tuxum (10 ta): 5\n"
                           "Shall I draw up a **purchase order** for them?"),
                true, QStringLiteral("bar")};
    }
    if (saysAnyOf(asked, {"foyda", "bugungi", "today", "sales", "profit", "продаж", "прибыл", "сегодня"}) &&
        !saysAnyOf(asked, {"employee", "сотрудник"})) {
        return {inLanguage(language, "💰 Bugungi savdo: **2 450 000** so‘m\n- Foyda: 610 000 so‘m\n- Cheklar: 84 ta",
                           "💰 Продажи за сегодня: **2 450 000** сум\n- Прибыль: 610 000 сум\n- Чеков: 84",
                           "💰 Today's sales: **2 450 000** UZS from 84 receipts; profit 610 000 UZS."),
                false,
                {},
                true};
    }
    if (saysAnyOf(asked, {"xodim", "sotuvchi", "employee", "seller", "сотрудник", "продавец"})) {
        return {inLanguage(language,
                           "🏆 Eng ko‘p sotgan xodim: **Aziza Karimova**\n1. Aziza Karimova: 1 250 000\n"
                           "2. Bobur Aliyev: 980 000",
                           "🏆 Больше всех продал: **Aziza Karimova**\n1. Aziza Karimova: 1 250 000\n"
                           "2. Bobur Aliyev: 980 000",
                           "🏆 The employee who sold the most: **Aziza Karimova**\n1. Aziza Karimova: 1 250 000\n"
                           "2. Bobur Aliyev: 980 000"),
                false, QStringLiteral("bar")};
    }
    if (saysAnyOf(asked, {"sotilayotgan", "tovar", "product", "selling", "товар", "продаваем"})) {
        return {inLanguage(language,
                           "📊 Eng ko‘p sotilgan tovarlar (bu hafta):\n1. Coca-Cola 1.5L: 120\n2. Non: 95\n"
                           "3. Sut 1L: 60",
                           "📊 Самые продаваемые товары (эта неделя):\n1. Coca-Cola 1.5L: 120\n2. Non: 95\n"
                           "3. Sut 1L: 60",
                           "📊 Best-selling products (this week):\n1. Coca-Cola 1.5L: 120\n2. Non: 95\n"
                           "3. Sut 1L: 60"),
                false, QStringLiteral("bar")};
    }
    return {inLanguage(language, "Savolingizni savdo, foyda, xodimlar yoki ombor bo‘yicha aniqroq yozing.",
                       "Уточните вопрос: о продажах, прибыли, сотрудниках или складе.",
                       "Please ask more precisely about sales, profit, staff or stock."),
            false,
            {}};
}

QString fakeAnalystConfirmation(const QString& language) {
    return inLanguage(language, "✅ Xarid buyurtmasi tuzildi: Sut 1L — 20 ta, Tuxum (10 ta) — 30 ta.",
                      "✅ Заказ на закупку составлен: Sut 1L — 20 шт., Tuxum (10 ta) — 30 шт.",
                      "✅ The purchase order is drawn up: Sut 1L — 20, Tuxum (10 ta) — 30.");
}

QString fakeAnswerClass(const QString& answer) {
    const QString said = answer.toLower();
    const auto saysAny = [&said](std::initializer_list<const char*> words) {
        for (const char* word : words) {
            if (said.contains(QString::fromUtf8(word)))
                return true;
        }
        return false;
    };
    if (saysAny({"bilmadim", "ba'zan", "ba’zan", "ba‘zan", "sometimes", "иногда", "не знаю", "maybe"}))
        return QStringLiteral("AVERAGE");
    if (saysAny({"yo'q", "yo‘q", "yoq", "emas", "hech", "нет", "never"}) || said == QLatin1String("no") ||
        said.startsWith(QLatin1String("no ")) || said.startsWith(QLatin1String("no,")))
        return QStringLiteral("NO");
    if (saysAny({"ha", "albatta", "yes", "да", "har kuni", "always"}))
        return QStringLiteral("YES");
    return QStringLiteral("AVERAGE");
}

namespace {

const char kClassifierPromptStart[] = "You are a strict classifier.";

// The audit classifier's question, as a JSON object in the message's text.
QString classifierReply(const QString& userMessage) {
    const qsizetype at = userMessage.indexOf(QLatin1String("User answer: "));
    QString answer = at < 0 ? QString() : userMessage.mid(at + 13);
    answer = answer.section(QLatin1Char('\n'), 0, 0);
    boost::json::object reply;
    toolkit::json::put(reply, "label", fakeAnswerClass(answer));
    reply["confidence"] = 0.9;
    toolkit::json::put(reply, "reason", QStringLiteral("demo classifier"));
    return QString::fromStdString(toolkit::json::toText(reply));
}

}  // namespace

void serveChatCompletion(FakeHttpServer& server, const QString& prefix, const QString& key, ChatAnalyst analyst) {
    if (!analyst)
        analyst = [](const QString& question) { return fakeAnalystAnswer(question).text; };
    server.on("POST", prefix + QStringLiteral("chat/completions"), [key, analyst](const RecordedRequest& request) {
        if (request.header("Authorization") != "Bearer " + key.toUtf8())
            return FakeResponse::json(401, QByteArray("{\"error\":{\"message\":\"Incorrect API key provided\"}}"));
        QString question;
        bool classifying = false;
        try {
            const boost::json::value body = request.json();
            const boost::json::value* messages = body.is_object() ? body.get_object().if_contains("messages") : nullptr;
            if (messages && messages->is_array() && !messages->get_array().empty()) {
                question = toolkit::json::Reader(messages->get_array().back()).text("content");
                classifying = toolkit::json::Reader(messages->get_array().front())
                                  .text("content")
                                  .startsWith(QLatin1String(kClassifierPromptStart));
            }
        } catch (const std::exception&) {
            return FakeResponse::json(400, QByteArray("{\"error\":{\"message\":\"We could not parse the body\"}}"));
        }
        boost::json::object message;
        toolkit::json::put(message, "role", QStringLiteral("assistant"));
        toolkit::json::put(message, "content", classifying ? classifierReply(question) : analyst(question));
        boost::json::object choice;
        choice["index"] = 0;
        choice["message"] = std::move(message);
        choice["finish_reason"] = "stop";
        boost::json::object answer;
        answer["id"] = "chatcmpl-demo";
        answer["object"] = "chat.completion";
        answer["choices"] = boost::json::array{std::move(choice)};
        return FakeResponse::json(200, boost::json::value(std::move(answer)));
    });
}

}  // namespace kavsar::testing
