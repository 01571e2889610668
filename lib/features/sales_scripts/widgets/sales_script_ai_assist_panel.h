#pragma once

// The seller's aid during a live conversation: the step the conversation is at, the
// customer's last message and the conversation so far go to the server's AI, which reads the
// situation and suggests the next line (and may store it as a reply of that step).

#include "core/page_fwd.h"
#include "features/sales_scripts/models/sales_script_models.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace kavsar::sales_scripts {

using AssistOperation = std::function<QCoro::Task<SalesScriptAiAssistResponse>(SalesScriptAiAssistRequest)>;

// The conversation text one line a piece: each trimmed, blank ones dropped.
QStringList conversationLines(const QString& text);

// Finishes Accepted when it holds an answer of this opening (the server may have stored a
// reply, so the page reloads), Rejected otherwise.
class SalesScriptAiAssistPanel : public AppDialog {
    Q_OBJECT

public:
    SalesScriptAiAssistPanel(const Tr& tr, QList<SalesScriptStepDto> steps, std::optional<QString> initialStepId,
                             AssistOperation onAssist, QWidget* parent = nullptr);

    bool isBusy() const { return m_busy; }
    const std::optional<SalesScriptAiAssistResponse>& lastResult() const { return m_result; }
    const std::optional<QString>& currentStepId() const { return m_currentStepId; }
    void reject() override;

private:
    QCoro::Task<void> submit();
    void setBusy(bool busy);
    void renderResult();

    const Tr& m_tr;
    QList<SalesScriptStepDto> m_steps;
    AssistOperation m_onAssist;
    std::optional<QString> m_currentStepId;
    QComboBox* m_step;
    QPlainTextEdit* m_message;
    QPlainTextEdit* m_conversation;
    QCheckBox* m_saveAsReply;
    QPushButton* m_ask;
    QVBoxLayout* m_resultBox;
    bool m_busy = false;
    std::optional<SalesScriptAiAssistResponse> m_result;
};

}  // namespace kavsar::sales_scripts
