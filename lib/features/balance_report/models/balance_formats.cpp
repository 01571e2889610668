#include "features/balance_report/models/balance_formats.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/count_words.h"
#include "toolkit/numbers/money.h"

#include <algorithm>
#include <cmath>

namespace kavsar::balance_report {

QString balanceNumber(double value, int fractionDigits) {
    if (!std::isfinite(value))
        return kBalanceDash;
    fractionDigits = std::clamp(fractionDigits, 0, 6);
    // Rounded on the scaled magnitude, so a half goes away from zero on either side.
    const double scaled = std::round(std::abs(value) * std::pow(10.0, fractionDigits));
    QString digits = QString::number(scaled, 'f', 0);
    if (digits.size() <= fractionDigits)
        digits = digits.rightJustified(fractionDigits + 1, u'0');
    const QString whole = digits.left(digits.size() - fractionDigits);
    QString text = groupDigits(whole, QStringLiteral(" "));
    if (fractionDigits > 0)
        text += u'.' + digits.right(fractionDigits);
    // A value that rounds to zero is written without a sign.
    return value < 0 && scaled != 0 ? u'-' + text : text;
}

QString balanceSom(const Tr& tr, const AppNumberFormatter& money, double value) {
    return balanceMoney(money, value) + u' ' + ShownUnits::som(tr, ShownUnits::Spelling::Turned);
}

QString balanceDollar(const AppNumberFormatter& money, double value) {
    return QStringLiteral("$ ") + balanceMoney(money, value);
}

QString balanceMoney(const AppNumberFormatter& money, double value) {
    if (!std::isfinite(value))
        return kBalanceDash;
    // A sum that rounds to zero is written without a sign.
    const double cents = toolkit::numbers::roundMoney(value);
    return money.format(cents == 0.0 ? 0.0 : cents);
}

QString balanceInteger(double value) {
    return balanceNumber(value, 0);
}

QString balanceCount(const Tr& tr, qint64 count, const QString& key) {
    return tr.text(key + u'.' + pluralForm(tr.language(), count)).arg(balanceInteger(double(count)));
}

QString balanceDate(const std::optional<QDateTime>& time) {
    if (!time || !time->isValid())
        return kBalanceDash;
    return time->toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

}  // namespace kavsar::balance_report
