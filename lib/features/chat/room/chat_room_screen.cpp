#include "features/chat/room/chat_room_screen.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/chat/room/message_list.h"
#include "features/chat/widgets/busy_page.h"
#include "features/chat/widgets/chat_input_widget.h"
#include "features/chat/widgets/message_card.h"
#include "features/chat/widgets/voice_recorder_dialog.h"
#include "kit/images/image_source.h"
#include "kit/images/pick_image.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QDesktopServices>
#include <QDir>
#include <QEasingCurve>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::chat {

namespace {

constexpr std::chrono::milliseconds kScrollTime{300};

enum BodyPage { kProgressPage = 0, kEmptyPage = 1, kListPage = 2 };

// Links leave the program only when they are web addresses.
void openWebLink(const QUrl& url) {
    if (url.scheme() == u"http" || url.scheme() == u"https")
        QDesktopServices::openUrl(url);
}

// The room's messages as the server has them now, or why they could not be read.
struct MessagesRead {
    QList<ChatMessage> messages;
    QString failure;
};

QCoro::Task<MessagesRead> readMessages(ChatService& service, QString roomId, const Tr& tr) {
    MessagesRead read;
    try {
        QCoro::Task<QList<ChatMessage>> reading = service.getMessages(std::move(roomId));
        read.messages = co_await reading;
    } catch (const std::exception&) {
        read.failure = failureText(std::current_exception(), tr);
    }
    co_return read;
}

}  // namespace

RoomServices RoomServices::standard() {
    RoomServices services;
    services.audio = defaultAudioDevices();
    services.pickImage = [](QWidget* context) { return pickImageFromGallery(context); };
    services.openLink = openWebLink;
    return services;
}

