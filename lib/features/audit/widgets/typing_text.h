#pragma once

#include <QLabel>
#include <QTimer>

#include <chrono>
#include <functional>

namespace kavsar::audit {

// A text that types itself out once, a character per `speed`, with the cursor "|" behind
// the typed part. A second after the last character the typing counts as finished; while it
// runs, `onProgress` is called every 50 ms (a list that follows the text scrolls on it).
class TypingText : public QLabel {
    Q_OBJECT

public:
    TypingText(QString text, std::chrono::milliseconds speed, std::function<void()> onFinished,
               std::function<void()> onProgress, QWidget* parent = nullptr);

    bool isFinished() const { return m_finished; }
    const QString& fullText() const { return m_full; }

private:
    void typeNext();

    QString m_full;
    qsizetype m_shown = 0;
    bool m_finished = false;
    QTimer m_typing;
    QTimer m_progress;
    std::function<void()> m_onFinished;
    std::function<void()> m_onProgress;
};

}  // namespace kavsar::audit
