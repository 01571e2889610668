#include "features/reports/warehouse/warehouse_figures.h"

#include "core/translation/tr.h"
#include "features/reports/models/report_values.h"
#include "kit/style/shown_units.h"
#include "toolkit/numbers/money.h"

namespace kavsar::reports {

double WarehouseFigures::inCurrency(double som) const {
    return dollars && dollarRate > 0 ? som / dollarRate : som;
}

double WarehouseFigures::displayProfit() const {
    return toolkit::numbers::roundMoney(inCurrency(saleTotal)) - toolkit::numbers::roundMoney(inCurrency(buyTotal));
}

QString WarehouseFigures::profitPercentText() const {
    if (saleTotal <= 0)
        return QStringLiteral("0%");
    return QString::number((saleTotal - buyTotal) / saleTotal * 100.0, 'f', 1) + u'%';
}

double WarehouseFigures::gaugeFill() const {
    if (saleTotal <= 0 || saleTotal - buyTotal <= 0)
        return 0.0;
    return (saleTotal - buyTotal) / saleTotal;
}

QString WarehouseFigures::formatCurrency(double amountInCurrency, const Tr& tr) const {
    const QString figure = compactNumber(toolkit::numbers::roundMoney(amountInCurrency), tr.language());
    return dollars ? QStringLiteral("$") + figure : figure + u' ' + ShownUnits::som(tr);
}

}  // namespace kavsar::reports
