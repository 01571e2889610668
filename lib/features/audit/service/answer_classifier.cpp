#include "features/audit/service/answer_classifier.h"

#include "core/ai/open_ai_service.h"
#include "toolkit/json/json.h"

#include <QStringList>

#include <boost/json.hpp>

namespace kavsar::audit {

namespace {

const char kClassifierPrompt[] =
    "You are a strict classifier. Output ONLY JSON with keys: label, confidence, reason.\n"
    "label ∈ {YES, NO, AVERAGE}. confidence ∈ [0,1].\n"
    "Understand Uzbek, Russian and English. If uncertain -> AVERAGE.\n";

bool containsAny(const QString& text, const QStringList& keywords) {
    for (const QString& keyword : keywords) {
        if (text.contains(keyword))
            return true;
    }
    return false;
}

boost::json::object normalised(boost::json::object result) {
    const boost::json::value* label = result.if_contains("label");
    QString text = QStringLiteral("AVERAGE");
    if (label && !label->is_null())
        text = (label->is_string() ? toolkit::json::toQString(label->get_string())
                                   : QString::fromStdString(toolkit::json::toText(*label)))
                   .toUpper();
    if (text != QLatin1String("YES") && text != QLatin1String("NO"))
        text = QStringLiteral("AVERAGE");
    toolkit::json::put(result, "label", text);
    const boost::json::value* confidence = result.if_contains("confidence");
    if (!confidence || !confidence->is_number())
        result["confidence"] = 0.5;
    const boost::json::value* reason = result.if_contains("reason");
    QString because;
    if (reason && reason->is_string())
        because = toolkit::json::toQString(reason->get_string());
    else if (reason && !reason->is_null())
        because = QString::fromStdString(toolkit::json::toText(*reason));
    toolkit::json::put(result, "reason", because);
    return result;
}

}  // namespace

OpenAIService::OpenAIService(std::optional<QString> apiKey, QUrl baseUrl, QObject* parent)
    : QObject(parent), m_client(new ::kavsar::OpenAIService(std::move(apiKey), std::move(baseUrl), this)) {}

OpenAIService::~OpenAIService() = default;

QCoro::Task<boost::json::object> OpenAIService::classifyAnswer(QString question, QString answer) {
    const QList<ChatCompletionMessage> messages{
        {QStringLiteral("system"), QString::fromUtf8(kClassifierPrompt)},
        {QStringLiteral("user"), QStringLiteral("Question: ") + question + QStringLiteral("\nUser answer: ") + answer +
                                     QStringLiteral("\nReturn JSON only.")}};
    ChatCompletionOptions options;
    options.temperature = 0;
    options.responseFormat = QStringLiteral("json_object");
    try {
        QCoro::Task<std::optional<QString>> asking = m_client->complete(messages, options);
        const std::optional<QString> content = co_await asking;
        if (!content)
            co_return fallbackHeuristics(answer);
        const boost::json::value decoded = toolkit::json::parse(content->toUtf8());
        if (!decoded.is_object())
            co_return fallbackHeuristics(answer);
        co_return normalised(decoded.get_object());
    } catch (const std::exception&) {
        co_return fallbackHeuristics(answer);
    }
}

boost::json::object OpenAIService::fallbackHeuristics(const QString& answer) {
    static const QStringList yes{QStringLiteral("ha"),     QStringLiteral("bor"),       QStringLiteral("albatta"),
                                 QStringLiteral("tayyor"), QStringLiteral("qilganman"), QStringLiteral("tasdiq"),
                                 QStringLiteral("yes"),    QStringLiteral("да"),        QStringLiteral("есть"),
                                 QStringLiteral("готов"),  QStringLiteral("делал")};
    static const QStringList no{QStringLiteral("yo‘q"),     QStringLiteral("yoq"),         QStringLiteral("emas"),
                                QStringLiteral("qilmagan"), QStringLiteral("mavjud emas"), QStringLiteral("no"),
                                QStringLiteral("нет"),      QStringLiteral("не"),          QStringLiteral("никак")};
    static const QStringList between{QStringLiteral("bilmadim"), QStringLiteral("aniq emas"),
                                     QStringLiteral("o‘rtacha"), QStringLiteral("ortalama"),
                                     QStringLiteral("maybe"),    QStringLiteral("наверно"),
                                     QStringLiteral("средне"),   QStringLiteral("не уверен")};
    const QString lowered = answer.toLower();
    QString label = QStringLiteral("AVERAGE");
    if (containsAny(lowered, between))
        label = QStringLiteral("AVERAGE");
    else if (containsAny(lowered, no))
        label = QStringLiteral("NO");
    else if (containsAny(lowered, yes))
        label = QStringLiteral("YES");
    boost::json::object result;
    toolkit::json::put(result, "label", label);
    result["confidence"] = 0.5;
    toolkit::json::put(result, "reason", QStringLiteral("fallback keyword match"));
    return result;
}

}  // namespace kavsar::audit
