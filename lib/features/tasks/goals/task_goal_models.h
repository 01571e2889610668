#pragma once

#include "core/records/products/product_for_trade_model.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar::tasks {

// One bonus block: employees of the branch and what they earn. The users of all blocks are
// the task's employees.
struct TaskPriceItem {
    QStringList users;  // user ids, in the order chosen
    double price = 0;
    bool each = false;  // the price is paid to every user of the block, not once for the block

    bool operator==(const TaskPriceItem&) const = default;
};

// How many of one product the task's employee is to sell.
struct ProductPlan {
    ProductForTradeModel product;
    qint64 plan = 0;
    QString type;

    bool operator==(const ProductPlan& other) const {
        return product.productId == other.product.productId &&
               product.productTypePriceId == other.product.productTypePriceId && plan == other.plan &&
               type == other.type;
    }
};

// What the goal section reports after every change: all five inputs whatever the role (null
// when empty or not a number), the role flags, and the plans.
struct TaskGoalMap {
    std::optional<qint64> salesCount;
    std::optional<double> salesAmount;
    std::optional<qint64> customerCount;
    std::optional<qint64> deliveryCount;
    std::optional<qint64> visitCount;
    bool isTrader = false;
    bool isAgent = false;
    bool isDelivery = false;
    QList<ProductPlan> productPlans;

    bool operator==(const TaskGoalMap&) const = default;
    bool anyRole() const { return isTrader || isAgent || isDelivery; }
};

// The total bonus: each block's price times its number of users when "each" is set, else once.
double calculateTotalTaskPrice(const QList<TaskPriceItem>& blocks);

// The first user of the first block that has one: every product plan goes to this user.
std::optional<QString> firstTaskUser(const QList<TaskPriceItem>& blocks);

// A user of the branch under its label: first and last name, else the user name, else
// "Nomaʼlum foydalanuvchi".
QString taskUserLabel(const QString& firstName, const QString& lastName, const QString& username);

}  // namespace kavsar::tasks
