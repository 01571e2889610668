#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::purchases {

// The purchase pages: the purchases list, the purchase editor, the warehouse keeper's
// workspace and the barcode base reader.
void registerPurchasePages(PageRegistry& pages, App& app);

}  // namespace kavsar::purchases
