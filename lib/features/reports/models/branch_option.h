#pragma once

#include <QString>

namespace kavsar::reports {

// One choice of a report's branch filter; an empty value stands for all branches.
struct BranchOption {
    QString value;
    QString label;
    bool operator==(const BranchOption&) const = default;
};

}  // namespace kavsar::reports