ChatRoomScreen::ChatRoomScreen(Kind kind, ApiClient& client, const Tr& tr, QString roomId, QString title,
                               QString seenCheckId, RoomServices services, QWidget* parent)
    : QWidget(parent),
      m_kind(kind),
      m_client(client),
      m_tr(tr),
      m_roomId(std::move(roomId)),
      m_title(std::move(title)),
      m_seenCheckId(std::move(seenCheckId)),
      m_services(std::move(services)),
      m_chatService(std::make_unique<ChatService>(client, m_services.liveEndpoint)),
      m_images(std::make_unique<ImageSource>(
          [&client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); })),
      m_titleLabel(new QLabel(this)),
      m_body(new QStackedWidget(this)),
      m_empty(new QLabel(this)),
      m_scroll(framelessScroll(this, QStringLiteral("chatMessageList"))),
      m_listHost(new QWidget),
      m_list(new QVBoxLayout(m_listHost)),
      m_typing(new QLabel(this)),
      m_input(nullptr) {
    const RoomServices fallback = RoomServices::standard();
    if (!m_services.audio.recorder)
        m_services.audio.recorder = fallback.audio.recorder;
    if (!m_services.audio.player)
        m_services.audio.player = fallback.audio.player;
    if (!m_services.pickImage)
        m_services.pickImage = fallback.pickImage;
    if (!m_services.openLink)
        m_services.openLink = fallback.openLink;
    if (!m_services.clock)
        m_services.clock = [] { return QDateTime::currentDateTime(); };

    setObjectName(kind == Kind::privateRoom ? QStringLiteral("chatScreen") : QStringLiteral("chatGroupScreen"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = flushColumn(this);
    layout->setSpacing(0);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("chatTitleBar"));
    auto* barRow = insetRow(bar, QMargins(16, 8, 8, 8));
    m_titleLabel->setObjectName(QStringLiteral("chatTitle"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setText(m_title);
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 3);
    m_titleLabel->setFont(titleFont);
    auto* refresh = tippedToolButton(bar, QStringLiteral("chatRefreshButton"), QStringLiteral("refresh"),
                                     QColor(0x42, 0x42, 0x42), 22, tr, QStringLiteral("Yangilash"));
    barRow->addWidget(m_titleLabel, 1);
    barRow->addWidget(refresh);
    layout->addWidget(bar);

    m_body->addWidget(busyPage(m_body, QStringLiteral("chatProgress")));
    m_empty->setObjectName(QStringLiteral("chatEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    bindText(*m_empty, tr, QStringLiteral("Xabarlar yo'q"));
    m_body->addWidget(m_empty);
    m_listHost->setObjectName(QStringLiteral("chatMessageListHost"));
    m_list->setContentsMargins(0, 8, 0, 8);
    m_list->setSpacing(2);
    m_list->addStretch();
    m_scroll->setWidget(m_listHost);
    m_body->addWidget(m_scroll);
    layout->addWidget(m_body, 1);

    m_typing->setObjectName(QStringLiteral("chatTypingMark"));
    QFont italic = m_typing->font();
    italic.setItalic(true);
    m_typing->setFont(italic);
    bindText(*m_typing, tr, QStringLiteral("... yozmoqda"));
    m_typing->hide();
    layout->addWidget(m_typing, 0, Qt::AlignLeft);

    const QPointer<ChatRoomScreen> self(this);
    m_input = new ChatInputWidget(tr,
                                  {[this] { _onSendMessage(); }, [this] { _onTyping(); },
                                   [this] { pickImageAndSend(); }, [this] { _startRecordingFlow(); }},
                                  this);
    layout->addWidget(m_input);
    if (kind == Kind::privateRoom)
        m_chatController = new ChatController(*m_chatService, m_tr, this, m_roomId, m_input->field(), this);
    if (m_chatController)
        m_chatController->setClock(m_services.clock);

    connect(refresh, &QToolButton::clicked, this, [this] { _loadMessages(); });
    render();
    _initialize();
    QTimer::singleShot(0, this, [this] { m_input->field()->setFocus(); });
}

ChatRoomScreen::~ChatRoomScreen() {
    // Dropping the service may end a first connection still being waited for, which resumes
    // the connecting step at once, inside this destructor: it must then do nothing.
    m_leaving = true;
    m_chatService->disconnectWebSocket();
}

QString ChatRoomScreen::title() const {
    return m_title;
}

QDateTime ChatRoomScreen::now() const {
    return m_services.clock();
}

QCoro::Task<void> ChatRoomScreen::_initialize() {
    const QPointer<ChatRoomScreen> self(this);
    QCoro::Task<QString> readingId = m_client.userStorage().fetchUserId();
    const QString userId = co_await readingId;
    if (!self)
        co_return;
    QCoro::Task<std::optional<kavsar::UserModel>> readingUser = m_client.userStorage().getCurrentUser();
    const std::optional<kavsar::UserModel> user = co_await readingUser;
    if (!self)
        co_return;
    m_ownUserId = userId;
    m_ownUserName = user ? std::optional<QString>(user->username) : std::nullopt;
    QCoro::Task<void> loading = _loadMessages();
    co_await loading;
    if (!self)
        co_return;
    QCoro::Task<void> connecting = _connectWebSocket();
    co_await connecting;
    if (!self)
        co_return;
    QTimer::singleShot(0, this, [this] { _scrollToBottom(); });
}

QCoro::Task<void> ChatRoomScreen::_loadMessages() {
    const QPointer<ChatRoomScreen> self(this);
    m_loading = true;
    render();
    if (m_kind == Kind::privateRoom) {
        QCoro::Task<QList<ChatMessage>> loading = m_chatController->loadMessages([](bool) {});
        QList<ChatMessage> messages = co_await loading;
        if (!self)
            co_return;
        m_messages = std::move(messages);
        m_loading = false;
        render();
        _scrollToBottom();
        co_return;
    }
    QCoro::Task<MessagesRead> reading = readMessages(*m_chatService, m_roomId, m_tr);
    MessagesRead read = co_await reading;
    if (!self)
        co_return;
    m_loading = false;
    if (read.failure.isEmpty())
        m_messages = std::move(read.messages);
    render();
    if (read.failure.isEmpty())
        _scrollToBottom();
    else
        showNotice(m_tr.text(QStringLiteral("Xabarlarni yuklashda xatolik: ")) + read.failure);
}

QCoro::Task<void> ChatRoomScreen::_connectWebSocket() {
    const QPointer<ChatRoomScreen> self(this);
    LiveHandlers handlers{[this](const ChatMessage& message) { onLiveMessage(message); },
                          [this](const QString& userId) { onSeen(userId); },
                          [this](const QString& name) { onTypingNotice(name); },
                          [this] {
                              readMissedMessages();
                              Q_EMIT liveRestored();
                          }};
    bool connected = false;
    try {
        if (m_kind == Kind::privateRoom) {
            QCoro::Task<void> connecting = m_chatController->connectWebSocket(std::move(handlers));
            co_await connecting;
            connected = self && !m_leaving && m_chatService->isLiveActive();
        } else if (m_ownUserId) {
            QCoro::Task<void> connecting =
                m_chatService->connectWebSocket(m_roomId, this, m_tr, std::move(handlers), *m_ownUserId);
            co_await connecting;
            connected = true;
        }
    } catch (const std::exception&) {
        connected = false;
    }
    if (!self || m_leaving)
        co_return;
    if (connected && m_ownUserId)
        m_chatService->markAsSeen(m_roomId, *m_ownUserId);
    Q_EMIT liveReady(connected);
}

// The messages endpoint has no "since" form: the room reads its messages again and keeps what
// it holds, so a message is never listed twice and the list stays in the chat order.
QCoro::Task<void> ChatRoomScreen::readMissedMessages() {
    const QPointer<ChatRoomScreen> self(this);
    QCoro::Task<MessagesRead> reading = readMessages(*m_chatService, m_roomId, m_tr);
    const MessagesRead read = co_await reading;
    if (!self || m_leaving)
        co_return;
    if (!read.failure.isEmpty()) {
        showNotice(m_tr.text(m_kind == Kind::privateRoom ? QStringLiteral("Xabarlarni yuklashda xato: ")
                                                         : QStringLiteral("Xabarlarni yuklashda xatolik: ")) +
                   read.failure);
        co_return;
    }
    const QList<ChatMessage> joined = mergeMissed(m_messages, read.messages, m_kind == Kind::privateRoom, now());
    if (joined.isEmpty())
        co_return;
    render();
    _scrollToBottom();
    const bool fromOthers = std::any_of(joined.cbegin(), joined.cend(), [this](const ChatMessage& message) {
        return !m_ownUserId || message.senderId != *m_ownUserId;
    });
    if (fromOthers && m_ownUserId)
        m_chatService->markAsSeen(m_roomId, *m_ownUserId);
}

void ChatRoomScreen::onLiveMessage(const ChatMessage& message) {
    const bool added = m_kind == Kind::privateRoom ? mergeLiveIntoPrivateRoom(m_messages, message, now())
                                                   : mergeLiveIntoGroupRoom(m_messages, message, now());
    Q_UNUSED(added);
    render();
    _scrollToBottom();
    if (m_ownUserId && message.senderId != *m_ownUserId)
        m_chatService->markAsSeen(m_roomId, *m_ownUserId);
}

void ChatRoomScreen::onSeen(const QString& userId) {
    if (markSeenBy(m_messages, userId))
        render();
}

void ChatRoomScreen::onTypingNotice(const QString& userName) {
    if (m_ownUserName && userName == *m_ownUserName)
        return;
    m_typingName = userName;
    renderTyping();
    // Each notice clears the mark on its own schedule; the screen as context drops the
    // clearing once it is gone.
    QTimer::singleShot(kTypingShown, this, [this] {
        m_typingName.reset();
        renderTyping();
    });
}

void ChatRoomScreen::_onTyping() {
    if (m_kind == Kind::privateRoom) {
        m_chatController->onTyping();
        return;
    }
    if (m_ownUserName)
        m_chatService->sendTyping(m_roomId, *m_ownUserName);
}

void ChatRoomScreen::setMessages(QList<ChatMessage> messages) {
    m_messages = std::move(messages);
    render();
}

QCoro::Task<void> ChatRoomScreen::_onSendMessage() {
    const Tr& tr = m_tr;
    const QPointer<ChatRoomScreen> self(this);
    const QString text = m_input->field()->text().trimmed();
    if (!m_ownUserId || m_ownUserId->isEmpty() || text.isEmpty())
        co_return;
    if (m_kind == Kind::privateRoom) {
        QCoro::Task<void> sending = m_chatController->sendMessage(
            m_messages, *m_ownUserId, kTextMessage, text,
            [this](QList<ChatMessage> list) {
                setMessages(std::move(list));
                _scrollToBottom();
            },
            [this] { return m_messages; });
        co_await sending;
        if (!self)
            co_return;
        m_input->field()->clear();
        m_input->field()->setFocus();
        co_return;
    }
    QString failure;
    try {
        QCoro::Task<boost::json::object> sending =
            m_chatService->sendMessage(MessageDto{m_roomId, *m_ownUserId, text, kTextMessage, std::nullopt});
        co_await sending;
    } catch (const std::exception&) {
        failure = failureText(std::current_exception(), tr);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        showNotice(m_tr.text(QStringLiteral("Xabar yuborishda xatolik: ")) + failure);
        co_return;
    }
    m_input->field()->clear();
    m_input->field()->setFocus();
}

QCoro::Task<void> ChatRoomScreen::sendAttachment(QByteArray bytes, QString fileName, QString type,
                                                 QString failurePrefix) {
    const Tr& tr = m_tr;
    const QPointer<ChatRoomScreen> self(this);
    QString failure;
    std::optional<QString> attachmentId;
    try {
        QCoro::Task<std::optional<QString>> uploading = m_chatService->uploadAttachment(std::move(bytes), fileName);
        attachmentId = co_await uploading;
        // An upload that names no attachment leaves nothing to send: that is a failure, not
        // a message without its file.
        if (!attachmentId)
            throw ChatError(m_tr.text(QStringLiteral("server fayl raqamini bermadi")));
    } catch (const std::exception&) {
        failure = failureText(std::current_exception(), tr);
    }
    if (!self)
        co_return;
    if (failure.isEmpty()) {
        try {
            if (m_kind == Kind::privateRoom) {
                QCoro::Task<void> sending = m_chatController->sendMessage(
                    m_messages, *m_ownUserId, type, QString(),
                    [this](QList<ChatMessage> list) { setMessages(std::move(list)); }, [this] { return m_messages; },
                    attachmentId);
                co_await sending;
            } else {
                QCoro::Task<boost::json::object> sending =
                    m_chatService->sendMessage(MessageDto{m_roomId, *m_ownUserId, QString(), type, attachmentId});
                co_await sending;
            }
        } catch (const std::exception&) {
            failure = failureText(std::current_exception(), tr);
        }
        if (!self)
            co_return;
    }
    if (failure.isEmpty())
        co_return;
    const QString text = m_tr.text(failurePrefix) + failure;
    if (m_kind == Kind::privateRoom && type == kImageMessage)
        showChatError(this, text, false);
    else
        showNotice(text);
}

QCoro::Task<void> ChatRoomScreen::pickImageAndSend() {
    const QPointer<ChatRoomScreen> self(this);
    if (!m_ownUserId || m_ownUserId->isEmpty())
        co_return;
    QCoro::Task<std::optional<QFileInfo>> picking = m_services.pickImage(this);
    const std::optional<QFileInfo> picked = co_await picking;
    if (!self || !picked)
        co_return;
    QFile file(picked->absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        showChatError(this, m_tr.text(QStringLiteral("Fayl yuborishda xatolik: ")) + file.errorString(), false);
        co_return;
    }
    QCoro::Task<void> sending =
        sendAttachment(file.readAll(), picked->fileName(), kImageMessage, QStringLiteral("Fayl yuborishda xatolik: "));
    co_await sending;
}

QCoro::Task<void> ChatRoomScreen::_startRecordingFlow() {
    const QPointer<ChatRoomScreen> self(this);
    if (m_recording)
        co_return;
    std::unique_ptr<AudioRecorder> recorder = m_services.audio.recorder ? m_services.audio.recorder() : nullptr;
    if (!recorder || !recorder->requestPermission()) {
        showNotice(m_tr.text(QStringLiteral("Mikrofonga ruxsat bermasangiz yozib bo‘lmaydi.")));
        co_return;
    }
    const QString folder = m_services.recordingFolder.isEmpty() ? QDir::tempPath() : m_services.recordingFolder;
    const QString path = folder + QStringLiteral("/voice_") + QString::number(QDateTime::currentMSecsSinceEpoch()) +
                         QStringLiteral(".aac");
    m_recording = true;
    auto* dialog = new VoiceRecorderDialog(m_tr, *recorder, path, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    DialogResult closed{dialog};
    dialog->open();
    const QPointer<VoiceRecorderDialog> watched(dialog);
    std::optional<QString> recorded;
    co_await closed;
    if (watched)
        recorded = watched->recordedPath();
    if (!self)
        co_return;
    m_recording = false;
    recorder.reset();
    if (!recorded) {
        showNotice(m_tr.text(QStringLiteral("Ovoz yozish bekor qilindi.")));
        co_return;
    }
    m_recordedFile = recorded;
    QCoro::Task<void> confirming = _confirmSendAudio();
    co_await confirming;
}

QCoro::Task<void> ChatRoomScreen::_confirmSendAudio() {
    const QPointer<ChatRoomScreen> self(this);
    if (!m_recordedFile || !m_ownUserId || m_ownUserId->isEmpty())
        co_return;
    auto* dialog = new AppDialog(m_tr.text(QStringLiteral("Yuborilsinmi?")), this);
    dialog->setObjectName(QStringLiteral("voiceSendDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QLabel* question = plainLabel(m_tr.text(QStringLiteral("Ovozli xabarni yuborishni xohlaysizmi?")), dialog);
    dialog->content()->addWidget(question);
    auto* buttons = new QHBoxLayout;
    auto* no = new QPushButton(m_tr.text(QStringLiteral("Yo‘q")), dialog);
    no->setObjectName(QStringLiteral("voiceSendNo"));
    auto* yes = new QPushButton(m_tr.text(QStringLiteral("Ha")), dialog);
    yes->setObjectName(QStringLiteral("voiceSendYes"));
    yes->setProperty("role", QStringLiteral("primary"));
    buttons->addWidget(no);
    buttons->addWidget(yes);
    dialog->content()->addLayout(buttons);
    connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(yes, &QPushButton::clicked, dialog, &QDialog::accept);
    DialogResult closed{dialog};
    dialog->open();
    co_await closed;
    if (!self || closed.result != QDialog::Accepted)
        co_return;
    QFile file(*m_recordedFile);
    if (!file.open(QIODevice::ReadOnly)) {
        showNotice(m_tr.text(QStringLiteral("Ovoz yuborishda xatolik: ")) + file.errorString());
        co_return;
    }
    QCoro::Task<void> sending = sendAttachment(file.readAll(), QStringLiteral("audio.aac"), kAudioMessage,
                                               QStringLiteral("Ovoz yuborishda xatolik: "));
    co_await sending;
}

void ChatRoomScreen::_scrollToBottom() {
    if (m_body->currentIndex() != kListPage || !m_scroll->isVisible())
        return;
    QScrollBar* bar = m_scroll->verticalScrollBar();
    auto* animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(int(kScrollTime.count()));
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(bar->maximum());
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ChatRoomScreen::showNotice(const QString& text) {
    showChatError(this, text, true);
}

void ChatRoomScreen::renderTyping() {
    m_typing->setVisible(m_typingName.has_value() && (!m_ownUserName || *m_typingName != *m_ownUserName));
    Q_EMIT changed();
}

void ChatRoomScreen::render() {
    m_body->setCurrentIndex(m_loading ? kProgressPage : m_messages.isEmpty() ? kEmptyPage : kListPage);
    m_typing->setVisible(m_typingName.has_value() && (!m_ownUserName || *m_typingName != *m_ownUserName));
    while (m_list->count() > 1) {
        QLayoutItem* item = m_list->takeAt(0);
        delete item->widget();
        delete item;
    }
    if (!m_loading) {
        BubbleServices bubbles;
        bubbles.tr = &m_tr;
        bubbles.images = m_images.get();
        bubbles.baseAddress = m_client.http().baseUrl().toString();
        ApiClient* client = &m_client;
        const QString base = bubbles.baseAddress;
        // Only addresses on the REST server are downloaded with the session; others are not
        // fetched at all.
        bubbles.download = [client, base](QString address) -> QCoro::Task<QByteArray> {
            const QString prefix = base + QStringLiteral("attachment/download/");
            const std::optional<QString> path =
                address.startsWith(prefix) ? ImageSource::downloadPath(address.mid(prefix.size())) : std::nullopt;
            if (!path)
                throw ChatError(QStringLiteral("not an attachment of the server"));
            QCoro::Task<QByteArray> downloading = client->downloadFile(*path);
            co_return co_await downloading;
        };
        bubbles.openLink = m_services.openLink;
        int index = 0;
        for (const ChatMessage& message : m_messages) {
            const bool own = m_ownUserId && message.senderId == *m_ownUserId;
            auto* card = new MessageCard(message, own, message.senderPhotoId, m_seenCheckId, bubbles, m_listHost);
            m_list->insertWidget(index++, card);
        }
    }
    Q_EMIT changed();
}

ChatScreen::ChatScreen(ApiClient& client, const Tr& tr, QString roomId, UserModel partner, RoomServices services,
                       QWidget* parent)
    : ChatRoomScreen(Kind::privateRoom, client, tr, std::move(roomId), partner.firstName, partner.id,
                     std::move(services), parent) {}

ChatGroupScreen::ChatGroupScreen(ApiClient& client, const Tr& tr, QString roomId, QString title, RoomServices services,
                                 QWidget* parent)
    : ChatRoomScreen(Kind::groupRoom, client, tr, std::move(roomId), std::move(title), QString(), std::move(services),
                     parent) {}

}  // namespace kavsar::chat
