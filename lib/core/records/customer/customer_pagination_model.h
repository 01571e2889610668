#pragma once

#include "core/records/customer/customer_trade_model.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>

namespace kavsar {

// One page of the customer list.
struct CustomerPaginationModel {
    qint64 totalItems = 0;
    QList<CustomerTradeModel> data;
    qint64 totalPages = 0;
    qint64 currentPage = 0;

    static CustomerPaginationModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
};
BOOST_DESCRIBE_STRUCT(CustomerPaginationModel, (), (totalItems, data, totalPages, currentPage))

}  // namespace kavsar
