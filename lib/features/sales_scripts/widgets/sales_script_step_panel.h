#pragma once

// The side panel in which the seller edits the selected step and sees its replies. It saves
// nothing itself: every change goes to the page through its actions, and the page hands the
// panel the records it got back.

#include "core/page_fwd.h"
#include "features/sales_scripts/models/sales_script_models.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QScrollArea>

#include <functional>

namespace kavsar::sales_scripts {

class ScriptField;

// The page's answers to the panel; each reports its own failures.
struct StepPanelActions {
    std::function<QCoro::Task<void>(SalesScriptStepDto)> saveStep;
    std::function<void(SalesScriptStepDto)> deleteStep;
    std::function<QCoro::Task<void>(SalesScriptReplyDto)> addReply;
    std::function<QCoro::Task<void>(SalesScriptReplyDto)> editReply;
    std::function<void(SalesScriptReplyDto)> deleteReply;
};

class SalesScriptStepPanel : public QScrollArea {
    Q_OBJECT

public:
    SalesScriptStepPanel(const Tr& tr, SalesScriptStepDto step, QList<SalesScriptStepDto> allSteps,
                         StepPanelActions actions, QWidget* parent = nullptr);
    ~SalesScriptStepPanel() override;

    // A newer copy of the step (after a save or a drag): the fields stay as the seller left
    // them unless it is another step, whose fields are filled anew.
    void setStep(SalesScriptStepDto step, QList<SalesScriptStepDto> allSteps);
    const SalesScriptStepDto& step() const { return m_step; }
    bool isSaving() const { return m_saving; }

private:
    void fillFields();
    void renderReplies();
    QCoro::Task<void> save();
    QCoro::Task<void> openReplyEditor(std::optional<SalesScriptReplyDto> reply);
    void setSaving(bool saving);

    const Tr& m_tr;
    SalesScriptStepDto m_step;
    QList<SalesScriptStepDto> m_allSteps;
    StepPanelActions m_actions;
    ScriptField* m_title;
    ScriptField* m_goal;
    ScriptField* m_sellerText;
    ScriptField* m_expectedReply;
    ScriptField* m_aiCheck;
    ScriptField* m_transition;
    ScriptField* m_sortOrder;
    QPushButton* m_save;
    QVBoxLayout* m_replies;
    bool m_saving = false;
};

}  // namespace kavsar::sales_scripts
