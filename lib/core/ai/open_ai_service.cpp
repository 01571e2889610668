#include "core/ai/open_ai_service.h"

#include "core/api_client/http/http_client.h"
#include "core/repositories/failure_text.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <chrono>

namespace kavsar {

namespace {

// The service may think for a while before its first byte; a stalled connection still ends.
constexpr std::chrono::seconds kChatCompletionWait{120};

const char kSummarySystemPrompt[] =
    "Siz chat tarixini juda qisqa, faktlarga boy konspektga siqib beruvchi yordamchisiz. Maqsad: foydalanuvchi "
    "niyatlari, asosiy faktlar, cheklovlar, nomlar, IDlar va kelishilgan rejalarni 120–180 token ichida jamlash. "
    "Hech qanday xulosa yoki yangi maslahat qo‘shmang — faqat kontekst.";
const char kSummaryInstruction[] =
    "Kelayotgan chat tarixini punktlar ko‘rinishida, eng muhim 5–8 bandda qisqa yozing.\n"
    "Foydalanuvchi niyati/maqsadi, biznes nomlari, IDlar, mahsulot/mijoz nomlari, talablar va kelishuvlarni "
    "saqlang.\n";

boost::json::object messageJson(const ChatCompletionMessage& message) {
    boost::json::object object;
    toolkit::json::put(object, "role", message.role);
    toolkit::json::put(object, "content", message.content);
    return object;
}

// The service's own words on a refusal ({"error": {"message": ...}}), when it sent any.
QString refusalReason(const HttpFailure& failure) {
    if (!failure.response())
        return {};
    const boost::json::object* body = failure.response()->data.if_object();
    const boost::json::value* error = body ? body->if_contains("error") : nullptr;
    const boost::json::value* message =
        error && error->is_object() ? error->get_object().if_contains("message") : nullptr;
    return message && message->is_string() ? toolkit::json::toQString(message->get_string()) : QString();
}

std::optional<QString> firstContent(const boost::json::value& answer) {
    const boost::json::object* body = answer.if_object();
    if (!body)
        throw ChatCompletionError(QStringLiteral("the answer is not a JSON object"));
    const boost::json::value* choices = body->if_contains("choices");
    if (!choices || !choices->is_array() || choices->get_array().empty())
        throw ChatCompletionError(QStringLiteral("the answer has no choices"));
    const boost::json::value& choice = choices->get_array().front();
    const boost::json::value* message = choice.is_object() ? choice.get_object().if_contains("message") : nullptr;
    if (!message || !message->is_object())
        throw ChatCompletionError(QStringLiteral("the answer's first choice has no message"));
    const boost::json::value* content = message->get_object().if_contains("content");
    if (!content || content->is_null())
        return std::nullopt;
    if (content->is_string())
        return toolkit::json::toQString(content->get_string());
    return QString::fromStdString(toolkit::json::toText(*content));
}

}  // namespace

ChatCompletionError::ChatCompletionError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

OpenAIService::OpenAIService(std::optional<QString> apiKey, QUrl baseUrl, QObject* parent)
    : QObject(parent), m_apiKey(apiKey.value_or(QString()).trimmed()) {
    HttpClientSettings settings;
    settings.baseUrl = std::move(baseUrl);
    settings.receiveTimeout = kChatCompletionWait;
    settings.requestDeadline = kChatCompletionWait * 2;
    m_http = std::make_unique<HttpClient>(std::move(settings));
}

OpenAIService::~OpenAIService() = default;

QString OpenAIService::missingKeyMessage() {
    return QStringLiteral(
        "OPENAI_API_KEY topilmadi. .env faylga OPENAI_API_KEY qo‘shing yoki "
        "OpenAIService(apiKey: \"...\") bilan bering.");
}

QString OpenAIService::failurePrefix() {
    return QStringLiteral("Xatolik yuz berdi: ");
}

QCoro::Task<std::optional<QString>> OpenAIService::complete(QList<ChatCompletionMessage> messages,
                                                            ChatCompletionOptions options) {
    if (!isConfigured())
        throw ChatCompletionError(missingKeyMessage());
    boost::json::array list;
    list.reserve(static_cast<std::size_t>(messages.size()));
    for (const ChatCompletionMessage& message : messages)
        list.push_back(messageJson(message));
    boost::json::object body;
    body["model"] = kModel;
    if (!options.responseFormat.isEmpty()) {
        boost::json::object format;
        toolkit::json::put(format, "type", options.responseFormat);
        body["response_format"] = std::move(format);
    }
    body["messages"] = std::move(list);
    body["temperature"] = options.temperature;

    HttpRequest request;
    request.method = "POST";
    request.path = QStringLiteral("chat/completions");
    request.body = boost::json::value(std::move(body));
    request.setHeader("Authorization", "Bearer " + m_apiKey.toUtf8());
    request.setHeader("Content-Type", "application/json");
    request.acceptStatus = [](int status) { return status >= 200 && status <= 299; };
    // Conversations are the user's business, not the console's.
    request.hideBodies = true;
    HttpResponse response;
    try {
        response = co_await m_http->send(std::move(request));
    } catch (const HttpFailure& failure) {
        // The status, or a plain word where no answer came; the client's own text goes to the log.
        const QString reason = refusalReason(failure);
        const QString shown = shownReason(failure);
        throw ChatCompletionError(reason.isEmpty() ? shown : shown + QStringLiteral(": ") + reason);
    }
    co_return firstContent(response.data);
}

QCoro::Task<QString> OpenAIService::sendMessages(QList<ChatCompletionMessage> messages) {
    try {
        ChatCompletionOptions options;
        options.temperature = kAnswerTemperature;
        const std::optional<QString> content = co_await complete(std::move(messages), options);
        co_return content.value_or(QString());
    } catch (const ChatCompletionError& error) {
        co_return failurePrefix() + error.message();
    } catch (const std::exception& error) {
        co_return failurePrefix() + shownReason(error);
    }
}

QCoro::Task<QString> OpenAIService::summarizeHistory(QList<ChatCompletionMessage> messages) {
    QList<ChatCompletionMessage> request{{QStringLiteral("system"), QString::fromUtf8(kSummarySystemPrompt)},
                                         {QStringLiteral("user"), QString::fromUtf8(kSummaryInstruction)}};
    for (const ChatCompletionMessage& message : messages) {
        if (message.role.isNull() || message.content.isNull())
            co_return QString();
        request.append(message);
    }
    try {
        ChatCompletionOptions options;
        options.temperature = kSummaryTemperature;
        const std::optional<QString> content = co_await complete(std::move(request), options);
        co_return content.value_or(QString());
    } catch (const std::exception&) {
        co_return QString();
    }
}

QString OpenAIService::wrapPromptWithLanguage(const QString& question, const QString& languageCode) {
    if (languageCode == QLatin1String("uz"))
        return QStringLiteral(
                   "Iltimos, 2–6 punktli, amaliy va lo‘nda javob bering. Kerak bo‘lsa 1–2 misol yoki "
                   "mini-reja qo‘shing.\nSavol: ") +
               question;
    if (languageCode == QLatin1String("ru"))
        return QStringLiteral(
                   "Пожалуйста, ответьте кратко и практично, 2–6 пунктов. При необходимости добавьте 1–2 "
                   "примера или мини-план.\nВопрос: ") +
               question;
    return QStringLiteral(
               "Please answer concisely in 2–6 bullets, practical and actionable. Add 1–2 examples or a "
               "mini plan if useful.\nQuestion: ") +
           question;
}

}  // namespace kavsar
