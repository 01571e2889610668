#pragma once

// The screen for correcting a period's production costs with what was really spent.

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "features/manufacturing/cost_correction/cost_correction.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace kavsar::manufacturing {

class ProductionCostCorrectionPage : public QWidget {
    Q_OBJECT

public:
    // `tr` must outlive the page.
    ProductionCostCorrectionPage(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

    const CostPreview& preview() const { return m_preview; }
    const CostPeriod& period() const { return m_period; }
    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> fetchPreview();
    QCoro::Task<void> pickRange();
    QCoro::Task<void> save();
    // The confirmation of the changes; true when the user confirms.
    QCoro::Task<bool> confirmChanges(QList<CostChangeRow> rows);
    void render();
    void renderCategories();
    void renderOutputs();
    void setBusy(bool loading, bool saving);

    ApiClient& m_client;
    const Tr& m_tr;
    CostCorrectionService m_service;
    QList<BranchModel> m_branches;
    std::optional<QString> m_businessId;
    CostPeriod m_period;
    CostPreview m_preview;
    // The typed actual amounts by category id; made from the planned amounts at each load.
    QHash<QString, QString> m_typed;
    bool m_loading = false;
    bool m_saving = false;
    // The preview shown is the answer for the period shown: a failed one leaves older
    // figures on screen, which must not be saved for this period.
    bool m_previewCurrent = false;

    QPushButton* m_save;
    QComboBox* m_branch;
    QPushButton* m_periodButton;
    QStackedWidget* m_stack;
    QBoxLayout* m_panels;
    QVBoxLayout* m_categoryRows;
    QVBoxLayout* m_outputRows;
};

}  // namespace kavsar::manufacturing
