#include "features/reports/analytics/view/dured_uz_ai_chat_screen.h"

#include "core/api_client/api_client.h"
#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "features/reports/analytics/widgets/ai_chat_widgets.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QCoroSignal>
#include <QDateTime>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <boost/json.hpp>

#include <chrono>
#include <stdexcept>

namespace kavsar::reports {

namespace {

const QString kChatPath = QStringLiteral("ai/chat");
const QString kConfirmationWord = QStringLiteral("Tasdiqlayman");
const QString kEmptyAnswerText = QStringLiteral("AI javobi bo‘sh qaytdi");
const QString kDoneText = QStringLiteral("Amal bajarildi.");

// An answer without text: its own failure, so its text can be shown in the chosen language.
class EmptyAnswer : public std::runtime_error {
public:
    EmptyAnswer() : std::runtime_error("AI javobi bo‘sh qaytdi") {}
};

qint64 microsecondsNow() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

boost::json::object answerObject(const HttpResponse& response) {
    return response.data.is_object() ? response.data.get_object() : boost::json::object{};
}

QString answerText(const boost::json::object& answer) {
    const toolkit::json::Reader reader(answer);
    return reader.anyAsText("answer").trimmed();
}

// The multi-line input sends on Enter; Shift+Enter starts a new line.
class ChatInput : public QPlainTextEdit {
public:
    std::function<void()> onSubmit;

    explicit ChatInput(QWidget* parent) : QPlainTextEdit(parent) {
        setTabChangesFocus(true);
        const int line = fontMetrics().lineSpacing();
        setMinimumHeight(line + 16);
        setMaximumHeight(4 * line + 16);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
            if (onSubmit)
                onSubmit();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

}  // namespace

DuredUzAiChatScreen::DuredUzAiChatScreen(ApiClient& client, Tr& tr, QWidget* parent, Clock clock)
    : QWidget(parent), m_client(client), m_tr(tr), m_clock(clock ? std::move(clock) : Clock(&microsecondsNow)) {
    setObjectName(QStringLiteral("duredUzAiChatScreen"));
    buildLayout();
    followLanguage(*this, m_tr, [this] {
        renderBranches();
        renderMessages();
    });
    renderControls();
    loadBranches();
    restoreConversation();
}

DuredUzAiChatScreen::~DuredUzAiChatScreen() = default;

void DuredUzAiChatScreen::buildLayout() {
    auto* layout = insetColumn(this, QMargins(16, 8, 16, 12), 10);

    auto* bar = new QHBoxLayout();
    auto* logo = new AiLogo(34, this);
    // The chat's header starts with its logo: a host's way back goes before it.
    markPageTitle(*logo, AppColors::text);
    bar->addWidget(logo);
    QLabel* title = translatedLabel(m_tr, QStringLiteral("AI Chat"), this, QStringLiteral("aiChatTitle"));
    setPointFont(*title, 14, QFont::Bold);
    bar->addWidget(title, 1);
    m_branchChoice = new QComboBox(this);
    m_branchChoice->setObjectName(QStringLiteral("aiChatBranch"));
    m_branchChoice->hide();
    connect(m_branchChoice, &QComboBox::activated, this, [this](int index) {
        const QVariant value = m_branchChoice->itemData(index);
        chooseBranch(value.isNull() ? std::nullopt : std::optional<QString>(value.toString()));
    });
    bar->addWidget(m_branchChoice);
    m_newConversation = tippedToolButton(this, QStringLiteral("aiChatNewConversation"), QStringLiteral("add_comment"),
                                         AppColors::blue, 22, m_tr, QStringLiteral("Yangi suhbat"));
    connect(m_newConversation, &QToolButton::clicked, this, [this] { startNewConversation(); });
    bar->addWidget(m_newConversation);
    layout->addLayout(bar);

    layout->addWidget(aiChatHeaderCard(m_tr, this));

    m_scroll = framelessScroll(this, QStringLiteral("aiChatMessages"));
    m_list = new QWidget(m_scroll);
    m_listLayout = flushColumn(m_list, 10);
    m_scroll->setWidget(m_list);
    layout->addWidget(m_scroll, 1);

    m_confirmationBar = new QFrame(this);
    m_confirmationBar->setObjectName(QStringLiteral("aiChatConfirmationBar"));
    auto* confirmation = new QHBoxLayout(m_confirmationBar);
    QLabel* warning = iconGlyph(m_confirmationBar, QStringLiteral("warning_amber"), AppColors::orange, 22);
    confirmation->addWidget(warning);
    QLabel* changes =
        translatedLabel(m_tr, QStringLiteral("Bu amal ma’lumotni o‘zgartiradi"), m_confirmationBar, QString());
    confirmation->addWidget(changes, 1);
    m_confirm = roleButton(m_confirmationBar, QStringLiteral("aiChatConfirm"), m_tr, QStringLiteral("Tasdiqlash"),
                           ButtonRole::primary);
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirmPending(); });
    confirmation->addWidget(m_confirm);
    layout->addWidget(m_confirmationBar);

