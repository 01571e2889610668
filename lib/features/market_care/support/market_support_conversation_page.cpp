#include "features/market_care/support/market_support_conversation_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "core/repositories/failure_words.h"
#include "core/storage/user_temp_file.h"
#include "core/translation/tr.h"
#include "features/market_care/reviews/care_widgets.h"
#include "features/market_care/support/market_support_service.h"
#include "features/market_care/support/widgets/support_message_bubble.h"
#include "features/market_care/support/widgets/support_picture_dialog.h"
#include "kit/images/pick_image.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/multi_line_input.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::market_care {

namespace {

Q_LOGGING_CATEGORY(lcSupportChat, "kavsar.market_support.conversation")

enum ConversationBody { kSupportBodySpinner, kSupportBodyEmpty, kSupportBodyList, kSupportBodyError };

const QColor kSupportDark(0x1F, 0x29, 0x37);

QToolButton* supportBarButton(QWidget* parent, const QString& name, const QString& icon, const Tr& tr,
                              const QString& tip) {
    auto* button = tippedToolButton(parent, name, icon, kSupportDark, 22, tr, tip);
    return button;
}

}  // namespace

MarketSupportPageServices MarketSupportPageServices::completed() const {
    MarketSupportPageServices services = *this;
    if (!services.audio.recorder)
        services.audio.recorder = &makeDefaultAudioRecorder;
    if (!services.audio.player)
        services.audio.player = &makeDefaultAudioPlayer;
    if (!services.pickImage)
        services.pickImage = [](QWidget* context) { return pickImageFromGallery(context); };
    if (!services.now)
        services.now = [] { return QDateTime::currentMSecsSinceEpoch(); };
    return services;
}

