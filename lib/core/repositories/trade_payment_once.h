#pragma once

// A payment into a stored sale booked so that a lost answer never books it twice, from the
// counter and the instalments page alike. The sale's payments carry neither ids nor dates:
// how many like it the sale held when it went out tells, after a lost answer, whether the
// server took it, whichever form asks.

#include "core/records/payment/payment_upload_model.h"
#include "core/repositories/write_once_against_records.h"

#include <QCoroTask>
#include <QString>

#include <boost/json/fwd.hpp>

#include <exception>
#include <functional>

namespace kavsar {

class TradeRepository;

// The server answered the payment without taking it.
class TradePaymentRefused : public std::exception {
public:
    const char* what() const noexcept override { return "the sale's payment was refused"; }
};

// The same payment into the same sale: its pay method, currency and sums, as the sale's
// payments show them.
QString tradePaymentIdentity(const QString& tradeId, const PaymentUploadModel& payment);

// Pays `payment` (the body as sent) into the sale `tradeId` through `payments` (of the kind
// TradeRepository::kTradePaymentWrites): a like payment whose answer was lost, from any form,
// is looked for among the sale's payments first. The sale is read before the payment goes
// out; unreadable, nothing is sent. `whenFound` hears that the sale shows this payment after
// its answer was lost.
QCoro::Task<WriteResult> payIntoTradeOnce(WriteOnceAgainstRecords& payments, TradeRepository& trades, QString tradeId,
                                          boost::json::object payment, std::function<void()> whenFound = {});

}  // namespace kavsar
