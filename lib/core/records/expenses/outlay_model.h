#pragma once

#include "core/records/branch/branch_model.h"
#include "core/records/payment/payment_status_model.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QString>

#include <optional>

namespace kavsar {

// The user who made an expense.
struct Spender {
    QString id;
    QString username;

    static Spender fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const Spender&) const = default;
};
BOOST_DESCRIBE_STRUCT(Spender, (), (id, username))

// An expense category as the server lists it.
struct OutlayCategoryModel {
    QString id;
    QString title;
    std::optional<BranchModel> branch;

    static OutlayCategoryModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const OutlayCategoryModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(OutlayCategoryModel, (), (id, title, branch))

// An expense category as the sales-planning wizard lists it. Read only; lenient.
struct OutlayCategoryForPlanningDto {
    QString id = QStringLiteral("null");  // any value in its text form
    QString title;                        // any value in its text form

    static OutlayCategoryForPlanningDto fromJson(const boost::json::value& value);
};

// One expense as the server lists it. A missing category stays none.
struct OutlayModel {
    QString id;
    qint64 createdAt = 0;
    qint64 updateAt = 0;
    double totalSum = 0.0;
    BranchModel branch;
    Spender spender;
    PayMethodModel paymentMethod;
    std::optional<OutlayCategoryModel> outlayCategory;
    QString description;
    qint64 date = 0;
    bool dollarOutlay = false;
    QString status;

    static OutlayModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const OutlayModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(OutlayModel, (),
                      (id, createdAt, updateAt, totalSum, branch, spender, paymentMethod, outlayCategory, description,
                       date, dollarOutlay, status))

}  // namespace kavsar
