#include "features/bot_posts/composer/chat_post_flow.h"

#include "core/api_client/newest_answer.h"
#include "features/bot_posts/service/bot_broadcast_service.h"

#include <QPointer>
#include <QTimer>

#include <boost/json/object.hpp>

namespace kavsar::bot_posts {

namespace {

const QString kText = QStringLiteral("TEXT");
const QString kPhoto = QStringLiteral("PHOTO");
const QString kPoll = QStringLiteral("POLL");
const QString kQuiz = QStringLiteral("QUIZ");
const QString kFewOptions = QStringLiteral("Kamida 2 ta variant kiriting.");

QString destinationMark(bool on) {
    return on ? QStringLiteral("✅") : QStringLiteral("⬜️");
}

bool isPresent(const boost::json::object& binding, std::string_view key) {
    const boost::json::value* value = binding.if_contains(key);
    return value && !value->is_null();
}

}  // namespace

ChatPostFlow::ChatPostFlow(BotBroadcastService& service, QString businessId, ImagePicker picker, QObject* parent)
    : QObject(parent), m_service(service), m_businessId(std::move(businessId)), m_picker(std::move(picker)) {}

QStringList ChatPostFlow::lastChoices() const {
    if (m_items.isEmpty() || !m_items.last().choices)
        return {};
    return *m_items.last().choices;
}

void ChatPostFlow::append(ChatItem item) {
    m_items.append(std::move(item));
    Q_EMIT changed();
    Q_EMIT itemAppended();
}

void ChatPostFlow::botSay(const QString& text) {
    append(ChatItem::bot(text));
}

void ChatPostFlow::userSay(const QString& text) {
    append(ChatItem::user(text));
}

void ChatPostFlow::botChoices(const QStringList& choices) {
    append(ChatItem::botChoices(choices));
}

void ChatPostFlow::userPreviewDraft() {
    append(ChatItem::userPreview(m_draft));
}

void ChatPostFlow::userPreviewQuizQuestion(const QuizQuestion& question, int number) {
    append(ChatItem::userQuizPreview(question, number));
}

void ChatPostFlow::setPhase(ChatPhase phase) {
    m_phase = phase;
    Q_EMIT changed();
}

void ChatPostFlow::bootstrap() {
    botSay(QStringLiteral("Salom! Siz o'z Telegramingizda post yozmoqchimisiz?\nIltimos post turini belgilang."));
    botChoices({kText, kPhoto, kPoll, kQuiz});
    lookUpBinding();
}

QCoro::Task<void> ChatPostFlow::lookUpBinding() {
    auto asking = newestAnswer(this, m_bindingLoads, m_service.getBinding(m_businessId));
    std::optional<LoadAnswer<boost::json::object>> answer = co_await asking;
    // A failed lookup offers the bot alone; nothing is said.
    if (!answer || answer->failed())
        co_return;
    const boost::json::object& binding = answer->value();
    m_channelBound = isPresent(binding, "allowedChannelId");
    m_groupBound = isPresent(binding, "allowedGroupId") || isPresent(binding, "allowedDiscussionGroupId");
    Q_EMIT changed();
}

QStringList ChatPostFlow::splitOptions(const QString& text) {
    QStringList options;
    for (const QString& piece : text.split(u',')) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            options.append(trimmed);
    }
    return options;
}

QuizQuestion& ChatPostFlow::ensureCurrentQuestion() {
    if (m_currentQuestion >= m_draft.quizQuestions.size()) {
        m_draft.quizQuestions.append(QuizQuestion{});
        m_currentQuestion = int(m_draft.quizQuestions.size()) - 1;
    }
    return m_draft.quizQuestions[m_currentQuestion];
}

