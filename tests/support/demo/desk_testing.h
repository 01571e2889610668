#pragma once

// What the tests of payments out of the till share: a cash desk's sum as the program reads it,
// a desk brought to a given sum by a booking by hand, and the desk's newest movements.

#include "shell/cash_desk/service/cash_desk_requests.h"
#include "support/http/run_task.h"

#include <QList>
#include <QString>

namespace kavsar::testing {

// The sum of the desk of `payMethodName` in so'm or dollars at `branchId`; 0 when not listed.
inline double deskHolds(ApiClient& client, const QString& branchId, const QString& payMethodName, bool dollar = false) {
    double holds = 0.0;
    for (const BalanceItem& item : runTask(fetchBranchBalance(client, branchId))) {
        if (item.payMethodName == payMethodName && item.currency == (dollar ? u"DOLLAR" : u"SOM"))
            holds = item.balanceSumma;
    }
    return holds;
}

// Books by hand what brings the so'm desk of `payMethodId` (named `payMethodName`) to `amount`;
// true when it holds that much afterwards.
inline bool setDesk(ApiClient& client, const QString& branchId, const QString& payMethodId,
                    const QString& payMethodName, double amount) {
    const double change = roundMoney(amount - deskHolds(client, branchId, payMethodName));
    if (change != 0.0) {
        CashDeskBooking booking;
        booking.summa = change;
        booking.payMethodId = payMethodId;
        booking.description = QStringLiteral("Kassa tekshiruvi");
        if (runTask(postCashDeskBooking(client, branchId, booking)).status != 200)
            return false;
    }
    return deskHolds(client, branchId, payMethodName) == amount;
}

// The branch's newest desk movements, newest first.
inline QList<BalanceHistoryItem> deskMovements(ApiClient& client, const QString& branchId) {
    BalanceHistoryQuery query;
    query.branchId = branchId;
    return runTask(fetchBalanceHistory(client, query));
}

}  // namespace kavsar::testing
