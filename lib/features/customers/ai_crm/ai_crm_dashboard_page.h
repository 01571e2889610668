#pragma once

#include "core/records/customer/customer_trade_model.h"
#include "features/customers/service/customer_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar::customers {

// The customer-relations corner of the AI assistant: a header leading back to the
// assistant's dashboard and nine cards, each opening one customer screen. The map card
// loads the first customers first, the QR card the branches and the business.
class AiCrmDashboardPage : public QWidget {
    Q_OBJECT

public:
    // Where the page goes: a location, with the customers the map shows when it is the map's.
    using Navigate = std::function<void(const QString& location, std::optional<QList<CustomerTradeModel>> customers)>;

    AiCrmDashboardPage(CustomerServices services, Navigate navigate, QWidget* parent = nullptr);

    // The card columns at a width: 3 from 1180, 2 from 720, else 1.
    static int columnsFor(int width);
    int columns() const { return m_columns; }
    // What a tap on the card of `key` does.
    void handleTap(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutCards();

    CustomerServices m_services;
    Navigate m_navigate;
    QGridLayout* m_grid;
    QList<QWidget*> m_cards;
    int m_columns = 0;
};

// The map card's action, wherever the card stands: the first 100 customers, and the map with
// them; with none, a notice over `context` and no map.
QCoro::Task<void> openCustomerMap(QWidget* context, CustomerServices services, AiCrmDashboardPage::Navigate navigate);
// The QR card's action: the stored branches' QR codes over `context`; with no stored branch,
// a notice asking for one.
QCoro::Task<void> openBranchQr(QWidget* context, CustomerServices services);

}  // namespace kavsar::customers
