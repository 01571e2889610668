#include "features/expenses/fetch_outlays/outlays_data_source.h"

#include "core/repositories/outlay_repository.h"

namespace kavsar::expenses {

QCoro::Task<QList<OutlayModel>> OutlaysDataSource::fetchFiltered() {
    if (m_date && m_branchId)
        return m_outlays.fetchOutlaysByDateAndBranch(*m_branchId, *m_date);
    if (m_date)
        return m_outlays.fetchOutlaysByDate(*m_date);
    if (m_branchId)
        return m_outlays.fetchOutlaysByBranch(*m_branchId);
    return m_outlays.fetchOutlaysByBusiness();
}

QCoro::Task<OutlayRows> OutlaysDataSource::getRows(int startIndex, int count) {
    QCoro::Task<QList<OutlayModel>> load = fetchFiltered();
    const QList<OutlayModel> all = co_await load;
    co_return OutlayRows{int(all.size()), all.mid(startIndex, count)};
}

}  // namespace kavsar::expenses
