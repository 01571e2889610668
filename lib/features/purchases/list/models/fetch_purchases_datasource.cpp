#include "features/purchases/list/models/fetch_purchases_datasource.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/exceptions/unknown_exceptions.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/repositories/purchase_repository.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar::purchases {

namespace {

Q_LOGGING_CATEGORY(lcPurchaseCards, "kavsar.purchase.list.cards")

}  // namespace

FetchPurchaseDataSource::FetchPurchaseDataSource(ApiClient& client, PurchaseRepository& purchases,
                                                 QStringList permissions)
    : m_client(client), m_purchases(purchases), m_permissions(std::move(permissions)) {
    qCInfo(lcPurchaseCards).noquote() << QStringLiteral("Permissions received: ") + m_permissions.join(u',');
}

QCoro::Task<PurchaseCardRows> FetchPurchaseDataSource::getRows(int start, int count) const {
    // The source goes with its page, which may close while the branches are read; the
    // repository outlives every page.
    PurchaseRepository& purchases = m_purchases;
    const Filters filters = m_filters;
    PurchaseListQuery query;
    query.date = filters.date;
    query.page = count > 0 ? start / count : 0;
    query.size = count;
    query.supplierId = filters.supplierId;
    query.userId = filters.userId;
    PurchaseModelPageable answer;
    try {
        QString branchId = filters.branchId.value_or(QString());
        if (branchId.isEmpty() && !hasPermission(QStringLiteral("VIEW_PURCHASE_ADMIN"))) {
            QCoro::Task<QList<BranchModel>> readingBranches = m_client.userStorage().fetchBranches();
            const QList<BranchModel> stored = co_await readingBranches;
            if (!stored.isEmpty())
                branchId = stored.first().id;
        }
        if (branchId.isEmpty()) {
            QCoro::Task<PurchaseModelPageable> read = purchases.fetchPurchaseByBusiness(query);
            answer = co_await read;
        } else {
            QCoro::Task<PurchaseModelPageable> read = purchases.fetchPurchaseByBranch(branchId, query);
            answer = co_await read;
        }
    } catch (const NetworkExceptions& e) {
        throw PlainException(QStringLiteral("Internetda xatolik: ") + e.message());
    } catch (const NoInternetConnection&) {
        throw PlainException(QStringLiteral("Internet aloqasi yo‘q"));
    } catch (const UnknownExceptions&) {
        throw PlainException(QStringLiteral("Noma’lum xatolik yuz berdi"));
    }
    qCInfo(lcPurchaseCards).noquote()
        << QStringLiteral("[PURCHASES] loaded=%1, total=%2").arg(answer.list.size()).arg(answer.totalItem);
    if (!answer.list.isEmpty())
        qCInfo(lcPurchaseCards).noquote() << QStringLiteral("[PURCHASES] first DTO: ") +
                                                 QString::fromUtf8(toolkit::json::toBytes(answer.list.first().toJson()));
    co_return PurchaseCardRows{answer.list, answer.totalItem};
}

}  // namespace kavsar::purchases
