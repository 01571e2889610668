#pragma once

#include "core/records/purchase/purchase_model.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// One line of a purchase's detail view.
struct PurchaseProductGetDtoList {
    std::optional<QString> productId;
    std::optional<QString> productTypePriceId;
    QString name;
    QString measurement;
    double quantity = 0.0;
    double buyPrice = 0.0;
    double salePrice = 0.0;
    double totalSum = 0.0;
    double soldQuantity = 0.0;  // sold from this line since
    double profit = 0.0;
    double buyPriceDollar = 0.0;
    double salePriceDollar = 0.0;
    bool buyPriceDollarCheck = false;
    bool salePriceDollarCheck = false;

    static PurchaseProductGetDtoList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const PurchaseProductGetDtoList&) const = default;
};
BOOST_DESCRIBE_STRUCT(PurchaseProductGetDtoList, (),
                      (productId, productTypePriceId, name, measurement, quantity, buyPrice, salePrice, totalSum,
                       soldQuantity, profit, buyPriceDollar, salePriceDollar, buyPriceDollarCheck,
                       salePriceDollarCheck))

// The detail view of one purchase; both keys are required.
struct PurchaseViewModel {
    PurchaseModel purchase;
    QList<PurchaseProductGetDtoList> purchaseProductGetDtoList;

    static PurchaseViewModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const PurchaseViewModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(PurchaseViewModel, (), (purchase, purchaseProductGetDtoList))

}  // namespace kavsar
