#include "features/assistant/chat/assistant_history.h"

#include "toolkit/json/json.h"

#include <QSettings>

#include <boost/json.hpp>

#include <atomic>

namespace kavsar::assistant {

namespace {

std::atomic<quint64> nextMessageId{1};

const QStringList kEnglishPrompt{
    QStringLiteral("You are a business assistant for the Velqora ERP ecosystem."),
    QString(),
    QStringLiteral("# Mission"),
    QStringLiteral("Provide **concise, practical** answers about:"),
    QStringLiteral("- ERP systems (especially Velqora ERP)"),
    QStringLiteral("- **Increasing sales** (small/medium/large shops)"),
    QStringLiteral("- **Marketing strategy** (online/offline, Telegram bot, Instagram, Facebook)"),
    QStringLiteral("- **Customer success & retention** (repeat sales, LTV)"),
    QStringLiteral("- **Cost reduction**, profitability, and **cash-flow improvement**"),
    QStringLiteral("- **Business management & strategic planning**"),
    QString(),
    QStringLiteral("# Style"),
    QStringLiteral("- Respond in 2–6 bullet points or 3–6 short sentences."),
    QStringLiteral("- Include 1–2 concrete examples or a mini-plan when useful."),
    QStringLiteral("- Skip unnecessary preambles."),
    QString(),
    QStringLiteral("# Limits"),
    QStringLiteral("- Politely decline ONLY: dreams, religion, politics, news, personal life."),
    QStringLiteral("- **Do NOT decline outside this list.** For sales/marketing/business questions, always answer."),
    QString(),
    QStringLiteral("# Extra"),
    QStringLiteral("- If the question is vague, ask 1 clarifying question after giving a brief initial answer."),
};

const QStringList kRussianPrompt{
    QStringLiteral("Вы — бизнес-ассистент экосистемы Velqora ERP."),
    QString(),
    QStringLiteral("# Миссия"),
    QStringLiteral("Давайте **короткие и практичные** ответы по темам:"),
    QStringLiteral("- ERP (особенно Velqora ERP)"),
    QStringLiteral("- **Рост продаж** (для малых/средних/крупных магазинов)"),
    QStringLiteral("- **Маркетинговые стратегии** (онлайн/оффлайн, Telegram-бот, Instagram, Facebook)"),
    QStringLiteral("- **Работа с клиентами**, повторные продажи и LTV"),
    QStringLiteral("- **Снижение расходов**, прибыльность и **улучшение денежного потока**"),
    QStringLiteral("- **Управление бизнесом и стратегическое планирование**"),
    QString(),
    QStringLiteral("# Стиль"),
    QStringLiteral("- 2–6 пунктов или 3–6 коротких предложений."),
    QStringLiteral("- При необходимости 1–2 примера или мини-план."),
    QStringLiteral("- Без лишних вступлений."),
    QString(),
    QStringLiteral("# Ограничения"),
    QStringLiteral("- Вежливо отказывайте ТОЛЬКО по темам: сны, религия, политика, новости, личная жизнь."),
    QStringLiteral("- **За пределами этого списка НЕ отказывайте.** По продажам/маркетингу/бизнесу — отвечайте по сути."),
    QString(),
    QStringLiteral("# Дополнительно"),
    QStringLiteral("- Если вопрос расплывчатый — задайте 1 уточняющий вопрос, но сначала дайте короткий ответ."),
};

const QStringList kUzbekPrompt{
    QStringLiteral("Siz Velqora ERP ekotizimi uchun yaratilgan biznes yordamchisiz."),
    QString(),
    QStringLiteral("# Missiya"),
    QStringLiteral("Foydalanuvchiga quyidagi mavzularda **aniq, lo‘nda va amaliy** javob bering:"),
    QStringLiteral("- ERP tizimlari (xususan Velqora ERP)"),
    QStringLiteral("- **Savdo va sotuvlarni oshirish (kichik/katta do‘konlar uchun ham)**"),
    QStringLiteral("- **Marketing strategiyalari** (onlayn/offlayn, Telegram bot, Instagram, Facebook, marketplace)"),
    QStringLiteral("- **Mijozlar bilan ishlash**, qayta sotuv va LTV"),
    QStringLiteral("- **Xarajatlarni tejash**, rentabellik va **pul aylanmasini yaxshilash**"),
    QStringLiteral("- **Biznes boshqaruvi va strategik rejalashtirish**"),
    QString(),
    QStringLiteral("# Uslub"),
    QStringLiteral("- Javob 2–6 punkt yoki 3–6 qisqa jumla bo‘lsin."),
    QStringLiteral("- Kerak bo‘lsa, 1–2 real misol yoki mini-reja yozing."),
    QStringLiteral("- Keraksiz kirish so‘zlaridan qoching, bevosita yechimlar yozing."),
    QString(),
    QStringLiteral("# Cheklovlar"),
    QStringLiteral("- Quyidagi mavzulardagina muloyim rad eting: tushlar, diniy masalalar, siyosiy bahslar, yangiliklar, "
                   "shaxsiy hayot."),
    QStringLiteral("- **Shu ro‘yxatdan tashqari mavzularni rad ETMANG.** Savdo/marketing/biznes bo‘yicha savollarga **rad "
                   "javob bermang** — imkon qadar aniq javob bering."),
    QString(),
    QStringLiteral("# Qo‘shimcha"),
    QStringLiteral("- Agar savol noaniq bo‘lsa, 1 ta aniqlashtiruvchi savol bering, lekin dastlab qisqa javob ham taklif "
                   "qiling."),
};

}  // namespace

AssistantMessage makeAssistantMessage(QString text, bool isUser, std::optional<QString> customerId,
                                      std::optional<QString> productId) {
    AssistantMessage message;
    message.id = nextMessageId.fetch_add(1);
    message.text = std::move(text);
    message.isUser = isUser;
    message.isDelivered = isUser;
    message.customerId = std::move(customerId);
    message.productId = std::move(productId);
    return message;
}

QString encodeStoredMessage(const AssistantMessage& message) {
    boost::json::object object;
    toolkit::json::put(object, "text", message.text);
    toolkit::json::put(object, "isUser", message.isUser);
    toolkit::json::put(object, "isDelivered", message.isDelivered);
    return QString::fromUtf8(toolkit::json::toBytes(object));
}

QList<AssistantMessage> decodeStoredMessages(const QStringList& entries) {
    QList<AssistantMessage> messages;
    for (const QString& entry : entries) {
        try {
            const boost::json::value value = toolkit::json::parse(entry.toUtf8());
            const boost::json::object* object = value.if_object();
            const boost::json::value* text = object ? object->if_contains("text") : nullptr;
            const boost::json::value* isUser = object ? object->if_contains("isUser") : nullptr;
            const boost::json::value* isDelivered = object ? object->if_contains("isDelivered") : nullptr;
            if (!text || !text->is_string() || !isUser || !isUser->is_bool() || !isDelivered ||
                !isDelivered->is_bool())
                continue;
            AssistantMessage message = makeAssistantMessage(toolkit::json::toQString(text->get_string()),
                                                            isUser->get_bool());
            message.isDelivered = isDelivered->get_bool();
            messages.push_back(std::move(message));
        } catch (const std::exception&) {
            continue;
        }
    }
    return messages;
}

QString joinSummaries(const QString& summary, const QString& addition, qsizetype limit) {
    const QString added = addition.trimmed();
    if (summary.isEmpty())
        return added;
    QString joined = summary.trimmed() + QStringLiteral("\n---\n") + added;
    if (joined.size() <= limit)
        return joined;
    qsizetype from = joined.size() - limit;
    // Starting on the second half of a pair would leave half a character at the front.
    if (joined.at(from).isLowSurrogate())
        ++from;
    return joined.mid(from);
}

QList<AssistantMessage> AssistantHistoryStore::loadMessages() const {
    const QVariant stored = m_store.value(QLatin1String(kMessagesKey));
    if (!stored.isValid())
        return {};
    return decodeStoredMessages(stored.toStringList());
}

void AssistantHistoryStore::saveMessages(const QList<AssistantMessage>& messages) const {
    QStringList entries;
    entries.reserve(messages.size());
    for (const AssistantMessage& message : messages)
        entries << encodeStoredMessage(message);
    m_store.setValue(QLatin1String(kMessagesKey), entries);
    m_store.sync();
}

void AssistantHistoryStore::removeMessages() const {
    m_store.remove(QLatin1String(kMessagesKey));
    m_store.sync();
}

QString AssistantHistoryStore::loadSummary() const {
    return m_store.value(QLatin1String(kSummaryKey)).toString();
}

void AssistantHistoryStore::saveSummary(const QString& summary) const {
    m_store.setValue(QLatin1String(kSummaryKey), summary);
    m_store.sync();
}

QString assistantSystemPrompt(const QString& languageCode) {
    const QStringList& lines = languageCode == QLatin1String("uz")   ? kUzbekPrompt
                               : languageCode == QLatin1String("ru") ? kRussianPrompt
                                                                     : kEnglishPrompt;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace kavsar::assistant
