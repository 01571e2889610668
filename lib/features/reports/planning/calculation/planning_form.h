#pragma once

// The planning wizard's form and record, and the arithmetic over them: the yearly sales that a
// wished daily profit needs, its split into twelve monthly plans, the rules that keep the sales
// sum, count and average check consistent while the form changes, and the month order and
// deadline the plan request sends. Everything here is synchronous and does no input or output.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kavsar::reports {

// One text field of the form. Writing a different text tells the listeners at once, in the
// order they were added; a listener may write fields itself, this one included.
class PlanningField {
public:
    const QString& text() const { return m_text; }
    void setText(const QString& text);
    void clear() { setText(QString()); }
    void addListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void removeListeners() { m_listeners.clear(); }

private:
    QString m_text;
    std::vector<std::function<void()>> m_listeners;
};

struct PlanningControllers {
    PlanningField salesSumController;
    PlanningField salesCountController;
    PlanningField averageCheckController;
    PlanningField dailyProfitController;
    PlanningField profitMarginController;
    PlanningField inventoryTurnoverController;
    PlanningField expenseSumController;
    PlanningField expenseCountController;
    PlanningField productCountController;
    PlanningField staffCountController;
    PlanningField branchCountController;
    PlanningField customerCountController;
    PlanningField purchaseSumController;
    PlanningField minPriceController;
    PlanningField maxPriceController;
    PlanningField averagePriceController;
    PlanningField typeCountController;
    PlanningField populationController;
    PlanningField competitorCountController;

    PlanningControllers() = default;
    PlanningControllers(const PlanningControllers&) = delete;
    PlanningControllers& operator=(const PlanningControllers&) = delete;

    // Drops every listener, so a form being replaced tells nobody any more.
    void dispose();
};

// Month name to value, in the order the entries were put in.
template <typename T>
using MonthlyValues = QList<std::pair<QString, T>>;

template <typename T>
std::optional<T> monthValue(const MonthlyValues<T>& values, const QString& month) {
    for (const auto& [name, value] : values) {
        if (name == month)
            return value;
    }
    return std::nullopt;
}

struct PlanningModels {
    QString deadlineTime;
    QString salesType = QStringLiteral("Chakana");
    QString businessType = QStringLiteral("Do‘kon");
    QString location = QStringLiteral("Shahar");
    QStringList lowSeasons;
    QString durationLabel = QStringLiteral("1 yillik");
    std::optional<double> averageCheck;
    bool isFormValid = false;
    MonthlyValues<double> monthlySales;
    MonthlyValues<qint64> monthlySalesCount;
    MonthlyValues<double> monthlyProfit;
    // Planning period per duration label, in days of 24 hours.
    QList<std::pair<QString, int>> durations = {{QStringLiteral("1 oylik"), 30},
                                                {QStringLiteral("6 oylik"), 182},
                                                {QStringLiteral("1 yillik"), 365},
                                                {QStringLiteral("3 yillik"), 1095}};
};

// One chosen expense category with its yearly amount (0 until the owner types it).
struct CategoryExpense {
    QString categoryId;
    qint64 amount = 0;

    bool operator==(const CategoryExpense&) const = default;
};

// The screen's state update: runs the change and refreshes what the screen shows.
using PlanningApply = std::function<void(const std::function<void()>&)>;

namespace PlanningUtils {

// The calendar's month names, "Yanvar" first.
const QStringList& monthNames();

// The digits and points of a text read as a number (no-break spaces, spaces and every other
// character dropped first): "1 200,50" reads as 120050; `fallback` when nothing is left or
// more than one point.
double parseNumber(const QString& text, double fallback = 0);
// The text as a decimal number; 0 when it is not one.
double plainDecimal(const QString& text);
// The text as a whole number; none when it is not one.
std::optional<qint64> plainInteger(const QString& text);
// A decimal to the nearest whole number, halves away from zero; "Infinity" for an infinite one.
QString whole(double value);
void calculateYearlySales(PlanningControllers& form, const PlanningApply& apply);
void onSumOrCountChanged(PlanningControllers& form, const PlanningApply& apply, const std::function<void()>& validate);
void onAverageChanged(PlanningControllers& form, const PlanningApply& apply, const std::function<void()>& validate);
void validateForm(const PlanningControllers& form, const QString& deadlineTime, PlanningModels& record,
                  const PlanningApply& apply);

// The entries of the map that are months, from the month of `today` round to the one before it.
MonthlyValues<double> reorderedMonthlyPlan(const MonthlyValues<double>& monthlySales, const QDate& today);
// "yyyy-MM" of the next time that month comes (this month included); empty for another name.
QString monthNameToYearMonth(const QString& name, const QDate& today);

// The months a low-season label stands for; those of "Kuz" for a label it does not know.
QStringList lowSeasonMonths(const QString& label);
double locationFactor(const QString& label);
double businessTypeFactor(const QString& label);
double salesTypeFactor(const QString& label);

// Registers the four rules on the form, in the order they must run: the yearly-sales rule,
// the validation, the sum-or-count rule, the average rule.
void connectPlanningRules(PlanningControllers& form, PlanningModels& record, PlanningApply apply);

}  // namespace PlanningUtils

namespace FormValidator {
bool validateForm(const PlanningControllers& form, const QString& formattedDeadlineTime);
}

namespace DateUtilsw {
// `now` plus the label's span (30 days for a label not in `durations`), as "yyyy-MM-ddTHH:mm:ss".
QString calculateDeadlineTime(const QList<std::pair<QString, int>>& durations, const QString& label,
                              const QDateTime& now);
}

// The twelve monthly plans of the form into the record. Runs the yearly-sales rule first;
// `setState` carries the writes of the result. Throws PlainException, storing nothing, when
// the yearly sales are 0 and no monthly count can be formed.
void calculateMonthlyPlans(PlanningControllers& form, PlanningModels& record, const QList<CategoryExpense>& expenses,
                           const PlanningApply& setState);

}  // namespace kavsar::reports
