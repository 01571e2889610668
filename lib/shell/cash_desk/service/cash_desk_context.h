#pragma once

namespace kavsar {
class ApiClient;
class Tr;
}  // namespace kavsar

namespace kavsar::sozlamalar {
class NumberFormatStore;
}

namespace kavsar::navigation {

// What every cash-desk screen is given by the page that shows it: the page's client, the
// translations and the chosen number format.
struct CashDeskContext {
    ApiClient& client;
    const Tr& tr;
    const sozlamalar::NumberFormatStore& formats;
};

}  // namespace kavsar::navigation
