#pragma once

#include "core/page_fwd.h"
#include "features/reports/planning/calculation/planning_form.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kavsar::reports {

// How the read of the statistics went: its failure, none when they were read.
struct StatsRead {
    std::exception_ptr failure;
};

// The planning wizard's two server calls, signed with the stored token.
class PlanningService {
public:
    explicit PlanningService(ApiClient& client);

    // The business's price statistics, read at the answer's top level; a failure is thrown.
    QCoro::Task<boost::json::object> getProductStatsByBusiness();

    // Sends the plan with the business id and the category expenses put into `body`. True only
    // for a 200 or 201 answer; any other answer or failure is told through `notify` (a text of
    // the interface and what the answer or failure said, while the screen is there) and gives
    // false.
    QCoro::Task<bool> postPlanningData(QList<CategoryExpense> categoryExpenses, QPointer<QWidget> screenContext,
                                       boost::json::object body,
                                       std::function<void(QString, QString)> notify);

    ApiClient& client() const { return m_client; }

private:
    ApiClient& m_client;
};

// The body of a plan request: the form's figures after the computation, the twelve months from
// the month of `today`, the business id and the chosen expenses.
boost::json::object planBody(const PlanningControllers& form, const PlanningModels& record, const QString& businessId,
                             const QList<CategoryExpense>& categoryExpenses, const QDate& today);

// The summary the bot gives once the plan was accepted, in the interface language.
QString planSummary(const PlanningControllers& form, const PlanningModels& record, const Tr& tr);

// Fills the form from the price statistics and computes, assembles and sends the plan. The
// wizard replaces it (and the form and record) on a reset while a request may still be out,
// so what a request needs afterwards is shared with it.
class PlanningDataManager {
public:
    struct Context {
        std::shared_ptr<PlanningService> service;
        std::shared_ptr<PlanningControllers> form;
        std::shared_ptr<PlanningModels> record;
        std::function<QList<CategoryExpense>()> categoryExpenses;
        // Adds a bot message whose text is made in the interface language when shown.
        std::function<void(std::function<QString()>)> addBotMessage;
        // The wizard screen: everything shown afterwards checks it is still there.
        QPointer<QWidget> screen;
        std::function<void(QString, QString)> notify;
        std::function<QDate()> today;
        const Tr& tr;
    };

    explicit PlanningDataManager(Context context);

    // Neither touches the manager after its first wait: they work on a copy of its context.
    // Fills the form's statistics; gives the failure of their read when they could not be read.
    QCoro::Task<StatsRead> loadProductStats();
    // True when the server accepted the plan. A failure of the computation or of reading the
    // business id is added as a bot message and passed on.
    QCoro::Task<bool> submitPlanningData();

private:
    Context m_context;
};

}  // namespace kavsar::reports
