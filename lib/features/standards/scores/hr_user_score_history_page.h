#pragma once

// The scores awarded in the business, ten at a time in the server's order, filtered by who
// gave them and who received them; the award page opens from here.

#include "features/standards/service/hr_user_score_api_service.h"
#include "features/standards/widgets/standards_ui.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar::staff {
class PageStack;
}

namespace kavsar::standards {

class ScoreUserSearch;

// The filters over the history: who gave the score (a picker without an empty item) and who
// received it (a search with at most five results and a chip for the chosen one). It holds
// no choice of its own: the page hands it what is chosen and hears every action.
class HrUserScoreFiltersCard : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const UserShort&)> appliedBySelected;
        std::function<void(const QString&)> searchChanged;
        std::function<void(const UserShort&)> resultSelected;
        std::function<void()> employeeRemoved;
        std::function<void()> clearAll;
    };

    HrUserScoreFiltersCard(const Tr& tr, Actions actions, QWidget* parent = nullptr);

    QLineEdit* searchInput() const { return m_search; }
    void showFilters(const QList<UserShort>& appliedByUsers, const std::optional<UserShort>& appliedBy, bool searching,
                     const QList<UserShort>& results, const std::optional<UserShort>& employee);

private:
    const Tr& m_tr;
    Actions m_actions;
    QComboBox* m_appliedBy;
    QLineEdit* m_search;
    QProgressBar* m_searching;
    QVBoxLayout* m_results;
    QWidget* m_chip;
    QList<UserShort> m_appliedByUsers;
    bool m_filling = false;
};

class HrUserScoreHistoryPage : public QWidget {
    Q_OBJECT

public:
    HrUserScoreHistoryPage(StandardsContext context, QString businessId, QWidget* parent = nullptr);

    const QList<UserStandardScoreItem>& items() const { return m_items; }
    bool isLoading() const { return m_loading; }
    bool isLoadingMore() const { return m_loadingMore; }

    QCoro::Task<void> loadPage(bool reset);
    void openAddScorePage();

private:
    QCoro::Task<void> init();
    QCoro::Task<void> loadAppliedByUsers();
    void render();
    void renderFilters();
    void showSnack(const QString& text);

    StandardsContext m_context;
    QString m_businessId;
    HrUserScoreApiService m_scoreService;
    staff::PageStack* m_stack;
    QScrollArea* m_scroll;
    HrUserScoreFiltersCard* m_filters;
    ScoreUserSearch* m_userSearch;
    QWidget* m_list;
    QVBoxLayout* m_listColumn;
    bool m_loading = false;
    bool m_loadingMore = false;
    int m_nextPage = 0;
    bool m_last = false;
    QList<UserStandardScoreItem> m_items;
    QList<UserShort> m_appliedByUsers;
    std::optional<UserShort> m_appliedBy;
    std::optional<UserShort> m_employee;
    quint64 m_pageGeneration = 0;
};

}  // namespace kavsar::standards
