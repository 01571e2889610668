#pragma once

#include "core/page_fwd.h"

namespace kavsar {
class NumberFormatStore;
}

namespace kavsar {

// What every cash-desk screen is given by the page that shows it: the page's client, the
// translations and the chosen number format.
struct CashDeskContext {
    ApiClient& client;
    const Tr& tr;
    const NumberFormatStore& formats;
};

}  // namespace kavsar