void ChatPostFlow::submitText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    userSay(text);
    switch (m_phase) {
    case ChatPhase::inputText:
        m_draft.text = trimmed;
        if (m_draft.type == kPoll) {
            setPhase(ChatPhase::inputPollOptions);
            botSay(QStringLiteral("Variantlarni vergul bilan yozing. Masalan: A, B, C"));
        } else {
            userPreviewDraft();
            goPickDestinations();
        }
        break;
    case ChatPhase::inputPhotoCaption:
        m_draft.text = trimmed;
        botSay(QStringLiteral("Endi rasm yuboring."));
        setPhase(ChatPhase::inputPhotoPick);
        break;
    case ChatPhase::inputPollOptions:
        m_draft.options = splitOptions(text);
        if (m_draft.options.size() >= 2) {
            userPreviewDraft();
            goPickDestinations();
        } else {
            botSay(kFewOptions);
        }
        break;
    case ChatPhase::quizQuestionText:
        ensureCurrentQuestion().text = trimmed;
        setPhase(ChatPhase::quizOptions);
        botSay(QStringLiteral("Javob variantlarini vergul bilan yozing. Masalan: A, B, C"));
        break;
    case ChatPhase::quizOptions: {
        QuizQuestion& question = ensureCurrentQuestion();
        question.options = splitOptions(text);
        if (question.options.size() >= 2) {
            setPhase(ChatPhase::quizPickCorrect);
            botSay(QStringLiteral("Qaysi biri to'g'ri? Birini tanlang."));
        } else {
            botSay(kFewOptions);
        }
        break;
    }
    case ChatPhase::inputButtonText:
        m_draft.pendingButtonText = trimmed;
        setPhase(ChatPhase::inputButtonUrl);
        botSay(QStringLiteral("URL yozing (http/https)."));
        break;
    case ChatPhase::inputButtonUrl:
        m_draft.addButton(m_draft.pendingButtonText.value_or(QString()), trimmed);
        m_draft.pendingButtonText.reset();
        userPreviewDraft();
        setPhase(ChatPhase::askAddInlineButton);
        botSay(QStringLiteral("Tugma qo‘shildi. Davom etamizmi?"));
        showInlineButtonsMenu(false);
        break;
    default:
        break;
    }
}

void ChatPostFlow::choose(const QString& choice) {
    if (m_phase == ChatPhase::askType) {
        m_draft.type = choice;
        append(ChatItem::userTypeChoice(choice));
        if (choice == kText) {
            setPhase(ChatPhase::inputText);
            botSay(QStringLiteral("Matn yuboring."));
        } else if (choice == kPhoto) {
            setPhase(ChatPhase::inputPhotoCaption);
            botSay(QStringLiteral("Avval caption (matn) yuboring."));
        } else if (choice == kPoll) {
            setPhase(ChatPhase::inputText);
            botSay(QStringLiteral("Ovoz berish savolini yozing."));
        } else if (choice == kQuiz) {
            m_draft.quizQuestions.clear();
            m_currentQuestion = 0;
            setPhase(ChatPhase::quizQuestionText);
            botSay(QStringLiteral("Quiz: Savol matnini yozing."));
        }
        return;
    }
    if (m_phase != ChatPhase::askAddInlineButton)
        return;
    append(ChatItem::userMenuChoice(choice));
    if (choice == QStringLiteral("Tugma qo‘shish") || choice == QStringLiteral("Yana tugma")) {
        setPhase(ChatPhase::inputButtonText);
        botSay(QStringLiteral("Tugma nomini yozing."));
    } else if (choice == QStringLiteral("O‘tkazish") || choice == QStringLiteral("Tayyor")) {
        goConfirm();
    } else if (choice.startsWith(QStringLiteral("Ustun:"))) {
        bool ok = false;
        const int perRow = choice.mid(choice.lastIndexOf(u':') + 1).toInt(&ok);
        if (ok && perRow >= 1 && perRow <= 4) {
            m_draft.buttonsPerRow = perRow;
            userPreviewDraft();
        }
        showInlineButtonsMenu(false);
    }
}

void ChatPostFlow::selectCorrectAnswer(int index) {
    if (m_phase != ChatPhase::quizPickCorrect)
        return;
    QuizQuestion& question = ensureCurrentQuestion();
    question.correctOptionId = index;
    userSay(QStringLiteral("To'g'ri: %1-variant").arg(index + 1));
    userPreviewQuizQuestion(question, m_currentQuestion + 1);
    setPhase(ChatPhase::quizAddMore);
    botSay(QStringLiteral("Yana savol qo‘shasizmi?"));
}

