#include "core/repositories/trade_payment_once.h"

#include "core/repositories/trade_repository.h"
#include "toolkit/numbers/money.h"

#include <boost/json/object.hpp>

#include <QStringList>

#include <cmath>

namespace kavsar {

namespace {

qint64 paymentCents(double amount) {
    return std::llround(toolkit::numbers::roundMoney(amount) * 100.0);
}

QCoro::Task<QString> likePaymentsHeld(TradeRepository& trades, QString tradeId, PaymentUploadModel payment) {
    const qsizetype held = co_await trades.countTradePayments(tradeId, payment);
    co_return QString::number(held);
}

QCoro::Task<RecordsNow> likePaymentsNow(TradeRepository& trades, QString tradeId, PaymentUploadModel payment) {
    const qsizetype held = co_await trades.countTradePayments(tradeId, payment);
    co_return RecordsNow{QString::number(held), QString::number(held - 1)};
}

QCoro::Task<QString> payIntoTrade(TradeRepository& trades, QString tradeId, boost::json::object payment) {
    const bool saved = co_await trades.addPaymentToTrade(std::move(payment), tradeId);
    if (!saved)
        throw TradePaymentRefused();
    co_return QString();
}

}  // namespace

QString tradePaymentIdentity(const QString& tradeId, const PaymentUploadModel& payment) {
    return QStringList{tradeId, payment.paymentMethodId, payment.isDollar ? QStringLiteral("$") : QString(),
                       QString::number(paymentCents(payment.paidSum)),
                       QString::number(paymentCents(payment.paidSumDollar))}
        .join(QChar(0x1f));
}

QCoro::Task<WriteResult> payIntoTradeOnce(WriteOnceAgainstRecords& payments, TradeRepository& trades, QString tradeId,
                                          boost::json::object payment, std::function<void()> whenFound) {
    const PaymentUploadModel shown = PaymentUploadModel::fromJson(payment);
    return payments.send(
        tradePaymentIdentity(tradeId, shown),
        [&trades, tradeId, shown] { return likePaymentsHeld(trades, tradeId, shown); },
        [&trades, tradeId, payment] { return payIntoTrade(trades, tradeId, payment); },
        [&trades, tradeId, shown] { return likePaymentsNow(trades, tradeId, shown); }, std::move(whenFound));
}

}  // namespace kavsar
