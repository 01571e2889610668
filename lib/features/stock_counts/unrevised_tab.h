#pragma once

// The products of the chosen branch not counted in a period, with the shortage, surplus and
// difference the server works out for them, page by page; a product picked from the list
// goes into the count being prepared.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <boost/json/object.hpp>

#include <QCoroTask>
#include <QDate>
#include <QWidget>

#include <functional>
#include <vector>

class QListWidget;
class QStackedWidget;
class QTimer;

namespace kavsar::stock_counts {

struct CountLine;

class UnrevisedTab : public QWidget {
    Q_OBJECT

public:
    // Nothing is read without a session held.
    UnrevisedTab(ApiClient& client, const Tr& tr, QString branchId, bool sessionHeld,
                 std::function<void(const CountLine&)> onPick, QWidget* parent = nullptr);

    void setBranch(const QString& branchId);
    // The period, first and last day; a load from its first page follows.
    void setPeriod(const QDate& start, const QDate& end);
    QDate periodStart() const { return m_start; }
    QDate periodEnd() const { return m_end; }
    int itemCount() const { return int(m_items.size()); }

private:
    void fetch(bool reset);
    QCoro::Task<void> pickPeriod();
    void renderItems();

    ApiClient& m_client;
    const Tr& m_tr;
    QString m_branchId;
    bool m_sessionHeld;
    std::function<void(const CountLine&)> m_onPick;
    QDate m_start;
    QDate m_end;
    std::vector<boost::json::object> m_items;
    int m_page = 1;
    int m_totalPages = 1;
    bool m_loading = false;
    LatestLoad m_loads;
    QLineEdit* m_search;
    QTimer* m_searchTimer;
    QLabel* m_harm;
    QLabel* m_benefit;
    QLabel* m_difference;
    QStackedWidget* m_body;
    QListWidget* m_list;
    // The failed read told in the list's place, while it is.
    QWidget* m_failure = nullptr;
};

}  // namespace kavsar::stock_counts