    auto* inputRow = new QHBoxLayout();
    auto* input = new ChatInput(this);
    input->setObjectName(QStringLiteral("aiChatInput"));
    input->onSubmit = [this] { send(); };
    followLanguage(*input, m_tr, [this, input] {
        input->setPlaceholderText(m_tr.text(QStringLiteral("Masalan: Eng ko‘p sotilayotgan tovarim qaysi?")));
    });
    m_input = input;
    inputRow->addWidget(m_input, 1);
    m_send = new QToolButton(this);
    m_send->setObjectName(QStringLiteral("aiChatSend"));
    // The shared style fills this button blue, so the icon is white as on the assistant's input.
    m_send->setFixedSize(48, 48);
    AppStyle::setIcon(*m_send, QStringLiteral("send"), AppColors::white, 22);
    bindToolTip(*m_send, m_tr, QStringLiteral("Yuborish"));
    connect(m_send, &QToolButton::clicked, this, [this] { send(); });
    inputRow->addWidget(m_send, 0, Qt::AlignBottom);
    layout->addLayout(inputRow);

    m_scrolling = new QVariantAnimation(this);
    m_scrolling->setDuration(260);
    m_scrolling->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_scrolling, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_scroll->verticalScrollBar()->setValue(value.toInt()); });
}

QString DuredUzAiChatScreen::newId() const {
    return QString::number(m_clock());
}

QString DuredUzAiChatScreen::failureText(const std::exception_ptr& failure) const {
    try {
        std::rethrow_exception(failure);
    } catch (const EmptyAnswer&) {
        return m_tr.text(QStringLiteral("So‘rov bajarilmadi.")) + QLatin1Char(' ') + m_tr.text(kEmptyAnswerText);
    } catch (...) {
        const FriendlyError error = friendlyError(failure);
        return m_tr.text(error.key) + error.detail;
    }
}

QCoro::Task<void> DuredUzAiChatScreen::loadBranches() {
    QPointer<DuredUzAiChatScreen> self(this);
    QList<BranchModel> branches;
    try {
        auto reading = m_client.userStorage().fetchBranches();
        branches = co_await std::move(reading);
    } catch (...) {
        branches.clear();
    }
    if (!self)
        co_return;
    m_branches = branches;
    m_branchesLoading = false;
    renderBranches();
}

