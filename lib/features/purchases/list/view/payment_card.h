#pragma once

#include "core/page_fwd.h"
#include "features/purchases/list/models/payment_purchase_model.h"

#include <QFrame>

#include <functional>

namespace kavsar {
class PurchaseRepository;
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::purchases {

// What a payment card is drawn with; every object outlives the card.
struct PaymentCardServices {
    ApiClient& client;
    PurchaseRepository& purchases;
    Tr& tr;
    const NumberFormatStore& formats;
};

// The goods of a purchase entry: one tile per line with its photo, name and quantity, which
// opens the line's figures. Nothing is drawn for no lines.
class PurchaseProductsGrid : public QFrame {
    Q_OBJECT

public:
    // `tr` must outlive the grid.
    PurchaseProductsGrid(QList<HistoryProductModel> products, ApiClient& client, const Tr& tr,
                         QWidget* parent = nullptr);

private:
    void showProduct(const HistoryProductModel& product);

    QList<HistoryProductModel> m_products;
    const Tr& m_tr;
};

// What a purchase's card offers besides its details, where the page holding it can do it:
// its edit history (shown when it has one) and a return of its goods to the supplier.
struct PaymentCardActions {
    std::function<void(const HistoryPurchaseModel& purchase, const QList<HistoryProductModel>& lines)> editHistory;
    std::function<void(const QString& purchaseId)> returnGoods;
};

// One entry of a supplier's history: a purchase with what was paid then, or a settlement
// without a purchase; its colour follows the pay status.
class PaymentCard : public QFrame {
    Q_OBJECT

public:
    PaymentCard(PaymentPurchaseModel entry, PaymentCardServices services, PaymentCardActions actions = {},
                QWidget* parent = nullptr);

    // The amount in the chosen number format without decimals, and with two.
    static QString moneyUZS(const NumberFormatStore& formats, double amount);
    static QString moneyUSD(const NumberFormatStore& formats, double amount);

private:
    // The card's texts, in the interface language.
    void build();
    void buildSettlement();
    void buildPurchase();
    // Nothing for a note that is blank.
    void addPaymentDescription();

    PaymentPurchaseModel m_entry;
    PaymentCardServices m_services;
    PaymentCardActions m_actions;
    QWidget* m_texts = nullptr;
};

// A number written plainly with at least one decimal (5 is 5.0), without grouping.
QString purchaseGridNumber(double value);

}  // namespace kavsar::purchases
