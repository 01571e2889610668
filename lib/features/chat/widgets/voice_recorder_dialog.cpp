#include "features/chat/widgets/voice_recorder_dialog.h"

#include "core/translation/tr.h"
#include "kit/media/audio_recorder.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/translated_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::chat {

VoiceRecorderDialog::VoiceRecorderDialog(const Tr& tr, AudioRecorder& recorder, QString path, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("🎙️ Ovoz yozilmoqda")), parent),
      m_tr(tr),
      m_recorder(&recorder),
      m_path(std::move(path)),
      m_counter(new QLabel(this)) {
    setObjectName(QStringLiteral("voiceRecorderDialog"));
    setClosable(false);
    m_counter->setObjectName(QStringLiteral("voiceRecorderCounter"));
    m_counter->setAlignment(Qt::AlignCenter);
    setPointFont(*m_counter, 18, QFont::Bold);
    content()->addWidget(m_counter);
    auto* buttons = new QHBoxLayout;
    QPushButton* cancelButton =
        translatedButton(tr, QStringLiteral("Bekor qilish"), this, QStringLiteral("voiceRecorderCancel"));
    QPushButton* stopButton =
        translatedButton(tr, QStringLiteral("To‘xtatish"), this, QStringLiteral("voiceRecorderStop"),
                         QStringLiteral("primary"), QStringLiteral("stop"));
    buttons->addWidget(cancelButton);
    buttons->addWidget(stopButton);
    content()->addLayout(buttons);
    connect(cancelButton, &QPushButton::clicked, this, &VoiceRecorderDialog::cancel);
    connect(stopButton, &QPushButton::clicked, this, &VoiceRecorderDialog::_stopAndClose);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &VoiceRecorderDialog::tick);
    followLanguage(*this, tr, [this] {
        m_counter->setText(QString::number(m_seconds) + m_tr.text(QStringLiteral(" sekund")));
    });
    _startRecording();
    _startTimer();
}

VoiceRecorderDialog::~VoiceRecorderDialog() {
    m_timer.stop();
}

void VoiceRecorderDialog::_startRecording() {
    if (m_recorder)
        m_recorder->start(m_path, AudioRecorder::Settings{});
}

void VoiceRecorderDialog::_startTimer() {
    m_timer.start();
}

void VoiceRecorderDialog::tick() {
    ++m_seconds;
    m_counter->setText(QString::number(m_seconds) + m_tr.text(QStringLiteral(" sekund")));
    if (m_seconds >= kLimitSeconds)
        _stopAndClose();
}

void VoiceRecorderDialog::_stopAndClose() {
    m_timer.stop();
    if (m_recorder && m_recorder->isRecording())
        m_recorder->stop();
    m_result = m_path;
    accept();
}

void VoiceRecorderDialog::cancel() {
    m_timer.stop();
    if (m_recorder && m_recorder->isRecording())
        m_recorder->stop();
    m_result.reset();
    done(QDialog::Rejected);
}

}  // namespace kavsar::chat
