#include "features/sales/history/models/trade_filters.h"

#include "core/repositories/trade_repository.h"

namespace kavsar::sales {

TradeListQuery TradeFilters::query(int page, int size) const {
    TradeListQuery made;
    made.id = branchId;
    made.invoice = invoice;
    made.backing = backing;
    // The period goes as a pair or not at all.
    if (startDate && endDate) {
        made.startDate = startDate;
        made.endDate = endDate;
    }
    made.filterTraderId = traderId;
    made.page = page;
    made.size = size;
    return made;
}

}  // namespace kavsar::sales
