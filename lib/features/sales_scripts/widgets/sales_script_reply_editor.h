#pragma once

// The dialog in which one customer reply of a step is written or changed. It saves nothing:
// its result is the edited copy, handed to the page by the step panel.

#include "core/page_fwd.h"
#include "features/sales_scripts/models/sales_script_models.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <optional>

namespace kavsar::sales_scripts {

class ScriptField;

class SalesScriptReplyEditor : public AppDialog {
    Q_OBJECT

public:
    SalesScriptReplyEditor(const Tr& tr, std::optional<SalesScriptReplyDto> reply,
                           const QList<SalesScriptStepDto>& steps, QWidget* parent = nullptr);

    // The submitted reply; none until "Saqlash" passed the checks.
    const std::optional<SalesScriptReplyDto>& submitted() const { return m_submitted; }

private:
    void submit();

    std::optional<SalesScriptReplyDto> m_reply;
    ScriptField* m_intent;
    ScriptField* m_example;
    ScriptField* m_answer;
    ScriptField* m_sortOrder;
    QComboBox* m_nextStep;
    QCheckBox* m_deadEnd;
    std::optional<QString> m_nextStepId;
    std::optional<SalesScriptReplyDto> m_submitted;
};

}  // namespace kavsar::sales_scripts
