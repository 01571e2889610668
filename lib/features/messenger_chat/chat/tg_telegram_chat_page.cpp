#include "features/messenger_chat/chat/tg_telegram_chat_page.h"

#include "core/api_client/api_client.h"
#include "core/network/stomp/frame_json_object.h"
#include "core/translation/tr.h"
#include "features/chat/widgets/busy_page.h"
#include "features/messenger_chat/service/messenger_live.h"
#include "features/messenger_chat/service/paged_answer.h"
#include "features/messenger_chat/service/tg_telegram_chat_service.h"
#include "features/messenger_chat/widgets/tg_chat_input_bar.h"
#include "features/messenger_chat/widgets/tg_message_bubble.h"
#include "kit/images/image_source.h"
#include "kit/images/pick_image.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"
#include "toolkit/stomp/stomp_client.h"

#include <QCoroTimer>
#include <QDateTime>
#include <QDesktopServices>
#include <QEasingCurve>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::messenger_chat {

namespace {

Q_LOGGING_CATEGORY(lcTgChatPage, "kavsar.messenger.chat.page")

constexpr std::chrono::milliseconds kNoticeTime{3000};
constexpr std::chrono::milliseconds kSteadyPause{16};
constexpr std::chrono::milliseconds kScrollAnimation{250};

enum ChatBody { kChatProgress = 0, kChatList = 1 };

void openWebOnly(const QUrl& url) {
    if (url.scheme() == u"http" || url.scheme() == u"https")
        QDesktopServices::openUrl(url);
}

}  // namespace

toolkit::stomp::StompClient* TgTelegramChatPage::liveClient() const {
    return static_cast<toolkit::stomp::StompClient*>(m_live.data());
}

TgChatPageServices TgChatPageServices::standard() {
    TgChatPageServices services;
    services.audio = defaultAudioDevices();
    services.pickFile = [](QWidget* context) -> QCoro::Task<std::optional<QString>> {
        QCoro::Task<std::optional<QFileInfo>> picking =
            pickOneFile(context, QString(), QStringLiteral("pickFileDialog"));
        const std::optional<QFileInfo> picked = co_await picking;
        if (!picked)
            co_return std::nullopt;
        co_return picked->absoluteFilePath();
    };
    services.openLink = openWebOnly;
    services.now = [] { return QDateTime::currentMSecsSinceEpoch(); };
    return services;
}

TgChatPageServices TgChatPageServices::completed() const {
    TgChatPageServices services = *this;
    const TgChatPageServices fallback = standard();
    if (!services.audio.recorder)
        services.audio.recorder = fallback.audio.recorder;
    if (!services.audio.player)
        services.audio.player = fallback.audio.player;
    if (!services.pickFile)
        services.pickFile = fallback.pickFile;
    if (!services.openLink)
        services.openLink = fallback.openLink;
    if (!services.now)
        services.now = fallback.now;
    return services;
}

