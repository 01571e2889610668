#include "features/reports/planning/service/planning_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

#include <cmath>

namespace kavsar::reports {

namespace {

Q_LOGGING_CATEGORY(lcPlanningService, "kavsar.planning.service")

using toolkit::json::toJsonString;
using toolkit::numbers::roundMoney;

// A statistics figure as the form writes it: "0" when missing; anything but a number is a
// failure of the whole reading.
double planStatsNumber(const boost::json::object& stats, std::string_view key) {
    const boost::json::value* value = stats.if_contains(key);
    if (!value || value->is_null())
        return 0;
    if (!value->is_number())
        throw toolkit::json::JsonTypeError(std::string(key), "number", toolkit::json::kindName(*value));
    return value->to_number<double>();
}

QString planStatsOwnText(const boost::json::object& stats, std::string_view key) {
    const boost::json::value* value = stats.if_contains(key);
    if (!value || value->is_null())
        return QStringLiteral("0");
    if (value->is_double())
        return QString::fromStdString(toolkit::json::formatDecimal(value->get_double()));
    if (value->is_number())
        return QString::number(value->to_number<qint64>());
    throw toolkit::json::JsonTypeError(std::string(key), "number", toolkit::json::kindName(*value));
}

QString planOneDecimal(double value) {
    return QString::number(std::round(value * 10) / 10, 'f', 1);
}

}  // namespace

PlanningService::PlanningService(ApiClient& client) : m_client(client) {}

QCoro::Task<boost::json::object> PlanningService::getProductStatsByBusiness() {
    ServerRequest request = ServerRequest::get(QStringLiteral("business/price-stats"),
                                               {{QStringLiteral("businessId"), kBusinessIdSlot}}, Accepts::json());
    request.needsToken = true;
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] {
        if (!answer.body().is_object())
            throw toolkit::json::JsonTypeError("body", "object", toolkit::json::kindName(answer.body()));
        return answer.body().get_object();
    });
}

QCoro::Task<bool> PlanningService::postPlanningData(QList<CategoryExpense> categoryExpenses,
                                                    QPointer<QWidget> screenContext, boost::json::object body,
                                                    std::function<void(QString, QString)> notify) {
    ApiClient& client = m_client;
    const auto tell = [&screenContext, &notify](const QString& prefix, const QString& detail) {
        if (screenContext && notify)
            notify(prefix, detail);
    };
    try {
        body.insert_or_assign("businessId", toJsonString(kBusinessIdSlot));
        boost::json::array expenses;
        for (const CategoryExpense& expense : categoryExpenses)
            expenses.push_back(
                boost::json::object{{"categoryId", toJsonString(expense.categoryId)}, {"amount", expense.amount}});
        body.insert_or_assign("categoryExpenses", std::move(expenses));
        // Written here, so a figure that is not a number fails before anything is sent.
        toolkit::json::toBytes(boost::json::value(body));
        ServerRequest request = ServerRequest::post(QStringLiteral("planning"), boost::json::value(std::move(body)),
                                                    Accepts::statusOnly(Accepts::anySuccessStatus().statuses));
        request.needsToken = true;
        request.headers = {{"Content-Type", "application/json"}};
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
        const ServerAnswer answer = co_await sending;
        if (answer.status() == 200 || answer.status() == 201)
            co_return true;
        tell(QStringLiteral("Xato: "), QString::fromUtf8(answer.response().reason));
        co_return false;
    } catch (const std::exception& failure) {
        qCInfo(lcPlanningService).noquote() << "Error:" << shownReason(failure);
        tell(QStringLiteral("Xatolik yuz berdi: "), shownReason(failure));
        co_return false;
    }
}

boost::json::object planBody(const PlanningControllers& form, const PlanningModels& record, const QString& businessId,
                             const QList<CategoryExpense>& categoryExpenses, const QDate& today) {
    using namespace PlanningUtils;
    const auto integer = [](const PlanningField& field) -> qint64 { return plainInteger(field.text()).value_or(0); };
    const double dailyProfit = parseNumber(form.dailyProfitController.text());
    const std::optional<double> margin = toolkit::numbers::read(form.profitMarginController.text());
    boost::json::array months;
    for (const auto& [name, sales] : reorderedMonthlyPlan(record.monthlySales, today)) {
        const qint64 count = monthValue(record.monthlySalesCount, name).value_or(0);
        boost::json::object month;
        month["month"] = toJsonString(monthNameToYearMonth(name, today));
        month["salesSum"] = roundMoney(sales);
        month["salesCount"] = count;
        month["profitSum"] = roundMoney(monthValue(record.monthlyProfit, name).value_or(0.0));
        if (count < 1)
            month["averageCheck"] = 0;
        else
            month["averageCheck"] = roundMoney(sales / double(count));
        months.push_back(std::move(month));
    }
    boost::json::array expenses;
    for (const CategoryExpense& expense : categoryExpenses)
        expenses.push_back(
            boost::json::object{{"categoryId", toJsonString(expense.categoryId)}, {"amount", expense.amount}});
    boost::json::object body;
    body["salesSum"] = roundMoney(plainDecimal(form.salesSumController.text()));
    body["salesCount"] = integer(form.salesCountController);
    body["productCount"] = integer(form.productCountController);
    body["staffCount"] = integer(form.staffCountController);
    body["customerCount"] = integer(form.customerCountController);
    body["expenseSum"] = roundMoney(plainDecimal(form.expenseSumController.text()));
    body["expenseCount"] = integer(form.expenseCountController);
    body["purchaseSum"] = roundMoney(plainDecimal(form.purchaseSumController.text()));
    body["purchaseCount"] = integer(form.purchaseSumController);
    body["profitSum"] = roundMoney(dailyProfit * 365);
    body["dailyProfit"] = roundMoney(dailyProfit);
    body["averageCheck"] = roundMoney(record.averageCheck.value_or(0.0));
    body["branchCount"] = integer(form.branchCountController);
    body["deadlineTime"] = toJsonString(record.deadlineTime);
    body["inventoryTurnover"] = roundMoney(plainDecimal(form.inventoryTurnoverController.text()));
    body["profitMargin"] = margin.value_or(20.0);
    body["monthlyPlans"] = std::move(months);
    body["businessId"] = toJsonString(businessId);
    body["categoryExpenses"] = std::move(expenses);
    return body;
}

