#include "features/reports/planning/widgets/plan_fact_sections.h"

#include "core/translation/tr.h"
#include "features/reports/planning/widgets/plan_cards.h"
#include "features/reports/planning/widgets/timeline_screen.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace kavsar::reports {

namespace {

// A figure of the record: a number, or a number the server wrote as text; anything else 0.
double figure(const toolkit::json::Reader& record, std::string_view key, double fallback = 0) {
    const boost::json::value* value = record.find(key);
    if (!value)
        return fallback;
    if (value->is_number())
        return value->to_number<double>();
    return fallback;
}

}  // namespace

void addPlanFactSections(QVBoxLayout& layout, const boost::json::object& record, const NumberFormatStore& formats,
                         const Tr& tr, QWidget* parent) {
    const toolkit::json::Reader reader(record);
    const double plannedSum = figure(reader, "planningSalesSum");
    const double actualSum = figure(reader, "salesSumFakt");
    const double plannedAverage = figure(reader, "planningAverageCheck");
    const double actualCount = figure(reader, "salesCountFakt");
    const double actualAverage = actualCount > 0 ? actualSum / actualCount : 0;
    layout.addWidget(new SalesComparisonCard(QStringLiteral("Savdo summasi"), plannedSum, actualSum, plannedAverage,
                                             actualAverage, formats, tr, parent));
    const int gaugePlanned = static_cast<int>(figure(reader, "planningSalesCount", 1));
    const int countedPlan = static_cast<int>(figure(reader, "planningSalesCount"));
    if (gaugePlanned == 0 && actualCount == 0) {
        auto* none = new QLabel(parent);
        none->setObjectName(QStringLiteral("planFactNoCounts"));
        none->setTextFormat(Qt::PlainText);
        none->setAlignment(Qt::AlignCenter);
        bindText(*none, tr, QStringLiteral("Reja va fakt ma'lumotlari mavjud emas"));
        layout.addWidget(none);
    } else {
        layout.addWidget(new SalesGaugeChartCard(gaugePlanned, static_cast<int>(actualCount), tr, parent));
    }
    auto* timeline = new TimelineScreen(plannedSum, actualSum, countedPlan, static_cast<int>(actualCount),
                                        plannedAverage, actualAverage, formats, tr, parent);
    timeline->setFixedHeight(400);
    layout.addWidget(timeline);
    const boost::json::value* expenses = reader.find("expenseCategoryDetails");
    if (!expenses || !expenses->is_array())
        return;
    for (const boost::json::value& element : expenses->get_array()) {
        if (!element.is_object())
            continue;
        const toolkit::json::Reader expense(element.get_object());
        layout.addWidget(new ExpenseCategoryDetailCard(expense.text("title"), figure(expense, "plannedSum"),
                                                       figure(expense, "faktSum"), formats, tr, parent));
    }
}

}  // namespace kavsar::reports
