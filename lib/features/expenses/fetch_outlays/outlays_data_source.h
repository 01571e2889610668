#pragma once

#include "core/records/expenses/outlay_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {
class OutlayRepository;
}

namespace kavsar::expenses {

// One page of expenses and the length of the whole filtered list.
struct OutlayRows {
    int total = 0;
    QList<OutlayModel> rows;
};

// The expense table's rows: every page asks the server for the whole list under the filters
// (business, day, branch, or day and branch) and cuts the page out of it.
class OutlaysDataSource {
public:
    explicit OutlaysDataSource(OutlayRepository& outlays) : m_outlays(outlays) {}

    void branchChanged(std::optional<QString> branchId) { m_branchId = std::move(branchId); }
    void dateChanged(std::optional<QString> date) { m_date = std::move(date); }

    QCoro::Task<OutlayRows> getRows(int startIndex, int count);

private:
    QCoro::Task<QList<OutlayModel>> fetchFiltered();

    OutlayRepository& m_outlays;
    std::optional<QString> m_branchId;
    std::optional<QString> m_date;
};

}  // namespace kavsar::expenses
