#pragma once

// One supplier's page: its name and balances, the card of its figures with the edit and
// payment actions, and its history of purchases and payments, five entries a page, each
// shown as a payment card (a purchase's card opens its return and its edit history).

#include "features/purchases/list/models/payment_purchase_model.h"
#include "features/suppliers/view/supplier_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <boost/json/object.hpp>

#include <exception>
#include <memory>
#include <optional>

class QResizeEvent;

namespace kavsar::suppliers {

class SupplierRepaymentBloc;
class SupplierRepository;

class TaminotchiProfileScreen : public QWidget {
    Q_OBJECT

public:
    TaminotchiProfileScreen(SupplierServices services, QString supplierId, QWidget* parent = nullptr);
    ~TaminotchiProfileScreen() override;

    const QList<purchases::PaymentPurchaseModel>& history() const { return m_history; }
    bool loading() const { return m_loading; }
    qint64 page() const { return m_page; }

    // The supplier and its payment history, read side by side.
    QCoro::Task<void> fetchProfile();
    QCoro::Task<void> fetchSupplierInfo();
    QCoro::Task<void> fetchPaymentPurchases();
    // After an edit or a payment: the supplier again and the history from its first page.
    QCoro::Task<void> refresh();
    // Both reads again from the first page, after a failure.
    QCoro::Task<void> reload();
    void showFailure(std::exception_ptr failure);
    // The header's height: 300 in a window wider than 800, else 450.
    int expandedHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> start();
    void render();
    void renderHeader();
    QWidget* buildPaymentCard(const purchases::PaymentPurchaseModel& entry);
    void followScroll();
    void placePinned();
    bool holds(const char* permission) const;

    SupplierServices m_services;
    QString m_supplierId;
    std::unique_ptr<SupplierRepository> m_repository;
    // One repayment state for the page, closed with it.
    SupplierRepaymentBloc* m_repaymentBloc;
    QList<purchases::PaymentPurchaseModel> m_history;
    bool m_loading = true;
    // The first failed read, shown in place of the history until a reload.
    std::exception_ptr m_failure;
    qint64 m_page = 0;
    static constexpr qint64 kPageSize = 5;
    static constexpr int kToolbarHeight = 56;
    quint64 m_historyGeneration = 0;  // a refresh drops the pages still on their way
    std::optional<boost::json::object> m_supplier;
    QStringList m_permissions;
    QLabel* m_title;
    QWidget* m_balances;  // the title bar's two balance lines, so'm above dollars
    QLabel* m_barDebt;
    QLabel* m_barDebtDollar;
    QWidget* m_busy;
    QWidget* m_body;
    QWidget* m_headerBox;
    QWidget* m_pinned;  // the header collapsed to its toolbar, over the top of the history
    QLabel* m_pinnedDebt;
    QLabel* m_pinnedDebtDollar;
    QVBoxLayout* m_header;
    QVBoxLayout* m_cards;
    QPushButton* m_nextPage;
};

}  // namespace kavsar::suppliers
