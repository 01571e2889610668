#include "features/audit/widgets/typing_text.h"

#include <QPointer>

namespace kavsar::audit {

namespace {

constexpr std::chrono::milliseconds kProgressEvery{50};
constexpr std::chrono::milliseconds kSettled{1000};
const QString kCursor = QStringLiteral("|");

}  // namespace

TypingText::TypingText(QString text, std::chrono::milliseconds speed, std::function<void()> onFinished,
                       std::function<void()> onProgress, QWidget* parent)
    : QLabel(parent),
      m_full(std::move(text)),
      m_onFinished(std::move(onFinished)),
      m_onProgress(std::move(onProgress)) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(kCursor);
    m_typing.setInterval(speed);
    connect(&m_typing, &QTimer::timeout, this, &TypingText::typeNext);
    m_progress.setInterval(kProgressEvery);
    connect(&m_progress, &QTimer::timeout, this, [this] {
        if (m_onProgress)
            m_onProgress();
    });
    m_typing.start();
    m_progress.start();
}

void TypingText::typeNext() {
    if (m_shown < m_full.size()) {
        ++m_shown;
        // A character outside the basic plane is two code units: never show half of it.
        if (m_shown < m_full.size() && m_full.at(m_shown - 1).isHighSurrogate())
            ++m_shown;
        setText(m_full.left(m_shown) + kCursor);
        return;
    }
    m_typing.stop();
    setText(m_full);
    QPointer<TypingText> self(this);
    QTimer::singleShot(kSettled, this, [self] {
        if (!self || self->m_finished)
            return;
        self->m_finished = true;
        self->m_progress.stop();
        if (self->m_onFinished)
            self->m_onFinished();
    });
}

}  // namespace kavsar::audit
