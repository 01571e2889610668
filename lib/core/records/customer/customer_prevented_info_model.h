#pragma once

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_PREVENTED_DTO_FIELDS(FIELD) \
    FIELD(qint64, createAt, 0)             \
    FIELD(double, paidSum, 0.0)            \
    FIELD(QString, payMethodName, {})      \
    FIELD(QString, description, {})

// One dated amount inside a debt-history entry. Older answers carry the description under
// "paidDescription"; it is always written under "description".
struct PreventedDto {
    KAVSAR_PREVENTED_DTO_FIELDS(KAVSAR_RECORD_MEMBER)

    static PreventedDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const PreventedDto&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(PreventedDto, (), KAVSAR_PREVENTED_DTO_FIELDS)

#define KAVSAR_CUSTOMER_PREVENTED_INFO_MODEL_FIELDS(FIELD)           \
    FIELD(std::optional<PreventedDto>, totalPaidSumDto, {})          \
    FIELD(std::optional<PreventedDto>, backingProductDto, {})        \
    FIELD(std::optional<PreventedDto>, customerDebtRepaymentDto, {}) \
    FIELD(double, debtSum, 0.0)                                      \
    FIELD(double, balance, 0.0)                                      \
    FIELD(QString, description, {})

// One entry of a customer's debt history.
struct CustomerPreventedInfoModel {
    KAVSAR_CUSTOMER_PREVENTED_INFO_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static CustomerPreventedInfoModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CustomerPreventedInfoModel&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(CustomerPreventedInfoModel, (), KAVSAR_CUSTOMER_PREVENTED_INFO_MODEL_FIELDS)

}  // namespace kavsar
