#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QString>

namespace kavsar {
class AppNumberFormatter;
struct CostGetDto;
}  // namespace kavsar

namespace kavsar::manufacturing {

// The pie label of one cost: its share of `total` with one decimal and "%"; with a total of 0
// or less every share is "0.0%".
QString costShareText(double sum, double total);

// The costs as a ring chart 200 high (one section per cost line, coloured by its position:
// blue, red, green, orange, purple, teal, brown, indigo, then blue again) named `chartName`,
// and under it one legend row per line: its colour, its cost type and its sum in `money`'s
// format.
void addCostChart(QVBoxLayout* layout, const QList<CostGetDto>& costs, double total, const QString& chartName,
                  const Tr& tr, const AppNumberFormatter& money, QWidget* parent);

}  // namespace kavsar::manufacturing
