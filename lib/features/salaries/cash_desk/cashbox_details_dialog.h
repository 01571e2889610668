#pragma once

// A closed cash-desk shift of the history: the seller's name over the shift's report.

#include "kit/widgets/app_dialog.h"

#include <boost/json.hpp>

namespace kavsar {
class AppNumberFormatter;
class Tr;
}

namespace kavsar::salaries {

class CashboxDetailsDialog : public AppDialog {
    Q_OBJECT

public:
    // The sums are written in `money`'s format, which must outlive the dialog.
    CashboxDetailsDialog(const Tr& tr, const AppNumberFormatter& money, const boost::json::object& report,
                         QWidget* parent = nullptr);
};

}  // namespace kavsar::salaries
