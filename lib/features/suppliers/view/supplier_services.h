#pragma once

#include "core/page_fwd.h"

namespace kavsar {
class PurchaseRepository;
class TradeRepository;
class NumberFormatStore;
class SessionDrafts;
}  // namespace kavsar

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
    // Where the forms' typed input outlives a session the server ends; none keeps nothing.
    SessionDrafts* sessionDrafts = nullptr;
};

}  // namespace kavsar::suppliers
