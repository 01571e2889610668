#include "features/reports/planning/calculation/planning_form.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "toolkit/numbers/number_reader.h"

#include <QLoggingCategory>

#include <cmath>

namespace kavsar::reports {

namespace {

Q_LOGGING_CATEGORY(lcPlanningForm, "kavsar.planning.form")

const PlanningApply& planRunOnly() {
    static const PlanningApply apply = [](const std::function<void()>& change) { change(); };
    return apply;
}

double planFactorOf(const QList<std::pair<QString, double>>& table, const QString& label) {
    for (const auto& [name, factor] : table) {
        if (name == label)
            return factor;
    }
    return 1;
}

QString planWithoutBlanks(QString text) {
    return text.remove(QChar(0x00A0)).remove(u' ');
}

bool planIntegerAbove(const QString& text, qint64 least) {
    const std::optional<qint64> value = PlanningUtils::plainInteger(text);
    return value && *value > least;
}

bool planEmptyOrNotNegative(const QString& text) {
    if (text.isEmpty())
        return true;
    const std::optional<qint64> value = PlanningUtils::plainInteger(text);
    return value && *value >= 0;
}

}  // namespace

void PlanningField::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    // By index over the list as it stands: a listener may write this field again, which
    // notifies everybody anew before this round goes on.
    for (std::size_t i = 0; i < m_listeners.size(); ++i) {
        const std::function<void()> listener = m_listeners[i];
        listener();
    }
}

void PlanningControllers::dispose() {
    for (PlanningField* field :
         {&salesSumController, &salesCountController, &averageCheckController, &dailyProfitController,
          &profitMarginController, &inventoryTurnoverController, &expenseSumController, &expenseCountController,
          &productCountController, &staffCountController, &branchCountController, &customerCountController,
          &purchaseSumController, &minPriceController, &maxPriceController, &averagePriceController,
          &typeCountController, &populationController, &competitorCountController})
        field->removeListeners();
}

namespace PlanningUtils {

const QStringList& monthNames() {
    static const QStringList names = {QStringLiteral("Yanvar"), QStringLiteral("Fevral"), QStringLiteral("Mart"),
                                      QStringLiteral("Aprel"),  QStringLiteral("May"),    QStringLiteral("Iyun"),
                                      QStringLiteral("Iyul"),   QStringLiteral("Avgust"), QStringLiteral("Sentabr"),
                                      QStringLiteral("Oktabr"), QStringLiteral("Noyabr"), QStringLiteral("Dekabr")};
    return names;
}

double parseNumber(const QString& text, double fallback) {
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u'.')
            cleaned.append(c);
    }
    if (cleaned.isEmpty())
        return fallback;
    toolkit::numbers::Syntax digitsOnly;
    digitsOnly.exponent = false;
    return toolkit::numbers::read(cleaned, digitsOnly).value_or(fallback);
}

double plainDecimal(const QString& text) {
    return toolkit::numbers::read(text).value_or(0);
}

