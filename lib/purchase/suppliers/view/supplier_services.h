#pragma once

namespace kavsar {
class ApiClient;
class PurchaseRepository;
class TradeRepository;
class Tr;
}  // namespace kavsar

namespace kavsar::sozlamalar {
class NumberFormatStore;
}

namespace kavsar::purchase::suppliers {

// What the supplier screens are built from: the application's shared objects.
struct SupplierServices {
    ApiClient& client;
    TradeRepository& trades;
    PurchaseRepository& purchases;
    Tr& tr;
    const sozlamalar::NumberFormatStore& formats;
};

}  // namespace kavsar::purchase::suppliers
