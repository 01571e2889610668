#include "features/assistant/topics/topics.h"

#include "core/ai/open_ai_service.h"
#include "features/assistant/chat/assistant_history.h"

namespace kavsar::assistant {

namespace {

enum class TopicLanguage { uz, ru, en };

TopicLanguage languageOf(const QString& code) {
    if (code.startsWith(QLatin1String("ru")))
        return TopicLanguage::ru;
    if (code.startsWith(QLatin1String("en")))
        return TopicLanguage::en;
    return TopicLanguage::uz;
}

QString byLanguage(const QString& code, const QString& uz, const QString& ru, const QString& en) {
    switch (languageOf(code)) {
    case TopicLanguage::ru:
        return ru;
    case TopicLanguage::en:
        return en;
    case TopicLanguage::uz:
        break;
    }
    return uz;
}

Topic topicOf(const char* id, const char* uz, const char* ru, const char* en) {
    const QString key = QString::fromLatin1(id);
    return {key, QString::fromUtf8(uz), QString::fromUtf8(ru), QString::fromUtf8(en),
            QStringLiteral("assets/images/") + key + QStringLiteral(".png")};
}

}  // namespace

QString Topic::titleFor(const QString& code) const {
    if (code == QLatin1String("ru") || code == QLatin1String("ru_RU"))
        return titleRu;
    if (code == QLatin1String("en") || code == QLatin1String("en_US"))
        return titleEn;
    return titleUz;
}

const QList<Topic>& topics() {
    static const QList<Topic> table{
        topicOf("biznes_tizimlash", "Biznesni tizimlash bo'yicha suhbat", "Систематизация бизнеса",
                "Systemizing the business"),
        topicOf("biznes_strategiya", "Biznesga strategiya qilish bo'yicha suhbat", "Стратегия бизнеса",
                "Business strategy"),
        topicOf("sotuv_oshirish", "Sotuvlarni oshirish bo'yicha suhbat", "Рост продаж", "Increase sales"),
        topicOf("mijoz_oshirish", "Marketing bo'yicha suhbat", "Рост клиентов", "Grow customer base"),
        topicOf("hodim_samarador", "Hodimlar bo‘yicha maslahat", "Эффективность персонала", "Staff productivity"),
        topicOf("raqobat_kurash", "Raqobatchilar bilan ishlash suhbatlari", "Борьба с конкурентами",
                "Competing with rivals"),
        topicOf("tannarx_hisob", "Moliya bo‘yicha suhbat", "Правильный расчёт себестоимости", "Costing correctly"),
        topicOf("xarajat_kamaytirish", "Xarajatlarni kamaytirish suhbati", "Снижение расходов", "Reduce costs"),
        topicOf("foyda_oshirish", "Foydani oshirish uchun suhbat", "Рост прибыли", "Increase profit"),
    };
    return table;
}

QString topicsPageTitle(const QString& code) {
    return byLanguage(code, QStringLiteral("Yo‘nalishni tanlang"), QStringLiteral("Выберите направление"),
                      QStringLiteral("Choose a topic"));
}

QString topicsBannerLine(const QString& code) {
    return byLanguage(code, QStringLiteral("Kerakli yo‘nalishni tanlang va AI bilan suhbatni boshlang"),
                      QStringLiteral("Выберите помощника и начните разговор по нужной теме"),
                      QStringLiteral("Choose an assistant and start a conversation"));
}

QString topicInputHint(const QString& code) {
    return byLanguage(code, QStringLiteral("Savolingizni yozing…"), QStringLiteral("Введите вопрос…"),
                      QStringLiteral("Type your question…"));
}

QString topicGreeting(const QString& code, const QString& title) {
    return byLanguage(code,
                      QStringLiteral("Assalomu alaykum! Bu «") + title +
                          QStringLiteral("» yo‘nalishi chati. Maqsadingizni qisqa yozing — aniq va lo‘nda javob "
                                         "beraman."),
                      QStringLiteral("Здравствуйте! Это чат по теме «") + title +
                          QStringLiteral("». Коротко опишите задачу — отвечу кратко и по делу."),
                      QStringLiteral("Hi! This is the \"") + title +
                          QStringLiteral("\" chat. Describe your goal briefly — I’ll answer concisely and to the point."));
}

QString topicSystemFocus(const QString& code, const Topic& topic) {
    return QStringLiteral("Siz Velqora ERP ekotizimi uchun yo‘nalishli biznes yordamchisiz.\nFoydalanuvchi bilan faqat «") +
           topic.titleFor(code) +
           QStringLiteral("» yo‘nalishi doirasida gaplashing.\nMavzudan chetga chiqmay, 2–6 punkt yoki 3–6 qisqa "
                          "jumlada amaliy javob bering.\nKerak bo‘lsa 1–2 misol yoki mini-reja keltiring.\nRad etish "
                          "faqat: tushlar, diniyat, siyosat, yangiliklar, shaxsiy hayot mavzularida.\nShu ro‘yxatdan "
                          "tashqari rad javob bermang.\n");
}

int topicColumns(int width) {
    if (width >= 1060)
        return 3;
    if (width >= 680)
        return 2;
    return 1;
}

int topicCardHeight(int width) {
    return topicColumns(width) == 1 ? 150 : 168;
}

std::pair<QColor, QColor> topicPalette(int position) {
    static const QList<std::pair<QColor, QColor>> palettes{
        {QColor(0x5B, 0x8D, 0xEF), QColor(0x2F, 0x5B, 0xD3)}, {QColor(0x9B, 0x6B, 0xF2), QColor(0x6A, 0x3F, 0xC9)},
        {QColor(0x3C, 0xC6, 0xE8), QColor(0x16, 0x8F, 0xB8)}, {QColor(0x2E, 0xC4, 0xA6), QColor(0x12, 0x8C, 0x76)},
        {QColor(0xFF, 0xA7, 0x4F), QColor(0xE8, 0x6E, 0x1C)}, {QColor(0xF2, 0x6D, 0xA8), QColor(0xC7, 0x3B, 0x7C)}};
    return palettes[position % palettes.size()];
}

QList<ChatCompletionMessage> topicRequest(const QString& code, const Topic& topic,
                                          const QList<TopicMessage>& conversation, const QString& question) {
    QList<ChatCompletionMessage> request{{QStringLiteral("system"), assistantSystemPrompt(code)},
                                         {QStringLiteral("system"), topicSystemFocus(code, topic)}};
    for (const TopicMessage& message : conversation.mid(0, 10))
        request.push_back({message.isUser ? QStringLiteral("user") : QStringLiteral("assistant"), message.text});
    request.push_back({QStringLiteral("user"), OpenAIService::wrapPromptWithLanguage(question, code)});
    return request;
}

}  // namespace kavsar::assistant
