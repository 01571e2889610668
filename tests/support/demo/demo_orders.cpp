// The demo shop's customer orders: a few orders of the first branch's customers, one or two
// in each status of that branch's workflow, listed with the server's filters and paging and
// read one by one. The branch's instalment orders (demo_nasiya.cpp) are listed with them.

#include "demo_server.h"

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

}  // namespace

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
                                                {"salePrice", product.salePrice}});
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
}

}  // namespace kavsar::demo
