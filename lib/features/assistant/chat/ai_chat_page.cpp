#include "features/assistant/chat/ai_chat_page.h"

#include "core/ai/open_ai_service.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/translation/tr.h"
#include "features/assistant/answers/custom_ai_response_service.h"
#include "features/assistant/widgets/chat_input_field.h"
#include "features/assistant/widgets/chat_message_card.h"
#include "features/assistant/widgets/typing_indicator.h"
#include "kit/style/app_colors.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::assistant {

namespace {

Q_LOGGING_CATEGORY(lcAssistantPage, "kavsar.assistant.page")

bool isWebAddress(const QUrl& address) {
    return address.isValid() && !address.host().isEmpty() &&
           (address.scheme() == QLatin1String("https") || address.scheme() == QLatin1String("http"));
}

}  // namespace

AIChatPage::AIChatPage(AIChatPageContext context, QWidget* parent) : QWidget(parent), m_context(std::move(context)) {
    setObjectName(QStringLiteral("aiChatPage"));
    m_completion = std::make_unique<OpenAIService>(m_context.apiKey, m_context.completionBase);
    m_responses = std::make_unique<CustomAIResponseService>(m_context.client);
    AssistantChatHooks hooks;
    hooks.languageCode = [this] { return m_context.tr.language(); };
    hooks.runAction = [this](QString type, QString target) { handleAction(type, target); };
    // The hooks hold the question services: a send that outlives the page keeps its own copy.
    if (m_context.customerQuestion)
        hooks.customerQuestion = [this, ask = m_context.customerQuestion](QString question) {
            return ask(question, m_businessId);
        };
    hooks.productQuestion = m_context.productQuestion;
    m_chat = new AssistantChat(m_context.store, *m_completion, std::move(hooks), this);

    auto* column = flushColumn(this);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("aiChatHeader"));
    auto* headerRow = insetRow(header, QMargins(16, 8, 12, 8));
    QLabel* title = plainLabel(QStringLiteral("AI PIRLON"), header, QStringLiteral("aiChatTitle"));
    setPixelFont(*title, 18, true);
    QToolButton* clear = iconToolButton(header, QStringLiteral("aiChatClear"), QStringLiteral("delete"),
                                        AppColors::text, 22, m_context.tr, QStringLiteral("Chatni tozalash"));
    connect(clear, &QToolButton::clicked, this, [this] { m_chat->clear(); });
    headerRow->addWidget(title, 1);
    headerRow->addWidget(clear);
    column->addWidget(header);

    if (!m_completion->isConfigured()) {
        QLabel* missing = plainLabel(QString(), this, QStringLiteral("aiChatKeyMissing"), LabelWrap::Words);
        bindText(*missing, m_context.tr, QStringLiteral("assistant.not_set_up"));
        column->addWidget(missing);
        // The user is told the assistant is not set up; which setting is absent is for whoever installs it.
        qCInfo(lcAssistantPage) << "OPENAI_API_KEY is not set: general questions get no answer.";
    }

    m_scroll = framelessScroll(this, QStringLiteral("aiChatMessages"));
    m_list = new QWidget(m_scroll);
    m_listLayout = paddedColumn(m_list, 12);
    m_listLayout->addStretch(1);
    m_scroll->setWidget(m_list);
    column->addWidget(m_scroll, 1);
    // The newest message stays in view when the list grows or the input takes more room
    // (suggestions, the emoji picker), unless the user has scrolled up.
    QScrollBar* bar = m_scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { m_atBottom = value >= bar->maximum(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (m_atBottom)
            bar->setValue(maximum);
    });

    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("aiChatEmpty"));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch(1);
    auto* bubbleIcon = iconGlyph(m_empty, QStringLiteral("chat_bubble_outline"), AppColors::mutedText, 48);
    emptyColumn->addWidget(bubbleIcon, 0, Qt::AlignHCenter);
    QLabel* prompt = plainLabel(QString(), m_empty);
    bindText(*prompt, m_context.tr, QStringLiteral("Nima ma'lumotni bilishni istaysiz?"));
    emptyColumn->addWidget(prompt, 0, Qt::AlignHCenter);
    auto* quickRow = new QHBoxLayout;
    quickRow->addStretch(1);
    struct QuickQuestion {
        QString labelKey;
        QString name;
    };
    const QList<QuickQuestion> quickQuestions{
        {QStringLiteral("assistant.quick_how_it_works"), QStringLiteral("aiQuickHowItWorks")},
        {QStringLiteral("assistant.quick_add_product"), QStringLiteral("aiQuickAddProduct")}};
    for (const auto& [labelKey, name] : quickQuestions) {
        auto* quick = new QPushButton(m_empty);
        quick->setObjectName(name);
        bindText(*quick, m_context.tr, labelKey, QStringLiteral("#"));
        // The question asked is the one the chip shows, in the interface language.
        connect(quick, &QPushButton::clicked, this, [this, key = labelKey] { sendText(m_context.tr.text(key)); });
        quickRow->addWidget(quick);
    }
    quickRow->addStretch(1);
    emptyColumn->addLayout(quickRow);
    emptyColumn->addStretch(1);
    column->addWidget(m_empty, 1);

    m_typingRow = new QWidget(this);
    m_typingRow->setObjectName(QStringLiteral("aiChatTyping"));
    auto* typingLine = insetRow(m_typingRow, 16, 2);
    auto* pencil = iconGlyph(m_typingRow, QStringLiteral("edit"), AppColors::mutedText, 16);
    typingLine->addWidget(pencil);
    typingLine->addWidget(new TypingIndicator(m_context.tr, m_typingRow));
    typingLine->addStretch(1);
    m_typingRow->hide();
    column->addWidget(m_typingRow);

    ChatInputHooks inputHooks;
    inputHooks.onSend = [this] { sendInput(); };
    inputHooks.onChanged = [this](const QString& text) { updateSuggestions(text); };
    inputHooks.onSuggestionSelected = [this](const QString& suggestion) { sendText(suggestion); };
    m_inputField = new ChatInputField(m_context.tr, std::move(inputHooks), this);
    column->addWidget(m_inputField);

    connect(m_chat, &AssistantChat::messagesChanged, this, &AIChatPage::rebuildMessages);
    connect(m_chat, &AssistantChat::typingChanged, m_typingRow, &QWidget::setVisible);

    m_chat->loadHistory();
    rebuildMessages();
    QTimer::singleShot(0, input(), qOverload<>(&QWidget::setFocus));
    loadStart();
}

