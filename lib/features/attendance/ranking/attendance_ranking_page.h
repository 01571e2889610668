#pragma once

// The server's attendance ranking of a month, optionally of one branch: the employees late
// most and the most punctual, one card each. A change of month or branch asks again; only the
// answer of the latest choice is shown.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "features/attendance/models/attendance_ranking_model.h"
#include "features/attendance/service/attendance_requests.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar::attendance {

class AttendanceRankingPage : public QWidget {
    Q_OBJECT

public:
    AttendanceRankingPage(
        QString businessId, ApiClient& client, const Tr& tr,
        std::function<QDate()> today = [] { return QDate::currentDate(); }, QWidget* parent = nullptr);

    int year() const { return m_year; }
    int month() const { return m_month; }
    RankingTab tab() const { return m_tab; }
    bool isLoading() const { return m_loading; }
    const std::optional<AttendanceRankingResponseModel>& ranking() const { return m_ranking; }
    const std::optional<QString>& errorText() const { return m_error; }

    void changeMonth(int step);
    void onBranchChanged(std::optional<QString> branchId);
    void selectTab(RankingTab tab);

private:
    QCoro::Task<void> loadRanking();
    QCoro::Task<void> loadBranches();
    void render();
    // The message in red while it tells an error.
    void showMessageAsError(bool error);
    void renderBranches();

    QString m_businessId;
    ApiClient& m_client;
    const Tr& m_tr;
    std::unique_ptr<ranking::WorkTimeService> m_service;
    int m_year;
    int m_month;
    std::optional<QString> m_branchId;
    QList<BranchModel> m_branches;
    bool m_branchesLoading = false;
    std::optional<AttendanceRankingResponseModel> m_ranking;
    bool m_loading = false;
    std::optional<QString> m_error;
    RankingTab m_tab = RankingTab::mostLate;
    LatestLoad m_loads;
    QLabel* m_monthLabel;
    QComboBox* m_branchBox;
    QProgressBar* m_branchProgress;
    QPushButton* m_lateChip;
    QPushButton* m_onTimeChip;
    QStackedWidget* m_body;
    QLabel* m_message;
    QVBoxLayout* m_cards;
};

// One employee's row of the ranking: rank, name, days, the on-time share and three tiles.
QWidget* makeRankingCard(const AttendanceRankingDto& row, int rank, bool mostLate, const Tr& tr, QWidget* parent);

}  // namespace kavsar::attendance
