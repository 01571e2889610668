#include "support/http/fake_chat_completion.h"

#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::testing {

FakeAnalystAnswer fakeAnalystAnswer(const QString& question) {
    const QString asked = question.toLower();
    if (asked.contains(QStringLiteral("today's sales"))) {
        return {QStringLiteral("💰 Today's sales: **2 450 000** so‘m from 84 receipts; profit 610 000 so‘m."), false, {}};
    }
    if (asked.contains(QStringLiteral("qoldiq")) || asked.contains(QStringLiteral("ombor"))) {
        return {QStringLiteral("📦 Minimal qoldiqdagi mahsulotlar:\n- Sut 1L: 3\n- Tuxum (10 ta): 5\n"
                               "Ular uchun **xarid buyurtmasi** tuzaymi?"),
                true, QStringLiteral("bar")};
    }
    if (asked.contains(QStringLiteral("foyda")) || asked.contains(QStringLiteral("bugungi"))) {
        return {QStringLiteral("💰 Bugungi savdo: **2 450 000** so‘m\n- Foyda: 610 000 so‘m\n- Cheklar: 84 ta"), false,
                {}};
    }
    if (asked.contains(QStringLiteral("xodim")) || asked.contains(QStringLiteral("sotuvchi"))) {
        return {QStringLiteral("🏆 Eng ko‘p sotgan xodim: **Aziza Karimova**\n1. Aziza Karimova: 1 250 000\n"
                               "2. Bobur Aliyev: 980 000"),
                false, QStringLiteral("bar")};
    }
    if (asked.contains(QStringLiteral("sotilayotgan")) || asked.contains(QStringLiteral("tovar"))) {
        return {QStringLiteral("📊 Eng ko‘p sotilgan tovarlar (bu hafta):\n1. Coca-Cola 1.5L: 120\n2. Non: 95\n"
                               "3. Sut 1L: 60"),
                false, QStringLiteral("bar")};
    }
    return {QStringLiteral("Savolingizni savdo, foyda, xodimlar yoki ombor bo‘yicha aniqroq yozing."), false, {}};
}

QString fakeAnalystConfirmation() {
    return QStringLiteral("✅ Xarid buyurtmasi tuzildi: Sut 1L — 20 ta, Tuxum (10 ta) — 30 ta.");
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

void serveChatCompletion(FakeHttpServer& server, const QString& prefix, const QString& key) {
    server.on("POST", prefix + QStringLiteral("chat/completions"), [key](const RecordedRequest& request) {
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
        toolkit::json::put(message, "content", classifying ? classifierReply(question) : fakeAnalystAnswer(question).text);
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