TgTelegramChatPage::TgTelegramChatPage(ApiClient& client, const Tr& tr, QString businessId, QString customerId,
                                       QString customerName, TgChatPageServices services, std::function<void()> onBack,
                                       QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_customerId(std::move(customerId)),
      m_customerName(std::move(customerName)),
      m_services(services.completed()),
      m_service(std::make_unique<TgTelegramChatService>(client, m_services.liveEndpoint)),
      m_images(std::make_unique<ImageSource>(
          [&client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); })),
      m_player(m_services.audio.player ? m_services.audio.player() : nullptr),
      m_onBack(std::move(onBack)),
      m_onlineDot(new QLabel(this)),
      m_nameLabel(new QLabel(this)),
      m_subtitle(new QLabel(this)),
      m_body(new QStackedWidget(this)),
      m_scroll(framelessScroll(this, QStringLiteral("tgChatMessages"))),
      m_listHost(new QWidget),
      m_list(new QVBoxLayout(m_listHost)),
      m_input(nullptr) {
    setObjectName(QStringLiteral("tgTelegramChatPage"));
    setAttribute(Qt::WA_StyledBackground);
    m_wsUri = m_service->buildWsUri();
    const QString pair = m_businessId + u'/' + m_customerId;
    m_chatTopic = QStringLiteral("/topic/tg/chat/") + pair;
    m_typingTopic = QStringLiteral("/topic/tg/typing/") + pair;
    m_presenceTopic = QStringLiteral("/topic/tg/presence/") + pair;

    auto* layout = flushColumn(this);
    layout->setSpacing(0);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("tgChatAppBar"));
    auto* barRow = insetRow(bar, 8, 6);
    auto* back = tippedToolButton(bar, QStringLiteral("tgChatBack"), QStringLiteral("arrow_back"), Qt::white, 22, tr,
                                  QStringLiteral("Orqaga"));
    back->setVisible(bool(m_onBack));
    connect(back, &QToolButton::clicked, this, [this] {
        if (m_onBack)
            m_onBack();
    });
    barRow->addWidget(back);
    auto* avatar = new QWidget(bar);
    avatar->setFixedSize(40, 40);
    auto* face = new QLabel(avatar);
    face->setObjectName(QStringLiteral("tgChatAvatar"));
    face->setGeometry(0, 2, 36, 36);
    face->setAlignment(Qt::AlignCenter);
    face->setPixmap(AppStyle::icon(QStringLiteral("person"), Qt::white, 24).pixmap(24, 24));
    m_onlineDot->setParent(avatar);
    m_onlineDot->setObjectName(QStringLiteral("tgChatOnlineDot"));
    m_onlineDot->setGeometry(26, 26, 12, 12);
    barRow->addWidget(avatar);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    m_nameLabel->setObjectName(QStringLiteral("tgChatName"));
    m_nameLabel->setTextFormat(Qt::PlainText);
    scaleFont(*m_nameLabel, 1.15, true);
    m_subtitle->setObjectName(QStringLiteral("tgChatPresence"));
    m_subtitle->setTextFormat(Qt::PlainText);
    names->addWidget(m_nameLabel);
    names->addWidget(m_subtitle);
    barRow->addLayout(names, 1);
    auto* eye = tippedToolButton(bar, QStringLiteral("tgChatCustomerPage"), QStringLiteral("visibility"), Qt::white, 22,
                                 tr, QStringLiteral("MIJOZ SAHIFASI"));
    eye->setEnabled(bool(m_services.openCustomer));
    connect(eye, &QToolButton::clicked, this, [this] {
        if (m_services.openCustomer)
            m_services.openCustomer(m_customerId);
    });
    barRow->addWidget(eye);
    layout->addWidget(bar);

    m_body->addWidget(chat::busyPage(m_body, QStringLiteral("tgChatProgress")));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listHost->setObjectName(QStringLiteral("tgChatMessagesHost"));
    m_list->setContentsMargins(10, 6, 10, 6);
    m_list->setSpacing(6);
    m_list->addStretch();
    m_scroll->setWidget(m_listHost);
    m_scroll->viewport()->installEventFilter(this);
    m_body->addWidget(m_scroll);
    layout->addWidget(m_body, 1);

    TgChatInputActions actions;
    actions.sendText = [this](QString text) { return _sendText(std::move(text)); };
    actions.pickFile = [this] { _pickAndSendFile(); };
    actions.sendRecordedVoice = [this](QString path) { return _sendRecordedVoice(std::move(path)); };
    actions.typingChanged = [this](bool typing) { _notifyTyping(typing); };
    m_input = new TgChatInputBar(tr, std::move(actions), m_services.audio.recorder, m_services.recordingFolder, this);
    layout->addWidget(m_input);

    m_readTimer.setSingleShot(true);
    m_readTimer.setInterval(kReadMarkDelay);
    connect(&m_readTimer, &QTimer::timeout, this, [this] { _readAllNow(); });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &TgTelegramChatPage::onScrolled);
    followLanguage(*this, tr, [this] { renderHeader(); });
    renderHeader();
    renderBody();
    _loadLatestPage();
    _connectWs();
}

TgTelegramChatPage::~TgTelegramChatPage() {
    m_leaving = true;
    m_readTimer.stop();
    if (m_live) {
        if (liveClient()->isConnected())
            sendPresence(QStringLiteral("offline"));
        toolkit::stomp::retireClient(liveClient());
    }
    if (m_player)
        m_player->stop();
}

QString TgTelegramChatPage::_presenceSubtitle() const {
    if (m_customerTyping)
        return m_tr.text(QStringLiteral("yozmoqda…"));
    if (m_customerOnline)
        return m_tr.text(QStringLiteral("messenger_chat.online"));
    if (!m_lastSeen)
        return m_tr.text(QStringLiteral("messenger_chat.offline"));
    return m_tr.text(QStringLiteral("oxirgi marta: ")) +
           QDateTime::fromMSecsSinceEpoch(*m_lastSeen).toLocalTime().toString(QStringLiteral("HH:mm"));
}

