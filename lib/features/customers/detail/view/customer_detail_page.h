#pragma once

#include "features/customers/detail/bloc/customer_detail_bloc.h"
#include "features/customers/service/customer_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace kavsar {
class ImageSource;
}

namespace kavsar::customers {

// One customer: the header card with the balance and the actions, and the customer's sales
// or payment events.
class CustomerDetailPage : public QWidget {
    Q_OBJECT

public:
    CustomerDetailPage(CustomerServices services, QString customerId, QWidget* parent = nullptr);
    ~CustomerDetailPage() override;

    customers::detail::CustomerDetailBloc& bloc() { return *m_bloc; }
    // The id the header's actions use: the loaded record's, or the page's own before the
    // first load succeeded.
    QString actionCustomerId() const;

private:
    void render();
    QWidget* buildHeaderCard();
    QWidget* buildTrades();
    QWidget* buildBalance();
    QCoro::Task<void> fillBalance(QPointer<QWidget> tab);
    QCoro::Task<void> editCustomer();
    QCoro::Task<void> orderLink();
    QCoro::Task<void> repay();

    CustomerServices m_services;
    QString m_customerId;
    customers::detail::CustomerDetailBloc* m_bloc;
    QTabBar* m_tabs;
    QVBoxLayout* m_body;
    QWidget* m_content = nullptr;
    // The sale cards' product pictures, each downloaded once while the page lasts.
    std::unique_ptr<ImageSource> m_images;
};

}  // namespace kavsar::customers
