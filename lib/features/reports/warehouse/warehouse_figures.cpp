#include "features/reports/warehouse/warehouse_figures.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/reports/models/report_values.h"
#include "kit/style/shown_units.h"
#include "toolkit/numbers/money.h"

#include <cmath>

namespace kavsar::reports {

namespace {

const QString kNoFigure = QStringLiteral("—");

}  // namespace

double WarehouseFigures::inCurrency(double som) const {
    return dollars && dollarRate > 0 ? som / dollarRate : som;
}

double WarehouseFigures::displayProfit() const {
    return toolkit::numbers::roundMoney(inCurrency(saleTotal)) - toolkit::numbers::roundMoney(inCurrency(buyTotal));
}

bool WarehouseFigures::shown() const {
    return std::isfinite(buyTotal) && std::isfinite(saleTotal);
}

QString WarehouseFigures::profitPercentText() const {
    if (!shown())
        return kNoFigure;
    if (saleTotal <= 0)
        return QStringLiteral("0%");
    return QString::number((saleTotal - buyTotal) / saleTotal * 100.0, 'f', 1) + u'%';
}

double WarehouseFigures::gaugeFill() const {
    if (!shown() || saleTotal <= 0 || saleTotal - buyTotal <= 0)
        return 0.0;
    return (saleTotal - buyTotal) / saleTotal;
}

QString WarehouseFigures::formatCurrency(double amountInCurrency, const Tr& tr, const NumFormatConfig& format) const {
    if (!std::isfinite(amountInCurrency))
        return kNoFigure;
    const QString figure = compactNumber(toolkit::numbers::roundMoney(amountInCurrency), tr.language(), format);
    return dollars ? QStringLiteral("$") + figure : figure + u' ' + ShownUnits::som(tr);
}

}  // namespace kavsar::reports
