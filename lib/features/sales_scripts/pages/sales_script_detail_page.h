#pragma once

// One sales script: its flow chart beside the editor of the selected step, with a header to
// reload, edit the script's header data, add a step, ask the AI for help in a live
// conversation and have the AI rewrite the whole script. The page keeps the script in memory
// and, after each change the server accepted, replaces only what changed.

#include "core/page_fwd.h"
#include "features/sales_scripts/models/sales_script_models.h"
#include "features/sales_scripts/pages/busy_script_page.h"
#include "features/sales_scripts/pages/sales_scripts_page.h"
#include "features/sales_scripts/service/sales_script_api_service.h"
#include "features/sales_scripts/service/step_write_queue.h"
#include "features/sales_scripts/widgets/sales_script_step_panel.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar::sales_scripts {

class SalesScriptFlowCanvas;

// Copies of the script's steps in their order, with a sort order and a grid place for those
// that have none.
SalesScriptDto normalizedScript(const SalesScriptDto& script);
// A dragged card's new place: rounded half away from zero, held within the plane.
std::pair<qint64, qint64> movedPosition(const SalesScriptStepDto& step, QPointF delta);

class SalesScriptDetailPage : public BusyScriptPage {
    Q_OBJECT

public:
    SalesScriptDetailPage(ApiClient& client, const Tr& tr, QString id, GoTo go, QWidget* parent = nullptr);
    ~SalesScriptDetailPage() override;

    const std::optional<SalesScriptDto>& script() const { return m_script; }
    const std::optional<QString>& selectedStepId() const { return m_selectedStepId; }
    // The step the panel shows: the selected one, else the first.
    std::optional<SalesScriptStepDto> selectedStep() const;
    bool isLoading() const { return m_loading; }
    SalesScriptFlowCanvas* canvas() const { return m_canvas; }
    SalesScriptStepPanel* stepPanel() const { return m_panel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> load();
    void replaceStep(const SalesScriptStepDto& step, bool silent = false);
    // Puts back the step that holds the reply `replyId`, changed by `change`, which is given a
    // copy of the step and the reply's place in it.
    void changeStepOfReply(const std::optional<QString>& replyId,
                           const std::function<void(SalesScriptStepDto&, qsizetype)>& change);
    QCoro::Task<void> addStep();
    QCoro::Task<void> saveStep(SalesScriptStepDto step);
    void confirmDeleteStep(SalesScriptStepDto step);
    QCoro::Task<void> createReply(SalesScriptReplyDto reply);
    QCoro::Task<void> editReply(SalesScriptReplyDto reply);
    QCoro::Task<void> deleteReply(SalesScriptReplyDto reply);
    QCoro::Task<void> editScript();
    QCoro::Task<void> regenerate();
    QCoro::Task<void> openAiAssist();
    void moveStepLocal(const SalesScriptStepDto& step, QPointF delta);
    QCoro::Task<void> saveMovedStep(SalesScriptStepDto step);
    void render() override;
    void renderSide();
    void applyWidth();

    ApiClient& m_client;
    const Tr& m_tr;
    QString m_id;
    GoTo m_go;
    SalesScriptApiService m_service;
    StepWriteQueue m_stepWrites;
    std::optional<SalesScriptDto> m_script;
    std::optional<QString> m_selectedStepId;
    bool m_loading = true;

    QStackedLayout* m_body;
    QWidget* m_progress;
    QWidget* m_notFound;
    QWidget* m_content;
    QLabel* m_name;
    QLabel* m_summary;
    QPushButton* m_reload;
    QPushButton* m_editScript;
    QPushButton* m_addStep;
    QPushButton* m_assist;
    QPushButton* m_regenerate;
    QProgressBar* m_busyBar;
    QBoxLayout* m_split;
    SalesScriptFlowCanvas* m_canvas;
    QWidget* m_side;
    QBoxLayout* m_sideColumn;
    QPointer<SalesScriptStepPanel> m_panel;
    QWidget* m_hint;
};

}  // namespace kavsar::sales_scripts
