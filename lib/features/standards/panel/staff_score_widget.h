#pragma once

// The panel under an employee's details that sums up the scores received in a period (the
// last 30 days at first): total plus, total minus, the balance, and the scores themselves.

#include "core/api_client/load_guards.h"
#include "features/standards/service/hr_user_score_api_service.h"
#include "features/standards/widgets/standards_ui.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>

#include <optional>

namespace kavsar::standards {

// A figure of the panel: "+" only above 0.
QString panelFigure(qint64 value);

class StaffScoreWidget : public QWidget {
    Q_OBJECT

public:
    StaffScoreWidget(StandardsContext context, QString userId, QWidget* parent = nullptr);

    QDateTime periodStart() const { return m_start; }
    QDateTime periodEnd() const { return m_end; }
    const std::optional<UserScoreStatistics>& statistics() const { return m_stats; }
    bool isLoading() const { return m_loading; }

    // A chosen range: its first and last days at local midnight, then a new load.
    void setPeriod(QDate first, QDate last);

private:
    QCoro::Task<void> loadStats();
    QCoro::Task<void> selectDateRange();
    void render();

    StandardsContext m_context;
    QString m_userId;
    HrUserScoreApiService m_service;
    QDateTime m_start;
    QDateTime m_end;
    QLabel* m_period;
    QVBoxLayout* m_body;
    std::optional<UserScoreStatistics> m_stats;
    bool m_loading = false;
    LatestLoad m_loads;
};

}  // namespace kavsar::standards
