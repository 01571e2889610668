#pragma once

namespace kavsar {
class ApiClient;
class PurchaseRepository;
class TradeRepository;
class Tr;
class NumberFormatStore;
}

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar::suppliers {

// What the supplier screens are built from: the application's shared objects.
struct SupplierServices {
    ApiClient& client;
    TradeRepository& trades;
    PurchaseRepository& purchases;
    Tr& tr;
    const NumberFormatStore& formats;
    toolkit::channels::ChannelRegistry& channels;  // the platform's link handler
};

}  // namespace kavsar::suppliers
