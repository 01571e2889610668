#pragma once

#include "kit/widgets/async_paged_table.h"

namespace kavsar::expenses {

// An expense table whose failed page shows pagedTableErrorText (outlay_errors.h) and a
// "Retry" button that loads the page again.
AsyncPagedTable* retryingPagedTable(AsyncPagedTable::Options options, AsyncPagedTable::Loader loader, QWidget* parent);

}  // namespace kavsar::expenses