QString planSummary(const PlanningControllers& form, const PlanningModels& record, const Tr& tr) {
    QStringList lines;
    for (const auto& [name, sales] : record.monthlySales) {
        const qint64 count = monthValue(record.monthlySalesCount, name).value_or(0);
        const QString average = count < 1 ? QStringLiteral("0") : PlanningUtils::whole(sales / double(count));
        lines << tr.text(QStringLiteral("%1: %2 so‘m, %3 marta savdo, O‘rtacha chek: %4 so‘m"))
                     .arg(tr.text(QStringLiteral("sales_plan.month.") + name), PlanningUtils::whole(sales),
                          QString::number(count), average);
    }
    return tr
        .text(QStringLiteral("Sizning 12 oylik sotuv rejalaringiz tayyor! Natijalar:\nYillik savdo: %1 so‘m\n"
                             "Yillik savdo soni: %2 marta\nO‘rtacha chek: %3 so‘m\nOyma-oy rejalar:\n%4\n"
                             "Reja muvaffaqiyatli saqlandi!"))
        .arg(form.salesSumController.text(), form.salesCountController.text(), form.averageCheckController.text(),
             lines.join(u'\n'));
}

PlanningDataManager::PlanningDataManager(Context context) : m_context(std::move(context)) {}

QCoro::Task<StatsRead> PlanningDataManager::loadProductStats() {
    const Context context = m_context;
    std::optional<boost::json::object> stats;
    std::exception_ptr failure;
    try {
        auto asking = context.service->getProductStatsByBusiness();
        stats = co_await std::move(asking);
    } catch (const std::exception& error) {
        qCInfo(lcPlanningService).noquote() << "Xatolik:" << shownReason(error);
        failure = std::current_exception();
    }
    if (!stats || !context.screen)
        co_return StatsRead{failure};
    PlanningControllers& form = *context.form;
    try {
        form.minPriceController.setText(PlanningUtils::whole(planStatsNumber(*stats, "minPrice")));
        form.maxPriceController.setText(PlanningUtils::whole(planStatsNumber(*stats, "maxPrice")));
        form.averagePriceController.setText(PlanningUtils::whole(planStatsNumber(*stats, "averagePrice")));
        form.profitMarginController.setText(planOneDecimal(planStatsNumber(*stats, "averageProfitPercent")));
        form.typeCountController.setText(planStatsOwnText(*stats, "uniqueProductCount"));
        form.inventoryTurnoverController.setText(PlanningUtils::whole(planStatsNumber(*stats, "totalProductValue")));
    } catch (const std::exception& error) {
        qCWarning(lcPlanningService).noquote() << "Error loading product stats:" << shownReason(error);
        for (PlanningField* field :
             {&form.minPriceController, &form.maxPriceController, &form.averagePriceController,
              &form.profitMarginController, &form.typeCountController, &form.inventoryTurnoverController})
            field->setText(QStringLiteral("0"));
    }
    co_return StatsRead{};
}

QCoro::Task<bool> PlanningDataManager::submitPlanningData() {
    const Context context = m_context;
    qCInfo(lcPlanningService).noquote() << "submitPlanningData: Starting submission";
    const auto setState = [screen = context.screen](const std::function<void()>& update) {
        if (screen)
            update();
    };
    try {
        reports::calculateMonthlyPlans(*context.form, *context.record, context.categoryExpenses(), setState);
        const QList<CategoryExpense> expenses = context.categoryExpenses();
        boost::json::object body = planBody(*context.form, *context.record, kBusinessIdSlot, expenses, context.today());
        qCInfo(lcPlanningService).noquote()
            << "Submitting data:" << body.size() << "keys," << expenses.size() << "expenses";
        auto sending = context.service->postPlanningData(expenses, context.screen, std::move(body), context.notify);
        const bool accepted = co_await std::move(sending);
        qCInfo(lcPlanningService).noquote() << "API Response:" << accepted;
        if (accepted && context.screen) {
            context.addBotMessage([form = context.form, record = context.record, tr = &context.tr] {
                return planSummary(*form, *record, *tr);
            });
        }
        co_return accepted;
    } catch (const std::exception& failure) {
        const QString text = shownReason(failure);
        qCWarning(lcPlanningService).noquote() << "submitPlanningData: Error occurred:" << text;
        if (context.screen) {
            context.addBotMessage(
                [text, tr = &context.tr] { return tr->text(QStringLiteral("Xatolik yuz berdi: ")) + tr->text(text); });
        }
        throw;
    }
}

}  // namespace kavsar::reports
