#pragma once

#include "core/records/branch/branch_model.h"
#include "core/records/payment/payment_status_model.h"
#include "core/records/purchase/supplier_model.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

namespace kavsar {

// The user who recorded a purchase.
struct SellerModel {
    QString id;
    QString username;

    static SellerModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const SellerModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(SellerModel, (), (id, username))

// A stored purchase. Missing nested records read as their all-defaults values.
struct PurchaseModel {
    QString id;
    qint64 createdAt = 0;
    SupplierModel supplier;
    SellerModel seller;
    PaymentStatusModel purchaseStatus;  // the goods status
    PaymentStatusModel paymentStatus;
    PayMethodModel paymentMethod;
    BranchModel branch;
    qint64 date = 0;
    QString description;
    QString invoice;
    double deliveryPrice = 0.0;
    double totalSum = 0.0;
    double paidSum = 0.0;
    double debtSum = 0.0;
    bool editable = false;

    static PurchaseModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const PurchaseModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(PurchaseModel, (),
                      (id, createdAt, supplier, seller, purchaseStatus, paymentStatus, paymentMethod, branch, date,
                       description, invoice, deliveryPrice, totalSum, paidSum, debtSum, editable))

// One page of the purchase list.
struct PurchaseModelPageable {
    qint64 totalItem = 0;
    qint64 totalPage = 0;
    QList<PurchaseModel> list;
    qint64 currentPage = 0;

    static PurchaseModelPageable fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const PurchaseModelPageable&) const = default;
};
BOOST_DESCRIBE_STRUCT(PurchaseModelPageable, (), (totalItem, totalPage, list, currentPage))

}  // namespace kavsar
