#pragma once

// What the main menu's customer entries do: the first customers on the map, and the branches'
// QR codes through which customers join. Both read at the moment of the tap and stay silent
// when a read fails: the menu has nowhere to show a failure of its own.

#include "core/page_fwd.h"
#include "core/records/customer/customer_trade_model.h"

#include <QCoroTask>
#include <QList>

#include <functional>

class QWidget;

namespace kavsar {
class UserStorage;
}  // namespace kavsar

namespace kavsar::customers {

// The customers of the map entry: the first page of ten.
inline constexpr int kMenuMapCustomers = 10;

// Reads the first ten customers; with none, a dialog over `context`'s window says so,
// otherwise `openMap` gets them.
QCoro::Task<void> showCustomersOnMap(QWidget* context, ApiClient& client, const Tr& tr,
                                     std::function<void(QList<CustomerTradeModel>)> openMap);

// Reads the stored branches (none: nothing happens) and the business, then shows the
// branches' QR codes over `context`'s window.
QCoro::Task<void> showBranchQrCodes(QWidget* context, ApiClient& client, UserStorage& storage, Tr& tr);

}  // namespace kavsar::customers
