#pragma once

// The page on which a manager draws one branch's order workflow: statuses dragged from a
// palette onto the canvas, connected, configured in the property panel and saved in one
// request that replaces the branch's workflow. So the save is offered only after both
// reads succeeded, and after a save the workflow is read again: the statuses made here
// then carry the server's ids, and a second save does not create them once more.

#include "core/page_fwd.h"
#include "features/workflow/service/step_status_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

class QTimer;

namespace kavsar {
class CardDrag;
}  // namespace kavsar

namespace kavsar::workflow {

class WorkflowCanvas;
class WorkflowProvider;

class WorkflowConfigScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPaletteWidth = 200;

    WorkflowConfigScreen(ApiClient& client, const Tr& tr, QString branchId, QString businessId,
                         QWidget* parent = nullptr);
    ~WorkflowConfigScreen() override;

    WorkflowProvider& provider() { return *m_provider; }
    bool loading() const { return m_loading; }
    // Both reads came in: the shown workflow is the branch's and may be saved over it.
    bool loaded() const { return m_loaded; }
    bool saving() const { return m_saving; }
    QString notice() const;

    // A palette entry let go over the canvas at `globalPos`: a status of that name there.
    void dropEntry(const QString& text, const QPoint& globalPos);
    void save();
    void load();

private:
    QCoro::Task<void> loadWorkflow();
    QCoro::Task<void> saveWorkflow();
    QWidget* buildPalette();
    void renderButtons();
    // A passing notice goes after a few seconds; a lasting one names what only another way in can change.
    enum class Notice { Passing, Lasting };
    // The sheet's colour of a notice: green for done, orange for a warning, red for a failure.
    enum class Tone { Good, Warning, Bad };
    void showNotice(const QString& text, Tone tone, Notice kind = Notice::Passing);

    const Tr& m_tr;
    QString m_branchId;
    QString m_businessId;
    StepStatusService m_service;
    WorkflowProvider* m_provider;
    bool m_started = false;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_saving = false;

    QLabel* m_notice;
    QTimer* m_noticeTimer;
    QToolButton* m_save;
    QToolButton* m_retry;
    QWidget* m_progress;
    QWidget* m_body;
    WorkflowCanvas* m_canvas;
    CardDrag* m_paletteDrag = nullptr;
    QPoint m_dropAt;
};

}  // namespace kavsar::workflow
