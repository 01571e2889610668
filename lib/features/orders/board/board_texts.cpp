#include "features/orders/board/board_texts.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/orders/detail/order_detail_text.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>

#include <cmath>

namespace kavsar::orders {

namespace {

QString twoDigits(qint64 value) {
    return QString::number(value).rightJustified(2, u'0');
}

}  // namespace

QString orderMoney(double amount, const Tr& tr, const AppNumberFormatter& money) {
    const qint64 whole = std::isfinite(amount) ? qint64(std::llround(amount)) : 0;
    return tr.text(QStringLiteral("order_board.money")).replace(QStringLiteral("{amount}"), money.format(double(whole), 0));
}

double orderRemainder(double total, double advance) {
    const double rest = toolkit::numbers::roundMoney(total - advance);
    return rest > 0 ? rest : 0.0;
}

QString arrivalText(qint64 createdAt, qint64 now, const Tr& tr) {
    if (createdAt < 1)
        return tr.text(QStringLiteral("order_board.no_time"));
    const QDateTime arrived = QDateTime::fromMSecsSinceEpoch(createdAt);
    const QString time = twoDigits(arrived.time().hour()) + u':' + twoDigits(arrived.time().minute());
    if (arrived.date() == QDateTime::fromMSecsSinceEpoch(now).date())
        return tr.text(QStringLiteral("order_board.today")).replace(QStringLiteral("{time}"), time);
    const QDate date = arrived.date();
    return twoDigits(date.day()) + u'.' + twoDigits(date.month()) + u'.' + QString::number(date.year()) + u' ' + time;
}

std::optional<QString> countdownText(qint64 remainingMs, const Tr& tr) {
    if (remainingMs <= 0)
        return std::nullopt;
    const qint64 seconds = remainingMs / 1000;
    const qint64 days = seconds / 86400;
    const QString clock = dayClockText(seconds);
    if (days < 1)
        return clock;
    return tr.text(QStringLiteral("order_board.days"))
        .replace(QStringLiteral("{days}"), QString::number(days))
        .replace(QStringLiteral("{time}"), clock);
}

}  // namespace kavsar::orders
