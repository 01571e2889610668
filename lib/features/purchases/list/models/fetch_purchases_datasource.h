#pragma once

// Where the purchases list's card table (the narrow layout) reads its pages from: the
// signed-in user's rights, the list's filters, and the purchases of one page of rows.

#include "core/page_fwd.h"
#include "core/records/purchase/purchase_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {
class PurchaseRepository;
}  // namespace kavsar

namespace kavsar::purchases {

struct PurchaseCardRows {
    QList<PurchaseModel> rows;
    qint64 total = 0;
};

class FetchPurchaseDataSource {
public:
    struct Filters {
        std::optional<QString> branchId;
        std::optional<QString> supplierId;
        std::optional<QString> userId;
        std::optional<QString> date;  // "yyyy-MM-dd"
        bool operator==(const Filters&) const = default;
    };

    FetchPurchaseDataSource(ApiClient& client, PurchaseRepository& purchases, QStringList permissions);

    bool hasPermission(const QString& code) const { return m_permissions.contains(code); }
    const Filters& filters() const { return m_filters; }
    void setFilters(const Filters& filters) { m_filters = filters; }

    // The purchases of rows `start` .. `start + count - 1`. Without a chosen branch, a user
    // who may not see the whole business reads the first of their branches. A failure is
    // raised as a PlainException whose message the table shows.
    QCoro::Task<PurchaseCardRows> getRows(int start, int count) const;

private:
    ApiClient& m_client;
    PurchaseRepository& m_purchases;
    QStringList m_permissions;
    Filters m_filters;
};

}  // namespace kavsar::purchases
