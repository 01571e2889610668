#include "features/expenses/construction_outlay/construction_outlay_page.h"

#include "features/expenses/kitchen_outlay/item_outlays_page.h"

namespace kavsar::expenses {

std::unique_ptr<ItemOutlaysPage> makeConstructionOutlayPage(OutlayServices services) {
    return std::make_unique<ItemOutlaysPage>(services, OutlayType::construction,
                                             QStringLiteral("expense.construction_title"));
}

}  // namespace kavsar::expenses