MarketSupportConversationPage::MarketSupportConversationPage(MarketSupportService& service, const Tr& tr,
                                                             MarketSupportConversation conversation,
                                                             MarketSupportPageServices services,
                                                             std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      m_service(service),
      m_tr(tr),
      m_conversation(std::move(conversation)),
      m_services(services.completed()),
      m_onClose(std::move(onClose)),
      m_body(new QStackedWidget(this)),
      m_scroll(framelessScroll(m_body, QStringLiteral("supportMessageList"))),
      m_list(nullptr),
      m_errorLabel(nullptr),
      m_composer(new QStackedWidget(this)),
      m_picture(nullptr),
      m_field(nullptr),
      m_actionHost(nullptr),
      m_action(nullptr),
      m_recordingText(nullptr) {
    setObjectName(QStringLiteral("marketSupportConversationPage"));
    auto* column = flushColumn(this, 0);

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("supportConversationBar"));
    auto* barRow = insetRow(bar, 8, 6);
    QToolButton* back = supportBarButton(bar, QStringLiteral("supportConversationBack"), QStringLiteral("arrow_back"),
                                         tr, QStringLiteral("Orqaga"));
    connect(back, &QToolButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    barRow->addWidget(back);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    QLabel* name = plainLabel(m_conversation.customerName, bar, QStringLiteral("supportConversationTitle"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    name->setFont(bold);
    titles->addWidget(name);
    QLabel* branch = plainLabel(QString(), bar, QStringLiteral("supportConversationSubtitle"));
    followLanguage(*branch, tr, [this, branch] {
        branch->setText(m_conversation.branchName ? *m_conversation.branchName
                                                  : m_tr.text(QStringLiteral("market_support.market_customer")));
    });
    titles->addWidget(branch);
    barRow->addLayout(titles, 1);
    QToolButton* refresh = supportBarButton(bar, QStringLiteral("supportConversationRefresh"),
                                            QStringLiteral("refresh"), tr, QStringLiteral("Yangilash"));
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    barRow->addWidget(refresh);
    column->addWidget(bar);

    m_body->setObjectName(QStringLiteral("supportConversationBody"));
    m_body->addWidget(progressRing(m_body, QStringLiteral("supportConversationLoading")));
    auto* empty = new QLabel(m_body);
    empty->setObjectName(QStringLiteral("supportConversationEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    bindText(*empty, tr, QStringLiteral("market_support.no_messages"));
    m_body->addWidget(empty);
    auto* host = new QWidget(m_scroll);
    host->setObjectName(QStringLiteral("supportMessageHost"));
    m_list = insetColumn(host, 0, 8, 2);
    m_list->addStretch();
    m_scroll->setWidget(host);
    m_body->addWidget(m_scroll);
    const CareErrorView errorView = careErrorView(tr, QStringLiteral("supportConversation"), m_body);
    m_errorLabel = errorView.text;
    connect(errorView.retry, &QPushButton::clicked, this, [this] { _load(); });
    m_body->addWidget(errorView.view);
    column->addWidget(m_body, 1);

    auto* inputRow = new QFrame(m_composer);
    inputRow->setObjectName(QStringLiteral("supportComposer"));
    auto* inputLine = insetRow(inputRow, 8, 6);
    m_picture = supportBarButton(inputRow, QStringLiteral("supportSendPicture"), QStringLiteral("image"), tr,
                                 QStringLiteral("Rasm yuborish"));
    connect(m_picture, &QToolButton::clicked, this, [this] { _sendImage(); });
    inputLine->addWidget(m_picture, 0, Qt::AlignBottom);
    m_field = new MultiLineInput(1, 4, inputRow);
    m_field->setObjectName(QStringLiteral("supportReplyField"));
    followLanguage(*m_field, tr,
                   [this] { m_field->setPlaceholderText(m_tr.text(QStringLiteral("market_support.reply_hint"))); });
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] { render(); });
    inputLine->addWidget(m_field, 1);
    m_actionHost = new QStackedWidget(inputRow);
    m_actionHost->setFixedSize(44, 44);
    m_action = new QToolButton(m_actionHost);
    m_action->setObjectName(QStringLiteral("supportComposerAction"));
    m_action->setFixedSize(44, 44);
    connect(m_action, &QToolButton::clicked, this, [this] {
        if (m_field->text().trimmed().isEmpty())
            _toggleRecording();
        else
            _sendText();
    });
    m_actionHost->addWidget(m_action);
    m_actionHost->addWidget(progressRing(m_actionHost, QStringLiteral("supportSending")));
    inputLine->addWidget(m_actionHost, 0, Qt::AlignBottom);
    m_composer->addWidget(inputRow);

    auto* recordingRow = new QFrame(m_composer);
    recordingRow->setObjectName(QStringLiteral("supportRecordingRow"));
    auto* recordingLine = insetRow(recordingRow, QMargins(12, 6, 8, 6));
    auto* dot = iconGlyph(recordingRow, QStringLiteral("fiber_manual_record"), QColor(0xDC, 0x26, 0x26), 16);
    recordingLine->addWidget(dot);
    m_recordingText = plainLabel(QString(), recordingRow, QStringLiteral("supportRecordingText"));
    m_recordingText->setFont(bold);
    recordingLine->addWidget(m_recordingText, 1);
    auto* stop = new QToolButton(recordingRow);
    stop->setObjectName(QStringLiteral("supportStopRecording"));
    stop->setFixedSize(44, 44);
    AppStyle::setIcon(*stop, QStringLiteral("stop"), Qt::white, 22);
    bindToolTip(*stop, tr, QStringLiteral("To‘xtatish"));
    connect(stop, &QToolButton::clicked, this, &MarketSupportConversationPage::_toggleRecording);
    recordingLine->addWidget(stop);
    m_composer->addWidget(recordingRow);
    m_composer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(m_composer);

    m_recordingTimer.setInterval(std::chrono::seconds(1));
    connect(&m_recordingTimer, &QTimer::timeout, this, [this] {
        ++m_seconds;
        render();
    });
    followLanguage(*this, tr, [this] { render(); });

    _load();
    m_pollTimer.setInterval(kPollInterval);
    connect(&m_pollTimer, &QTimer::timeout, this, &MarketSupportConversationPage::pollTick);
    m_pollTimer.start();
}

MarketSupportConversationPage::~MarketSupportConversationPage() {
    // A recording still running when the page closes ends here and is never sent.
    if (m_recorder) {
        m_recorder->disconnect(this);
        m_recorder->stop();
    }
}

QList<SupportMessageBubble*> MarketSupportConversationPage::bubbles() const {
    QList<SupportMessageBubble*> shown;
    for (int i = 0; i < m_list->count(); ++i) {
        if (auto* bubble = qobject_cast<SupportMessageBubble*>(m_list->itemAt(i)->widget()))
            shown.append(bubble);
    }
    return shown;
}

QUrl MarketSupportConversationPage::_mediaUrl(const QUrl& base, const std::optional<QString>& attachmentId) {
    if (!attachmentId || attachmentId->isEmpty())
        return {};
    QString root = base.toString();
    while (root.endsWith(u'/'))
        root.chop(1);
    try {
        return QUrl(root + QStringLiteral("/attachment/download/") + pathSegment(*attachmentId), QUrl::StrictMode);
    } catch (const InvalidPathSegment&) {
        return {};
    }
}

QString MarketSupportConversationPage::_imageContentType(const QString& fileName) {
    const QString name = fileName.toLower();
    if (name.endsWith(QLatin1String(".png")))
        return QStringLiteral("image/png");
    if (name.endsWith(QLatin1String(".webp")))
        return QStringLiteral("image/webp");
    return QStringLiteral("image/jpeg");
}

void MarketSupportConversationPage::pollTick() {
    // An answer to an older request would otherwise land over what a newer one (or a send)
    // has just listed.
    if (m_loadsOut > 0)
        return;
    _load(true);
}

QCoro::Task<bool> MarketSupportConversationPage::_load(bool silent) {
    const QPointer<MarketSupportConversationPage> self(this);
    const LatestLoad::Ticket ticket = m_loads.start();
    ++m_loadsOut;
    if (!silent) {
        m_loading = true;
        render();
    }
    bool read = false;
    try {
        QCoro::Task<QList<MarketSupportMessage>> reading = m_service.messages(m_conversation.conversationId);
        QList<MarketSupportMessage> answer = co_await reading;
        if (!self)
            co_return false;
        read = true;
        if (m_loads.isNewest(ticket))
            applyMessages(std::move(answer), !silent);
    } catch (const std::exception& error) {
        if (!self)
            co_return false;
        if (m_loads.isNewest(ticket)) {
            m_loading = false;
            if (!silent || m_messages.isEmpty())
                m_error = supportFailureText(error);
            render();
        }
    }
    if (read) {
        try {
            QCoro::Task<void> marking = m_service.markRead(m_conversation.conversationId);
            co_await marking;
        } catch (const std::exception& error) {
            qCDebug(lcSupportChat) << "read mark not stored:" << error.what();
        }
        if (!self)
            co_return read;
    }
    --m_loadsOut;
    co_return read;
}

void MarketSupportConversationPage::applyMessages(QList<MarketSupportMessage> messages, bool animate) {
    const bool same = messages == m_messages;
    m_messages = std::move(messages);
    m_error.reset();
    m_loading = false;
    if (!same)
        syncBubbles();
    render();
    _scrollToBottom(animate);
}

void MarketSupportConversationPage::syncBubbles() {
    SupportBubbleServices services;
    services.tr = &m_tr;
    const QUrl base = m_service.client().http().baseUrl();
    services.mediaUrl = [base](const std::optional<QString>& id) { return _mediaUrl(base, id); };
    const QPointer<MarketSupportConversationPage> self(this);
    services.showImage = [self](const QUrl& address) {
        if (self)
            showSupportPicture(self, address);
    };
    services.makePlayer = m_services.audio.player;
    ApiClient* client = &m_service.client();
    services.download = [client, base](QUrl address) -> QCoro::Task<QByteArray> {
        // Only the server's own attachments are fetched, and only they get the session.
        const QString prefix = base.toString();
        const QString full = address.toString(QUrl::FullyEncoded);
        if (!full.startsWith(prefix))
            throw PlainException(QStringLiteral("not an attachment of the server"));
        QCoro::Task<QByteArray> downloading = client->downloadFile(full.mid(prefix.size()));
        co_return co_await downloading;
    };
    // A bubble whose message is unchanged stays, so a voice message being played keeps playing.
    const QList<SupportMessageBubble*> shown = bubbles();
    for (qsizetype i = 0; i < m_messages.size(); ++i) {
        if (i < shown.size() && shown.at(i)->message() == m_messages.at(i))
            continue;
        auto* bubble = new SupportMessageBubble(m_messages.at(i), services, m_list->parentWidget());
        if (i < shown.size()) {
            delete m_list->replaceWidget(shown.at(i), bubble);
            shown.at(i)->hide();
            shown.at(i)->deleteLater();
        } else {
            m_list->insertWidget(m_list->count() - 1, bubble);
        }
    }
    for (qsizetype i = m_messages.size(); i < shown.size(); ++i) {
        m_list->removeWidget(shown.at(i));
        shown.at(i)->hide();
        shown.at(i)->deleteLater();
    }
}

void MarketSupportConversationPage::render() {
    if (m_loading && m_messages.isEmpty())
        m_body->setCurrentIndex(kSupportBodySpinner);
    else if (!m_error || !m_messages.isEmpty())
        m_body->setCurrentIndex(m_messages.isEmpty() ? kSupportBodyEmpty : kSupportBodyList);
    else
        m_body->setCurrentIndex(kSupportBodyError);
    m_errorLabel->setText(m_error.value_or(QString()));

    m_composer->setCurrentIndex(m_recording ? 1 : 0);
    m_recordingText->setText(m_tr.text(QStringLiteral("market_support.recording")) +
                             supportFormatDuration(qint64(m_seconds) * 1000));
    m_picture->setEnabled(!m_sending);
    m_actionHost->setCurrentIndex(m_sending ? 1 : 0);
    m_action->setEnabled(!m_sending);
    const bool blank = m_field->text().trimmed().isEmpty();
    m_action->setProperty("offers", blank ? QStringLiteral("voice") : QStringLiteral("send"));
    AppStyle::setIcon(*m_action, blank ? QStringLiteral("mic") : QStringLiteral("send"), Qt::white, 22);
    m_action->setToolTip(m_tr.text(blank ? QStringLiteral("Ovozli xabar") : QStringLiteral("Yuborish")));
    Q_EMIT changed();
}

void MarketSupportConversationPage::_scrollToBottom(bool animate) {
    const QPointer<MarketSupportConversationPage> self(this);
    // After the layout has taken the new bubbles in, so the end is where they end.
    QTimer::singleShot(0, this, [self, animate] {
        if (!self)
            return;
        QScrollBar* bar = self->m_scroll->verticalScrollBar();
        if (!animate) {
            bar->setValue(bar->maximum());
            return;
        }
        auto* motion = new QPropertyAnimation(bar, "value", bar);
        motion->setDuration(250);
        motion->setEasingCurve(QEasingCurve::OutCubic);
        motion->setEndValue(bar->maximum());
        motion->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void MarketSupportConversationPage::_showMessage(const QString& text, bool error) {
    NoticeBar::show(this, QString(), text, error ? NoticeBar::kRed : NoticeBar::kGreen, NoticeBar::Edge::Bottom,
                    std::chrono::seconds(3), QStringLiteral("supportNotice"));
}

QCoro::Task<void> MarketSupportConversationPage::_sendText() {
    const QString text = m_field->text().trimmed();
    if (text.isEmpty() || m_sending)
        co_return;
    SupportPayload payload;
    payload.message = text;
    QCoro::Task<void> sending = _sendPayload(std::move(payload));
    co_await sending;
}

QCoro::Task<void> MarketSupportConversationPage::_sendImage() {
    if (m_sending || m_recording)
        co_return;
    const QPointer<MarketSupportConversationPage> self(this);
    std::optional<QFileInfo> picked;
    QString failure;
    try {
        QCoro::Task<std::optional<QFileInfo>> picking = m_services.pickImage(this);
        picked = co_await picking;
    } catch (...) {
        failure = shownReason(std::current_exception(), m_tr);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        _showMessage(m_tr.text(QStringLiteral("market_support.picture_failed")) + failure);
        co_return;
    }
    if (!picked)
        co_return;
    QFile file(picked->absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        _showMessage(m_tr.text(QStringLiteral("market_support.picture_failed")) + file.errorString());
        co_return;
    }
    SupportPayload payload;
    payload.bytes = file.readAll();
    payload.filename = picked->fileName();
    payload.contentType = _imageContentType(payload.filename);
    payload.messageType = QStringLiteral("IMAGE");
    QCoro::Task<void> sending = _sendPayload(std::move(payload));
    co_await sending;
}

QCoro::Task<void> MarketSupportConversationPage::_sendPayload(SupportPayload payload) {
    if (m_sending)
        co_return;
    m_sending = true;
    render();
    const QPointer<MarketSupportConversationPage> self(this);
    std::optional<MarketSupportMessage> stored;
    QString failure;
    try {
        std::optional<QString> attachmentId;
        if (payload.bytes) {
            QCoro::Task<QString> uploading =
                m_service.uploadAttachment(*payload.bytes, payload.contentType, payload.filename);
            attachmentId = co_await uploading;
            if (!self)
                co_return;
        }
        QCoro::Task<MarketSupportMessage> sending = m_service.send(
            attachmentId, m_conversation.conversationId, payload.durationMs, payload.message, payload.messageType);
        stored = co_await sending;
    } catch (const std::exception& error) {
        failure = supportFailureText(error);
    }
    if (!self)
        co_return;
    if (!stored) {
        m_sending = false;
        render();
        _showMessage(failure);
        co_return;
    }
    // What was typed meanwhile is not the sent text and stays.
    if (!payload.message.isEmpty() && m_field->text().trimmed() == payload.message.trimmed())
        m_field->clear();
    // The server has the message: it is listed now, whatever the reload brings.
    const bool listed = !stored->id.isEmpty() && std::any_of(m_messages.cbegin(), m_messages.cend(),
                                                             [&stored](const MarketSupportMessage& message) {
                                                                 return message.id == stored->id;
                                                             });
    if (!listed) {
        QList<MarketSupportMessage> messages = m_messages;
        messages.append(*stored);
        applyMessages(std::move(messages), true);
    }
    QCoro::Task<bool> reloading = _load();
    const bool reloaded = co_await reloading;
    if (!self)
        co_return;
    m_sending = false;
    render();
    if (!reloaded)
        _showMessage(m_tr.text(QStringLiteral("market_support.sent")), false);
}

void MarketSupportConversationPage::_toggleRecording() {
    if (m_sending)
        return;
    if (m_recording)
        stopRecording();
    else
        startRecording();
}

void MarketSupportConversationPage::startRecording() {
    if (m_awaitingRecording)
        return;
    if (!m_recorder) {
        m_recorder = m_services.audio.recorder();
        connect(m_recorder.get(), &AudioRecorder::stopped, this, &MarketSupportConversationPage::recordingStopped);
        connect(m_recorder.get(), &AudioRecorder::failed, this, &MarketSupportConversationPage::recorderFailed);
    }
    if (!m_recorder->requestPermission()) {
        _showMessage(m_tr.text(QStringLiteral("market_support.microphone_permission")));
        return;
    }
    QString folder = m_services.recordingFolder;
    try {
        if (folder.isEmpty())
            folder = userTempFolder();
    } catch (const PlainException& error) {
        recorderFailed(error.message());
        return;
    }
    const QString path =
        folder + QStringLiteral("/support_voice_") + QString::number(m_services.now()) + QStringLiteral(".m4a");
    // The recorder tells why through failed() when it cannot start.
    if (!m_recorder->start(path, AudioRecorder::Settings{96000, 44100, 2}))
        return;
    m_recording = true;
    m_seconds = 0;
    m_recordingTimer.start();
    render();
}

void MarketSupportConversationPage::stopRecording() {
    m_recordingTimer.stop();
    m_recordedSeconds = m_seconds;
    m_recording = false;
    m_seconds = 0;
    m_awaitingRecording = true;
    render();
    m_recorder->stop();
}

void MarketSupportConversationPage::recordingStopped(const QString& path) {
    if (!m_awaitingRecording)
        return;
    m_awaitingRecording = false;
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        _showMessage(m_tr.text(QStringLiteral("market_support.voice_failed")) + file.errorString());
        return;
    }
    SupportPayload payload;
    payload.bytes = file.readAll();
    payload.filename = QStringLiteral("support_voice_") + QString::number(m_services.now()) + QStringLiteral(".m4a");
    payload.contentType = QStringLiteral("audio/mp4");
    payload.messageType = QStringLiteral("AUDIO");
    payload.durationMs = qint64(m_recordedSeconds) * 1000;
    _sendPayload(std::move(payload));
}

void MarketSupportConversationPage::recorderFailed(const QString& reason) {
    m_recordingTimer.stop();
    m_recording = false;
    m_awaitingRecording = false;
    m_seconds = 0;
    render();
    _showMessage(m_tr.text(QStringLiteral("market_support.recording_failed")) + reason);
}

}  // namespace kavsar::market_care
