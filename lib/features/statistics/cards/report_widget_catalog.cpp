#include "features/statistics/cards/report_widget_catalog.h"

namespace kavsar::statistics {

const QList<ReportWidgetDefinition>& reportWidgetCatalog() {
    const auto kind = [](const char* key, const char* title, const char* description, const char* icon, QRgb colour) {
        return ReportWidgetDefinition{QString::fromUtf8(key), QString::fromUtf8(title), QString::fromUtf8(description),
                                      QString::fromLatin1(icon), QColor::fromRgba(colour)};
    };
    static const QList<ReportWidgetDefinition> catalog{
        kind("products_top_selling", "Eng ko‘p sotilgan mahsulotlar", "Sotilgan miqdor bo‘yicha yetakchi mahsulotlar",
             "emoji_events", 0xFF2563EB),
        kind("products_top_profit", "Eng ko‘p foyda bergan mahsulotlar", "Foyda summasi bo‘yicha yetakchi mahsulotlar",
             "bar_chart", 0xFF16A34A),
        kind("products_unsold", "Uzoq vaqt sotilmagan mahsulotlar", "Uzoq vaqt harakatsiz qolgan mahsulotlar",
             "warning_amber", 0xFFDC2626),
        kind("warehouse_buy_value", "Ombor kirim qiymati", "Ombordagi mahsulotlarning tannarx bo‘yicha qiymati",
             "inventory_2", 0xFF2563EB),
        kind("warehouse_sale_value", "Ombor sotuv qiymati", "Ombordagi mahsulotlarning sotuv bo‘yicha qiymati", "sell",
             0xFF0F766E),
        kind("warehouse_margin", "Ombor marjasi", "Ombordagi taxminiy foyda va marja foizi", "pie_chart", 0xFFF59E0B),
        kind("sales_summary", "Savdo umumiy ko‘rsatkichlari", "Savdo summasi, soni va o‘rtacha chek", "point_of_sale",
             0xFF4F46E5),
        kind("sales_daily_chart", "Kunlik savdo grafigi", "Joriy va oldingi davr savdo dinamikasi", "show_chart",
             0xFF0891B2),
        kind("purchases_summary", "Xaridlar umumiy ko‘rsatkichlari", "Xaridlar summasi, qarz va to‘lovlar",
             "shopping_cart", 0xFFF97316),
        kind("supplier_debtors", "Eng ko‘p qarzdor ta’minotchilar", "Ta’minotchilar qarzdorligi reytingi",
             "local_shipping", 0xFF16A34A),
        kind("customers_summary", "Mijozlar ko‘rsatkichlari", "Mijozlar soni, faolligi va qarzdorligi", "people",
             0xFF0891B2),
        kind("employees_kpi", "Hodimlar KPI ko‘rsatkichlari", "Hodimlar savdosi va KPI natijalari", "badge",
             0xFF7C3AED),
        kind("profit_expense_summary", "Foyda va xarajatlar", "Daromad, xarajat va sof foyda taqqoslanishi",
             "account_balance", 0xFFDB2777),
        kind("expense_categories", "Xarajat kategoriyalari", "Xarajatlarning kategoriyalar bo‘yicha taqsimoti",
             "receipt_long", 0xFFDC2626),
        kind("growth_gauge", "O‘sish ko‘rsatkichi", "Savdo va biznes o‘sishining umumiy ko‘rsatkichi", "speed",
             0xFF475569),
        kind("growth_forecast_cards", "O‘sish prognozi kartalari",
             "Savdo, xarid, buyurtma va ishlab chiqarish prognozi", "trending_up", 0xFF64748B),
        kind("production_summary", "Ishlab chiqarish ko‘rsatkichlari", "Ishlab chiqarish hajmi va tannarx natijalari",
             "precision_manufacturing", 0xFFD97706),
        kind("deleted_sales_summary", "Qaytarilgan savdolar", "Qaytarilgan va bekor qilingan savdolar", "delete_sweep",
             0xFFEA580C),
        kind("total_balance_summary", "Umumiy balans", "Biznes aktivlari va majburiyatlari umumiy balansi",
             "account_balance_wallet", 0xFF123B78),
    };
    return catalog;
}

const ReportWidgetDefinition* findReportWidget(const QString& key) {
    for (const ReportWidgetDefinition& definition : reportWidgetCatalog()) {
        if (definition.key == key)
            return &definition;
    }
    return nullptr;
}

const ReportWidgetDefinition& reportWidgetDefinition(const QString& key) {
    const ReportWidgetDefinition* found = findReportWidget(key);
    return found ? *found : reportWidgetCatalog().first();
}

}  // namespace kavsar::statistics
