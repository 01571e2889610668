#include "features/role_dashboards/panels/widget_panel.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/repositories/failure_text.h"
#include "toolkit/json/json.h"

#include <QHash>

#include <boost/json.hpp>

namespace kavsar::role_dashboards {

const QList<WidgetPanelRow>& widgetPanelRows() {
    static const QList<WidgetPanelRow> rows{
        {{QStringLiteral("super_small_1"), QStringLiteral("super_small_2"), QStringLiteral("super_small_3"),
          QStringLiteral("super_small_4"), QStringLiteral("super_small_5")},
         QStringLiteral("Juda kichik widget"),
         true,
         380},
        {{QStringLiteral("small_1"), QStringLiteral("small_2"), QStringLiteral("small_3")},
         QStringLiteral("Kichik widget"),
         false,
         430},
        {{QStringLiteral("medium_1"), QStringLiteral("medium_2")}, QStringLiteral("O‘rta widget"), false, 430},
        {{QStringLiteral("full_1")}, QStringLiteral("To‘liq enli widget"), false, 430},
        {{QStringLiteral("large_1"), QStringLiteral("large_2")}, QStringLiteral("Katta widget"), false, 430},
    };
    return rows;
}

QString widgetPanelText(const boost::json::object& panel, const char* key) {
    const boost::json::value* value = panel.if_contains(key);
    if (!value || value->is_null())
        return {};
    return toolkit::json::anyAsText(*value, key);
}

QList<std::pair<QString, QString>> widgetPanelSlotEntries(const boost::json::object& panel) {
    QList<std::pair<QString, QString>> entries;
    const boost::json::value* slots = panel.if_contains("slots");
    if (!slots || !slots->is_object())
        return entries;
    for (const auto& entry : slots->get_object()) {
        if (entry.value().is_null())
            continue;
        const QString value = toolkit::json::anyAsText(entry.value(), entry.key());
        if (value.isEmpty())
            continue;
        entries.append({toolkit::json::toQString(entry.key()), value});
    }
    return entries;
}

QString normalizedWidgetKind(const QString& value) {
    static const QHash<QString, QString> older{
        {QStringLiteral("report_products"), QStringLiteral("products_top_selling")},
        {QStringLiteral("report_warehouse"), QStringLiteral("warehouse_sale_value")},
        {QStringLiteral("report_sales"), QStringLiteral("sales_summary")},
        {QStringLiteral("report_purchases"), QStringLiteral("purchases_summary")},
        {QStringLiteral("report_customers"), QStringLiteral("customers_summary")},
        {QStringLiteral("report_suppliers"), QStringLiteral("supplier_debtors")},
        {QStringLiteral("report_profit_loss"), QStringLiteral("profit_expense_summary")},
        {QStringLiteral("report_expenses"), QStringLiteral("expense_categories")},
        {QStringLiteral("report_growth"), QStringLiteral("growth_forecast_cards")},
        {QStringLiteral("report_production"), QStringLiteral("production_summary")},
        {QStringLiteral("report_deleted_sales"), QStringLiteral("deleted_sales_summary")},
        {QStringLiteral("report_balance"), QStringLiteral("total_balance_summary")},
    };
    return older.value(value, value);
}

QString saveFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const PlainException& plain) {
        return plain.text();
    } catch (...) {
        return shownReason(std::current_exception());
    }
}

}  // namespace kavsar::role_dashboards
