#include "features/customers/menu/customer_menu_actions.h"

#include "core/api_client/user_storage/user_storage.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/trade_repository.h"
#include "core/translation/tr.h"
#include "features/customers/branch_qr/branch_qr_dialog.h"
#include "kit/widgets/app_dialog.h"

#include <QLoggingCategory>
#include <QPointer>

namespace kavsar::customers {

namespace {

Q_LOGGING_CATEGORY(lcCustomerMenu, "kavsar.customers.menu")

void showNoCustomersDialog(QWidget* window, const Tr& tr) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("clients_not_found")), window);
    dialog->setObjectName(QStringLiteral("clientsNotFoundDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

}  // namespace

QCoro::Task<void> showCustomersOnMap(QWidget* context, ApiClient& client, const Tr& tr,
                                     std::function<void(QList<CustomerTradeModel>)> openMap) {
    // The entry may sit in a side menu that closes at the tap: the window stays.
    const QPointer<QWidget> window(context ? context->window() : nullptr);
    CustomerPaginationModel first;
    try {
        QCoro::Task<CustomerPaginationModel> reading = fetchCustomers(client, 0, kMenuMapCustomers);
        first = co_await reading;
    } catch (const std::exception& error) {
        qCWarning(lcCustomerMenu).noquote() << "customers for the map not read:" << error.what();
        co_return;
    }
    if (!window)
        co_return;
    if (first.data.isEmpty()) {
        showNoCustomersDialog(window, tr);
        co_return;
    }
    // A server that ignores the page size must not crowd the map.
    QList<CustomerTradeModel> shown = first.data.mid(0, kMenuMapCustomers);
    if (openMap)
        openMap(std::move(shown));
}

QCoro::Task<void> showBranchQrCodes(QWidget* context, ApiClient& client, UserStorage& storage, Tr& tr) {
    const QPointer<QWidget> window(context ? context->window() : nullptr);
    QList<BranchModel> branches;
    BusinessModel business;
    try {
        QCoro::Task<QList<BranchModel>> readingBranches = storage.fetchBranches();
        branches = co_await readingBranches;
        if (branches.isEmpty() || !window)
            co_return;
        QCoro::Task<BusinessModel> readingBusiness = getBusinessInfo(client);
        business = co_await readingBusiness;
    } catch (const std::exception& error) {
        qCWarning(lcCustomerMenu).noquote() << "branch QR codes not shown:" << error.what();
        co_return;
    }
    if (!window)
        co_return;
    QCoro::Task<void> shown = showBranchQrDialog(window, std::move(branches), std::move(business), storage, tr);
    co_await shown;
}

}  // namespace kavsar::customers
