#include "features/orders/detail/order_detail_text.h"

#include "core/formats/number_format.h"
#include "kit/style/shown_units.h"
#include "toolkit/numbers/money.h"

#include <QLocale>

#include <cmath>

namespace kavsar::orders {

namespace {

// Cents first, so a sum the server sent as 0.4999999 still rounds like 0.5; then whole
// so‘m, halves away from zero. What cannot be a sum reads as none.
qint64 wholeAmount(double amount) {
    if (!std::isfinite(amount))
        return 0;
    return static_cast<qint64>(std::round(toolkit::numbers::roundMoney(amount)));
}

}  // namespace

QString groupedSumText(const Tr& tr, const AppNumberFormatter& money, double amount) {
    return money.format(double(wholeAmount(amount)), 0) + u' ' + ShownUnits::som(tr, ShownUnits::Spelling::Turned);
}

QString wholeNumberText(double value) {
    return QString::number(wholeAmount(value));
}

QString lineQuantityText(double quantity) {
    if (!std::isfinite(quantity))
        return QStringLiteral("0");
    if (quantity == std::trunc(quantity))
        return QString::number(static_cast<qint64>(quantity));
    // printf rounds an exact half to even (1.125 to 1.12); a shop reads it as 1.13.
    const double hundredths = std::round(quantity * 100.0) / 100.0;
    return QString::number(hundredths, 'f', 2);
}

QString shortQuantityText(double quantity) {
    if (!std::isfinite(quantity))
        return QStringLiteral("0.0");
    QString text = QString::number(quantity, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

QString shortOrderId(const QString& id) {
    return id.size() > 8 ? id.left(8).toUpper() : id;
}

QString dayClockText(qint64 seconds) {
    const auto appendTwoDigits = [](QString& text, qint64 value) {
        text += QChar(u'0' + int(value / 10 % 10));
        text += QChar(u'0' + int(value % 10));
    };
    QString clock;
    clock.reserve(8);
    appendTwoDigits(clock, seconds / 3600 % 24);
    clock += u':';
    appendTwoDigits(clock, seconds / 60 % 60);
    clock += u':';
    appendTwoDigits(clock, seconds % 60);
    return clock;
}

QString timeLeftText(qint64 milliseconds, const QString& daysWord) {
    const qint64 seconds = milliseconds / 1000;
    const qint64 days = seconds / 86400;
    const QString clock = dayClockText(seconds);
    return days > 0 ? QString::number(days) + u' ' + daysWord + u' ' + clock : clock;
}

}  // namespace kavsar::orders