std::optional<qint64> plainInteger(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

QString whole(double value) {
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return QString::number(std::round(value), 'f', 0);
}

void calculateYearlySales(PlanningControllers& form, const PlanningApply& apply) {
    const double dailyProfit = parseNumber(form.dailyProfitController.text());
    const double margin = parseNumber(form.profitMarginController.text(), 20);
    const double expenses = parseNumber(form.expenseSumController.text());
    if (dailyProfit > 0 && margin > 0 && margin <= 100) {
        const double yearly = (dailyProfit * 365 + expenses) / (margin / 100);
        apply([&form, yearly] { form.salesSumController.setText(whole(yearly)); });
        return;
    }
    apply([&form] { form.salesSumController.clear(); });
}

void onSumOrCountChanged(PlanningControllers& form, const PlanningApply& apply, const std::function<void()>& validate) {
    const double sum = plainDecimal(form.salesSumController.text());
    const qint64 count = plainInteger(form.salesCountController.text()).value_or(1);
    apply([&form, sum, count] {
        form.averageCheckController.setText(count < 1 ? QStringLiteral("0") : whole(sum / double(count)));
    });
    validate();
}

void onAverageChanged(PlanningControllers& form, const PlanningApply& apply, const std::function<void()>& validate) {
    const double sum = plainDecimal(form.salesSumController.text());
    const double average = plainDecimal(form.averageCheckController.text());
    // An average written from the count itself (rounded to a whole) gives that count back: the
    // count is left as it is, or it would creep one above the plan's months at each round.
    const std::optional<qint64> count = plainInteger(form.salesCountController.text());
    const bool fromCount = count && *count >= 1 && whole(sum / double(*count)) == form.averageCheckController.text();
    if (average > 0 && !fromCount) {
        const double sales = std::ceil(sum / average);
        apply([&form, sales] { form.salesCountController.setText(QString::number(sales, 'f', 0)); });
    }
    validate();
}

void validateForm(const PlanningControllers& form, const QString& deadlineTime, PlanningModels& record,
                  const PlanningApply& apply) {
    const bool valid = FormValidator::validateForm(form, deadlineTime);
    const bool prices = parseNumber(form.averagePriceController.text()) > 0 &&
                        parseNumber(form.minPriceController.text()) > 0 &&
                        parseNumber(form.maxPriceController.text()) > 0;
    const qint64 kinds = plainInteger(planWithoutBlanks(form.typeCountController.text())).value_or(0);
    const bool formValid = valid && prices && kinds > 0;
    apply([&record, formValid] { record.isFormValid = formValid; });
    qCDebug(lcPlanningForm).noquote() << "validateForm: sales" << form.salesSumController.text() << "count"
                                      << form.salesCountController.text() << "average"
                                      << form.averageCheckController.text() << "valid" << valid << "prices" << prices
                                      << "kinds" << kinds;
}

MonthlyValues<double> reorderedMonthlyPlan(const MonthlyValues<double>& monthlySales, const QDate& today) {
    MonthlyValues<double> ordered;
    const int first = today.month() - 1;
    for (int k = 0; k < 12; ++k) {
        const QString& name = monthNames()[(first + k) % 12];
        if (const std::optional<double> value = monthValue(monthlySales, name))
            ordered.append({name, *value});
    }
    return ordered;
}

QString monthNameToYearMonth(const QString& name, const QDate& today) {
    const int index = int(monthNames().indexOf(name));
    if (index < 0)
        return {};
    const int current = today.month();
    const int ahead = ((index + 1 - current) % 12 + 12) % 12;
    const int counted = current + ahead - 1;
    return QStringLiteral("%1-%2").arg(today.year() + counted / 12).arg(counted % 12 + 1, 2, 10, QLatin1Char('0'));
}

QStringList lowSeasonMonths(const QString& label) {
    static const QList<std::pair<QString, QStringList>> seasons = {
        {QStringLiteral("Baxor"), {QStringLiteral("Mart"), QStringLiteral("Aprel"), QStringLiteral("May")}},
        {QStringLiteral("Yoz"), {QStringLiteral("Iyun"), QStringLiteral("Iyul"), QStringLiteral("Avgust")}},
        {QStringLiteral("Kuz"), {QStringLiteral("Sentabr"), QStringLiteral("Oktabr"), QStringLiteral("Noyabr")}},
        {QStringLiteral("Qish"), {QStringLiteral("Dekabr"), QStringLiteral("Yanvar"), QStringLiteral("Fevral")}}};
    for (const auto& [name, months] : seasons) {
        if (name == label)
            return months;
    }
    return seasons[2].second;
}

double locationFactor(const QString& label) {
    return planFactorOf(
        {{QStringLiteral("Shahar"), 1.2}, {QStringLiteral("Tuman"), 1.0}, {QStringLiteral("Qishloq"), 0.8}}, label);
}

double businessTypeFactor(const QString& label) {
    return planFactorOf(
        {{QStringLiteral("Do‘kon"), 1.0}, {QStringLiteral("Distribyutor"), 1.5}, {QStringLiteral("Zavod"), 2.0}},
        label);
}

double salesTypeFactor(const QString& label) {
    return planFactorOf({{QStringLiteral("Ulgurji"), 1.3}, {QStringLiteral("Chakana"), 1.0}}, label);
}

void connectPlanningRules(PlanningControllers& form, PlanningModels& record, PlanningApply apply) {
    PlanningControllers* fields = &form;
    PlanningModels* plan = &record;
    const auto yearly = [fields, apply] { calculateYearlySales(*fields, apply); };
    const auto validate = [fields, plan, apply] { validateForm(*fields, plan->deadlineTime, *plan, apply); };
    const auto sumOrCount = [fields, apply, validate] { onSumOrCountChanged(*fields, apply, validate); };
    const auto average = [fields, apply, validate] { onAverageChanged(*fields, apply, validate); };
    for (PlanningField* field : {&form.inventoryTurnoverController, &form.dailyProfitController,
                                 &form.profitMarginController, &form.expenseSumController})
        field->addListener(yearly);
    for (PlanningField* field :
         {&form.salesSumController, &form.salesCountController, &form.averageCheckController,
          &form.expenseCountController, &form.productCountController, &form.staffCountController,
          &form.branchCountController, &form.customerCountController, &form.purchaseSumController})
        field->addListener(validate);
    form.salesSumController.addListener(sumOrCount);
    form.salesCountController.addListener(sumOrCount);
    form.averageCheckController.addListener(average);
}

}  // namespace PlanningUtils