void ChatPostFlow::quizAddMore(bool more) {
    if (m_phase != ChatPhase::quizAddMore)
        return;
    if (more) {
        m_currentQuestion = int(m_draft.quizQuestions.size());
        m_draft.quizQuestions.append(QuizQuestion{});
        setPhase(ChatPhase::quizQuestionText);
        botSay(QStringLiteral("Yangi savol matnini yozing."));
    } else {
        setPhase(ChatPhase::quizAskCover);
        botSay(QStringLiteral("Savollar tugadi. Quizga bitta rasm qo‘shasizmi?"));
    }
}

void ChatPostFlow::coverAsk(bool add) {
    if (m_phase != ChatPhase::quizAskCover)
        return;
    if (!add) {
        goPickDestinations();
        return;
    }
    setPhase(ChatPhase::quizCoverPick);
    botSay(QStringLiteral("Iltimos, cover rasm tanlang."));
    QTimer::singleShot(120, this, [this] {
        if (m_phase == ChatPhase::quizCoverPick)
            pickImage();
    });
}

void ChatPostFlow::pickImage() {
    if (m_picking || !m_picker)
        return;
    pickImageTask();
}

QCoro::Task<void> ChatPostFlow::pickImageTask() {
    const QPointer<ChatPostFlow> self(this);
    m_picking = true;
    QCoro::Task<std::optional<QString>> picking = m_picker();
    const std::optional<QString> picture = co_await std::move(picking);
    if (!self)
        co_return;
    m_picking = false;
    if (!picture) {
        Q_EMIT changed();
        co_return;
    }
    switch (m_phase) {
    case ChatPhase::inputPhotoPick:
        m_draft.image = *picture;
        userPreviewDraft();
        goPickDestinations();
        break;
    case ChatPhase::quizCoverPick:
        m_draft.quizCover = *picture;
        userSay(QStringLiteral("Cover rasm tanlandi."));
        goPickDestinations();
        break;
    case ChatPhase::quizQuestionText:
    case ChatPhase::quizOptions:
    case ChatPhase::quizPickCorrect:
        ensureCurrentQuestion().image = *picture;
        botSay(QStringLiteral("Rasm biriktirildi."));
        break;
    default:
        Q_EMIT changed();
        break;
    }
}

void ChatPostFlow::goPickDestinations() {
    if (!m_draft.toBot && !m_draft.toChannel && !m_draft.toGroup)
        m_draft.toBot = true;
    setPhase(ChatPhase::pickDestinations);
    botSay(QStringLiteral("Qayerga yuboramiz? Bir nechtasini tanlang, so‘ng “Davom” ni bosing."));
    pushDestChoices();
}

void ChatPostFlow::pushDestChoices() {
    QStringList choices{QStringLiteral("Bot ") + destinationMark(m_draft.toBot)};
    if (m_channelBound)
        choices << QStringLiteral("Kanal ") + destinationMark(m_draft.toChannel);
    if (m_groupBound)
        choices << QStringLiteral("Guruh ") + destinationMark(m_draft.toGroup);
    choices << QStringLiteral("Davom ➜");
    botChoices(choices);
}

void ChatPostFlow::setToBot(bool on) {
    m_draft.toBot = on;
    Q_EMIT changed();
}

void ChatPostFlow::setToChannel(bool on) {
    m_draft.toChannel = on;
    Q_EMIT changed();
}

void ChatPostFlow::setToGroup(bool on) {
    m_draft.toGroup = on;
    Q_EMIT changed();
}

void ChatPostFlow::destinationsContinue() {
    if (m_phase != ChatPhase::pickDestinations)
        return;
    if (!m_draft.toBot && !m_draft.toChannel && !m_draft.toGroup) {
        Q_EMIT notice(QStringLiteral("Kamida bitta yo‘nalishni tanlang."));
        return;
    }
    setPhase(ChatPhase::askAddInlineButton);
    botSay(QStringLiteral("Inline tugma qo‘shasizmi?"));
    showInlineButtonsMenu(true);
}

