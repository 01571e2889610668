#include "features/reports/planning/widgets/plan_fact_sections.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/reports/planning/widgets/plan_cards.h"
#include "features/reports/planning/widgets/plan_progress_cards.h"
#include "features/reports/planning/widgets/timeline_screen.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <cmath>

namespace kavsar::reports {

namespace {

// A figure of the record: a number, or the fallback for anything else.
double planFigure(const toolkit::json::Reader& record, std::string_view key, double fallback = 0) {
    const boost::json::value* value = record.find(key);
    if (!value || !value->is_number())
        return fallback;
    return value->to_number<double>();
}

// A count of the record in its own text form, "0" when missing.
QString planCountText(const toolkit::json::Reader& record, std::string_view key) {
    const boost::json::value* value = record.find(key);
    if (!value)
        return QStringLiteral("0");
    return toolkit::json::anyAsText(*value);
}

// A figure as the figure cards read it: numbers written with the user's decimal separator and
// no grouping, so a fraction keeps its point whatever separators the format uses.
QString planFigureText(const toolkit::json::Reader& record, std::string_view key, const NumFormatConfig& config) {
    const boost::json::value* value = record.find(key);
    if (!value)
        return QStringLiteral("Noma'lum");
    if (!value->is_number())
        return toolkit::json::anyAsText(*value);
    if (!value->is_double())
        return toolkit::json::anyAsText(*value);
    QString text = QString::fromStdString(toolkit::json::formatDecimal(value->get_double()));
    if (!config.decimalSeparator.isEmpty())
        text.replace(u'.', config.decimalSeparator);
    return text;
}

QLabel* planNote(const QString& key, const QString& name, const Tr& tr, QWidget* parent) {
    auto* note = new QLabel(parent);
    note->setObjectName(name);
    note->setTextFormat(Qt::PlainText);
    note->setAlignment(Qt::AlignCenter);
    bindText(*note, tr, key);
    return note;
}

}  // namespace

void addPlanFactSections(QVBoxLayout& layout, const boost::json::object& record, const NumberFormatStore& formats,
                         const Tr& tr, QWidget* parent, const QDateTime& now) {
    const toolkit::json::Reader reader(record);
    const double plannedSum = planFigure(reader, "planningSalesSum");
    const double actualSum = planFigure(reader, "salesSumFakt");
    const double plannedAverage = planFigure(reader, "planningAverageCheck");
    const double actualCount = planFigure(reader, "salesCountFakt");
    const double plannedCount = planFigure(reader, "planningSalesCount");
    const double gaugePlanned = planFigure(reader, "planningSalesCount", 1);
    const double actualAverage = actualCount > 0 ? actualSum / actualCount : 0;
    const double progress = gaugePlanned > 0 ? std::clamp(actualCount / gaugePlanned, 0.0, 1.0) * 100 : 0;
    const std::optional<QDateTime> deadline = formatSana::dateOf(reader.find("deadlineTime"));
    const std::optional<QDateTime> created = formatSana::dateOf(reader.find("createdAt"));
    const int daysLeft = deadline ? formatSana::calculateDaysLeft(QDateTime(deadline->date(), QTime()), now) : 0;
    const int daysPassed = created ? formatSana::calculateDaysLeft(now, QDateTime(created->date(), QTime())) : 0;

    layout.addWidget(new DateInfoCard(formatSana::formatDeadlineDate(reader.find("createdAt")),
                                      formatSana::formatDeadlineDate(reader.find("deadlineTime")), tr, parent));
    layout.addSpacing(30);
    layout.addWidget(new SalesComparisonCard(QStringLiteral("Savdo summasi"), plannedSum, actualSum, plannedAverage,
                                             actualAverage, formats, tr, parent));
    layout.addSpacing(30);
    if (plannedCount == 0 && actualCount == 0) {
        layout.addWidget(planNote(QStringLiteral("Reja va fakt ma'lumotlari mavjud emas"),
                                  QStringLiteral("planFactNoCounts"), tr, parent));
    } else if (gaugePlanned > 0) {
        layout.addWidget(new SalesGaugeChartCard(int(gaugePlanned), int(actualCount), tr, parent));
    } else {
        // The gauge has no scale for a plan of no sales at all.
        layout.addWidget(
            planNote(QStringLiteral("sales_plan.no_count_plan"), QStringLiteral("planFactNoCountPlan"), tr, parent));
    }
    layout.addSpacing(30);
    layout.addWidget(new PlanningChartCard(planCountText(reader, "planningSalesCount"),
                                           planCountText(reader, "salesCountFakt"), progress, daysLeft, daysPassed, tr,
                                           parent));
    layout.addSpacing(30);
    auto* timeline = new TimelineScreen(plannedSum, actualSum, int(plannedCount), int(actualCount), plannedAverage,
                                        actualAverage, formats, tr, parent);
    timeline->setFixedHeight(400);
    layout.addWidget(timeline);
    layout.addSpacing(16);
    if (const boost::json::value* expenses = reader.find("expenseCategoryDetails"); expenses && expenses->is_array()) {
        for (const boost::json::value& element : expenses->get_array()) {
            if (!element.is_object())
                continue;
            const toolkit::json::Reader expense(element.get_object());
            layout.addWidget(new ExpenseCategoryDetailCard(expense.text("title"), planFigure(expense, "plannedSum"),
                                                           planFigure(expense, "faktSum"), formats, tr, parent));
        }
    }
    layout.addSpacing(16);
    const NumFormatConfig config = formats.currentConfig();
    using Figure = SingleDataCard::Figure;
    const struct {
        const char* title;
        std::string_view planned;
        std::string_view actual;
        Figure figure;
    } figures[] = {
        {"Mijozlar Soni", "planningCustomerCount", "customerCountFakt", Figure::count},
        {"Filiallar Soni", "planningBranchCount", "branchCountFakt", Figure::count},
        {"Hodimlar Soni", "planningStaffCount", "staffCountFakt", Figure::count},
        {"Mahsulotlar Soni", "planningProductCount", "productCountFakt", Figure::count},
        {"Daromad Summasi", "planningProfitSum", "profitSumFakt", Figure::money},
    };
    for (const auto& shown : figures) {
        layout.addWidget(
            new SingleDataCard(QString::fromUtf8(shown.title), planFigureText(reader, shown.planned, config),
                               planFigureText(reader, shown.actual, config), formats, tr, parent, shown.figure));
    }
}

}  // namespace kavsar::reports
