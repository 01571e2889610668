#pragma once

#include "features/audit/chat/audit_chat.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>

#include <functional>
#include <optional>

namespace kavsar {
class ImageSource;
}

namespace kavsar::audit {

class TypingText;

// One message of the audit chat: the visitor's at the right in blue, a question at the left
// in light green, the assistant's other messages in light grey. An animated text types out
// first; then the message's video shows below it (a cover with the picture, or the link).
class ChatBubble : public QFrame {
    Q_OBJECT

public:
    ChatBubble(const ChatItem& item, ImageSource* pictures, std::function<void()> onTypingProgress,
               QWidget* parent = nullptr);

    // The same message again, perhaps with a picture or video added: a changed text types anew
    // (or shows at once when not animated); the rest keeps its state.
    void update(const ChatItem& item);
    bool typed() const { return m_typed; }
    // The video's id, none without a playable link.
    const std::optional<QString>& videoId() const { return m_videoId; }

Q_SIGNALS:
    void videoRequested(const QString& link);

private:
    void build();
    void showExtras();

    ChatItem m_item;
    ImageSource* m_pictures;
    std::function<void()> m_onTypingProgress;
    bool m_typed = false;
    std::optional<QString> m_videoId;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_extras = nullptr;
};

}  // namespace kavsar::audit
