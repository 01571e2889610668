#pragma once

// The business's work standards: the list with their rule counts; a standard opens into its
// rules, and is created, edited and deleted here. Each action reloads the list.

#include "core/api_client/load_guards.h"
#include "features/staff/service/staff_service.h"
#include "features/standards/service/hr_standard_api_service.h"
#include "features/standards/widgets/standards_ui.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace kavsar::staff {
class PageStack;
}

namespace kavsar::standards {

class HrStandardsPage : public QWidget {
    Q_OBJECT

public:
    HrStandardsPage(StandardsContext context, QString businessId, QWidget* parent = nullptr);

    const QList<Standard>& standards() const { return m_standards; }
    bool isLoading() const { return m_loading; }

    QCoro::Task<void> loadData();
    QCoro::Task<void> viewStandard(Standard standard);
    QCoro::Task<void> createStandard();
    QCoro::Task<void> editStandard(Standard standard);
    // Each answers the failure's text, or none when the server took the standard.
    QCoro::Task<std::optional<QString>> sendNewStandard(Standard entered);
    QCoro::Task<std::optional<QString>> sendStandardChange(Standard standard, Standard entered);
    // Asks first; only a yes deletes.
    void deleteStandard(const Standard& standard);
    QCoro::Task<void> removeStandard(Standard standard);

private:
    // Awaits a standard's save: none when the server took it, else the text the form shows;
    // `what` names the save in the log.
    QCoro::Task<std::optional<QString>> saveFailure(QCoro::Task<Standard> saving, const char* what);
    void render();
    QWidget* standardCard(const Standard& standard, qsizetype position, QWidget* parent);
    void setLoading(bool loading);

    StandardsContext m_context;
    QString m_businessId;
    HrStandardApiService m_service;
    staff::StaffService m_staffService;
    staff::PageStack* m_stack;
    QScrollArea* m_scroll;
    bool m_loading = false;
    QList<Standard> m_standards;
    LatestLoad m_loads;
};

}  // namespace kavsar::standards
