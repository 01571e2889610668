#include "features/manufacturing/common/recipe_lines.h"
#include "toolkit/numbers/money.h"

#include <cmath>

namespace kavsar::manufacturing {

double manufactureMoney(double value) {
    return toolkit::numbers::roundMoney(value);
}

ContentProductDtoList oneUnitLine(const ProductForTradeModel& product) {
    ContentProductDtoList line;
    line.productId = product.productId;
    line.productTypePriceId = product.productTypePriceId;
    line.productName = product.name;
    line.barcode = product.barcode;
    line.measurementName = product.measurementName;
    line.price = product.buyPrice;
    line.salePrice = product.salePrice;
    line.quantity = 1.0;
    line.totalPrice = manufactureMoney(product.buyPrice);
    return line;
}

}  // namespace kavsar::manufacturing
