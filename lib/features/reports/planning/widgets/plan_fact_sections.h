#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QDateTime>

#include <boost/json/fwd.hpp>

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::reports {

// The cards the plan-versus-fact page shows, in its order, built from its plan-and-fact record
// (missing or null figures count as 0): the plan's first and last day, the comparison of sums
// and average checks, the gauge of the number of sales (or a line saying there is nothing to
// draw it against), the progress pies, the timeline in a box 400 high, one card per expense
// category, and the planned against the actual customers, branches, staff, products and profit.
void addPlanFactSections(QVBoxLayout& layout, const boost::json::object& record, const NumberFormatStore& formats,
                         const Tr& tr, QWidget* parent, const QDateTime& now = QDateTime::currentDateTime());

}  // namespace kavsar::reports
