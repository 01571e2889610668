#pragma once

#include "core/page_fwd.h"
#include "features/reports/models/report_values.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

namespace kavsar {
class UserRepository;
}  // namespace kavsar

namespace kavsar::reports {

class DateFilterWidget;

// The products report: for the user's branches (one or all) and a period, the best sellers,
// the most profitable products as bars, and the products unsold for a long time. Failures
// are console lines only; the panels keep what they showed.
class MaxsulotlarXisobotiScreen : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    MaxsulotlarXisobotiScreen(
        ApiClient& client, UserRepository& users, const Tr& tr, Clock now = [] { return QDateTime::currentDateTime(); },
        QWidget* parent = nullptr);
    ~MaxsulotlarXisobotiScreen() override;

    bool pageLoading() const { return m_pageLoading; }
    bool chartLoading() const { return m_chartLoading; }
    const QList<BranchOption>& branches() const { return m_branches; }
    // The rows as the server sent them, in the panels' order (the profitable ones sorted).
    QList<QString> bestSellingNames() const;
    QList<double> mostProfitablePrices() const;
    qsizetype unsoldCount() const;

    // A new period: the best sellers and the bars reload; the panels keep their rows meanwhile.
    void onDateRangeSelected(QDateTime start, QDateTime end);
    // A branch id, or empty for all branches: all three panels reload.
    void chooseBranch(const QString& branchId);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Rows;
    enum class Panel { best, chart, unsold };

    QCoro::Task<void> initializeData();
    QCoro::Task<void> fetchPanel(Panel panel);
    void startReloads(bool unsoldToo);
    void render();
    void renderBest();
    void renderChart();
    void renderUnsold();
    void fitPanels();
    QWidget* makePanel(const QString& objectName, const QString& titleKey, const QColor& tint, QVBoxLayout*& rows,
                       QScrollArea*& area);

    ApiClient& m_client;
    UserRepository& m_users;
    const Tr& m_tr;
    Clock m_now;
    std::unique_ptr<Rows> m_rows;
    bool m_pageLoading = true;
    bool m_chartLoading = true;
    QList<BranchOption> m_branches;
    QString m_chosenBranch;
    QDateTime m_start;
    QDateTime m_end;
    // Only the latest load of each panel is applied, so an old branch's answer never
    // overwrites a newer choice.
    int m_generation[3] = {0, 0, 0};

    QStackedWidget* m_body = nullptr;
    QComboBox* m_branchBox = nullptr;
    DateFilterWidget* m_dateFilter = nullptr;
    QBoxLayout* m_panels = nullptr;
    QScrollArea* m_areas[3] = {nullptr, nullptr, nullptr};
    QVBoxLayout* m_lists[3] = {nullptr, nullptr, nullptr};
    QWidget* m_panelFrames[3] = {nullptr, nullptr, nullptr};
};

}  // namespace kavsar::reports