QCoro::Task<void> DuredUzAiChatScreen::restoreConversation() {
    if (m_restored)
        co_return;
    QPointer<DuredUzAiChatScreen> self(this);
    if (m_restoring) {
        // One restore at a time: a second would make a second new id on a first use.
        co_await qCoro(this, &DuredUzAiChatScreen::conversationRestored);
        co_return;
    }
    m_restoring = true;
    const PersistentStorage store(ApiClient::preferences());
    QString id;
    try {
        auto reading = store.read(QString::fromLatin1(kConversationKey));
        const std::optional<QString> stored = co_await std::move(reading);
        if (!self)
            co_return;
        id = stored && !stored->isEmpty() ? *stored : newId();
        auto writing = store.write(QString::fromLatin1(kConversationKey), id);
        co_await std::move(writing);
    } catch (...) {
        if (id.isEmpty())
            id = newId();
    }
    if (!self)
        co_return;
    m_conversationId = id;
    QList<AiMessage> history;
    try {
        auto asking = m_client.http().get(QStringLiteral("ai/chat/history/") + pathSegment(id));
        const HttpResponse response = co_await std::move(asking);
        if (response.data.is_array()) {
            for (const boost::json::value& element : response.data.get_array()) {
                if (!element.is_object())
                    continue;
                const toolkit::json::Reader message(element.get_object());
                AiMessage entry{message.anyAsText("content"), message.anyAsText("role") == u"user", std::nullopt};
                if (!entry.text.trimmed().isEmpty())
                    history.append(std::move(entry));
            }
        }
    } catch (...) {
        history.clear();
    }
    if (!self)
        co_return;
    if (!history.isEmpty()) {
        m_messages = history;
        renderMessages();
        scrollToBottom();
    }
    m_restored = true;
    m_restoring = false;
    Q_EMIT conversationRestored();
}

QCoro::Task<void> DuredUzAiChatScreen::ensureConversation() {
    QPointer<DuredUzAiChatScreen> self(this);
    if (!m_restored || !m_conversationId) {
        auto restoring = restoreConversation();
        co_await std::move(restoring);
        if (!self)
            co_return;
    }
    if (!m_conversationId)
        m_conversationId = newId();
}

QCoro::Task<void> DuredUzAiChatScreen::send(QString question) {
    const QString text = (question.isEmpty() ? m_input->toPlainText() : question).trimmed();
    if (text.isEmpty() || m_sending)
        co_return;
    QPointer<DuredUzAiChatScreen> self(this);
    auto ensuring = ensureConversation();
    co_await std::move(ensuring);
    // A question asked while the conversation was still being restored went first; this one
    // stays in the input.
    if (!self || m_sending)
        co_return;
    m_input->clear();
    m_messages.append({text, true, std::nullopt});
    showSending(true);
    scrollToBottom();
    boost::json::object body;
    if (m_branchId)
        toolkit::json::put(body, "branchId", *m_branchId);
    toolkit::json::put(body, "conversationId", m_conversationId.value_or(QString()));
    toolkit::json::put(body, "message", text);
    QCoro::Task<void> talking = talk(std::move(body), [this](const HttpResponse& response) {
        const boost::json::object answer = answerObject(response);
        const QString reply = answerText(answer);
        if (reply.isEmpty())
            throw EmptyAnswer();
        m_messages.append({reply, false, richDataFromResponse(answer)});
        const toolkit::json::Reader reader(answer);
        const boost::json::value* confirmation = answer.if_contains("confirmation");
        const boost::json::value* confirmationId = nullptr;
        if (confirmation && confirmation->is_object())
            confirmationId = toolkit::json::Reader(confirmation->get_object()).find("id");
        if (reader.anyAsText("status") == u"CONFIRMATION_REQUIRED" && confirmationId)
            m_pendingConfirmationId = toolkit::json::anyAsText(*confirmationId);
        else
            m_pendingConfirmationId.reset();
    });
    co_await talking;
}

QCoro::Task<void> DuredUzAiChatScreen::confirmPending() {
    if (!m_pendingConfirmationId || m_sending)
        co_return;
    showSending(true);
    boost::json::object body;
    toolkit::json::put(body, "conversationId", m_conversationId.value_or(QString()));
    toolkit::json::put(body, "message", kConfirmationWord);
    toolkit::json::put(body, "confirmationId", *m_pendingConfirmationId);
    toolkit::json::put(body, "confirm", true);
    QCoro::Task<void> talking = talk(std::move(body), [this](const HttpResponse& response) {
        // A refused confirmation is a failure: the action was not taken, so the user may
        // confirm again. It is read here rather than refused by the client, whose refusal of a
        // 401 or 403 would sign the user out.
        if (response.status >= 400)
            throw HttpFailure(HttpFailureKind::BadResponse, QStringLiteral("status %1").arg(response.status),
                              response.request, response);
        const boost::json::object answer = answerObject(response);
        const QString reply = answerText(answer);
        m_pendingConfirmationId.reset();
        m_messages.append({reply.isEmpty() ? m_tr.text(kDoneText) : reply, false, richDataFromResponse(answer)});
    });
    co_await talking;
}

