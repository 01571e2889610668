#pragma once

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "features/reports/analytics/service/sales_ai_answers.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace kavsar {
struct HttpResponse;
}  // namespace kavsar

namespace kavsar::reports {

// One message of the chat; the answer's extra data is kept with it, not drawn.
struct AiMessage {
    QString text;
    bool fromUser = false;
    std::optional<boost::json::object> richData;

    bool operator==(const AiMessage&) const = default;
};

// A chat with the server's AI analyst about the business's sales, profit, customers, stock and
// branches. The conversation lives on the server under an id this computer keeps, so the
// screen shows it again when reopened; an answer that proposes changing data waits for the
// user's confirmation before the server acts on it.
class DuredUzAiChatScreen : public QWidget {
    Q_OBJECT

public:
    // Microseconds since the Unix epoch: new conversation and request ids.
    using Clock = std::function<qint64()>;

    static constexpr char kConversationKey[] = "sales_bi_ai_conversation_id";

    DuredUzAiChatScreen(ApiClient& client, Tr& tr, QWidget* parent = nullptr, Clock clock = {});
    ~DuredUzAiChatScreen() override;

    static QList<AnswerChartRow> extractAnswerChartRows(const QString& answer) {
        return reports::extractAnswerChartRows(answer);
    }

    const QList<AiMessage>& messages() const { return m_messages; }
    const QList<BranchModel>& branches() const { return m_branches; }
    const std::optional<QString>& conversationId() const { return m_conversationId; }
    const std::optional<QString>& pendingConfirmationId() const { return m_pendingConfirmationId; }
    bool sending() const { return m_sending; }
    bool restored() const { return m_restored; }

    // The user's actions: a question (the input's text when none is given), the confirmation
    // of the pending action, and a fresh conversation.
    QCoro::Task<void> send(QString question = {});
    QCoro::Task<void> confirmPending();
    QCoro::Task<void> startNewConversation();
    void chooseBranch(const std::optional<QString>& branchId);

Q_SIGNALS:
    // The stored conversation is known and its history read (or given up on).
    void conversationRestored();

private:
    QCoro::Task<void> loadBranches();
    QCoro::Task<void> restoreConversation();
    QCoro::Task<void> ensureConversation();
    // Posts `body` to the chat with a new request id and hands the answer to `read` while the
    // screen stands; a failure, `read`'s own too, is the assistant's message. The input is
    // open again after.
    QCoro::Task<void> talk(boost::json::object body, std::function<void(const HttpResponse&)> read);
    QString newId() const;
    QString failureText(const std::exception_ptr& failure) const;
    void buildLayout();
    void renderMessages();
    void renderControls();
    void renderBranches();
    // The answer awaited (or no longer) shows in the list and in the controls.
    void showSending(bool sending);
    void scrollToBottom();

    ApiClient& m_client;
    Tr& m_tr;
    Clock m_clock;
    QList<AiMessage> m_messages;
    QList<BranchModel> m_branches;
    std::optional<QString> m_branchId;
    std::optional<QString> m_conversationId;
    std::optional<QString> m_pendingConfirmationId;
    bool m_restored = false;
    bool m_restoring = false;
    bool m_sending = false;
    bool m_branchesLoading = true;

    QToolButton* m_newConversation = nullptr;
    QComboBox* m_branchChoice = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listLayout = nullptr;
    QWidget* m_confirmationBar = nullptr;
    QPushButton* m_confirm = nullptr;
    QPlainTextEdit* m_input = nullptr;
    QToolButton* m_send = nullptr;
    QVariantAnimation* m_scrolling = nullptr;
};

}  // namespace kavsar::reports
