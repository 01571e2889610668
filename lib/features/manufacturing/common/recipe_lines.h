#pragma once

#include "core/records/manufacturing/content_upload_model.h"
#include "core/records/products/product_for_trade_model.h"

#include <QList>

namespace kavsar::manufacturing {

// Money on the recipe and production run forms, rounded to the cent.
double manufactureMoney(double value);

// A searched product as a line of a recipe or a run: one unit at its buying price.
ContentProductDtoList oneUnitLine(const ProductForTradeModel& product);

// What an event on line `index` of a form's list does: takes the line off, or changes it with
// `change`. An index the list no longer has (the line was taken off meanwhile) changes nothing.
template <typename Line>
void removeLineAt(QList<Line>& lines, qsizetype index) {
    if (index >= 0 && index < lines.size())
        lines.removeAt(index);
}

template <typename Line, typename Change>
void changeLineAt(QList<Line>& lines, qsizetype index, Change&& change) {
    if (index >= 0 && index < lines.size())
        change(lines[index]);
}

}  // namespace kavsar::manufacturing
