#pragma once

// The pieces of the AI analytics chat: its logo, the header card, the empty state with its
// example questions, and the message and typing bubbles.

#include <QFrame>
#include <QString>
#include <QWidget>

#include <functional>

namespace kavsar {
class Tr;
}

namespace kavsar::reports {

// A rounded square with a blue-to-violet gradient and a white sparkle.
class AiLogo : public QWidget {
public:
    AiLogo(int size, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size;
};

QWidget* aiChatHeaderCard(const Tr& tr, QWidget* parent);

// The four example questions; `ask` sends the one pressed.
QWidget* aiChatEmptyState(const Tr& tr, QWidget* parent, std::function<void(const QString&)> ask);

// The user's messages on the right in blue, the AI's on the left in white after the logo; the
// text is drawn with its light markup and can be selected.
class MessageBubble : public QWidget {
public:
    static constexpr int kMaxWidth = 720;

    MessageBubble(const QString& text, bool fromUser, QWidget* parent);
};

// The AI is writing: a small progress ring in a white bubble on the left.
class TypingBubble : public QWidget {
public:
    explicit TypingBubble(QWidget* parent);
};

}  // namespace kavsar::reports
