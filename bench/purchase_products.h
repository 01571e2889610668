#pragma once

// The products the purchase benchmarks buy: product `i` of a long purchase, the same in every
// benchmark so that their figures compare.

#include "core/records/products/product_for_trade_model.h"

#include <QString>

namespace bench {

inline kavsar::ProductForTradeModel purchaseProduct(int i) {
    kavsar::ProductForTradeModel product;
    product.productId = QStringLiteral("p%1").arg(i);
    product.name = QStringLiteral("Mahsulot %1").arg(i);
    product.barcode = QString::number(4780000000000LL + i);
    product.measurementName = QStringLiteral("dona");
    product.buyPrice = 1000.0 + i;
    product.salePrice = 1300.0 + i;
    return product;
}

}  // namespace bench
