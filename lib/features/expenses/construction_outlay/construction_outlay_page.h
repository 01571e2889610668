#pragma once

#include "features/expenses/common/outlay_services.h"

#include <memory>

namespace kavsar::expenses {

class ItemOutlaysPage;

// The construction expenses ("/constructionOutlayPage"): the kitchen page's layout, rows and
// editor, for the construction kind.
std::unique_ptr<ItemOutlaysPage> makeConstructionOutlayPage(OutlayServices services);

}  // namespace kavsar::expenses
