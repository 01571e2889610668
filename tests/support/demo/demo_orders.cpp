// The demo shop's customer orders: a few orders of the first branch's customers, one or two
// in each status of that branch's workflow, listed with the server's filters and paging and
// read one by one. The branch's instalment orders (demo_nasiya.cpp) are listed with them. An
// order moves to the next status of its workflow; the status that creates the sale books one
// as the counter's sale is booked. An order taken at the counter joins the first status, and
// each arrival or move is pushed to every account's order topic. The order pages' user search
// finds the accounts of the branch.

#include "demo_server.h"

#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>

#include <algorithm>

namespace kavsar::demo {

struct DemoServer::OrderBook {
    QList<boost::json::object> orders;  // newest first, as the server lists them
};

namespace {

using testing::FakeResponse;

FakeResponse ordersOk(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

std::string orderUtf8(const QString& text) {
    return text.toStdString();
}

QString orderField(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && value->is_string() ? toolkit::json::toQString(value->get_string()) : QString();
}

// Whether the order passes one filter of the list; an absent or empty filter passes all.
bool orderPasses(const boost::json::object& order, std::string_view key, const QString& wanted) {
    return wanted.isEmpty() || orderField(order, key) == wanted;
}

FakeResponse orderRefused(int status, const QString& message) {
    return FakeResponse::json(status, boost::json::value(boost::json::object{
                                          {"success", false}, {"message", orderUtf8(message)}, {"code", nullptr}}));
}

double orderNumber(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value)
        return 0;
    if (value->is_double())
        return value->get_double();
    if (value->is_int64())
        return double(value->get_int64());
    return 0;
}

// The ids of the statuses an order in `statusId` may go to: the next one of the workflow.
boost::json::array nextStatusIds(const boost::json::array& statuses, const QString& statusId) {
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        if (orderField(statuses[i].get_object(), "id") == statusId && i + 1 < statuses.size())
            return boost::json::array{statuses[i + 1].at("id")};
    }
    return {};
}

bool hasAction(const boost::json::object& status, std::string_view action) {
    const boost::json::value* actions = status.if_contains("actions");
    if (!actions || !actions->is_array())
        return false;
    return std::any_of(
        actions->get_array().begin(), actions->get_array().end(),
        [action](const boost::json::value& name) { return name.is_string() && name.get_string() == action; });
}

// The counter sends the delivery time as local "yyyy-MM-dd HH:mm:ss" text; the order lists
// carry it as epoch milliseconds.
boost::json::value takenDeliveryDate(const boost::json::object& taken) {
    const boost::json::value* sent = taken.if_contains("deliveryDate");
    if (!sent || sent->is_null())
        return nullptr;
    if (sent->is_int64())
        return *sent;
    const QDateTime local = QDateTime::fromString(toolkit::json::anyAsText(*sent), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return local.isValid() ? boost::json::value(local.toMSecsSinceEpoch()) : boost::json::value(nullptr);
}

}  // namespace

void DemoServer::announceOrder(const boost::json::object& order) {
    const QByteArray body = toolkit::json::toBytes(boost::json::value(
        boost::json::object{{"type", "WAITING_UPDATED"},
                            {"waitingId", order.at("id")},
                            {"branchId", order.contains("branchId") ? order.at("branchId") : nullptr},
                            {"status", order.contains("status") ? order.at("status") : nullptr}}));
    for (const DemoAccount& account : m_shop.accounts)
        m_stomp.pushMessage(QStringLiteral("/topic/waitings/") + account.user.id, body);
}

void DemoServer::bookTakenOrder(const boost::json::object& taken, const UserModel& taker) {
    const QString branchId = toolkit::json::anyAsText(taken.contains("branchId") ? taken.at("branchId") : nullptr);
    const boost::json::array statuses = workflowStatuses(branchId);
    if (statuses.empty())
        return;
    const boost::json::object& first = statuses.front().get_object();
    const QString customerId = taken.contains("customerId") && !taken.at("customerId").is_null()
                                   ? toolkit::json::anyAsText(taken.at("customerId"))
                                   : QString();
    const CustomerTradeModel* buyer = customerId.isEmpty() ? nullptr : customer(customerId);
    const BranchModel* home = branch(branchId);
    boost::json::array lines;
    if (const boost::json::value* taken_lines = taken.if_contains("waitingProductDtoList");
        taken_lines && taken_lines->is_array())
        lines = taken_lines->get_array();
    // Each line tells the stock the branch has of it, as the order screens read it.
    const QList<ProductForTradeModel> shelf = m_shop.products.value(branchId);
    for (boost::json::value& line : lines) {
        boost::json::object* row = line.if_object();
        if (!row || row->contains("amount"))
            continue;
        for (const ProductForTradeModel& product : shelf) {
            if (product.productId == orderField(*row, "productId") &&
                product.productTypePriceId == orderField(*row, "productTypePriceId"))
                (*row)["amount"] = product.amount;
        }
    }
    boost::json::object order{
        {"id", taken.at("id")},
        {"description", taken.contains("description") ? taken.at("description") : ""},
        {"totalSum", orderNumber(taken, "totalSum")},
        {"deliveryType", "FREE"},
        {"productsTotal", orderNumber(taken, "totalSum")},
        {"advancePayment", orderNumber(taken, "advancePayment")},
        {"deliveryDate", takenDeliveryDate(taken)},
        {"status", first.at("name")},
        {"statusId", first.at("id")},
        {"branchId", orderUtf8(branchId)},
        {"branchName", orderUtf8(home ? home->name : QString())},
        {"userId", orderUtf8(taker.id)},
        {"userFirstName", orderUtf8(taker.firstName)},
        {"userLastName", orderUtf8(taker.lastName)},
        {"userUsername", orderUtf8(taker.username)},
        {"customerId", buyer ? boost::json::value(orderUtf8(buyer->id)) : boost::json::value(nullptr)},
        {"customerName", orderUtf8(buyer ? buyer->name : QString())},
        {"waitingProductList", std::move(lines)},
        {"tradeId", nullptr},
        {"allowedStatusIds", nextStatusIds(statuses, orderField(first, "id"))},
        {"createdAt", QDateTime::currentMSecsSinceEpoch()},
    };
    m_orderBook->orders.prepend(order);
    announceOrder(order);
}

QString DemoServer::saleFromOrder(const boost::json::object& order, const boost::json::object& change,
                                  const UserModel& mover) {
    SaleBooking booking;
    booking.branch = branch(orderField(order, "branchId"));
    if (!booking.branch)
        return {};
    // The sale counts for whoever took the order.
    booking.trader = &mover;
    for (const DemoAccount& account : m_shop.accounts) {
        if (account.user.id == orderField(order, "userId"))
            booking.trader = &account.user;
    }
    if (const boost::json::value* buyer = order.if_contains("customerId"); buyer && !buyer->is_null())
        booking.customerId = toolkit::json::anyAsText(*buyer);
    const QList<ProductForTradeModel> shelf = m_shop.products.value(booking.branch->id);
    const boost::json::value* lines = order.if_contains("waitingProductList");
    for (const boost::json::value& line : lines && lines->is_array() ? lines->get_array() : boost::json::array()) {
        if (!line.is_object())
            continue;
        const boost::json::object& row = line.get_object();
        SaleLine sold{orderField(row, "productId"),
                      orderField(row, "productTypePriceId"),
                      orderField(row, "productName"),
                      QString(),
                      orderNumber(row, "quantity"),
                      orderNumber(row, "salePrice"),
                      0,
                      orderNumber(row, "totalPrice")};
        const auto onShelf = std::find_if(shelf.begin(), shelf.end(), [&sold](const ProductForTradeModel& product) {
            return (sold.productId.isEmpty() || product.productId == sold.productId) &&
                   product.productTypePriceId == sold.productTypePriceId;
        });
        if (onShelf != shelf.end()) {
            sold.buyPrice = onShelf->buyPrice;
            sold.type = onShelf->type;
        }
        if (sold.type.isEmpty())
            sold.type = sold.productTypePriceId.isEmpty() ? QStringLiteral("single") : QStringLiteral("many");
        booking.totalSum += sold.total;
        booking.lines << sold;
    }
    // The advance came in cash when the order was taken; the payment of this move by the
    // method chosen for it.
    const double advance = std::max(0.0, orderNumber(order, "advancePayment"));
    const double paidNow = std::min(std::max(0.0, orderNumber(change, "paymentAmount")), advance);
    const QString cash = m_shop.payMethods.isEmpty() ? QString() : m_shop.payMethods.first().id;
    const QString chosen = orderField(change, "paymentMethodId");
    const PayMethodModel* method = payMethod(chosen);
    for (const auto& [amount, methodId] : {std::pair{advance - paidNow, cash},
                                          std::pair{paidNow, method ? chosen : cash}}) {
        if (amount > 0 && !methodId.isEmpty()) {
            PaymentUploadModel payment;
            payment.paidSum = amount;
            payment.paymentMethodId = methodId;
            payment.paymentType = payMethod(methodId) ? payMethod(methodId)->type : QString();
            booking.payments << payment;
        }
    }
    booking.paidSum = advance;
    const TradeInfoModel sale = bookTrade(booking);
    // What the advance did not cover is the customer's debt.
    if (CustomerTradeModel* buyer = customer(booking.customerId))
        buyer->debt = toolkit::numbers::roundMoney(buyer->debt + sale.trade.debtSum);
    Q_EMIT tradePosted(sale.trade.id);
    return sale.trade.id;
}

void DemoServer::installOrderRoutes() {
    m_orderBook = std::make_shared<OrderBook>();
    const BranchModel& home = m_shop.branches.value(0);
    const QList<ProductForTradeModel> products = m_shop.products.value(home.id);
    QList<const CustomerTradeModel*> customers;
    for (const CustomerTradeModel& customer : m_shop.customers) {
        if (customer.branches.contains(home.id))
            customers << &customer;
    }
    const boost::json::array statuses = workflowStatuses(home.id);
    if (customers.isEmpty() || products.isEmpty() || statuses.empty())
        return;
    const UserModel& taker = m_shop.accounts.value(0).user;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    constexpr qint64 kHour = 3600 * 1000;
    // Two orders wait in the first status; one further order in each later one.
    QList<std::size_t> statusOf{0, 0};
    for (std::size_t i = 1; i < statuses.size(); ++i)
        statusOf << i;
    for (qsizetype n = 0; n < statusOf.size(); ++n) {
        const boost::json::object& status = statuses[statusOf[n]].get_object();
        const std::size_t next = statusOf[n] + 1;
        const CustomerTradeModel& customer = *customers[n % customers.size()];
        boost::json::array lines;
        double total = 0;
        for (qsizetype line = 0; line < std::min<qsizetype>(products.size(), 2 + n % 3); ++line) {
            const ProductForTradeModel& product = products[(n * 3 + line) % products.size()];
            const double quantity = double(line + 1);
            total += product.salePrice * quantity;
            lines.push_back(boost::json::object{{"productName", orderUtf8(product.name)},
                                                {"productId", orderUtf8(product.productId)},
                                                {"productTypePriceId", orderUtf8(product.productTypePriceId)},
                                                {"quantity", quantity},
                                                {"totalPrice", product.salePrice * quantity},
                                                {"measurementName", orderUtf8(product.measurementName)},
                                                {"salePrice", product.salePrice},
                                                {"amount", product.amount}});
        }
        const bool delivered = next == statuses.size();
        boost::json::object order{
            {"id", orderUtf8(QStringLiteral("order-%1").arg(n + 1))},
            {"description", n == 1 ? "Eshik oldida qoldiring" : ""},
            {"totalSum", total},
            {"deliveryType", n % 2 == 0 ? "PER_KM" : "FREE"},
            {"productsTotal", total},
            {"deliveryFee", n % 2 == 0 ? 15000.0 : 0.0},
            {"deliveryDistanceKm", n % 2 == 0 ? 4.5 : 0.0},
            {"deliveryAddress", orderUtf8(QStringLiteral("Chilonzor, %1-uy").arg(10 + n))},
            {"advancePayment", n == 2 ? 50000.0 : 0.0},
            {"deliveryDate", now + (n - 1) * 2 * kHour},
            {"status", status.at("name")},
            {"statusId", status.at("id")},
            {"branchId", orderUtf8(home.id)},
            {"branchName", orderUtf8(home.name)},
            {"userId", orderUtf8(taker.id)},
            {"userFirstName", orderUtf8(taker.firstName)},
            {"userLastName", orderUtf8(taker.lastName)},
            {"userUsername", orderUtf8(taker.username)},
            {"customerId", orderUtf8(customer.id)},
            {"customerName", orderUtf8(customer.name)},
            {"customerToliqism", orderUtf8(customer.toliqism)},
            {"customerFamilya", orderUtf8(customer.familya)},
            {"deliveryLatitude", 41.2856 + 0.01 * double(n)},
            {"deliveryLongitude", 69.2044 + 0.01 * double(n)},
            {"waitingProductList", std::move(lines)},
            {"tradeId", nullptr},
            {"allowedStatusIds", delivered ? boost::json::array{} : boost::json::array{statuses[next].at("id")}},
            {"createdAt", now - (statusOf.size() - n) * kHour},
        };
        m_orderBook->orders.prepend(std::move(order));
    }

    // The orders of a branch, with the list's filters and paging; the status filter is the
    // status's name.
    serve("GET", QStringLiteral("v1/waiting-query/([^/]+)"), [this](const Call& call) {
        QList<boost::json::object> listed;
        for (const boost::json::object& order : m_orderBook->orders) {
            if (orderField(order, "branchId") == call.path[0])
                listed << order;
        }
        for (const boost::json::value& order : nasiyaOrders(call.path[0]))
            listed << order.get_object();
        const testing::RecordedRequest& request = call.request;
        listed.removeIf([&request](const boost::json::object& order) {
            return !orderPasses(order, "status", request.queryValue(QStringLiteral("status"))) ||
                   !orderPasses(order, "customerId", request.queryValue(QStringLiteral("customerId"))) ||
                   !orderPasses(order, "userId", request.queryValue(QStringLiteral("userId"))) ||
                   !orderPasses(order, "deliveryCarId", request.queryValue(QStringLiteral("deliveryCarId")));
        });
        const qsizetype size = std::max(1, request.queryValue(QStringLiteral("size")).toInt());
        const qsizetype page = std::max(0, request.queryValue(QStringLiteral("page")).toInt());
        boost::json::array content;
        for (qsizetype i = page * size; i < std::min(listed.size(), (page + 1) * size); ++i)
            content.push_back(listed[i]);
        const qsizetype pages = (listed.size() + size - 1) / size;
        return ordersOk(boost::json::object{{"content", std::move(content)},
                                            {"totalElements", listed.size()},
                                            {"totalPages", pages},
                                            {"number", page}});
    });
    serve("GET", QStringLiteral("waiting/by-id/([^/]+)"), [this](const Call& call) {
        for (const boost::json::object& order : m_orderBook->orders) {
            if (orderField(order, "id") == call.path[0])
                return ordersOk(order);
        }
        for (const boost::json::value& order : nasiyaOrders(QString())) {
            if (orderField(order.get_object(), "id") == call.path[0])
                return ordersOk(order);
        }
        return FakeResponse::json(
            404, boost::json::value(boost::json::object{{"success", false}, {"message", "Buyurtma topilmadi"}}));
    });

    // A move to another status of the workflow, refused when the order may not go there. The
    // status that creates the sale gives the order its sale; a payment adds to the advance.
    serve("PUT", QStringLiteral("v1/waiting-query/update-status/([^/]+)"), [this](const Call& call) {
        boost::json::object change;
        try {
            change = call.request.json().as_object();
        } catch (const std::exception&) {
            return orderRefused(400, QStringLiteral("So‘rov noto‘g‘ri"));
        }
        const auto found =
            std::find_if(m_orderBook->orders.begin(), m_orderBook->orders.end(),
                         [&call](const boost::json::object& order) { return orderField(order, "id") == call.path[0]; });
        if (found == m_orderBook->orders.end())
            return orderRefused(404, QStringLiteral("Buyurtma topilmadi"));
        boost::json::object& order = *found;
        const QString targetId = orderField(change, "statusId");
        const boost::json::array statuses = workflowStatuses(orderField(order, "branchId"));
        const auto target =
            std::find_if(statuses.begin(), statuses.end(), [&targetId](const boost::json::value& status) {
                return orderField(status.get_object(), "id") == targetId;
            });
        if (target == statuses.end())
            return orderRefused(400, QStringLiteral("Status topilmadi"));
        const boost::json::value* allowed = order.if_contains("allowedStatusIds");
        if (allowed && allowed->is_array() &&
            std::none_of(
                allowed->get_array().begin(), allowed->get_array().end(),
                [&targetId](const boost::json::value& id) { return toolkit::json::anyAsText(id) == targetId; }))
            return orderRefused(400, QStringLiteral("Bu statusga o‘tish mumkin emas"));
        const boost::json::object& status = target->get_object();
        order["status"] = status.at("name");
        order["statusId"] = status.at("id");
        order["allowedStatusIds"] = nextStatusIds(statuses, targetId);
        if (const QString description = orderField(change, "description"); !description.isEmpty())
            order["description"] = orderUtf8(description);
        if (const boost::json::value* car = change.if_contains("deliveryCarId"); car && !car->is_null())
            order["deliveryCarId"] = *car;
        if (const boost::json::value* lines = change.if_contains("updatedProducts");
            lines && lines->is_array() && !lines->get_array().empty()) {
            boost::json::array kept;
            double total = 0;
            for (const boost::json::value& line : lines->get_array()) {
                if (!line.is_object())
                    continue;
                boost::json::object row = line.get_object();
                // A change sends the product and the figures only: the name and the stock
                // stay those of the order's own line for that product.
                const boost::json::value* earlier = order.if_contains("waitingProductList");
                for (const boost::json::value& before :
                     earlier && earlier->is_array() ? earlier->get_array() : boost::json::array()) {
                    if (before.is_object() &&
                        orderField(before.get_object(), "productId") == orderField(row, "productId") &&
                        orderField(before.get_object(), "productTypePriceId") ==
                            orderField(row, "productTypePriceId")) {
                        for (const char* field : {"productName", "amount", "measurementName"}) {
                            if (const boost::json::value* value = before.get_object().if_contains(field))
                                row[field] = *value;
                        }
                    }
                }
                total += orderNumber(row, "totalPrice");
                kept.push_back(std::move(row));
            }
            order["waitingProductList"] = std::move(kept);
            order["totalSum"] = total;
            order["productsTotal"] = total;
        }
        order["advancePayment"] = orderNumber(order, "advancePayment") + orderNumber(change, "paymentAmount");
        if (hasAction(status, "CREATE_TRADE") && order.at("tradeId").is_null()) {
            if (const QString sale = saleFromOrder(order, change, call.user); !sale.isEmpty())
                order["tradeId"] = orderUtf8(sale);
        }
        const boost::json::object moved = order;
        announceOrder(moved);
        return ordersOk(moved);
    });

    // The accounts of a branch whose names hold the text ("body", as that route answers).
    serve("GET", QStringLiteral("user/search-in-waiting"), [this](const Call& call) {
        const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
        const QString text = QUrl::fromPercentEncoding(call.request.queryValue(QStringLiteral("query")).toUtf8());
        boost::json::array found;
        for (const DemoAccount& account : m_shop.accounts) {
            const UserModel& user = account.user;
            const bool inBranch = std::any_of(user.branches.begin(), user.branches.end(),
                                              [&branchId](const BranchModel& branch) { return branch.id == branchId; });
            const QString name = user.firstName + u' ' + user.lastName + u' ' + user.username;
            if (inBranch && name.contains(text, Qt::CaseInsensitive))
                found.push_back(user.toJson());
        }
        return FakeResponse::json(200, boost::json::value(boost::json::object{{"body", std::move(found)}}));
    });
}

}  // namespace kavsar::demo
