#pragma once

// The input row of a chat room: attach a picture, the text field, send, and the microphone
// while the field is empty.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>

#include <functional>

namespace kavsar::chat {

struct InputActions {
    std::function<void()> send;
    std::function<void()> typing;
    std::function<void()> attach;
    std::function<void()> record;
};

class ChatInputWidget : public QFrame {
    Q_OBJECT

public:
    ChatInputWidget(const Tr& tr, InputActions actions, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QToolButton* sendButton() const { return m_send; }
    QToolButton* microphoneButton() const { return m_microphone; }
    // Blue while the trimmed text is not empty.
    bool sendActive() const { return m_sendActive; }

private:
    void follow();

    QLineEdit* m_field;
    QToolButton* m_attach;
    QToolButton* m_send;
    QToolButton* m_microphone;
    bool m_sendActive = false;
};

}  // namespace kavsar::chat