namespace FormValidator {

bool validateForm(const PlanningControllers& form, const QString& formattedDeadlineTime) {
    using PlanningUtils::plainDecimal;
    const QString& sales = form.salesSumController.text();
    const bool required =
        !sales.isEmpty() && plainDecimal(QString(sales).remove(u' ')) > 0 &&
        !form.salesCountController.text().isEmpty() && planIntegerAbove(form.salesCountController.text(), 0) &&
        planIntegerAbove(form.productCountController.text(), 0) && plainDecimal(form.expenseSumController.text()) > 0 &&
        planIntegerAbove(form.expenseCountController.text(), 0) &&
        plainDecimal(form.averageCheckController.text()) > 0 && !formattedDeadlineTime.isEmpty();
    const bool optional = planEmptyOrNotNegative(form.staffCountController.text()) &&
                          planEmptyOrNotNegative(form.customerCountController.text()) &&
                          planEmptyOrNotNegative(form.branchCountController.text());
    const bool prices = PlanningUtils::parseNumber(form.averagePriceController.text()) > 0 &&
                        PlanningUtils::parseNumber(form.minPriceController.text()) > 0 &&
                        PlanningUtils::parseNumber(form.maxPriceController.text()) > 0;
    return required && optional && prices;
}

}  // namespace FormValidator

namespace DateUtilsw {

QString calculateDeadlineTime(const QList<std::pair<QString, int>>& durations, const QString& label,
                              const QDateTime& now) {
    int days = 30;
    for (const auto& [name, span] : durations) {
        if (name == label)
            days = span;
    }
    return now.addSecs(qint64(days) * 24 * 3600).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

}  // namespace DateUtilsw

void calculateMonthlyPlans(PlanningControllers& form, PlanningModels& record, const QList<CategoryExpense>& expenses,
                           const PlanningApply& setState) {
    using namespace PlanningUtils;
    calculateYearlySales(form, planRunOnly());
    const double yearly = plainDecimal(form.salesSumController.text());
    const double dailyProfit = parseNumber(form.dailyProfitController.text());
    const double margin = parseNumber(form.profitMarginController.text(), 20);
    const double expenseSum = parseNumber(form.expenseSumController.text());
    const qint64 customers = plainInteger(form.customerCountController.text()).value_or(1);
    const QString lowSeason = record.lowSeasons.isEmpty() ? QStringLiteral("Kuz") : record.lowSeasons.first();
    const QStringList lowMonths = lowSeasonMonths(lowSeason);
    const double location = locationFactor(record.location);
    const double businessType = businessTypeFactor(record.businessType);
    const double salesType = salesTypeFactor(record.salesType);
    double entered = 0;
    for (const CategoryExpense& expense : expenses)
        entered += double(expense.amount);
    const double expenseImpact = entered > 0 ? entered / expenseSum * 0.1 + 1 : 1;
    const double averageSale = yearly / (double(customers) * 12);

    MonthlyValues<double> sales;
    MonthlyValues<qint64> counts;
    MonthlyValues<double> profits;
    for (const QString& month : monthNames()) {
        const double season = lowMonths.contains(month) ? 0.8 : 1.1;
        const double monthSales = yearly / 12 * season * location * businessType * salesType * expenseImpact;
        const double salesPerSale = monthSales / averageSale;
        if (!std::isfinite(salesPerSale))
            throw PlainException(QStringLiteral("Oylik savdo sonini hisoblab bo‘lmadi: yillik savdo summasi 0"));
        sales.append({month, monthSales});
        counts.append({month, qint64(std::ceil(salesPerSale))});
        profits.append({month, margin / 100 * monthSales});
    }

    setState([&] {
        record.monthlySales = sales;
        record.monthlySalesCount = counts;
        record.monthlyProfit = profits;
        record.averageCheck = averageSale;
        form.salesSumController.setText(whole(yearly));
        form.salesCountController.setText(QString::number(customers * 12));
        form.averageCheckController.setText(whole(averageSale));
    });
    record.monthlySales = sales;
    record.monthlySalesCount = counts;
    record.monthlyProfit = profits;
    double total = 0;
    qint64 totalCount = 0;
    for (qsizetype i = 0; i < sales.size(); ++i) {
        total += sales[i].second;
        totalCount += counts[i].second;
    }
    if (totalCount > 0) {
        record.averageCheck = total / double(totalCount);
        form.salesSumController.setText(whole(total));
        form.salesCountController.setText(QString::number(totalCount));
        form.averageCheckController.setText(whole(total / double(totalCount)));
    }
    form.dailyProfitController.setText(whole(dailyProfit));
    qCInfo(lcPlanningForm).noquote() << "Monthly plans: low season" << lowSeason << "location" << record.location
                                     << location << "business type" << record.businessType << businessType
                                     << "sales type" << record.salesType << salesType << "expense impact"
                                     << expenseImpact;
    for (qsizetype i = 0; i < sales.size(); ++i)
        qCDebug(lcPlanningForm).noquote() << sales[i].first << sales[i].second << counts[i].second << profits[i].second;
}

}  // namespace kavsar::reports
