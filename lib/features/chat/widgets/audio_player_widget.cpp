#include "features/chat/widgets/audio_player_widget.h"

#include "kit/style/app_style.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::chat {

AudioPlayerWidget::AudioPlayerWidget(const Tr& tr, QString address, Download download, QWidget* parent,
                                     AudioPlayerFactory makePlayer)
    : QFrame(parent),
      m_playback(new VoicePlayback(
          std::move(makePlayer),
          download ? VoicePlayback::Fetch([download = std::move(download), address = std::move(address)] {
              return download(address);
          })
                   : VoicePlayback::Fetch(),
          QStringLiteral("audio.aac"), 0, this)),
      m_button(new QToolButton(this)),
      m_slider(new QSlider(Qt::Horizontal, this)),
      m_time(new QLabel(this)) {
    setObjectName(QStringLiteral("chatAudioPlayer"));
    auto* row = insetRow(this, 8, 4);
    m_button->setObjectName(QStringLiteral("chatAudioToggle"));
    bindToolTip(*m_button, tr, QStringLiteral("Play"));
    row->addWidget(m_button);
    auto* column = new QVBoxLayout;
    m_slider->setObjectName(QStringLiteral("chatAudioSlider"));
    m_slider->setMinimumWidth(140);
    m_time->setObjectName(QStringLiteral("chatAudioTime"));
    column->addWidget(m_slider);
    column->addWidget(m_time);
    row->addLayout(column);

    connect(m_button, &QToolButton::clicked, this, &AudioPlayerWidget::_togglePlayPause);
    connect(m_slider, &QSlider::sliderMoved, this, [this](int seconds) { m_playback->seek(qint64(seconds) * 1000); });
    connect(m_playback, &VoicePlayback::changed, this, &AudioPlayerWidget::redraw);
    m_playback->ensurePlayer();
    redraw();
}

AudioPlayerWidget::~AudioPlayerWidget() = default;

QString AudioPlayerWidget::_formatTime(qint64 milliseconds) {
    return voiceTimeText(milliseconds);
}

bool AudioPlayerWidget::isPlaying() const {
    return m_playback->isPlaying();
}

QString AudioPlayerWidget::timeText() const {
    return m_time->text();
}

void AudioPlayerWidget::redraw() {
    const int total = std::max<int>(1, int(m_playback->duration() / 1000));
    m_slider->setMaximum(total);
    if (!m_slider->isSliderDown())
        m_slider->setValue(std::clamp(int(m_playback->position() / 1000), 0, total));
    m_time->setText(_formatTime(m_playback->position()) + QStringLiteral(" / ") + _formatTime(m_playback->duration()));
    AppStyle::setIcon(*m_button, isPlaying() ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                      QColor(0x33, 0x7A, 0xFF), 22);
}

void AudioPlayerWidget::_togglePlayPause() {
    m_playback->toggle();
}

}  // namespace kavsar::chat
