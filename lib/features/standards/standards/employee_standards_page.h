#pragma once

// The work standards of one role, each with its rules and points, for the employee who holds
// it. Read-only; a failed fetch shows the same empty text as a role without standards.

#include "features/standards/service/hr_standard_api_service.h"
#include "features/standards/widgets/standards_ui.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

namespace kavsar::standards {

class EmployeeStandardsPage : public QWidget {
    Q_OBJECT

public:
    EmployeeStandardsPage(StandardsContext context, QString roleId, QWidget* parent = nullptr);

    const QList<Standard>& standards() const { return m_standards; }
    bool isLoading() const { return m_loading; }

private:
    QCoro::Task<void> loadData();
    void render();
    QWidget* standardCard(const Standard& standard, QWidget* parent);

    StandardsContext m_context;
    QString m_roleId;
    HrStandardApiService m_service;
    QScrollArea* m_scroll;
    bool m_loading = true;
    QList<Standard> m_standards;
};

}  // namespace kavsar::standards