void ChatPostFlow::showInlineButtonsMenu(bool first) {
    if (first) {
        botChoices({QStringLiteral("Tugma qo‘shish"), QStringLiteral("O‘tkazish")});
        return;
    }
    botChoices({QStringLiteral("Yana tugma"), QStringLiteral("Ustun:1"), QStringLiteral("Ustun:2"),
                QStringLiteral("Ustun:3"), QStringLiteral("Ustun:4"), QStringLiteral("Tayyor")});
}

void ChatPostFlow::goConfirm() {
    setPhase(ChatPhase::confirmSend);
    append(ChatItem::botSummary(m_draft));
}

void ChatPostFlow::cancelConfirm() {
    if (m_phase != ChatPhase::confirmSend)
        return;
    botSay(QStringLiteral("Bekor qilindi."));
    setPhase(ChatPhase::done);
}

void ChatPostFlow::sendNow() {
    if (m_phase != ChatPhase::confirmSend)
        return;
    setPhase(ChatPhase::sending);
    sendTask();
}

QCoro::Task<void> ChatPostFlow::sendTask() {
    const QPointer<ChatPostFlow> self(this);
    QString failure;
    try {
        if (m_draft.type == kQuiz) {
            if (m_draft.quizCover) {
                const QString cover = *m_draft.quizCover;
                QCoro::Task<QString> uploading = m_service.uploadFile(cover);
                const QString id = co_await std::move(uploading);
                if (!self)
                    co_return;
                if (!m_draft.quizQuestions.isEmpty() && !m_draft.quizQuestions.first().fileId)
                    m_draft.quizQuestions.first().fileId = id;
            }
            for (qsizetype i = 0; i < m_draft.quizQuestions.size(); ++i) {
                if (!m_draft.quizQuestions[i].image || m_draft.quizQuestions[i].fileId)
                    continue;
                const QString picture = *m_draft.quizQuestions[i].image;
                QCoro::Task<QString> uploading = m_service.uploadFile(picture);
                const QString id = co_await std::move(uploading);
                if (!self)
                    co_return;
                m_draft.quizQuestions[i].fileId = id;
            }
            QList<boost::json::object> quizSet;
            for (const QuizQuestion& question : m_draft.quizQuestions)
                quizSet.append(question.toApi());
            QCoro::Task<void> starting = m_service.startQuizChain(m_businessId, std::move(quizSet));
            co_await std::move(starting);
        } else {
            BroadcastPost post;
            post.type = m_draft.type.value_or(kText);
            post.text = m_draft.text.value_or(QString());
            if (post.type == kPhoto && m_draft.image) {
                const QString photo = *m_draft.image;
                QCoro::Task<QString> uploading = m_service.uploadFile(photo);
                const QString id = co_await std::move(uploading);
                if (!self)
                    co_return;
                post.mediaUrl = id;
            }
            if (post.type == kPoll)
                post.options = m_draft.options;
            post.toBot = m_draft.toBot;
            post.toChannel = m_draft.toChannel;
            post.toGroup = m_draft.toGroup;
            if (!m_draft.buttons.isEmpty()) {
                QList<PostButton> buttons;
                for (const InlineBtn& button : m_draft.buttons)
                    buttons.append({button.text, button.url});
                post.buttons = std::move(buttons);
            }
            post.buttonsPerRow = m_draft.buttonsPerRow;
            QCoro::Task<void> sending = m_service.sendPost(m_businessId, std::move(post));
            co_await std::move(sending);
        }
    } catch (const std::exception& error) {
        failure = botPostFailureText(error);
        if (failure.isEmpty())
            failure = QStringLiteral("?");
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        botSay(QStringLiteral("Xato: ") + failure);
        setPhase(ChatPhase::confirmSend);
        co_return;
    }
    botSay(QStringLiteral("Jo'natildi ✅"));
    setPhase(ChatPhase::done);
    Q_EMIT sent();
}

void ChatPostFlow::resetFlow() {
    if (!canReset())
        return;
    m_items.clear();
    m_draft.clearAll();
    m_phase = ChatPhase::askType;
    m_currentQuestion = 0;
    Q_EMIT changed();
    bootstrap();
}

}  // namespace kavsar::bot_posts
