#pragma once

#include "core/records/manufacturing/content_upload_model.h"
#include "core/records/products/product_for_trade_model.h"

namespace kavsar::manufacturing {

// Money on the recipe and production run forms, rounded to the cent.
double manufactureMoney(double value);

// A searched product as a line of a recipe or a run: one unit at its buying price.
ContentProductDtoList oneUnitLine(const ProductForTradeModel& product);

}  // namespace kavsar::manufacturing
