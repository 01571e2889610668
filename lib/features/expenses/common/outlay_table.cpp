#include "features/expenses/common/outlay_table.h"

#include "features/expenses/common/outlay_errors.h"
#include "kit/style/error_and_retry.h"

#include <QPointer>

#include <memory>

namespace kavsar::expenses {

AsyncPagedTable* retryingPagedTable(AsyncPagedTable::Options options, AsyncPagedTable::Loader loader, QWidget* parent) {
    // The error view is made by the table, so it reaches the table only once it exists.
    auto made = std::make_shared<QPointer<AsyncPagedTable>>();
    auto errorView = [made](std::exception_ptr error, QWidget* viewParent) -> QWidget* {
        auto retry = [made] {
            if (*made)
                (*made)->refresh();
        };
        auto* view = new ErrorAndRetry(pagedTableErrorText(error), std::move(retry), viewParent);
        view->setObjectName(QStringLiteral("pagedTableError"));
        return view;
    };
    auto* table = new AsyncPagedTable(std::move(options), std::move(loader), std::move(errorView), parent);
    *made = table;
    return table;
}

}  // namespace kavsar::expenses
