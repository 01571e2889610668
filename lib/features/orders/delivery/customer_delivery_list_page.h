#pragma once

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "core/records/delivery/customer_delivery_dto.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QTabBar;

namespace kavsar {
class DeliveryRepository;
class ImageSource;
}  // namespace kavsar

namespace kavsar::orders {

class CustomerDeliveryBloc;
class ProductSuggestionDialog;

// The customers of a branch to visit with goods, in three tabs: to offer goods to, bought part
// of today's recommendation, bought all of it. The server sorts them into the groups; the page
// only shows each tab's group. A customer opens the products recommended for them.
class CustomerDeliveryListPage : public QWidget {
    Q_OBJECT

public:
    // `tab` 0, 1 or 2; any other number opens the first. `deliveries` outlives the page: a
    // request still on its way when the page closes finishes in it.
    CustomerDeliveryListPage(int tab, ApiClient& client, DeliveryRepository& deliveries, const Tr& tr,
                             QWidget* parent = nullptr);
    ~CustomerDeliveryListPage() override;

    int currentTab() const;
    void setCurrentTab(int tab);
    const std::optional<QString>& selectedBranchId() const { return m_selectedBranchId; }
    CustomerDeliveryBloc& bloc() const { return *m_bloc; }
    // The suggestions dialog open over the page, if any.
    ProductSuggestionDialog* openDialog() const;
    // Opens the suggestions of the customer shown at `row` of the current tab.
    void openCustomer(int row);

    // The date and time of a customer's card: "2025-03-04 09:05:00.000".
    static QString lastTradeText(const QDateTime& time);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> loadBranches();
    void chooseBranch(int index);
    void reloadList();
    void renderList();
    void applyTexts();
    QWidget* customerCard(const CustomerDeliveryDto& customer, int row);

    ApiClient& m_client;
    const Tr& m_tr;
    DeliveryRepository& m_repository;
    std::unique_ptr<ImageSource> m_photos;
    CustomerDeliveryBloc* m_bloc;
    std::optional<QString> m_selectedBranchId;
    QList<BranchModel> m_branches;
    QList<CustomerDeliveryDto> m_shown;
    QStackedWidget* m_stack;
    QTabBar* m_tabs;
    QComboBox* m_branchChoice;
    QVBoxLayout* m_list;
    QPointer<ProductSuggestionDialog> m_dialog;
};

}  // namespace kavsar::orders
