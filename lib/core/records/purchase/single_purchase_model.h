#pragma once

#include "core/records/products/product_info.h"
#include "core/records/purchase/purchase_model.h"
#include "core/records/purchase/purchase_upload_model.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// One stored line of a purchase opened for editing. The dollar prices and their flags are
// read but not sent.
struct PurchaseProductList {
    QString id;
    qint64 createdAt = 0;
    PurchaseModel purchase;
    std::optional<ProductInfo> product;
    std::optional<ProductInfo> productTypePrice;  // the variant
    double purchasedQuantity = 0.0;
    double buyPrice = 0.0;
    double salePrice = 0.0;
    double totalSum = 0.0;
    double buyPriceDollar = 0.0;
    double salePriceDollar = 0.0;
    bool buyPriceDollarCheck = false;
    bool salePriceDollarCheck = false;

    static PurchaseProductList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const PurchaseProductList&) const = default;
};
BOOST_DESCRIBE_STRUCT(PurchaseProductList, (),
                      (id, createdAt, purchase, product, productTypePrice, purchasedQuantity, buyPrice, salePrice,
                       totalSum, buyPriceDollar, salePriceDollar, buyPriceDollarCheck, salePriceDollarCheck))

// A purchase opened for editing.
struct SinglePurchaseModel {
    PurchaseModel purchase;
    QList<PurchaseProductList> purchaseProductList;

    static SinglePurchaseModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const SinglePurchaseModel&) const = default;

    // The lines as an editable purchase; everything else at its default (the editor takes
    // supplier, branch and statuses from `purchase` itself).
    PurchaseUploadModel covertToUpload() const;
};
BOOST_DESCRIBE_STRUCT(SinglePurchaseModel, (), (purchase, purchaseProductList))

}  // namespace kavsar
