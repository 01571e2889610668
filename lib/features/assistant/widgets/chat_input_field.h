#pragma once

#include "core/page_fwd.h"
#include "features/assistant/answers/custom_ai_response_model.h"
#include "kit/widgets/widget_fwd.h"

#include <QStringList>
#include <QWidget>

#include <functional>

namespace kavsar {
class EmojiPicker;
}  // namespace kavsar

namespace kavsar::assistant {

class MoreOptionsButton;

// What the input hands back to its page, which owns the text and decides what sending does.
struct ChatInputHooks {
    std::function<void()> onSend;
    std::function<void(const QString& text)> onChanged;
    std::function<void(const QString& suggestion)> onSuggestionSelected;
    std::function<void()> onInteraction;
};

// Whether a suggestion is offered: "#" or "@" first, or a capital letter first (Latin,
// Cyrillic А–Я, or Ў, Ғ, Қ, Ҳ) after leading blanks.
bool shouldShowSuggestion(const QString& suggestion);

// The assistant's input: a strip of suggestions, the rounded box with the plus button and
// the text, the send button, and the emoji picker below while the page asks for it.
class ChatInputField : public QWidget {
    Q_OBJECT

public:
    ChatInputField(const Tr& tr, ChatInputHooks hooks, QWidget* parent = nullptr);

    QLineEdit* input() const { return m_input; }
    MoreOptionsButton* moreOptions() const { return m_more; }
    QWidget* suggestionStrip() const;

    void setSuggestions(const QStringList& suggestions);
    void setCustomResponses(CustomAIResponses responses) { m_customResponses = std::move(responses); }
    void setShowEmojiPicker(bool show);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void interacted();

    ChatInputHooks m_hooks;
    CustomAIResponses m_customResponses;
    QScrollArea* m_strip = nullptr;
    QHBoxLayout* m_chips = nullptr;
    QLineEdit* m_input = nullptr;
    MoreOptionsButton* m_more = nullptr;
    QToolButton* m_send = nullptr;
    EmojiPicker* m_emoji = nullptr;
};

}  // namespace kavsar::assistant
