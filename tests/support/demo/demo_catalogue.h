#pragma once

// The demo shop: one business, two branches, a user per core role and an owner, a few
// hundred products (some sold by weight), customers and pay methods. Made the same way on
// every start, so the printed accounts and the codes on the demo labels stay valid.

#include "core/records/branch/branch_model.h"
#include "core/records/customer/customer_trade_model.h"
#include "core/records/payment/payment_status_model.h"
#include "core/records/products/product_for_trade_model.h"
#include "core/records/user/user_model.h"

#include <QList>
#include <QString>

namespace kavsar::demo {

struct DemoAccount {
    QString login;
    QString password;
    QString description;
    UserModel user;
};

struct DemoCatalogue {
    QString businessId;
    QString businessName;
    QList<BranchModel> branches;
    QList<DemoAccount> accounts;
    // Per branch id: the products on sale there with their stock.
    QHash<QString, QList<ProductForTradeModel>> products;
    QList<CustomerTradeModel> customers;
    QList<PayMethodModel> payMethods;
    QList<PaymentStatusModel> payStatuses;
    double dollarRate = 0;
    // Weight labels start with this prefix, then the product's five-digit code.
    QString scalePrefix;
};

DemoCatalogue makeDemoCatalogue();

}  // namespace kavsar::demo
