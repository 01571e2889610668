#pragma once

// The row under the catalogue's paged lists: a choice of 10, 20 or 100 rows per page, the
// page's label and the previous and next buttons, at its right end.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar::catalogue {

struct PageSteps {
    QLabel* label;
    QPushButton* previous;
    QPushButton* next;
    QComboBox* perPage;
};

struct PageStepNames {
    QString perPage;
    QString previous;
    QString next;
    QString label;
};

// Made when their list is, before its rows, so they come first in its focus order.
PageSteps makePageSteps(QWidget* owner);
// Names the steps, gives them their choices and tool tips and ends `column` with their row.
void placePageSteps(const PageSteps& steps, QBoxLayout& column, const Tr& tr, const PageStepNames& names);
// A step is offered only where there is a page to go to.
void enablePageSteps(const PageSteps& steps, int page, int rowsPerPage, qint64 total);

}  // namespace kavsar::catalogue
