#include "features/audit/chat/audit_chat.h"

#include "core/formats/number_format.h"
#include "features/audit/models/audit_question.h"
#include "features/audit/service/answer_classifier.h"
#include "toolkit/json/json.h"

#include <QRegularExpression>
#include <QTimer>

#include <boost/json.hpp>

#include <chrono>
#include <cmath>

namespace kavsar::audit {

namespace {

const char kWelcome[] =
    "Assalomu alaykum! Velqora bepul auditiga xush kelibsiz. 10 ta savolga matn bilan javob bering, biz esa "
    "holatingizni baholaymiz. Tayyor bo‘lsangiz nimadir yozing.";
const char kQuestionsOver[] =
    "Savollar tugadi ✅ Iltimos endi eng oxirgi savol bu siz bir kunda yoki bir oyda qancha daromad qilmoqchisiz "
    "anashuni yozsangiz biz sizga qanchalik foydali ekanimizni va sizni holatingiz xozr qanday ekani aytamiz.";
const char kNumbersOnly[] = "Faqat raqam kiriting, masalan: 12000000";
const char kNoQuestionText[] = "Savol topilmadi.";
const char kNoRecommendation[] = "Tavsiya topilmadi";
// The pause after a recommendation's picture appears, before the next question.
constexpr std::chrono::milliseconds kPictureSettles{120};

QString upperText(const boost::json::object& object, std::string_view key) {
    return jsonText(object, key).toUpper();
}

// The option of the classified answer: the first of that type, else the first "AVERAGE"
// one, else none (an empty option).
boost::json::object optionFor(const boost::json::object& question, const QString& label) {
    const QList<boost::json::object> options = questionOptions(question);
    for (const boost::json::object& option : options) {
        if (upperText(option, "answerType") == label)
            return option;
    }
    for (const boost::json::object& option : options) {
        if (upperText(option, "answerType") == QLatin1String("AVERAGE"))
            return option;
    }
    return {};
}

int scoreOf(const boost::json::object& option) {
    const boost::json::value* score = option.if_contains("score");
    if (!score || !score->is_number())
        return 0;
    const double value = score->to_number<double>();
    return std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0;
}

QString markFor(const QString& label) {
    if (label == QLatin1String("YES"))
        return QStringLiteral("✅");
    if (label == QLatin1String("NO"))
        return QStringLiteral("⛔️");
    return QStringLiteral("🟠");
}

// Runs `action` once, however often the returned step is called.
std::function<void()> once(std::function<void()> action) {
    auto pending = std::make_shared<std::function<void()>>(std::move(action));
    return [pending] {
        if (!*pending)
            return;
        const std::function<void()> run = std::move(*pending);
        *pending = nullptr;
        run();
    };
}

}  // namespace

ChatItem ChatItem::copyWith(std::optional<QString> image, std::optional<QString> video) const {
    ChatItem copy = *this;
    copy.imageUrl = std::move(image);
    copy.youtubeUrl = std::move(video);
    return copy;
}

AuditChat::AuditChat(QString categoryId, QList<boost::json::object> questions, OpenAIService& classifier, QUrl apiBase,
                     QString resultText, QObject* parent)
    : QObject(parent),
      m_categoryId(std::move(categoryId)),
      m_questions(std::move(questions)),
      m_classifier(&classifier),
      m_apiBase(std::move(apiBase)),
      m_resultText(std::move(resultText)) {
    add(assistantSays("audit_chat.welcome", kWelcome));
}

AuditChat::~AuditChat() = default;

QString AuditChat::plainRecommendation(const QString& text) {
    static const QRegularExpression tags(QStringLiteral("<(m|f|y|o)>(.*?)</\\1>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return QString(text).replace(tags, QStringLiteral("\\2"));
}

std::optional<double> AuditChat::readIncome(const QString& text) {
    QString digits = text;
    digits.remove(QLatin1Char(' ')).remove(QLatin1Char(','));
    if (digits.isEmpty())
        return std::nullopt;
    const std::optional<double> value =
        LocalizedNumberInputFormatter::parseLocalized(digits, QStringLiteral("."), QString());
    if (!value || !std::isfinite(*value) || *value <= 0)
        return std::nullopt;
    return value;
}

bool AuditChat::send(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || busy())
        return false;
    ChatItem mine;
    mine.id = nextId();
    mine.role = ChatRole::user;
    mine.text = trimmed;
    add(std::move(mine));
    if (m_index == -1) {
        askNextQuestion();
    } else if (m_awaitingIncome) {
        takeIncome(trimmed);
    } else {
        answer(trimmed);
    }
    return true;
}

QCoro::Task<void> AuditChat::answer(QString text) {
    QPointer<AuditChat> self(this);
    const boost::json::object question = m_questions.at(m_index);
    setBusy(true, true);
    if (!m_classifier)
        co_return;
    QCoro::Task<boost::json::object> classifying = m_classifier->classifyAnswer(questionText(question), text);
    const boost::json::object result = co_await classifying;
    if (!self)
        co_return;
    setBusy(false, true);
    const QString label = result.contains("label") ? upperText(result, "label") : QStringLiteral("AVERAGE");
    const boost::json::object option = optionFor(question, label);
    m_totalScore += scoreOf(option);
    const bool recommended = option.contains("recommendation");
    const QString attachment = jsonText(option, "attachmentId");
    std::optional<QString> image;
    if (!attachment.isEmpty()) {
        const QUrl address = attachmentAddress(m_apiBase, attachment);
        if (address.isValid())
            image = address.toString();
    }
    const QString video = jsonText(option, "youtubeUrl").trimmed();

    ChatItem advice =
        recommended
            ? assistantSays(markFor(label) + QLatin1Char(' ') + plainRecommendation(jsonText(option, "recommendation")))
            : assistantSays("audit_chat.no_recommendation", kNoRecommendation, markFor(label) + QLatin1Char(' '));
    advice.youtubeUrl = video;
    const QString adviceId = advice.id;
    advice.onTypingFinished = once([self, adviceId, image, video, attachment] {
        if (!self)
            return;
        if (!image) {
            self->askNextQuestion();
            return;
        }
        for (int i = 0; i < self->m_messages.size(); ++i) {
            if (self->m_messages.at(i).id != adviceId)
                continue;
            ChatItem pictured = self->m_messages.at(i).copyWith(image, video);
            pictured.attachmentId = attachment;
            pictured.onTypingFinished = nullptr;
            self->m_messages[i] = std::move(pictured);
            Q_EMIT self->messageReplaced(i);
            break;
        }
        QTimer::singleShot(kPictureSettles, self, [self] {
            if (self)
                self->askNextQuestion();
        });
    });
    add(std::move(advice));
}

void AuditChat::askNextQuestion() {
    ++m_index;
    setBusy(false, false);
    if (m_index < m_questions.size()) {
        const QString text = questionText(m_questions.at(m_index));
        ChatItem question = text.isEmpty() ? assistantSays("audit_chat.no_question", kNoQuestionText)
                                           : assistantSays(text);
        question.isQuestion = true;
        add(std::move(question));
        return;
    }
    m_awaitingIncome = true;
    add(assistantSays("audit_chat.questions_over", kQuestionsOver));
}

void AuditChat::takeIncome(const QString& text) {
    const std::optional<double> income = readIncome(text);
    if (!income) {
        add(assistantSays("audit_chat.numbers_only", kNumbersOnly));
        return;
    }
    m_expectedIncome = *income;
    QPointer<AuditChat> self(this);
    const int score = m_totalScore;
    const double wanted = *income;
    add(assistantSays(m_resultText, once([self, score, wanted] {
                          if (self)
                              Q_EMIT self->resultReady(score, wanted);
                      })));
}

void AuditChat::add(ChatItem item) {
    m_messages.append(std::move(item));
    Q_EMIT messageAdded(m_messages.size() - 1);
}

ChatItem AuditChat::assistantSays(QString text, std::function<void()> onTyped) {
    ChatItem item;
    item.id = nextId();
    item.role = ChatRole::assistant;
    item.text = std::move(text);
    item.animate = true;
    item.onTypingFinished = std::move(onTyped);
    return item;
}

ChatItem AuditChat::assistantSays(const char* key, const char* uzbek, QString lead) {
    ChatItem item = assistantSays(lead + QString::fromUtf8(uzbek));
    item.key = QString::fromLatin1(key);
    item.keyLead = std::move(lead);
    return item;
}

QString AuditChat::nextId() {
    const qint64 now =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Two messages made within one microsecond (a question right after an answer) would
    // otherwise share an id, and a bubble keyed by it would show the wrong one.
    m_lastId = std::max(now, m_lastId + 1);
    return QString::number(m_lastId);
}

void AuditChat::setBusy(bool busy, bool recommending) {
    const bool before = this->busy();
    m_busy = busy;
    m_recommending = recommending;
    if (this->busy() != before)
        Q_EMIT busyChanged(this->busy());
}

}  // namespace kavsar::audit
