#pragma once

// The scales of the business, one branch at a time, with each scale's live status; scales
// are added, edited and deleted here and their products opened.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "features/settings/scales/scale_repository.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace kavsar::settings {

class NoticeBar;
class ScaleSessionManager;
class ScaleProductsPage;
struct ScaleFormResult;

struct ScalePageServices {
    ApiClient& client;
    ScaleSessionManager& sessions;
    const Tr& tr;
};

class ScaleManagementPage : public QWidget {
    Q_OBJECT

public:
    explicit ScaleManagementPage(ScalePageServices services, QWidget* parent = nullptr);
    ~ScaleManagementPage() override;

    const QList<ScaleModel>& scales() const { return m_scales; }
    const std::optional<QString>& selectedBranch() const { return m_selectedBranch; }
    bool isLoading() const { return m_loading; }
    NoticeBar* notice() const { return m_notice; }
    // The products page pushed over the list, while one is open.
    ScaleProductsPage* openProductsPage() const { return m_productsPage; }

    QCoro::Task<void> load();
    QCoro::Task<void> openScaleForm(std::optional<ScaleModel> scale);
    // Sends the form's answer; what went wrong when the server did not take it.
    QCoro::Task<std::optional<QString>> saveScale(std::optional<ScaleModel> scale, ScaleFormResult answer);
    QCoro::Task<void> deleteScale(ScaleModel scale);
    void openScale(const ScaleModel& scale);

private:
    QCoro::Task<void> loadScales();
    QCoro::Task<void> chooseBranch(QString branchId);
    void render();
    void renderCards();
    QWidget* buildScaleCard(const ScaleModel& scale);
    void closeProductsPage();

    ScalePageServices m_services;
    ScaleRepository m_repository;
    QString m_businessId;
    QList<BranchModel> m_branches;
    std::optional<QString> m_selectedBranch;
    QList<ScaleModel> m_scales;
    bool m_loading = true;
    bool m_saving = false;
    LatestLoad m_scaleLoads;

    QStackedWidget* m_pages;
    QStackedWidget* m_body;
    QToolButton* m_refresh;
    QPushButton* m_add;
    QComboBox* m_branchFilter;
    QVBoxLayout* m_cards;
    NoticeBar* m_notice;
    QPointer<ScaleProductsPage> m_productsPage;
};

}  // namespace kavsar::settings
