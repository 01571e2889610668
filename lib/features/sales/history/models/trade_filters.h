#pragma once

#include <QString>

#include <optional>

namespace kavsar {
struct TradeListQuery;
}

namespace kavsar::sales {

// The filters of the sales list as the server takes them; none leaves a filter out.
struct TradeFilters {
    std::optional<QString> branchId;
    std::optional<QString> invoice;
    std::optional<bool> backing;
    std::optional<QString> startDate;  // "yyyy/MM/dd"
    std::optional<QString> endDate;    // "yyyy/MM/dd"
    std::optional<QString> traderId;

    // The query of page `page` of `size` sales under these filters.
    TradeListQuery query(int page, int size) const;
};

}  // namespace kavsar::sales
