#include "core/records/customer/customer_pagination_model.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

CustomerPaginationModel CustomerPaginationModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "customer page");
    CustomerPaginationModel m;
    m.totalItems = r.integer("totalItems");
    m.data = r.list<CustomerTradeModel>("data");
    m.totalPages = r.integer("totalPages");
    m.currentPage = r.integer("currentPage");
    return m;
}

boost::json::object CustomerPaginationModel::toJson() const {
    boost::json::object o;
    put(o, "totalItems", totalItems);
    put(o, "data", data);
    put(o, "totalPages", totalPages);
    put(o, "currentPage", currentPage);
    return o;
}

}  // namespace kavsar
