#pragma once

// The head of the month table and of the ranking: the page's title, the month between its two
// arrows and the branch filter with "all branches" first.

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar::attendance {

// The page's blue title `titleKey`, added to `column`.
void addAttendanceTitle(QVBoxLayout* column, QWidget* page, const Tr& tr, const QString& objectName,
                        const QString& titleKey);

// The arrows round the month's name, added to `column`; an arrow runs `step` with -1 or 1. The
// label the page writes the month into is returned.
struct MonthStepNames {
    QString previous;
    QString next;
    QString month;
};
QLabel* addMonthStepper(QVBoxLayout* column, QWidget* page, const Tr& tr, const MonthStepNames& names,
                        std::function<void(int step)> step);

// The branch filter; a choice runs `chosen` with the branch's id, none for all branches.
QComboBox* branchFilter(QWidget* page, const QString& objectName,
                        std::function<void(std::optional<QString> branchId)> chosen);

// Fills the filter with "all branches" and `branches`, `chosen` (or all) selected.
void fillBranchFilter(QComboBox& filter, const Tr& tr, const QList<BranchModel>& branches,
                      const std::optional<QString>& chosen);

}  // namespace kavsar::attendance
