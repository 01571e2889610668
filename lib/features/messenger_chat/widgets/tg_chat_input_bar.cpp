#include "features/messenger_chat/widgets/tg_chat_input_bar.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/repolish.h"

#include "core/storage/user_temp_file.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QCoroSignal>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>

namespace kavsar::messenger_chat {

namespace {

const QColor kMuted(0x75, 0x75, 0x75);
const QColor kRecordingRed(0xD3, 0x2F, 0x2F);
constexpr int kMaxLines = 5;

enum MiddlePage { kTypingPage = 0, kRecordingPage = 1 };

// The end of one recording: its file, or none when it failed. Dropped with the bar, it ends
// the wait too.
class RecordingEnd : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~RecordingEnd() override { finish(std::nullopt); }
    void finish(std::optional<QString> path) {
        if (m_done)
            return;
        m_done = true;
        m_path = std::move(path);
        Q_EMIT ended();
    }
    bool done() const { return m_done; }
    const std::optional<QString>& path() const { return m_path; }

Q_SIGNALS:
    void ended();

private:
    bool m_done = false;
    std::optional<QString> m_path;
};

}  // namespace

TgChatInputBar::TgChatInputBar(const Tr& tr, TgChatInputActions actions, AudioRecorderFactory makeRecorder,
                               QString recordingFolder, QWidget* parent)
    : QFrame(parent),
      m_tr(tr),
      m_actions(std::move(actions)),
      m_recorder(makeRecorder ? makeRecorder() : nullptr),
      m_recordingFolder(std::move(recordingFolder)),
      m_attach(new QToolButton(this)),
      m_middle(new QStackedWidget(this)),
      m_field(new QPlainTextEdit(this)),
      m_recordingText(new QLabel(this)),
      m_stop(new QToolButton(this)),
      m_action(new QToolButton(this)) {
    setObjectName(QStringLiteral("tgChatInputBar"));
    auto* row = insetRow(this, 8, 6, 6);

    m_attach->setObjectName(QStringLiteral("tgAttachButton"));
    AppStyle::setIcon(*m_attach, QStringLiteral("attach_file"), kMuted, 22);
    bindToolTip(*m_attach, tr, QStringLiteral("Fayl yuborish"));
    row->addWidget(m_attach, 0, Qt::AlignBottom);

    m_middle->setObjectName(QStringLiteral("tgInputField"));
    m_middle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_field->setObjectName(QStringLiteral("tgMessageField"));
    m_field->setFrameShape(QFrame::NoFrame);
    m_field->setTabChangesFocus(true);
    m_field->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_field->installEventFilter(this);
    followLanguage(*m_field, tr, [this] { m_field->setPlaceholderText(m_tr.text(QStringLiteral("Xabar yozing…"))); });
    m_middle->addWidget(m_field);
    auto* recording = new QWidget(m_middle);
    auto* recordingRow = insetRow(recording, QMargins(8, 0, 0, 0));
    auto* microphone = iconGlyph(recording, QStringLiteral("mic"), kRecordingRed, 20);
    m_recordingText->setObjectName(QStringLiteral("tgRecordingText"));
    m_recordingText->setTextFormat(Qt::PlainText);
    bindText(*m_recordingText, tr, QStringLiteral("Yozilmoqda... (bosing yuboriladi)"));
    m_stop->setObjectName(QStringLiteral("tgRecordingStop"));
    AppStyle::setIcon(*m_stop, QStringLiteral("stop"), kRecordingRed, 22);
    bindToolTip(*m_stop, tr, QStringLiteral("Yozuvni tugatib yuborish"));
    recordingRow->addWidget(microphone);
    recordingRow->addWidget(m_recordingText, 1);
    recordingRow->addWidget(m_stop);
    m_middle->addWidget(recording);
    row->addWidget(m_middle, 1);

    m_action->setObjectName(QStringLiteral("tgActionButton"));
    m_action->setAutoRaise(false);
    row->addWidget(m_action, 0, Qt::AlignBottom);

    m_typingTimer.setSingleShot(true);
    m_typingTimer.setInterval(kTypingPause);
    connect(&m_typingTimer, &QTimer::timeout, this, [this] {
        if (m_actions.typingChanged)
            m_actions.typingChanged(false);
    });
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(kHoldToRecord);
    connect(&m_holdTimer, &QTimer::timeout, this, [this] {
        if (m_recording)
            return;
        m_heldToRecord = true;
        _startRecord();
    });

    connect(m_field, &QPlainTextEdit::textChanged, this, &TgChatInputBar::_onChanged);
    connect(m_attach, &QToolButton::clicked, this, [this] {
        if (m_actions.pickFile)
            m_actions.pickFile();
    });
    connect(m_stop, &QToolButton::clicked, this, [this] { _stopAndSendRecord(); });
    connect(m_action, &QToolButton::pressed, this, &TgChatInputBar::onActionPressed);
    connect(m_action, &QToolButton::released, this, &TgChatInputBar::onActionReleased);
    if (m_recorder) {
        connect(m_recorder.get(), &AudioRecorder::failed, this, [this](const QString&) {
            m_recording = false;
            redraw();
        });
    }
    fitHeight();
    redraw();
}

