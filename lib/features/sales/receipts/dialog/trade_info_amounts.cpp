#include "features/sales/receipts/dialog/trade_info_amounts.h"

#include "core/formats/number_format.h"
#include "core/records/trade/trade_info_model.h"
#include "kit/style/shown_units.h"
#include "toolkit/json/json.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kavsar::sales {

namespace {

// The detail's dollar unit price, or none when no dollar figure of the line is above 0.
std::optional<double> dollarUnitPriceOf(const TradeProductList& line) {
    const double quantity = line.tradedQuantity;
    if (line.totalSalePriceDollar > 0 && quantity != 0)
        return line.totalSalePriceDollar / quantity;
    if (line.product && line.product->salePriceDollar > 0)
        return line.product->salePriceDollar;
    if (line.productTypePrice && line.productTypePrice->salePriceDollar > 0)
        return line.productTypePrice->salePriceDollar;
    return std::nullopt;
}

double somUnitPriceOf(const TradeProductList& line) {
    return line.tradedQuantity == 0 ? 0.0 : line.totalSalePrice / line.tradedQuantity;
}

double paidFrom(const TradeInfoModel& sale, bool dollar, double products) {
    if (!dollar)
        return sale.trade.paidSum;
    return sale.trade.paidSumDollar > 0 ? sale.trade.paidSumDollar : products;
}

double debtFrom(const TradeInfoModel& sale, bool dollar, double products) {
    if (!dollar)
        return sale.trade.debtSum;
    if (sale.trade.debtSumDollar > 0)
        return sale.trade.debtSumDollar;
    return std::max(0.0, products - paidFrom(sale, dollar, products));
}

}  // namespace

bool isDollarCurrency(const QString& dollar) {
    const QString text = dollar.trimmed().toUpper();
    return text == u"DOLLAR" || text == u"USD" || text == u"$" || text == u"TRUE";
}

bool isDollarTrade(const TradeInfoModel& sale) {
    if (isDollarCurrency(sale.trade.dollar) || sale.trade.paidSumDollar > 0 || sale.trade.debtSumDollar > 0)
        return true;
    return std::any_of(sale.tradeProductList.begin(), sale.tradeProductList.end(), [](const TradeProductList& line) {
        return line.totalSalePriceDollar > 0 ||
               (line.product && line.product->saleDollar && line.product->salePriceDollar > 0) ||
               (line.productTypePrice && line.productTypePrice->salePriceDollar > 0);
    });
}

double productUnitPrice(const TradeProductList& line, bool dollar) {
    if (dollar) {
        if (const std::optional<double> price = dollarUnitPriceOf(line))
            return *price;
    }
    return somUnitPriceOf(line);
}

double productTotalPrice(const TradeProductList& line, bool dollar) {
    if (!dollar)
        return line.totalSalePrice;
    if (line.totalSalePriceDollar > 0)
        return line.totalSalePriceDollar;
    return productUnitPrice(line, true) * line.tradedQuantity;
}

double productsTotal(const TradeInfoModel& sale) {
    double total = 0;
    for (const TradeProductList& line : sale.tradeProductList)
        total += productTotalPrice(line, true);
    return total;
}

double tradeTotal(const TradeInfoModel& sale, bool dollar) {
    return dollar ? productsTotal(sale) : sale.trade.totalSum;
}

double paidAmount(const TradeInfoModel& sale, bool dollar) {
    return paidFrom(sale, dollar, productsTotal(sale));
}

double debtAmount(const TradeInfoModel& sale, bool dollar) {
    return debtFrom(sale, dollar, productsTotal(sale));
}

double summaryProductsTotal(const TradeInfoModel& sale) {
    double total = 0;
    for (const TradeProductList& line : sale.tradeProductList)
        total += productUnitPrice(line, true) * line.tradedQuantity;
    return total;
}

TradeAmounts summaryAmounts(const TradeInfoModel& sale, bool dollar) {
    const double products = summaryProductsTotal(sale);
    return {.total = dollar ? products : sale.trade.totalSum,
            .paid = paidFrom(sale, dollar, products),
            .debt = debtFrom(sale, dollar, products)};
}

QString formatMoneyNumber(const QString& decimalSeparator, const QString& groupSeparator, double value) {
    const QString fixed = QString::number(std::abs(value), 'f', 2);
    const qsizetype point = fixed.indexOf(u'.');
    const QString whole = point < 0 ? fixed : fixed.left(point);
    const QString fraction = point < 0 ? QStringLiteral("00") : fixed.mid(point + 1);
    // A value that rounds to zero keeps no minus sign.
    const bool negative = value < 0 && fixed != u"0.00";
    return (negative ? QStringLiteral("-") : QString()) + groupDigits(whole, groupSeparator) + decimalSeparator +
           fraction;
}

QString formatTradeMoneyValue(bool dollar, double value) {
    if (dollar)
        return QStringLiteral("$") + formatMoneyNumber(QStringLiteral("."), QStringLiteral(","), value);
    return formatMoneyNumber(QStringLiteral(","), QStringLiteral(" "), value) + QStringLiteral(" so'm");
}

QString formatTradeMoneyValue(const Tr& tr, const AppNumberFormatter& formatter, bool dollar, double value) {
    if (dollar)
        return QStringLiteral("$") + formatter.format(value);
    return formatter.format(value) + u' ' + ShownUnits::som(tr);
}

QString tradeLineName(const TradeProductList& line) {
    if (line.product && !line.product->name.isEmpty())
        return line.product->name;
    if (line.productTypePrice && !line.productTypePrice->name.isEmpty())
        return line.productTypePrice->name;
    return QStringLiteral("No Name");
}

QString tradeQuantityText(double quantity) {
    return QString::fromStdString(toolkit::json::formatDecimal(std::isfinite(quantity) ? quantity : 0));
}

}  // namespace kavsar::sales