AIChatPage::~AIChatPage() = default;

QCoro::Task<void> AIChatPage::loadStart() {
    QPointer<AIChatPage> self(this);
    try {
        auto readingUser = m_context.storage.getCurrentUser();
        const std::optional<UserModel> user = co_await std::move(readingUser);
        if (!self)
            co_return;
        if (user) {
            m_chat->setUserNames((user->firstName + QLatin1Char(' ') + user->lastName).trimmed(), user->business.name);
            m_businessId = user->business.id;
        }
    } catch (const std::exception& error) {
        qCInfo(lcAssistantPage) << "The signed-in user could not be read:" << error.what();
    }
    QCoro::Task<void> loading = loadAnswers();
    co_await loading;
}

QCoro::Task<void> AIChatPage::loadAnswers() {
    QPointer<AIChatPage> self(this);
    std::exception_ptr failure;
    try {
        auto loading = m_responses->fetchCustomResponses(m_context.tr.language());
        CustomAIResponses responses = co_await std::move(loading);
        if (!self)
            co_return;
        qCDebug(lcAssistantPage) << "Custom responses loaded:" << responses.size();
        if (m_context.customResponsesLoaded)
            m_context.customResponsesLoaded(responses);
        m_inputField->setCustomResponses(responses);
        m_chat->setCustomResponses(std::move(responses));
    } catch (const std::exception& error) {
        qCInfo(lcAssistantPage) << "Custom responses could not be loaded:" << error.what();
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    retireWidget(m_answersFailure);
    m_answersFailure = nullptr;
    if (!failure)
        co_return;
    m_answersFailure = loadFailureView(
        m_context.tr, failure, [this] { loadAnswers(); }, this);
    auto* column = static_cast<QBoxLayout*>(layout());
    column->insertWidget(column->indexOf(m_typingRow), m_answersFailure);
}

QLineEdit* AIChatPage::input() const {
    return m_inputField->input();
}

void AIChatPage::sendInput() {
    const QString text = input()->text();
    if (text.trimmed().isEmpty())
        return;
    input()->clear();
    showSuggestions({});
    m_inputField->setShowEmojiPicker(false);
    m_chat->send(text);
}

void AIChatPage::sendText(const QString& text) {
    input()->setText(text);
    input()->end(false);
    sendInput();
}

void AIChatPage::handleAction(const QString& actionType, const QString& actionTarget) {
    qCDebug(lcAssistantPage).noquote() << "🚀 _handleAction: actionType=" + actionType;
    if (actionType == QLatin1String("navigate")) {
        // Only in-app locations: a target naming another scheme or host is no route.
        if (actionTarget.startsWith(QLatin1Char('/')) && !actionTarget.startsWith(QLatin1String("//")) &&
            m_context.push)
            m_context.push(actionTarget);
        return;
    }
    if (actionType == QLatin1String("open_url")) {
        const QUrl address(actionTarget, QUrl::StrictMode);
        if (!isWebAddress(address) || !m_context.openExternal) {
            qCInfo(lcAssistantPage) << "⚠️ URL ochib bo‘lmadi";
            return;
        }
        m_context.openExternal(address);
        return;
    }
    if (actionType != QLatin1String("open_dialog") && actionType != QLatin1String("dialog"))
        return;
    if (!m_context.dialogs)
        return;
    [](QPointer<AIChatPage> page, std::shared_ptr<DialogOpener> dialogs, QString target) -> QCoro::Task<void> {
        auto opening = dialogs->openDialog(target, page);
        const std::optional<QString> confirmation = co_await std::move(opening);
        if (page && confirmation)
            page->m_chat->addAnswer(*confirmation);
    }(QPointer<AIChatPage>(this), m_context.dialogs, actionTarget);
}

void AIChatPage::rebuildMessages() {
    while (m_listLayout->count() > 1) {
        QLayoutItem* item = m_listLayout->takeAt(0);
        delete item->widget();
        delete item;
    }
    const QList<AssistantMessage>& messages = m_chat->messages();
    for (const AssistantMessage& message : messages) {
        auto* card = new ChatMessageCard(m_context.tr, message.text, message.isUser, message.isDelivered, m_list);
        card->setProperty("messageId", message.id);
        m_listLayout->insertWidget(m_listLayout->count() - 1, card);
    }
    m_scroll->setVisible(!messages.isEmpty());
    m_empty->setVisible(messages.isEmpty());
    m_atBottom = true;
    QTimer::singleShot(0, m_scroll, [scroll = QPointer<QScrollArea>(m_scroll)] {
        if (scroll)
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    });
}

void AIChatPage::updateSuggestions(const QString& text) {
    const QString typed = text.trimmed();
    ++m_suggestionGeneration;
    if (typed.contains(QLatin1Char('#'))) {
        suggest(m_context.customerSuggestions, typed.mid(typed.lastIndexOf(QLatin1Char('#')) + 1).trimmed());
        return;
    }
    if (typed.contains(QLatin1Char('@'))) {
        const QString part = typed.mid(typed.lastIndexOf(QLatin1Char('@')) + 1).trimmed();
        if (!part.isEmpty())
            suggest(m_context.productSuggestions, part);
        return;
    }
    const QString lower = typed.toLower();
    QStringList suggestions;
    for (const CustomAIResponseModel& response : m_chat->customAnswers().responses()) {
        if (response.question.toLower().contains(lower) ||
            response.keywords.value_or(QString()).toLower().contains(lower))
            suggestions << response.question;
    }
    showSuggestions(suggestions);
}

QCoro::Task<void> AIChatPage::suggest(std::function<QCoro::Task<QStringList>(QString)> asking, QString partialName) {
    if (!asking)
        co_return;
    QPointer<AIChatPage> self(this);
    const quint64 generation = m_suggestionGeneration;
    try {
        auto searching = asking(partialName);
        const QStringList suggestions = co_await std::move(searching);
        // Only the answer for the text as it stands now: an older search ending later would
        // offer records of a name no longer typed.
        if (self && generation == m_suggestionGeneration)
            showSuggestions(suggestions);
    } catch (const std::exception& error) {
        // The suggestions shown stay as they were.
        qCInfo(lcAssistantPage) << "Suggestions failed:" << error.what();
    }
}

void AIChatPage::showSuggestions(const QStringList& suggestions) {
    m_inputField->setSuggestions(suggestions);
}

}  // namespace kavsar::assistant