TgChatInputBar::~TgChatInputBar() {
    m_typingTimer.stop();
    m_holdTimer.stop();
    // A recording in progress is dropped, never sent.
    if (m_recorder) {
        m_recorder->disconnect(this);
        if (m_recorder->isRecording())
            m_recorder->stop();
    }
}

bool TgChatInputBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter sends; Shift+Enter starts a new line.
        if (enter && !(key->modifiers() & Qt::ShiftModifier)) {
            _sendText();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TgChatInputBar::_onChanged() {
    if (m_actions.typingChanged)
        m_actions.typingChanged(true);
    m_typingTimer.start();
    fitHeight();
    redraw();
}

QCoro::Task<void> TgChatInputBar::_sendText() {
    const QString text = m_field->toPlainText().trimmed();
    if (text.isEmpty())
        co_return;
    {
        const QSignalBlocker quiet(m_field);
        m_field->clear();
    }
    fitHeight();
    if (m_actions.typingChanged)
        m_actions.typingChanged(false);
    redraw();
    if (m_actions.sendText) {
        QCoro::Task<void> sending = m_actions.sendText(text);
        co_await sending;
    }
}

void TgChatInputBar::_startRecord() {
    if (m_recording || !m_recorder || !m_recorder->requestPermission())
        return;
    QString folder = m_recordingFolder;
    if (folder.isEmpty()) {
        try {
            folder = userTempFolder();
        } catch (const std::exception&) {
            return;
        }
    }
    const QString path = folder + QStringLiteral("/tg_rec_") + QString::number(QDateTime::currentMSecsSinceEpoch()) +
                         QStringLiteral(".m4a");
    AudioRecorder::Settings settings;
    settings.bitRate = kVoiceBitRate;
    settings.sampleRate = 44100;
    settings.channels = 2;
    if (!m_recorder->start(path, settings))
        return;
    m_recording = true;
    redraw();
}

QCoro::Task<void> TgChatInputBar::_stopAndSendRecord() {
    if (!m_recording || m_stopping || !m_recorder)
        co_return;
    const QPointer<TgChatInputBar> self(this);
    m_stopping = true;
    // The recorder reports the finished file, or its failure, now or later.
    auto* end = new RecordingEnd(this);
    connect(m_recorder.get(), &AudioRecorder::stopped, end, [end](const QString& path) { end->finish(path); });
    connect(m_recorder.get(), &AudioRecorder::failed, end, [end] { end->finish(std::nullopt); });
    m_recorder->stop();
    if (!end->done()) {
        auto ending = qCoro(end, &RecordingEnd::ended);
        co_await ending;
    }
    if (!self)
        co_return;
    const std::optional<QString> recorded = end->path();
    end->deleteLater();
    m_stopping = false;
    m_recording = false;
    redraw();
    if (!recorded || recorded->isEmpty() || !QFileInfo::exists(*recorded) || !m_actions.sendRecordedVoice)
        co_return;
    QCoro::Task<void> sending = m_actions.sendRecordedVoice(*recorded);
    co_await sending;
}

void TgChatInputBar::onActionPressed() {
    m_heldToRecord = false;
    if (m_actionIcon == u"mic" && !m_recording)
        m_holdTimer.start();
}

void TgChatInputBar::onActionReleased() {
    m_holdTimer.stop();
    if (m_heldToRecord) {
        m_heldToRecord = false;
        _stopAndSendRecord();
        return;
    }
    if (m_recording) {
        _stopAndSendRecord();
        return;
    }
    if (m_actionIcon == u"send")
        _sendText();
    else
        _startRecord();
}

void TgChatInputBar::fitHeight() {
    const QFontMetrics metrics(m_field->font());
    const int lines = std::clamp(int(m_field->document()->size().height()), 1, kMaxLines);
    const int margins = int(m_field->document()->documentMargin() * 2) + m_field->contentsMargins().top() +
                        m_field->contentsMargins().bottom();
    const int height = lines * metrics.lineSpacing() + margins + 2;
    m_field->setFixedHeight(height);
    m_middle->setFixedHeight(std::max(height, 36));
}

void TgChatInputBar::redraw() {
    m_middle->setCurrentIndex(m_recording ? kRecordingPage : kTypingPage);
    m_attach->setEnabled(!m_recording);
    const bool hasText = !m_field->toPlainText().trimmed().isEmpty();
    m_actionIcon = m_recording ? QStringLiteral("stop") : hasText ? QStringLiteral("send") : QStringLiteral("mic");
    AppStyle::setIcon(*m_action, m_actionIcon, Qt::white, 22);
    if (m_action->property("recording").toBool() != m_recording) {
        m_action->setProperty("recording", m_recording);
        // A rule of the style sheet picks the red ground by this property.
        repolish(*m_action);
    }
    const QString tip = m_recording ? QStringLiteral("Yozuvni tugatib yuborish")
                        : hasText   ? QStringLiteral("Yuborish")
                                    : QStringLiteral("Ovozli xabar");
    m_action->setToolTip(m_tr.text(tip));
}

}  // namespace kavsar::messenger_chat

#include "tg_chat_input_bar.moc"
