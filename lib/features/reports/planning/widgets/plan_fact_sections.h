#pragma once

#include <boost/json/fwd.hpp>

class QVBoxLayout;
class QWidget;

namespace kavsar {
class NumberFormatStore;
class Tr;
}  // namespace kavsar

namespace kavsar::reports {

// The plan cards and the advice timeline the plan-versus-fact page shows, in its order, built
// from its plan-and-fact record (missing or null figures count as 0; a missing planned count
// as 1 on the gauge): the comparison of sums and average checks, the gauge of the number of
// sales (or a line saying there is nothing to compare), the timeline in a box 400 high, and
// one card per expense category.
void addPlanFactSections(QVBoxLayout& layout, const boost::json::object& record, const NumberFormatStore& formats,
                         const Tr& tr, QWidget* parent);

}  // namespace kavsar::reports
