#include "features/counter/widgets/counter_context.h"

#include <cmath>

namespace kavsar::counter {

QString formatQuantity(const AppNumberFormatter& formatter, double quantity) {
    const bool whole = std::floor(quantity) == quantity;
    return formatter.format(quantity, whole ? 0 : 3);
}

QString formatCounterMoney(const AppNumberFormatter& formatter, double amount, bool isDollar) {
    if (!isDollar)
        return formatter.format(amount, 0);
    if (!formatter.config().decimalSeparator.isEmpty())
        return formatter.format(amount, 2);
    const QString plain = QString::number(std::abs(amount), 'f', 2);
    const qsizetype point = plain.indexOf(u'.');
    const double whole = plain.left(point).toDouble();
    const QString text = formatter.format(whole, 0) + u'.' + plain.mid(point + 1);
    return amount < 0 ? QStringLiteral("-") + text : text;
}

QString shownCounterFailure(const Tr& tr, const QString& text) {
    const QString whole = tr.text(text);
    if (whole != text || text.isEmpty())
        return whole;
    const qsizetype colon = text.indexOf(QStringLiteral(": "));
    if (colon < 0)
        return text;
    const QString phrase = text.left(colon + 2);
    const QString worded = tr.text(phrase);
    // A text that does not begin with a phrase of ours is the server's.
    if (worded == phrase)
        return text;
    return worded + shownCounterFailure(tr, text.mid(colon + 2));
}

double lineUnitPrice(const ProductTraderDto& line, bool dollarSale) {
    return dollarSale ? line.salePriceDollar : line.salePrice;
}

double lineTotal(const ProductTraderDto& line, bool dollarSale) {
    return roundMoney(line.tradedQuantity * lineUnitPrice(line, dollarSale));
}

double productPrice(const ProductForTradeModel& product, bool wholesale, bool dollarSale) {
    if (wholesale)
        return dollarSale ? product.grossPriceDollar : product.grossPrice;
    return dollarSale ? product.salePriceDollar : product.salePrice;
}

}  // namespace kavsar::counter
