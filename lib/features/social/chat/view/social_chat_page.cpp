#include "features/social/chat/view/social_chat_page.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/social/common/reload_coalescer.h"
#include "features/social/common/social_http.h"
#include "features/social/common/social_icon_button.h"
#include "features/social/common/social_picture.h"
#include "features/social/common/web_address.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/tap_frame.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/channels/channel_registry.h"
#include "toolkit/json/json.h"
#include "toolkit/stomp/stomp_client.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::social {

Q_LOGGING_CATEGORY(lcSocialInbox, "kavsar.social.inbox")

namespace {

constexpr int kWideFrom = 720;
constexpr int kWideListFrom = 980;
// The platforms' own colours, for the letter pictures painted in them.
const QColor kInstagramPink = QColor::fromRgba(0xFFE1306C);
const QColor kFacebookBlue = QColor::fromRgba(0xFF1877F2);

bool isInstagram(const QString& platform) {
    return platform.toUpper() == QLatin1String("INSTAGRAM");
}

QColor platformColour(const QString& platform) {
    return isInstagram(platform) ? kInstagramPink : kFacebookBlue;
}

QString trimmed(const std::optional<QString>& text) {
    return text ? text->trimmed() : QString();
}

// The customer's picture cut to a circle; the letter circle while it loads, without one, and
// when it cannot be had.
SocialPicture* avatarPicture(const SocialConversationItem& conversation, QWidget* parent) {
    const QString title = conversationTitle(conversation).trimmed();
    const PictureLook letter{platformColour(conversation.platform),
                             {},
                             {},
                             0,
                             title.isEmpty() ? QStringLiteral("?") : title.left(1).toUpper(),
                             false};
    auto* avatar = new SocialPicture(trimmed(conversation.profilePicture), QSize(40, 40), 20, letter, letter, parent);
    avatar->setObjectName(QStringLiteral("socialAvatar"));
    avatar->setClickable(true);
    return avatar;
}

// A live frame's body as a JSON object; none for an empty, unreadable or other body.
std::optional<boost::json::object> frameObject(const QByteArray& body) {
    if (body.isEmpty())
        return std::nullopt;
    try {
        boost::json::value value = toolkit::json::parse(body);
        if (boost::json::object* object = value.if_object())
            return std::move(*object);
    } catch (const std::exception&) {
        qCDebug(lcSocialInbox) << "unreadable live frame dropped";
    }
    return std::nullopt;
}

}  // namespace

