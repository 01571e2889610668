#pragma once

#include "core/records/customer/customer_trade_model.h"
#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QList>

namespace kavsar {

#define KAVSAR_CUSTOMER_PAGINATION_MODEL_FIELDS(FIELD) \
    FIELD(qint64, totalItems, 0)                       \
    FIELD(QList<CustomerTradeModel>, data, {})         \
    FIELD(qint64, totalPages, 0)                       \
    FIELD(qint64, currentPage, 0)

// One page of the customer list.
struct CustomerPaginationModel {
    KAVSAR_CUSTOMER_PAGINATION_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static CustomerPaginationModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
};
KAVSAR_DESCRIBE_FIELDS(CustomerPaginationModel, (), KAVSAR_CUSTOMER_PAGINATION_MODEL_FIELDS)

}  // namespace kavsar
