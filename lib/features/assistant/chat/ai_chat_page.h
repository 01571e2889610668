#pragma once

#include "core/page_fwd.h"
#include "features/assistant/actions/dialog_opener.h"
#include "features/assistant/chat/assistant_chat.h"
#include "kit/widgets/widget_fwd.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace kavsar {
class OpenAIService;
class UserStorage;
}  // namespace kavsar

namespace kavsar::assistant {

class ChatInputField;
class CustomAIResponseService;

// What the assistant page is made with.
struct AIChatPageContext {
    Tr& tr;
    QSettings& store;
    ApiClient& client;
    UserStorage& storage;
    std::shared_ptr<DialogOpener> dialogs;
    // Stacks an in-app location over the chat; the router refuses a location it does not know.
    std::function<void(const QString& location)> push;
    // Opens an outside http(s) address when the platform can.
    std::function<void(const QUrl& address)> openExternal;
    QUrl completionBase;
    std::optional<QString> apiKey;
    // The customer question ("#"); none: the question goes on down the road.
    std::function<QCoro::Task<std::optional<TaggedAnswer>>(QString question, QString businessId)> customerQuestion;
    // The "#" suggestions for the text after the last "#"; none: no suggestions.
    std::function<QCoro::Task<QStringList>(QString partialName)> customerSuggestions;
    // Told of the custom answers once they are loaded.
    std::function<void(const CustomAIResponses&)> customResponsesLoaded;
    // The product question ("@"); none: the question goes on down the road.
    std::function<QCoro::Task<std::optional<TaggedAnswer>>(QString question)> productQuestion;
    // The "@" suggestions for the text after the last "@".
    std::function<QCoro::Task<QStringList>(QString partialName)> productSuggestions;
};

// The assistant's chat screen: the conversation, the typing line and the input with its
// suggestions. Without the service key it still opens and says that the key is missing;
// custom answers keep working.
class AIChatPage : public QWidget {
    Q_OBJECT

public:
    explicit AIChatPage(AIChatPageContext context, QWidget* parent = nullptr);
    ~AIChatPage() override;

    AssistantChat& chat() { return *m_chat; }
    QLineEdit* input() const;
    ChatInputField* inputField() const { return m_inputField; }

    // Puts `text` into the input and sends it.
    void sendText(const QString& text);
    // Runs the action of a found custom answer.
    void handleAction(const QString& actionType, const QString& actionTarget);

private:
    void rebuildMessages();
    void sendInput();
    void updateSuggestions(const QString& text);
    void showSuggestions(const QStringList& suggestions);
    QCoro::Task<void> loadStart();
    // The business's custom answers; a failed read is told above the input, with a retry.
    QCoro::Task<void> loadAnswers();
    QCoro::Task<void> suggest(std::function<QCoro::Task<QStringList>(QString)> asking, QString partialName);

    AIChatPageContext m_context;
    std::unique_ptr<OpenAIService> m_completion;
    std::unique_ptr<CustomAIResponseService> m_responses;
    AssistantChat* m_chat = nullptr;
    QString m_businessId;
    // The kit's failure view while the custom answers could not be read, else none.
    QWidget* m_answersFailure = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_typingRow = nullptr;
    ChatInputField* m_inputField = nullptr;
    quint64 m_suggestionGeneration = 0;
    bool m_atBottom = true;
};

}  // namespace kavsar::assistant