QString normalizeSocialSearch(const QString& text) {
    static const QRegularExpression other(QStringLiteral("[^a-z0-9а-яёғқўҳ\\s+]+"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QString result = text.toLower();
    result.replace(other, QStringLiteral(" "));
    result.replace(space, QStringLiteral(" "));
    return result.trimmed();
}

QString conversationTitle(const SocialConversationItem& conversation) {
    if (!trimmed(conversation.displayName).isEmpty())
        return *conversation.displayName;
    if (!trimmed(conversation.username).isEmpty())
        return *conversation.username;
    return conversation.externalUserId;
}

QList<SocialConversationItem> visibleConversations(const QList<SocialConversationItem>& all, const QString& search) {
    const QString wanted = normalizeSocialSearch(search);
    if (wanted.isEmpty())
        return all;
    QList<SocialConversationItem> shown;
    for (const SocialConversationItem& conversation : all) {
        const QString fields[] = {conversationTitle(conversation), conversation.username.value_or(QString()),
                                  conversation.externalUserId, conversation.lastMessage.value_or(QString())};
        for (const QString& field : fields) {
            if (normalizeSocialSearch(field).contains(wanted)) {
                shown.append(conversation);
                break;
            }
        }
    }
    return shown;
}

QString socialTimeText(const std::optional<QDateTime>& time, const QDateTime& now) {
    if (!time || !time->isValid())
        return {};
    const QDateTime local = time->toLocalTime();
    if (local.date() == now.toLocalTime().date())
        return local.toString(QStringLiteral("HH:mm"));
    return local.toString(QStringLiteral("MM-dd HH:mm"));
}

QString conversationProfileAddress(const SocialConversationItem& conversation) {
    if (!trimmed(conversation.profileUrl).isEmpty())
        return conversation.profileUrl->trimmed();
    if (isInstagram(conversation.platform) && !trimmed(conversation.username).isEmpty()) {
        QUrl page(QStringLiteral("https://www.instagram.com/"));
        page.setPath(QStringLiteral("/") + conversation.username->trimmed());
        return page.toString(QUrl::FullyEncoded);
    }
    return {};
}

SocialChatPage::SocialChatPage(ApiClient& client, const Tr& tr, toolkit::channels::ChannelRegistry& channels,
                               QString businessId, QString platform, QUrl endpoint, QWidget* parent)
    : QWidget(parent),
      m_service(std::make_unique<SocialChatService>(client)),
      m_tr(tr),
      m_channels(channels),
      m_businessId(std::move(businessId)),
      m_platform(std::move(platform)),
      m_endpoint(std::move(endpoint)) {
    setObjectName(QStringLiteral("socialChatPage"));
    m_reloads = new ReloadCoalescer([this] { return loadConversations(); }, this);
    build();
    layoutPanes();
    renderList();
    renderChat();
    m_reloads->request();
    connectSocket();
}

SocialChatPage::~SocialChatPage() {
    if (toolkit::stomp::StompClient* client = m_stomp.data()) {
        client->setParent(nullptr);
        connect(client, &toolkit::stomp::StompClient::stateChanged, client,
                [client](toolkit::stomp::StompClient::State state) {
                    if (state == toolkit::stomp::StompClient::State::Inactive)
                        client->deleteLater();
                });
        client->deactivate();
        if (client->state() == toolkit::stomp::StompClient::State::Inactive)
            client->deleteLater();
    }
}

QString SocialChatPage::t(const QString& text) const {
    return m_tr.text(text);
}

bool SocialChatPage::wide() const {
    return width() >= kWideFrom;
}

void SocialChatPage::build() {
    auto* row = flushRow(this, 0);

    m_listPane = new QWidget(this);
    m_listPane->setObjectName(QStringLiteral("socialConversationPane"));
    auto* list = paddedColumn(m_listPane, 12);
    auto* header = new QHBoxLayout;
    auto* heading =
        translatedLabel(m_tr, QStringLiteral("Yozishmalar"), m_listPane, QStringLiteral("socialChatHeading"));
    header->addWidget(heading, 1);
    m_refresh = socialIconButton(m_listPane, m_tr, QStringLiteral("socialListRefresh"), QStringLiteral("refresh"),
                                 QStringLiteral("Yangilash"));
    connect(m_refresh, &QToolButton::clicked, this, [this] { reloadList(); });
    header->addWidget(m_refresh);
    list->addLayout(header);

    auto* searchRow = new QHBoxLayout;
    m_search = new QLineEdit(m_listPane);
    m_search->setObjectName(QStringLiteral("socialChatSearch"));
    followLanguage(*m_search, m_tr, [this] {
        m_search->setPlaceholderText(t(QStringLiteral("Ism, username yoki xabar bo‘yicha qidirish")));
    });
    searchRow->addWidget(m_search, 1);
    m_clearSearch = new QToolButton(m_listPane);
    m_clearSearch->setObjectName(QStringLiteral("socialChatSearchClear"));
    m_clearSearch->setText(QStringLiteral("×"));
    m_clearSearch->hide();
    connect(m_clearSearch, &QToolButton::clicked, m_search, &QLineEdit::clear);
    searchRow->addWidget(m_clearSearch);
    list->addLayout(searchRow);
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        m_clearSearch->setVisible(!m_search->text().trimmed().isEmpty());
        renderList();
    });

    auto* listScroll = framelessScroll(m_listPane);
    m_listBody = new QWidget(listScroll);
    m_listBody->setObjectName(QStringLiteral("socialConversationList"));
    m_listLayout = flushColumn(m_listBody, 0);
    listScroll->setWidget(m_listBody);
    list->addWidget(listScroll, 1);
    row->addWidget(m_listPane);

    m_divider = new QFrame(this);
    m_divider->setFixedWidth(1);
    m_divider->setObjectName(QStringLiteral("socialChatDivider"));
    row->addWidget(m_divider);

    m_chatPane = new QWidget(this);
    m_chatPane->setObjectName(QStringLiteral("socialChatPane"));
    auto* chat = paddedColumn(m_chatPane, 12);
    m_chatError = new QLabel(m_chatPane);
    m_chatError->setObjectName(QStringLiteral("socialChatError"));
    m_chatError->setAlignment(Qt::AlignCenter);
    m_chatError->setWordWrap(true);
    chat->addWidget(m_chatError, 1);
    m_retry =
        translatedButton(m_tr, QStringLiteral("load_failure.retry"), m_chatPane, QStringLiteral("socialChatRetry"));
    connect(m_retry, &QPushButton::clicked, this, [this] {
        if (m_selected)
            selectConversation(*m_selected, m_chatOpen);
        else
            loadConversations();
    });
    chat->addWidget(m_retry, 0, Qt::AlignHCenter);
    m_pickHint = new QLabel(m_chatPane);
    m_pickHint->setObjectName(QStringLiteral("socialChatPickHint"));
    m_pickHint->setAlignment(Qt::AlignCenter);
    bindText(*m_pickHint, m_tr, QStringLiteral("Chapdan chat tanlang"));
    chat->addWidget(m_pickHint, 1);

    m_chatBody = new QWidget(m_chatPane);
    auto* body = flushColumn(m_chatBody);
    auto* top = new QHBoxLayout;
    m_back = new QToolButton(m_chatBody);
    m_back->setObjectName(QStringLiteral("socialChatBack"));
    m_back->setText(QStringLiteral("←"));
    connect(m_back, &QToolButton::clicked, this, [this] {
        m_chatOpen = false;
        layoutPanes();
    });
    top->addWidget(m_back);
    m_avatarSlot = new QWidget(m_chatBody);
    m_avatarSlot->setFixedSize(40, 40);
    flushColumn(m_avatarSlot);
    top->addWidget(m_avatarSlot);
    m_badge = new QLabel(m_chatBody);
    m_badge->setObjectName(QStringLiteral("socialPlatformBadge"));
    m_badge->setText(isInstagram(m_platform) ? QStringLiteral("INS") : QStringLiteral("FB"));
    m_badge->setProperty("instagram", isInstagram(m_platform));
    top->addWidget(m_badge);
    auto* names = new QVBoxLayout;
    m_title = new QLabel(m_chatBody);
    m_title->setObjectName(QStringLiteral("socialChatTitle"));
    names->addWidget(m_title);
    m_userLine = new QLabel(m_chatBody);
    m_userLine->setObjectName(QStringLiteral("socialChatUser"));
    names->addWidget(m_userLine);
    top->addLayout(names, 1);
    m_profile = socialIconButton(m_chatBody, m_tr, QStringLiteral("socialChatProfile"), QStringLiteral("open_in_new"),
                                 QStringLiteral("social.open_profile"));
    connect(m_profile, &QToolButton::clicked, this, [this] {
        if (m_selected)
            openProfile(*m_selected);
    });
    top->addWidget(m_profile);
    m_reloadChat = socialIconButton(m_chatBody, m_tr, QStringLiteral("socialChatReload"), QStringLiteral("refresh"),
                                    QStringLiteral("Yangilash"));
    connect(m_reloadChat, &QToolButton::clicked, this, [this] {
        if (m_selected)
            selectConversation(*m_selected, m_chatOpen);
    });
    top->addWidget(m_reloadChat);
    body->addLayout(top);

    m_messageScroll = framelessScroll(m_chatBody, QStringLiteral("socialMessageScroll"));
    auto* messages = new QWidget(m_messageScroll);
    m_messageLayout = new QVBoxLayout(messages);
    m_messageLayout->setSpacing(6);
    m_messageScroll->setWidget(messages);
    body->addWidget(m_messageScroll, 1);
    m_messagesState = new QLabel(m_chatBody);
    m_messagesState->setObjectName(QStringLiteral("socialMessagesState"));
    m_messagesState->setAlignment(Qt::AlignCenter);
    body->addWidget(m_messagesState);

    auto* replyRow = new QHBoxLayout;
    m_reply = new QPlainTextEdit(m_chatBody);
    m_reply->setObjectName(QStringLiteral("socialReplyField"));
    followLanguage(*m_reply, m_tr, [this] { m_reply->setPlaceholderText(t(QStringLiteral("Xabar yozing..."))); });
    m_reply->setFixedHeight(52);
    replyRow->addWidget(m_reply, 1);
    m_sendButton = new QPushButton(m_chatBody);
    m_sendButton->setObjectName(QStringLiteral("socialSendButton"));
    m_sendButton->setText(t(QStringLiteral("social_chat.send")));
    // The wide form writes the word, the narrow one the glyph.
    connect(&m_tr, &Tr::languageChanged, m_sendButton, [this] { layoutPanes(); });
    connect(m_sendButton, &QPushButton::clicked, this, [this] { send(); });
    replyRow->addWidget(m_sendButton);
    body->addLayout(replyRow);
    chat->addWidget(m_chatBody, 1);
    row->addWidget(m_chatPane, 1);
}

void SocialChatPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPanes();
}

void SocialChatPage::layoutPanes() {
    const bool isWide = wide();
    if (isWide) {
        m_listPane->setFixedWidth(width() >= kWideListFrom ? 330 : 300);
    } else {
        m_listPane->setMinimumWidth(0);
        m_listPane->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    const bool chatInFront = m_chatOpen && m_selected;
    m_listPane->setVisible(isWide || !chatInFront);
    m_divider->setVisible(isWide);
    m_chatPane->setVisible(isWide || chatInFront);
    m_back->setVisible(!isWide);
    m_badge->setVisible(isWide);
    m_reloadChat->setVisible(isWide);
    m_sendButton->setText(isWide ? t(QStringLiteral("social_chat.send")) : QStringLiteral("➤"));
}

void SocialChatPage::renderList() {
    deleteLayoutItems(*m_listLayout);
    m_refresh->setEnabled(!m_loadingConversations);
    auto state = [this](const QString& name, const QString& text) {
        auto* label = new QLabel(t(text), m_listBody);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        m_listLayout->addWidget(label);
    };
    const QList<SocialConversationItem> shown = visibleConversations(m_conversations, m_search->text());
    if (m_conversations.isEmpty() && m_loadingConversations) {
        state(QStringLiteral("socialListLoading"), QStringLiteral("Yuklanmoqda..."));
    } else if (m_conversations.isEmpty()) {
        state(QStringLiteral("socialChatEmpty"), QStringLiteral("Hali yozishmalar yo‘q"));
    } else if (shown.isEmpty()) {
        state(QStringLiteral("socialChatNoMatch"), QStringLiteral("Mos chat topilmadi"));
    } else {
        for (const SocialConversationItem& conversation : shown) {
            const QString id = conversation.id;
            auto* tile = new TapFrame(
                [this, id] {
                    for (const SocialConversationItem& item : std::as_const(m_conversations)) {
                        if (item.id == id) {
                            selectConversation(item, true);
                            return;
                        }
                    }
                },
                m_listBody);
            tile->setObjectName(QStringLiteral("socialConversationTile"));
            tile->setProperty("conversationId", id);
            const bool isSelected = m_selected && m_selected->id == id;
            tile->setProperty("selected", isSelected);
            tile->setProperty("unread", conversation.unreadCount > 0);
            auto* line = paddedRow(tile, 8);
            SocialPicture* avatar = avatarPicture(conversation, tile);
            connect(avatar, &SocialPicture::clicked, this, [this, id] {
                for (const SocialConversationItem& item : std::as_const(m_conversations)) {
                    if (item.id == id) {
                        openProfile(item);
                        return;
                    }
                }
            });
            line->addWidget(avatar);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            auto* firstLine = new QHBoxLayout;
            auto* title = new QLabel(conversationTitle(conversation), tile);
            title->setObjectName(QStringLiteral("socialTileTitle"));
            firstLine->addWidget(title, 1);
            auto* time = new QLabel(socialTimeText(conversation.lastMessageAt), tile);
            time->setObjectName(QStringLiteral("socialTileTime"));
            firstLine->addWidget(time);
            texts->addLayout(firstLine);
            const QString user = trimmed(conversation.username);
            if (!user.isEmpty() && user != trimmed(conversation.displayName)) {
                auto* handle = new QLabel(QStringLiteral("@") + user, tile);
                handle->setObjectName(QStringLiteral("socialTileHandle"));
                texts->addWidget(handle);
            }
            auto* lastLine = new QHBoxLayout;
            auto* last = new QLabel(tile);
            last->setObjectName(QStringLiteral("socialTileLast"));
            const QString lastText = conversation.lastMessage.value_or(QString()).simplified();
            last->setText(last->fontMetrics().elidedText(lastText, Qt::ElideRight, 220));
            lastLine->addWidget(last, 1);
            if (conversation.unreadCount > 0) {
                auto* unread = new QLabel(QString::number(conversation.unreadCount), tile);
                unread->setObjectName(QStringLiteral("socialTileUnread"));
                lastLine->addWidget(unread);
            }
            texts->addLayout(lastLine);
            line->addLayout(texts, 1);
            m_listLayout->addWidget(tile);
        }
    }
    m_listLayout->addStretch(1);
}

void SocialChatPage::renderChat() {
    const bool hasError = !m_error.isEmpty();
    m_chatError->setVisible(hasError);
    m_chatError->setText(m_error);
    m_retry->setVisible(hasError);
    m_pickHint->setVisible(!hasError && !m_selected);
    m_chatBody->setVisible(!hasError && m_selected.has_value());
    if (m_selected) {
        const QString title = conversationTitle(*m_selected);
        m_title->setText(title);
        const QString user = trimmed(m_selected->username);
        m_userLine->setVisible(!user.isEmpty());
        m_userLine->setText(QStringLiteral("@") + user);
        // Made again only when the conversation shows another picture or letter.
        const QString picture = trimmed(m_selected->profilePicture);
        const QString letter = title.trimmed().left(1).toUpper();
        if (!m_avatar || m_avatar->property("picture").toString() != picture ||
            m_avatar->property("letter").toString() != letter ||
            m_avatar->property("platform").toString() != m_selected->platform) {
            delete m_avatar;
            m_avatar = avatarPicture(*m_selected, m_avatarSlot);
            m_avatar->setObjectName(QStringLiteral("socialChatAvatar"));
            m_avatar->setProperty("picture", picture);
            m_avatar->setProperty("letter", letter);
            m_avatar->setProperty("platform", m_selected->platform);
            m_avatarSlot->layout()->addWidget(m_avatar);
            connect(m_avatar, &SocialPicture::clicked, this, [this] {
                if (m_selected)
                    openProfile(*m_selected);
            });
        }
    }
    m_reloadChat->setEnabled(!m_loadingMessages);
    m_sendButton->setEnabled(!m_sending);
    if (m_loadingMessages)
        m_messagesState->setText(t(QStringLiteral("Yuklanmoqda...")));
    else if (m_messages.isEmpty())
        m_messagesState->setText(t(QStringLiteral("Xabarlar yo‘q")));
    m_messagesState->setVisible(m_loadingMessages || m_messages.isEmpty());
    m_messageScroll->setVisible(!m_loadingMessages && !m_messages.isEmpty());
    layoutPanes();
}

void SocialChatPage::renderMessages() {
    deleteLayoutItems(*m_messageLayout);
    for (const SocialMessageItem& message : std::as_const(m_messages))
        appendBubble(message);
}

void SocialChatPage::appendBubble(const SocialMessageItem& message) {
    if (m_messageLayout->count() > 0) {
        if (QLayoutItem* last = m_messageLayout->itemAt(m_messageLayout->count() - 1); last && last->spacerItem())
            delete m_messageLayout->takeAt(m_messageLayout->count() - 1);
    }
    auto* holder = new QWidget(m_messageScroll->widget());
    auto* line = flushRow(holder);
    auto* bubble = new QFrame(holder);
    bubble->setObjectName(QStringLiteral("socialMessageBubble"));
    bubble->setProperty("outgoing", message.isOut());
    bubble->setProperty("messageId", message.id);
    bubble->setMaximumWidth(window() && window()->width() < kWideFrom ? window()->width() * 78 / 100 : 520);
    auto* texts = insetColumn(bubble, QMargins(10, 8, 10, 6));
    auto* text = new QLabel(message.text.value_or(QString()), bubble);
    text->setObjectName(QStringLiteral("socialMessageText"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(text);
    auto* time = new QLabel(socialTimeText(message.createdAtMeta ? message.createdAtMeta : message.createdAt), bubble);
    time->setObjectName(QStringLiteral("socialMessageTime"));
    texts->addWidget(time, 0, message.isOut() ? Qt::AlignRight : Qt::AlignLeft);
    if (message.isOut())
        line->addStretch(1);
    line->addWidget(bubble);
    if (!message.isOut())
        line->addStretch(1);
    m_messageLayout->addWidget(holder);
    m_messageLayout->addStretch(1);
}

void SocialChatPage::showMessages(QList<SocialMessageItem> messages) {
    m_messages = std::move(messages);
    renderMessages();
    renderChat();
    scrollToBottomLater();
}

void SocialChatPage::scrollToBottomLater() {
    const QPointer<SocialChatPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_messageScroll->isVisible())
            return;
        QScrollBar* bar = self->m_messageScroll->verticalScrollBar();
        auto* animation = new QPropertyAnimation(bar, "value", bar);
        animation->setDuration(250);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setStartValue(bar->value());
        animation->setEndValue(bar->maximum());
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

QString SocialChatPage::failedRead(const std::exception& error) const {
    // Said as a failure, never a bare status that reads like the page's data.
    return m_tr.text(QStringLiteral("load_failure.phrase")) + QStringLiteral(": ") + SocialHttp::describe(error, m_tr);
}

void SocialChatPage::reloadList() {
    m_reloads->request();
}

QCoro::Task<void> SocialChatPage::loadConversations() {
    const QPointer<SocialChatPage> self(this);
    ++m_listLoads;
    m_loadingConversations = true;
    m_error.clear();
    renderList();
    renderChat();
    std::optional<SocialConversationItem> first;
    try {
        auto reading = m_service->fetchConversations(m_businessId, m_platform);
        ChatPageResp<SocialConversationItem> page = co_await std::move(reading);
        if (!self)
            co_return;
        m_conversations = page.content;
        if (!m_conversations.isEmpty() && !m_selected) {
            const QList<SocialConversationItem> shown = visibleConversations(m_conversations, m_search->text());
            first = shown.isEmpty() ? m_conversations.first() : shown.first();
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_error = failedRead(error);
    }
    m_loadingConversations = false;
    renderList();
    renderChat();
    if (first)
        selectConversation(*first, false);
}

QCoro::Task<void> SocialChatPage::selectConversation(SocialConversationItem conversation, bool openChat) {
    const QPointer<SocialChatPage> self(this);
    const quint64 selection = ++m_selection;
    m_selected = conversation;
    if (openChat)
        m_chatOpen = true;
    m_loadingMessages = true;
    m_messages.clear();
    m_error.clear();
    m_seen.clear();
    renderMessages();
    renderList();
    renderChat();
    try {
        auto reading = m_service->fetchMessages(conversation.id);
        QList<SocialMessageItem> messages = co_await std::move(reading);
        if (!self || selection != m_selection)
            co_return;  // a later selection answers for the pane
        for (const SocialMessageItem& message : std::as_const(messages))
            m_seen.insert(message.id);
        m_loadingMessages = false;
        showMessages(std::move(messages));
        auto reloading = m_reloads->requestAndWait();
        co_await std::move(reloading);
        if (!self || selection != m_selection)
            co_return;
    } catch (const std::exception& error) {
        if (!self || selection != m_selection)
            co_return;
        m_error = failedRead(error);
    }
    if (selection == m_selection) {
        m_loadingMessages = false;
        renderChat();
    }
}

QCoro::Task<void> SocialChatPage::send() {
    const QPointer<SocialChatPage> self(this);
    const QString text = m_reply->toPlainText().trimmed();
    if (!m_selected || text.isEmpty() || m_sending)
        co_return;
    const QString conversationId = m_selected->id;
    m_sending = true;
    renderChat();
    try {
        auto sending = m_service->sendMessage(conversationId, text);
        co_await std::move(sending);
        if (!self)
            co_return;
        m_reply->clear();
        auto reading = m_service->fetchMessages(conversationId);
        QList<SocialMessageItem> messages = co_await std::move(reading);
        if (!self)
            co_return;
        if (m_selected && m_selected->id == conversationId)
            showMessages(std::move(messages));
        auto reloading = m_reloads->requestAndWait();
        co_await std::move(reloading);
        if (!self)
            co_return;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        NoticeBar::show(this, t(QStringLiteral("Xabar yuborilmadi")), SocialHttp::describe(error, m_tr),
                        NoticeBar::kRed, NoticeBar::Edge::Top, std::chrono::seconds(4),
                        QStringLiteral("socialSendFailed"));
    }
    m_sending = false;
    renderChat();
}

void SocialChatPage::openProfile(const SocialConversationItem& conversation) {
    if (openWebAddress(m_channels, conversationProfileAddress(conversation)))
        return;
    NoticeBar::show(this, t(QStringLiteral("Profil link topilmadi")),
                    m_tr.text(QStringLiteral("User ID: ")) + conversation.externalUserId, NoticeBar::kOrange,
                    NoticeBar::Edge::Top, std::chrono::seconds(4), QStringLiteral("socialProfileMissing"));
}

void SocialChatPage::takeMessageFrame(const QByteArray& body) {
    const std::optional<boost::json::object> object = frameObject(body);
    if (!object)
        return;
    const SocialMessageItem message = SocialMessageItem::fromJson(*object);
    if (m_seen.contains(message.id))
        return;
    m_seen.insert(message.id);
    if (m_selected && m_selected->id == message.conversationId) {
        m_messages.append(message);
        appendBubble(message);
        renderChat();
        scrollToBottomLater();
    }
    m_reloads->request();
}

void SocialChatPage::takeConversationFrame(const QByteArray& body) {
    const std::optional<boost::json::object> object = frameObject(body);
    if (!object)
        return;
    const SocialConversationItem conversation = SocialConversationItem::fromJson(*object);
    m_conversations.removeIf([&](const SocialConversationItem& item) { return item.id == conversation.id; });
    m_conversations.prepend(conversation);
    if (m_selected && m_selected->id == conversation.id)
        m_selected = conversation;
    renderList();
    renderChat();
}

QCoro::Task<void> SocialChatPage::connectSocket() {
    const QPointer<SocialChatPage> self(this);
    auto reading = m_service->client().currentToken();
    const std::optional<AccessToken> token = co_await std::move(reading);
    if (!self)
        co_return;
    if (!token || token->accessToken.isEmpty()) {
        qCInfo(lcSocialInbox).noquote() << "[SOCIAL CHAT WS] Token mavjud emas";
        co_return;
    }
    if (!m_endpoint.isValid() || m_endpoint.isEmpty())
        co_return;
    // The address is logged without its query; the token goes only in headers, which are never logged.
    qCInfo(lcSocialInbox).noquote() << "[SOCIAL CHAT WS] connect url="
                                    << m_endpoint.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    qCInfo(lcSocialInbox).noquote() << "[SOCIAL CHAT WS] businessId=" + m_businessId + " platform=" + m_platform;
    toolkit::stomp::StompClientOptions options;
    options.url = m_endpoint;
    const QByteArray bearer = "Bearer " + token->accessToken.toUtf8();
    options.handshakeHeaders.append(qMakePair(QByteArray("Authorization"), bearer));
    options.connectHeaders.append(qMakePair(QStringLiteral("Authorization"), QString::fromUtf8(bearer)));
    options.reconnectDelay = std::chrono::seconds(5);
    options.heartBeat = {std::chrono::seconds(10), std::chrono::seconds(10)};
    auto* client = new toolkit::stomp::StompClient(std::move(options), this);
    m_stomp = client;
    connect(client, &toolkit::stomp::StompClient::connected, this,
            [] { qCInfo(lcSocialInbox).noquote() << "[SOCIAL CHAT WS] ulandi"; });
    connect(client, &toolkit::stomp::StompClient::connectionLost, this,
            [] { qCInfo(lcSocialInbox).noquote() << "[SOCIAL CHAT WS] uzildi"; });
    connect(client, &toolkit::stomp::StompClient::stompError, this, [](const toolkit::stomp::StompFrame& frame) {
        qCWarning(lcSocialInbox).noquote() << "[SOCIAL CHAT STOMP ERROR] " + QString::fromUtf8(frame.body.left(500));
    });
    connect(client, &toolkit::stomp::StompClient::webSocketError, this,
            [](const QString& error) { qCWarning(lcSocialInbox).noquote() << "[SOCIAL CHAT WS ERROR] " + error; });
    const QString suffix = m_businessId + QStringLiteral("/") + m_platform;
    const QPointer<SocialChatPage> page(this);
    client->subscribe(QStringLiteral("/topic/social-chat/") + suffix, [page](const toolkit::stomp::StompFrame& frame) {
        if (page)
            page->takeMessageFrame(frame.body);
    });
    client->subscribe(QStringLiteral("/topic/social-conversations/") + suffix,
                      [page](const toolkit::stomp::StompFrame& frame) {
                          if (page)
                              page->takeConversationFrame(frame.body);
                      });
    if (!client->activate())
        qCWarning(lcSocialInbox).noquote() << "[SOCIAL CHAT WS ERROR] the token cannot be sent in a header";
}

}  // namespace kavsar::social
