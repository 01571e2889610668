#pragma once

// One line of the benchmarks' stock counts: every fourth a kind of its product, every third
// weighed, the rest counted in pieces.

#include "features/stock_counts/stock_count.h"

namespace kavsar::bench {

inline stock_counts::CountLine countedProduct(int i) {
    stock_counts::CountLine line;
    line.productId = QStringLiteral("p-%1").arg(i);
    if (i % 4 == 0)
        line.productTypePriceId = QStringLiteral("v-%1").arg(i);
    line.name = QStringLiteral("Mahsulot %1").arg(i);
    line.measurementName = i % 3 == 0 ? QStringLiteral("kg") : QStringLiteral("dona");
    line.amount = i % 17 + 0.5;
    line.quantityText = i % 3 == 0 ? QStringLiteral("7,5") : QString::number(i % 11);
    line.type = QStringLiteral("SIMPLE");
    line.barcode = QString::number(4780000000000LL + i);
    return line;
}

}  // namespace kavsar::bench
