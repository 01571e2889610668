#pragma once

// A connected supplier's own catalogue: its goods as cards, each (or each of its variants)
// put into the cart with a quantity, and the checkout of the cart.

#include "features/orders/checkout/cart_item.h"
#include "features/suppliers/models/product_global_dto.h"
#include "features/suppliers/view/supplier_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include "kit/widgets/app_dialog.h"

#include <exception>
#include <functional>
#include <memory>

namespace kavsar::suppliers {

class SupplierRepository;

// The variants of one good; each starts from the quantity the cart holds for it.
class ProductVariantsDialog : public AppDialog {
    Q_OBJECT

public:
    ProductVariantsDialog(const ProductGlobalDto& good, const QList<orders::CartItem>& cart, const Tr& tr,
                          std::function<void(const orders::CartItem&)> report, QWidget* parent = nullptr);
};

class SupplierProductsPage : public QWidget {
    Q_OBJECT

public:
    SupplierProductsPage(SupplierServices services, QString supplierId, QWidget* parent = nullptr);
    ~SupplierProductsPage() override;

    bool loading() const { return m_loading; }
    const QList<ProductGlobalDto>& goods() const { return m_goods; }
    const QList<orders::CartItem>& cart() const { return m_cart; }
    // The line a card or a variant reports.
    void report(const orders::CartItem& line);

private:
    QCoro::Task<void> load();
    void render();
    QWidget* buildCard(const ProductGlobalDto& good);
    void openCheckout();

    SupplierServices m_services;
    QString m_supplierId;
    std::unique_ptr<SupplierRepository> m_repository;
    bool m_loading = true;
    // Why the goods could not be read; none once they were.
    std::exception_ptr m_failure;
    QList<ProductGlobalDto> m_goods;
    QList<orders::CartItem> m_cart;
    QStackedLayout* m_pages;
    QLabel* m_badge;
    QWidget* m_busy;
    QLabel* m_empty;
    QVBoxLayout* m_catalogue;
    QPointer<QWidget> m_failureView;
    QWidget* m_gridHost;
    QGridLayout* m_grid;
};

}  // namespace kavsar::suppliers
