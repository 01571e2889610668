#include "features/orders/dialogs/workflow_amounts.h"

#include "core/formats/number_format.h"
#include "kit/style/shown_units.h"
#include "toolkit/numbers/money.h"
#include "toolkit/numbers/number_reader.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace kavsar::orders {

namespace {

QString cleanAmountText(QString text) {
    text.remove(u' ');
    text.replace(u',', u'.');
    return text;
}

}  // namespace

QString workflowNumber(double value) {
    const bool whole = std::isfinite(value) && value == std::trunc(value);
    const QString written = QString::number(value, 'f', whole ? 0 : 2);
    const qsizetype point = written.indexOf(u'.');
    QString wholePart = point < 0 ? written : written.left(point);
    const bool negative = wholePart.startsWith(u'-');
    if (negative)
        wholePart.remove(0, 1);
    QString result = (negative ? QStringLiteral("-") : QString()) + groupDigits(wholePart, QStringLiteral(" "));
    if (point >= 0)
        result += written.mid(point);
    return result;
}

QString workflowMoney(const Tr& tr, const AppNumberFormatter& money, double value) {
    return money.format(value) + u' ' + ShownUnits::som(tr, ShownUnits::Spelling::Turned);
}

WorkflowProductLines workflowProductLines(const Waiting& order) {
    WorkflowProductLines lines;
    lines.reserve(order.waitingProductList.size());
    for (const WaitingProductDtoList& product : order.waitingProductList) {
        WaitingProductUpdate line;
        line.productId = product.productId.value_or(QString());
        line.productTypePriceId = product.productTypePriceId.value_or(QString());
        line.productName = product.productName;
        line.quantity = product.quantity;
        line.salePrice = product.salePrice;
        line.totalPrice = toolkit::numbers::roundMoney(product.quantity * product.salePrice);
        line.availableAmount = product.amount;
        lines.append(line);
    }
    return lines;
}

std::optional<double> parseWorkflowNumber(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    const QString clean = cleanAmountText(*text);
    if (clean.isEmpty())
        return std::nullopt;
    return toolkit::numbers::read(clean, {.decimalSeparator = u'.', .groupSeparator = {}, .exponent = false});
}

double workflowProductsTotal(const WorkflowProductLines& lines) {
    double total = 0.0;
    for (const WaitingProductUpdate& line : lines)
        total += line.quantity * line.salePrice;
    return total;
}

double workflowRemainingAfterProducts(const WorkflowProductLines& lines, double advancePayment) {
    using toolkit::numbers::roundMoney;
    return std::max(0.0, roundMoney(roundMoney(workflowProductsTotal(lines)) - roundMoney(advancePayment)));
}

bool workflowHasInsufficientProduct(const WorkflowProductLines& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const WaitingProductUpdate& line) {
        return line.availableAmount && line.quantity > *line.availableAmount;
    });
}

WorkflowAmountInputFormatter::Value WorkflowAmountInputFormatter::formatEditUpdate(const Value& oldValue,
                                                                                   const Value& newValue) const {
    if (newValue.text.isEmpty())
        return newValue;
    const QString clean = cleanAmountText(newValue.text);
    const int cursor = std::clamp(newValue.cursor, 0, int(newValue.text.size()));
    const QString cleanPrefix = cleanAmountText(newValue.text.left(cursor));
    static const QRegularExpression amount(QStringLiteral("^\\d*(\\.\\d*)?$"));
    if (!amount.match(clean).hasMatch())
        return oldValue;
    const qsizetype point = clean.indexOf(u'.');
    QString wholePart = point < 0 ? clean : clean.left(point);
    if (wholePart.isEmpty())
        wholePart = QStringLiteral("0");
    QString text = groupDigits(wholePart, QStringLiteral(" "));
    if (point >= 0)
        text += u'.' + clean.mid(point + 1);
    const int wanted = int(std::min(clean.size(), cleanPrefix.size()));
    int counted = 0;
    int position = 0;
    while (position < text.size() && counted < wanted) {
        if (text.at(position) != u' ')
            ++counted;
        ++position;
    }
    return {text, position};
}

}  // namespace kavsar::orders
