#include "features/chat/widgets/audio_player_widget.h"

#include "kit/style/app_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::chat {

namespace {

Q_LOGGING_CATEGORY(lcChatAudio, "kavsar.chat.audio")

}  // namespace

AudioPlayerWidget::AudioPlayerWidget(QString address, Download download, QWidget* parent,
                                     AudioPlayerFactory makePlayer)
    : QFrame(parent),
      m_address(std::move(address)),
      m_download(std::move(download)),
      m_player(makePlayer ? makePlayer() : makeDefaultAudioPlayer()),
      m_button(new QToolButton(this)),
      m_slider(new QSlider(Qt::Horizontal, this)),
      m_time(new QLabel(this)) {
    setObjectName(QStringLiteral("chatAudioPlayer"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    m_button->setObjectName(QStringLiteral("chatAudioToggle"));
    m_button->setToolTip(QStringLiteral("Play"));
    row->addWidget(m_button);
    auto* column = new QVBoxLayout;
    m_slider->setObjectName(QStringLiteral("chatAudioSlider"));
    m_slider->setMinimumWidth(140);
    m_time->setObjectName(QStringLiteral("chatAudioTime"));
    column->addWidget(m_slider);
    column->addWidget(m_time);
    row->addLayout(column);

    connect(m_button, &QToolButton::clicked, this, &AudioPlayerWidget::_togglePlayPause);
    connect(m_slider, &QSlider::sliderMoved, this, [this](int seconds) {
        if (m_player)
            m_player->setPosition(qint64(seconds) * 1000);
    });
    if (m_player) {
        connect(m_player.get(), &AudioPlayer::started, this, [this] {
            m_playing = true;
            redraw();
        });
        const auto stopped = [this] {
            m_playing = false;
            redraw();
        };
        connect(m_player.get(), &AudioPlayer::paused, this, stopped);
        connect(m_player.get(), &AudioPlayer::finished, this, stopped);
        connect(m_player.get(), &AudioPlayer::failed, this, [this](const QString& reason) {
            qCWarning(lcChatAudio).noquote() << "voice note cannot play:" << reason;
            m_playing = false;
            redraw();
        });
        connect(m_player.get(), &AudioPlayer::durationChanged, this, [this](qint64 ms) {
            m_duration = ms;
            redraw();
        });
        connect(m_player.get(), &AudioPlayer::positionChanged, this, [this](qint64 ms) {
            m_position = ms;
            redraw();
        });
    }
    redraw();
}

AudioPlayerWidget::~AudioPlayerWidget() {
    if (m_player)
        m_player->stop();
}

QString AudioPlayerWidget::_formatTime(qint64 milliseconds) {
    const qint64 seconds = std::max<qint64>(0, milliseconds / 1000);
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString AudioPlayerWidget::timeText() const {
    return m_time->text();
}

void AudioPlayerWidget::redraw() {
    const int total = std::max<int>(1, int(m_duration / 1000));
    m_slider->setMaximum(total);
    if (!m_slider->isSliderDown())
        m_slider->setValue(std::clamp(int(m_position / 1000), 0, total));
    m_time->setText(_formatTime(m_position) + QStringLiteral(" / ") + _formatTime(m_duration));
    AppStyle::setIcon(*m_button, m_playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                      QColor(0x33, 0x7A, 0xFF), 22);
}

void AudioPlayerWidget::_togglePlayPause() {
    if (!m_player)
        return;
    if (m_playing) {
        m_player->pause();
        return;
    }
    if (m_player->isPaused()) {
        m_player->resume();
        return;
    }
    if (!m_bytes.isEmpty()) {
        m_player->playBuffer(m_bytes, QStringLiteral("audio.aac"));
        return;
    }
    fetchAndPlay();
}

QCoro::Task<void> AudioPlayerWidget::fetchAndPlay() {
    if (m_fetching || !m_download)
        co_return;
    m_fetching = true;
    const QPointer<AudioPlayerWidget> self(this);
    QByteArray bytes;
    try {
        QCoro::Task<QByteArray> fetching = m_download(m_address);
        bytes = co_await fetching;
    } catch (const std::exception& error) {
        qCWarning(lcChatAudio) << "voice note cannot be downloaded:" << error.what();
    }
    if (!self)
        co_return;
    m_fetching = false;
    if (bytes.isEmpty())
        co_return;
    m_bytes = bytes;
    m_player->playBuffer(m_bytes, QStringLiteral("audio.aac"));
}

}  // namespace kavsar::chat
