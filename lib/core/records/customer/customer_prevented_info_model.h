#pragma once

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QString>

#include <optional>

namespace kavsar {

// One dated amount inside a debt-history entry. Older answers carry the description under
// "paidDescription"; it is always written under "description".
struct PreventedDto {
    qint64 createAt = 0;
    double paidSum = 0.0;
    QString payMethodName;
    QString description;

    static PreventedDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const PreventedDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(PreventedDto, (), (createAt, paidSum, payMethodName, description))

// One entry of a customer's debt history.
struct CustomerPreventedInfoModel {
    std::optional<PreventedDto> totalPaidSumDto;
    std::optional<PreventedDto> backingProductDto;
    std::optional<PreventedDto> customerDebtRepaymentDto;
    double debtSum = 0.0;
    double balance = 0.0;
    QString description;

    static CustomerPreventedInfoModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CustomerPreventedInfoModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(CustomerPreventedInfoModel, (),
                      (totalPaidSumDto, backingProductDto, customerDebtRepaymentDto, debtSum, balance, description))

}  // namespace kavsar