QCoro::Task<void> DuredUzAiChatScreen::talk(boost::json::object body, std::function<void(const HttpResponse&)> read) {
    QPointer<DuredUzAiChatScreen> self(this);
    try {
        toolkit::json::put(body, "requestId", newId());
        auto asking = m_client.http().post(kChatPath, boost::json::value(std::move(body)));
        const HttpResponse response = co_await std::move(asking);
        if (!self)
            co_return;
        read(response);
    } catch (...) {
        if (!self)
            co_return;
        m_messages.append({failureText(std::current_exception()), false, std::nullopt});
    }
    showSending(false);
    scrollToBottom();
}

QCoro::Task<void> DuredUzAiChatScreen::startNewConversation() {
    if (m_sending)
        co_return;
    QPointer<DuredUzAiChatScreen> self(this);
    const QString id = newId();
    try {
        const PersistentStorage store(ApiClient::preferences());
        auto writing = store.write(QString::fromLatin1(kConversationKey), id);
        co_await std::move(writing);
    } catch (...) {
        // Not kept for the next time; the conversation still starts afresh here.
    }
    if (!self)
        co_return;
    m_conversationId = id;
    m_restored = true;
    m_messages.clear();
    renderMessages();
}

void DuredUzAiChatScreen::chooseBranch(const std::optional<QString>& branchId) {
    m_branchId = branchId;
}

void DuredUzAiChatScreen::renderBranches() {
    const bool shown = !m_branchesLoading && !m_branches.isEmpty();
    m_branchChoice->setVisible(shown);
    if (!shown)
        return;
    m_branchChoice->clear();
    m_branchChoice->addItem(m_tr.text(QStringLiteral("Barcha filiallar")));
    for (const BranchModel& branch : m_branches)
        m_branchChoice->addItem(branch.name, branch.id);
    const int chosen = m_branchId ? m_branchChoice->findData(*m_branchId) : 0;
    m_branchChoice->setCurrentIndex(chosen < 0 ? 0 : chosen);
}

void DuredUzAiChatScreen::renderControls() {
    m_newConversation->setEnabled(!m_sending);
    m_send->setEnabled(!m_sending);
    m_confirm->setEnabled(!m_sending);
    m_confirmationBar->setVisible(m_pendingConfirmationId.has_value());
}

void DuredUzAiChatScreen::renderMessages() {
    retireLayoutItems(*m_listLayout);
    if (m_messages.isEmpty()) {
        m_listLayout->addWidget(aiChatEmptyState(m_tr, m_list, [this](const QString& question) { send(question); }));
    } else {
        for (const AiMessage& message : m_messages)
            m_listLayout->addWidget(new MessageBubble(message.text, message.fromUser, m_list));
        if (m_sending)
            m_listLayout->addWidget(new TypingBubble(m_list));
    }
    m_listLayout->addStretch(1);
    renderControls();
}

void DuredUzAiChatScreen::showSending(bool sending) {
    m_sending = sending;
    renderMessages();
    renderControls();
}

void DuredUzAiChatScreen::scrollToBottom() {
    // Once the new rows are laid out and drawn, so the end is where it will be.
    QTimer::singleShot(0, this, [this] {
        if (!m_scroll->isVisible())
            return;
        QScrollBar* bar = m_scroll->verticalScrollBar();
        m_scrolling->stop();
        m_scrolling->setStartValue(bar->value());
        m_scrolling->setEndValue(bar->maximum());
        m_scrolling->start();
    });
}

}  // namespace kavsar::reports
