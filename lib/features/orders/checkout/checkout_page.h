#pragma once

// Turns the cart filled in a supplier's catalogue into an order with the supplier: the own
// branch that receives the goods, the delivery moment, a description, the quantities still
// changeable; one request. The cart is the catalogue's, changed in place.

#include "core/page_fwd.h"
#include "features/orders/checkout/cart_item.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QDateTimeEdit;

namespace kavsar {
template <typename T>
class CustomDropdown;
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::orders {

class CheckoutPage : public QWidget {
    Q_OBJECT

public:
    // `changed` runs after every change of the cart; `done` after a successful order. The
    // prices follow `formats`, which must outlive the page.
    CheckoutPage(QList<CartItem>& cart, ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
                 std::function<void()> changed, std::function<void()> done, QWidget* parent = nullptr);

    // Tests fix "now".
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void setDeliveryDate(const QDateTime& moment);
    bool sending() const { return m_sending; }

private:
    QCoro::Task<void> loadBranches();
    void renderLines();
    QCoro::Task<void> submitOrder();
    void notice(const QString& text);

    QList<CartItem>& m_cart;
    ApiClient& m_client;
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    std::function<void()> m_changed;
    std::function<void()> m_done;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    std::optional<QDateTime> m_delivery;
    std::optional<QString> m_branchId;
    bool m_sending = false;
    QVBoxLayout* m_branchHost;
    QVBoxLayout* m_lines;
    QPlainTextEdit* m_description;
    QDateTimeEdit* m_deliveryEdit;
    QPushButton* m_deliveryButton;
    QPushButton* m_confirm;
};

}  // namespace kavsar::orders