void TgTelegramChatPage::renderHeader() {
    m_nameLabel->setText(m_customerName);
    m_subtitle->setText(_presenceSubtitle());
    AppStyle::setIcon(*m_onlineDot, QStringLiteral("circle"),
                      m_customerOnline ? QColor(0x4C, 0xAF, 0x50) : QColor(0x9E, 0x9E, 0x9E), 12);
    Q_EMIT changed();
}

void TgTelegramChatPage::renderBody() {
    m_body->setCurrentIndex(m_loading ? kChatProgress : kChatList);
}

QCoro::Task<void> TgTelegramChatPage::_loadLatestPage() {
    const QPointer<TgTelegramChatPage> self(this);
    const quint64 generation = ++m_generation;
    m_loading = true;
    renderBody();
    Q_EMIT changed();
    QString failure;
    try {
        QCoro::Task<boost::json::object> counting = m_service->listMessages(m_customerId, 0);
        const boost::json::object first = co_await counting;
        if (!self || generation != m_generation)
            co_return;
        const int totalPages = totalPagesOf(first);
        const int lastPage = totalPages < 1 ? 0 : totalPages - 1;
        QCoro::Task<boost::json::object> reading = m_service->listMessages(m_customerId, lastPage);
        const boost::json::object newest = co_await reading;
        if (!self || generation != m_generation)
            co_return;
        m_history.replaceAll(pageContent<TgMessageEntry>(newest));
        m_lastPage = lastPage;
        m_oldestPage = lastPage;
        m_hasOlder = lastPage > 0;
        rebuildBubbles();
        _readAllDebounced();
        _scrollToBottom();
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (!self || generation != m_generation)
        co_return;
    if (!failure.isEmpty())
        _showSnack(m_tr.text(QStringLiteral("Xabarlarni yuklashda xatolik: ")) + failure, true);
    m_loading = false;
    renderBody();
    Q_EMIT changed();
}

void TgTelegramChatPage::onScrolled(int value) {
    // The way down to the newest message passes the top edge; only where it ends counts.
    if (m_scrollingDown)
        return;
    if (value <= kOlderEdge && !m_loadingOlder && m_hasOlder && !m_loading)
        _loadOlderPage();
}

QCoro::Task<void> TgTelegramChatPage::_loadOlderPage() {
    if (m_loadingOlder)
        co_return;
    if (m_oldestPage == 0) {
        m_hasOlder = false;
        co_return;
    }
    const QPointer<TgTelegramChatPage> self(this);
    const quint64 generation = m_generation;
    m_loadingOlder = true;
    const int page = m_oldestPage - 1;
    QScrollBar* bar = m_scroll->verticalScrollBar();
    const int extentBefore = bar->maximum();
    QString failure;
    try {
        QCoro::Task<boost::json::object> reading = m_service->listMessages(m_customerId, page);
        const boost::json::object older = co_await reading;
        if (!self)
            co_return;
        if (generation == m_generation) {
            QList<TgMessageEntry> entries = pageContent<TgMessageEntry>(older);
            for (int i = 0; i < entries.size(); ++i)
                insertBubble(i, entries.at(i));
            m_history.prependPage(std::move(entries));
            m_oldestPage = page;
            m_hasOlder = page > 0;
            Q_EMIT changed();
            // The messages in view stay where they were once the new ones are laid out.
            QCoro::Task<> settling = QCoro::sleepFor(kSteadyPause);
            co_await settling;
            if (!self)
                co_return;
            QScrollBar* settled = m_scroll->verticalScrollBar();
            settled->setValue(settled->maximum() - extentBefore + settled->value());
        }
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty())
        _showSnack(m_tr.text(QStringLiteral("Eski xabarlarni yuklashda xatolik: ")) + failure, true);
    m_loadingOlder = false;
    Q_EMIT changed();
}

QCoro::Task<void> TgTelegramChatPage::_connectWs() {
    const QPointer<TgTelegramChatPage> self(this);
    QCoro::Task<std::optional<AccessToken>> reading = m_client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    if (!self || m_leaving)
        co_return;
    m_live = makeMessengerLive(m_wsUri, token ? token->accessToken : QString(), this);
    toolkit::stomp::StompClient* live = liveClient();
    live->subscribe(m_chatTopic, [self](const toolkit::stomp::StompFrame& frame) {
        if (!self || self->m_leaving)
            return;
        const std::optional<boost::json::object> body = frameJsonObject(frame, "messenger chat");
        if (!body)
            return;
        try {
            self->_mergeOrAppendFromWs(TgMessageEntry::fromJson(*body));
        } catch (const std::exception& error) {
            qCDebug(lcTgChatPage) << "unreadable chat frame dropped:" << error.what();
        }
    });
    live->subscribe(m_typingTopic, [self](const toolkit::stomp::StompFrame& frame) {
        if (!self || self->m_leaving)
            return;
        if (const std::optional<boost::json::object> body = frameJsonObject(frame, "messenger typing"))
            self->onTypingFrame(*body);
    });
    live->subscribe(m_presenceTopic, [self](const toolkit::stomp::StompFrame& frame) {
        if (!self || self->m_leaving)
            return;
        if (const std::optional<boost::json::object> body = frameJsonObject(frame, "messenger presence"))
            self->onPresenceFrame(*body);
    });
    // The client sends the subscriptions again on every connection; each announces "online".
    connect(live, &toolkit::stomp::StompClient::connected, this, [this] { sendPresence(QStringLiteral("online")); });
    connect(live, &toolkit::stomp::StompClient::stompError, this, [this](const toolkit::stomp::StompFrame& frame) {
        _showSnack(m_tr.text(QStringLiteral("STOMP xatolik: ")) + QString::fromUtf8(frame.body), true);
    });
    connect(live, &toolkit::stomp::StompClient::webSocketError, this,
            [this](const QString& text) { _showSnack(m_tr.text(QStringLiteral("WS xatolik: ")) + text, true); });
    connect(live, &toolkit::stomp::StompClient::connectionLost, this, [this] {
        m_customerOnline = false;
        m_customerTyping = false;
        renderHeader();
    });
    live->activate();
}

void TgTelegramChatPage::sendPresence(const QString& state) {
    if (m_live)
        liveClient()->send(QStringLiteral("/app/tg/presence/") + m_businessId + u'/' + m_customerId,
                           stateBody("state", state, now()));
}

void TgTelegramChatPage::onTypingFrame(const boost::json::object& body) {
    const boost::json::value* typing = body.if_contains("typing");
    if (typing && !typing->is_null() && !typing->is_bool())
        return;
    m_customerTyping = typing && typing->is_bool() && typing->as_bool();
    renderHeader();
    if (!m_customerTyping)
        return;
    // Each notice clears the mark on its own schedule, counted from its own arrival.
    QTimer::singleShot(kTypingShown, this, [this] {
        m_customerTyping = false;
        renderHeader();
    });
}

void TgTelegramChatPage::onPresenceFrame(const boost::json::object& body) {
    const boost::json::value* state = body.if_contains("state");
    const boost::json::value* at = body.if_contains("at");
    if ((state && !state->is_null() && !state->is_string()) || (at && !at->is_null() && !at->is_number()))
        return;
    m_customerOnline = state && state->is_string() && state->get_string() == "online";
    m_lastSeen.reset();
    if (at && at->is_number())
        m_lastSeen = at->is_int64() ? at->as_int64() : qint64(at->to_number<double>());
    renderHeader();
}

void TgTelegramChatPage::_mergeOrAppendFromWs(const TgMessageEntry& message) {
    const TgChatHistory::MergeResult result = m_history.mergeOrAppend(message);
    if (result.kind == TgChatHistory::Merge::ignored)
        return;
    if (result.kind == TgChatHistory::Merge::merged)
        replaceBubble(int(result.index), m_history.messages().at(result.index));
    else
        insertBubble(int(result.index), m_history.messages().at(result.index));
    Q_EMIT changed();
    if (message.direction == QLatin1String(kInbound))
        _readAllDebounced();
    _scrollToBottom();
}

void TgTelegramChatPage::_readAllDebounced() {
    m_readTimer.start();
}

QCoro::Task<void> TgTelegramChatPage::_readAllNow() {
    if (m_readInFlight)
        co_return;
    const QPointer<TgTelegramChatPage> self(this);
    m_readInFlight = true;
    try {
        QCoro::Task<void> marking = m_service->markAllRead(m_customerId);
        co_await marking;
    } catch (const std::exception& error) {
        qCDebug(lcTgChatPage) << "read mark failed:" << failureText(error);
    }
    if (self)
        m_readInFlight = false;
}

void TgTelegramChatPage::_appendPending(const QString& type, std::optional<QString> text,
                                        std::optional<QString> fileId) {
    TgMessageEntry pending;
    pending.direction = QLatin1String(kOutbound);
    pending.type = type;
    pending.text = std::move(text);
    pending.fileId = std::move(fileId);
    pending.status = QLatin1String(kSending);
    pending.createdAt = now();
    const qsizetype index = m_history.appendPending(pending);
    insertBubble(int(index), pending);
    Q_EMIT changed();
    _scrollToBottom();
}

QCoro::Task<void> TgTelegramChatPage::_sendText(QString text) {
    const QPointer<TgTelegramChatPage> self(this);
    _appendPending(QStringLiteral("TEXT"), text, std::nullopt);
    QString failure;
    try {
        QCoro::Task<boost::json::object> sending = m_service->sendMessage(m_customerId, QStringLiteral("TEXT"), text);
        co_await sending;
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (self && !failure.isEmpty())
        _showSnack(m_tr.text(QStringLiteral("Yuborishda xatolik: ")) + failure, true);
}

QString TgTelegramChatPage::typeForFile(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    const QString extension = (dot < 0 ? path : path.mid(dot + 1)).toLower();
    static const QStringList photos{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                    QStringLiteral("gif"), QStringLiteral("webp")};
    static const QStringList audio{QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("aac"),
                                   QStringLiteral("wav"), QStringLiteral("flac")};
    static const QStringList voice{QStringLiteral("oga"), QStringLiteral("ogg")};
    static const QStringList video{QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("mkv"),
                                   QStringLiteral("webm")};
    if (photos.contains(extension))
        return QStringLiteral("PHOTO");
    if (audio.contains(extension))
        return QStringLiteral("AUDIO");
    if (voice.contains(extension))
        return QStringLiteral("VOICE");
    if (video.contains(extension))
        return QStringLiteral("VIDEO");
    return QStringLiteral("DOCUMENT");
}

QCoro::Task<void> TgTelegramChatPage::_pickAndSendFile() {
    // One file at a time: a second pick while one is on its way would send twice.
    if (m_sendingFile)
        co_return;
    const QPointer<TgTelegramChatPage> self(this);
    m_sendingFile = true;
    QCoro::Task<std::optional<QString>> picking = m_services.pickFile(this);
    const std::optional<QString> picked = co_await picking;
    if (!self)
        co_return;
    if (!picked || picked->isEmpty()) {
        m_sendingFile = false;
        co_return;
    }
    QString failure;
    try {
        QCoro::Task<QString> uploading = m_service->uploadFile(*picked);
        const QString attachmentId = co_await uploading;
        if (!self)
            co_return;
        const QString type = typeForFile(*picked);
        _appendPending(type, std::nullopt, attachmentId);
        QCoro::Task<boost::json::object> sending =
            m_service->sendMessage(m_customerId, type, std::nullopt, attachmentId);
        co_await sending;
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;
    m_sendingFile = false;
    if (failure.isEmpty())
        _showSnack(m_tr.text(QStringLiteral("Fayl yuborildi")));
    else
        _showSnack(m_tr.text(QStringLiteral("Fayl yuborilmadi: ")) + failure, true);
}

QCoro::Task<void> TgTelegramChatPage::_sendRecordedVoice(QString filePath) {
    const QPointer<TgTelegramChatPage> self(this);
    QString failure;
    try {
        QCoro::Task<QString> uploading = m_service->uploadFile(filePath);
        const QString attachmentId = co_await uploading;
        if (!self)
            co_return;
        _appendPending(QStringLiteral("AUDIO"), std::nullopt, attachmentId);
        QCoro::Task<boost::json::object> sending =
            m_service->sendMessage(m_customerId, QStringLiteral("AUDIO"), std::nullopt, attachmentId);
        co_await sending;
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (self && !failure.isEmpty())
        _showSnack(m_tr.text(QStringLiteral("Ovoz yuborilmadi: ")) + failure, true);
}

void TgTelegramChatPage::_notifyTyping(bool typing) {
    if (m_live)
        liveClient()->send(QStringLiteral("/app/tg/typing/") + m_businessId + u'/' + m_customerId,
                           flagBody("typing", typing, now()));
}

QCoro::Task<void> TgTelegramChatPage::playEntry(TgMessageEntry entry) {
    const QPointer<TgTelegramChatPage> self(this);
    if (m_player)
        m_player->stop();
    const QString fileId = entry.fileId.value_or(QString());
    const QString type = entry.typeOrText();
    const std::optional<QString> extension = type == u"VOICE"   ? std::optional<QString>(QStringLiteral("ogg"))
                                             : type == u"AUDIO" ? std::optional<QString>(QStringLiteral("m4a"))
                                                                : std::nullopt;
    QString failure;
    try {
        QString path;
        if (entry.isOutbound() || TgTelegramChatService::looksLikeUuid(fileId)) {
            QCoro::Task<QString> downloading = m_service->downloadToTemp(fileId, extension);
            path = co_await downloading;
        } else {
            QCoro::Task<QString> downloading = m_service->downloadTelegramToTemp(m_businessId, fileId, extension);
            path = co_await downloading;
        }
        if (!self)
            co_return;
        if (m_player)
            m_player->playFile(path);
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (self && !failure.isEmpty())
        _showSnack(m_tr.text(QStringLiteral("Audio ochilmadi: ")) + failure, true);
}

void TgTelegramChatPage::_showSnack(const QString& message, bool error) {
    if (m_leaving || !isVisible())
        return;
    NoticeBar::show(this, {}, message, error ? NoticeBar::kRed : NoticeBar::kGreen, NoticeBar::Edge::Top, kNoticeTime,
                    QStringLiteral("tgChatNotice"),
                    error ? QStringLiteral("error_outline") : QStringLiteral("check_circle"));
}

void TgTelegramChatPage::_scrollToBottom() {
    QTimer::singleShot(0, this, [this] {
        if (auto* running = qobject_cast<QPropertyAnimation*>(m_scrollingDown.data()))
            running->stop();
        QScrollBar* bar = m_scroll->verticalScrollBar();
        auto* animation = new QPropertyAnimation(bar, "value", bar);
        animation->setDuration(int(kScrollAnimation.count()));
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setEndValue(bar->maximum());
        m_scrollingDown = animation;
        // A list too short to scroll ends near its top: the older page is due then.
        connect(animation, &QPropertyAnimation::finished, this, [this] {
            m_scrollingDown = nullptr;
            onScrolled(m_scroll->verticalScrollBar()->value());
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

QWidget* TgTelegramChatPage::makeBubble(const TgMessageEntry& entry) {
    TgBubbleContent content;
    content.outbound = entry.isOutbound();
    content.type = entry.typeOrText();
    content.text = entry.text;
    if (entry.fileId && !entry.fileId->isEmpty()) {
        content.fileUrl = m_service->buildFileUrl(*entry.fileId);
        content.fileId = entry.fileId;
    }
    content.status = entry.status.value_or(QString());
    content.createdAt = entry.createdAt;
    std::function<void()> open;
    if (content.fileUrl) {
        open = [openLink = m_services.openLink, url = QUrl(*content.fileUrl)] {
            if (url.scheme() == u"http" || url.scheme() == u"https")
                openLink(url);
        };
    }
    std::function<void()> play;
    if (content.fileId) {
        const QPointer<TgTelegramChatPage> self(this);
        play = [self, entry] {
            if (self)
                self->playEntry(entry);
        };
    }
    auto* bubble =
        new TgMessageBubble(m_tr, std::move(content), std::move(open), std::move(play), m_images.get(), m_listHost);
    bubble->fitWidth(std::max(200, m_scroll->viewport()->width() * 4 / 5));
    return bubble;
}

void TgTelegramChatPage::rebuildBubbles() {
    while (m_list->count() > 1) {
        QLayoutItem* item = m_list->takeAt(1);
        delete item->widget();
        delete item;
    }
    const QList<TgMessageEntry>& entries = m_history.messages();
    for (int i = 0; i < entries.size(); ++i)
        insertBubble(i, entries.at(i));
}

void TgTelegramChatPage::insertBubble(int index, const TgMessageEntry& entry) {
    QWidget* bubble = makeBubble(entry);
    m_list->insertWidget(index + 1, bubble, 0, entry.isOutbound() ? Qt::AlignRight : Qt::AlignLeft);
}

void TgTelegramChatPage::replaceBubble(int index, const TgMessageEntry& entry) {
    QLayoutItem* old = m_list->takeAt(index + 1);
    if (old) {
        delete old->widget();
        delete old;
    }
    insertBubble(index, entry);
}

bool TgTelegramChatPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        fitBubbles();
    return QWidget::eventFilter(watched, event);
}

void TgTelegramChatPage::fitBubbles() {
    const int widest = std::max(200, m_scroll->viewport()->width() * 4 / 5);
    for (int i = 1; i < m_list->count(); ++i) {
        if (auto* bubble = qobject_cast<TgMessageBubble*>(m_list->itemAt(i)->widget()))
            bubble->fitWidth(widest);
    }
}

}  // namespace kavsar::messenger_chat
