#pragma once

// What the scale screens and the product sync share.

#include "core/records/products/product_for_trade_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::settings {

// The item code a barcode carries for a scale: its digits, without the scale's prefix when
// they start with it, read as a number from 1 to 999999; none otherwise.
std::optional<int> scaleItemCodeFromBarcode(const QString& barcode, const QString& prefix);

// A price in whole units for the scale, halves away from zero.
int scalePriceOf(double price);

// GET "product/search/" + branch id with "name" = the text, through the shared client's
// HTTP layer. An answer that is not an object holding a list gives no products.
QCoro::Task<QList<ProductForTradeModel>> searchBranchProducts(ApiClient& client, QString branchId, QString text);

}  // namespace kavsar::settings
