// The customers of the demo shop: the filtered and paged list, the search, the customer
// form's reads and writes, the groups, deletion, and a customer's statistics, sales and
// payment events, so the customer screens show what the counter and the repayments did.

#include "demo_server.h"
#include "support/http/fake_address_search.h"

#include "core/records/customer/add_customer_model.h"
#include "core/records/customer/customer_pagination_model.h"
#include "toolkit/json/json.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;

FakeResponse customersOk(boost::json::value object) {
    boost::json::object body;
    body["success"] = true;
    body["message"] = "OK";
    body["object"] = std::move(object);
    return FakeResponse::json(200, boost::json::value(std::move(body)));
}

FakeResponse customersRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

double customersRound(double value) {
    return std::round(value * 100.0) / 100.0;
}

bool customerMatches(const CustomerTradeModel& customer, const QString& text) {
    return text.isEmpty() || customer.name.contains(text, Qt::CaseInsensitive) || customer.phoneNumber.contains(text);
}

}  // namespace

void DemoServer::applyGroup(CustomerTradeModel& customer) const {
    customer.customerGroupName.clear();
    customer.customerGroupPercent = 0;
    for (const AddCustomerGroupModel& group : m_customerGroups) {
        if (group.id && *group.id == customer.customerGroupId) {
            customer.customerGroupName = group.name;
            customer.customerGroupPercent = group.percent;
        }
    }
}

void DemoServer::installCustomerRoutes() {
    if (m_customerGroups.isEmpty()) {
        m_customerGroups = {
            AddCustomerGroupModel{QStringLiteral("grp-1"), QStringLiteral("Doimiy mijozlar"), 3.0, m_shop.businessId},
            AddCustomerGroupModel{QStringLiteral("grp-2"), QStringLiteral("Ulgurji"), 7.0, m_shop.businessId}};
        for (qsizetype i = 0; i < m_shop.customers.size(); i += 3) {
            m_shop.customers[i].customerGroupId = QStringLiteral("grp-1");
            applyGroup(m_shop.customers[i]);
        }
    }
    const QString segment = QStringLiteral("([^/]+)");

    serve("GET", QStringLiteral("customerGroup/get/") + segment, [this](const Call&) {
        boost::json::array groups;
        for (const AddCustomerGroupModel& group : m_customerGroups) {
            boost::json::object entry = group.toJson();
            groups.push_back(std::move(entry));
        }
        return customersOk(std::move(groups));
    });
    serve("POST", QStringLiteral("customerGroup"), [this](const Call& call) {
        AddCustomerGroupModel group;
        try {
            group = AddCustomerGroupModel::fromJson(call.request.json());
        } catch (const std::exception&) {
            return customersRefused(400, "So'rov noto'g'ri");
        }
        if (group.name.trimmed().isEmpty())
            return customersRefused(400, "Guruh nomi kiritilmagan");
        group.id = QStringLiteral("grp-%1").arg(m_nextId++);
        m_customerGroups << group;
        return customersOk(group.toJson());
    });

    // Routes added later are tried first: the one-segment "customer/{id}" goes before
    // "customer/search".
    serve("GET", QStringLiteral("customer/") + segment, [this](const Call& call) {
        const CustomerTradeModel* found = customer(call.path[0]);
        if (!found)
            return customersRefused(404, "Mijoz topilmadi");
        boost::json::object record = found->toJson();
        boost::json::object names;
        for (const QString& id : found->branches) {
            if (const BranchModel* known = branch(id))
                names[id.toStdString()] = toolkit::json::toJsonString(known->name);
        }
        record["branchNames"] = std::move(names);
        return customersOk(std::move(record));
    });

    serve("GET", QStringLiteral("customer/get-all-pageable/") + segment, [this](const Call& call) {
        const testing::RecordedRequest& request = call.request;
        const QString name = request.queryValue(QStringLiteral("name"));
        const QString branchId = request.queryValue(QStringLiteral("branchId"));
        const QString groupId = request.queryValue(QStringLiteral("groupId"));
        const QString balance = request.queryValue(QStringLiteral("balanceFilter"));
        QList<CustomerTradeModel> found;
        for (const CustomerTradeModel& customer : m_shop.customers) {
            if (!customerMatches(customer, name) || (!branchId.isEmpty() && !customer.branches.contains(branchId)) ||
                (!groupId.isEmpty() && customer.customerGroupId != groupId))
                continue;
            if ((balance == u"qarzdor" && customer.debt <= 0) || (balance == u"haqdor" && customer.debt >= 0) ||
                (balance == u"balance" && customer.debt != 0))
                continue;
            found << customer;
        }
        const int size = std::max(1, request.queryValue(QStringLiteral("size")).toInt());
        const int page = std::max(0, request.queryValue(QStringLiteral("page")).toInt());
        CustomerPaginationModel result;
        result.totalItems = found.size();
        result.totalPages = (found.size() + size - 1) / size;
        result.currentPage = page;
        result.data = found.mid(qsizetype(page) * size, size);
        return customersOk(result.toJson());
    });
    serve("GET", QStringLiteral("customer/search"), [this](const Call& call) {
        const QString text = call.request.queryValue(QStringLiteral("query"));
        boost::json::array found;
        for (const CustomerTradeModel& customer : m_shop.customers) {
            if (text.isEmpty() || !customerMatches(customer, text) || found.size() >= 10)
                continue;
            boost::json::object record = customer.toJson();
            record["customerGroup"] =
                boost::json::object{{"name", toolkit::json::toJsonString(customer.customerGroupName)},
                                    {"percent", customer.customerGroupPercent}};
            found.push_back(std::move(record));
        }
        return customersOk(boost::json::object{{"customers", std::move(found)}});
    });

    serve("POST", QStringLiteral("customer"), [this](const Call& call) {
        AddCustomerModel added;
        try {
            added = AddCustomerModel::fromJson(call.request.json());
        } catch (const std::exception&) {
            return customersRefused(400, "So'rov noto'g'ri");
        }
        if (added.name.trimmed().isEmpty())
            return customersRefused(400, "Mijoz ismi kiritilmagan");
        CustomerTradeModel customer = added.toCustomerTradeModel();
        customer.id = QStringLiteral("cust-new-%1").arg(m_nextId++);
        applyGroup(customer);
        m_shop.customers << customer;
        return customersOk(customer.toJson());
    });
    serve("PUT", QStringLiteral("customer/") + segment, [this](const Call& call) {
        CustomerTradeModel* stored = customer(call.path[0]);
        if (!stored)
            return customersRefused(404, "Mijoz topilmadi");
        AddCustomerModel edited;
        try {
            edited = AddCustomerModel::fromJson(call.request.json());
        } catch (const std::exception&) {
            return customersRefused(400, "So'rov noto'g'ri");
        }
        CustomerTradeModel next = edited.toCustomerTradeModel();
        next.id = stored->id;
        next.debt = stored->debt;
        next.dollarDebt = stored->dollarDebt;
        applyGroup(next);
        *stored = next;
        return customersOk(stored->toJson());
    });
    serve("DELETE", QStringLiteral("customer/") + segment, [this](const Call& call) {
        const auto gone = std::remove_if(m_shop.customers.begin(), m_shop.customers.end(),
                                         [&](const CustomerTradeModel& c) { return c.id == call.path[0]; });
        if (gone == m_shop.customers.end())
            return customersRefused(404, "Mijoz topilmadi");
        m_shop.customers.erase(gone, m_shop.customers.end());
        return customersOk(true);
    });
    serve("POST", QStringLiteral("customer/repayment/") + segment, [this](const Call& call) {
        FakeResponse answer = repayment(call);
        if (answer.status == 200) {
            const boost::json::value sent = call.request.json();
            const toolkit::json::Reader booking(sent, "repayment");
            const PayMethodModel* method = payMethod(booking.text("paymentMethodId"));
            m_repayments[call.path[0]].prepend(boost::json::object{
                {"customerDebtRepaymentDto",
                 boost::json::object{{"createAt", QDateTime::currentMSecsSinceEpoch()},
                                     {"paidSum", customersRound(booking.decimal("repayment"))},
                                     {"payMethodName", toolkit::json::toJsonString(method ? method->type : QString())},
                                     {"description", toolkit::json::toJsonString(booking.text("description"))}}},
                {"debtSum", 0.0},
                {"balance", customer(call.path[0]) ? customer(call.path[0])->debt : 0.0}});
        }
        return answer;
    });
    serve("GET", QStringLiteral("customer/get-customer-info/") + segment, [this](const Call& call) {
        const CustomerTradeModel* found = customer(call.path[0]);
        if (!found)
            return customersRefused(404, "Mijoz topilmadi");
        double total = 0;
        double profit = 0;
        qint64 count = 0;
        for (const TradeInfoModel& sale : m_trades) {
            if (sale.trade.customer && sale.trade.customer->id == found->id) {
                total += sale.trade.totalSum;
                profit += sale.trade.totalProfit;
                ++count;
            }
        }
        return customersOk(
            boost::json::object{{"customerDto", found->toJson()},
                                {"totalTradeSum", customersRound(total)},
                                {"totalProfitSum", customersRound(profit)},
                                {"totalTradeCount", count},
                                {"averageTradeCheck", count ? customersRound(total / double(count)) : 0.0},
                                {"churnRisk", 0.1},
                                {"carshback", 0.0}});
    });
    serve("GET", QStringLiteral("customer/get-customer-trade-info/") + segment, [this](const Call& call) {
        boost::json::array sales;
        for (auto it = m_trades.crbegin(); it != m_trades.crend(); ++it) {
            const TradeContent& sale = it->trade;
            if (!sale.customer || sale.customer->id != call.path[0])
                continue;
            boost::json::array lines;
            for (const TradeProductList& line : it->tradeProductList) {
                lines.push_back(boost::json::object{
                    {"productName", toolkit::json::toJsonString(line.product ? line.product->name : QString())},
                    {"productCount", line.tradedQuantity},
                    {"totalSalePrice", line.totalSalePrice}});
            }
            sales.push_back(
                boost::json::object{{"createAt", sale.payDate},
                                    {"productCutomerDtoList", std::move(lines)},
                                    {"trade", true},
                                    {"invoice", toolkit::json::toJsonString(sale.invoice.value_or(sale.id))},
                                    {"totalSumma", sale.totalSum},
                                    {"poidSum", sale.paidSum},
                                    {"currentDebt", sale.debtSum},
                                    {"paymentStatus", sale.paidSum <= 0              ? "TOLANMAGAN"
                                                      : sale.paidSum < sale.totalSum ? "QISMAN_TOLANGAN"
                                                                                     : "TOLANGAN"}});
        }
        // The repayments booked are listed with the sales as payments, newest first.
        for (const boost::json::object& event : m_repayments.value(call.path[0])) {
            const boost::json::object& booked = event.at("customerDebtRepaymentDto").as_object();
            sales.push_back(boost::json::object{{"createAt", booked.at("createAt")},
                                                {"productCutomerDtoList", boost::json::array{}},
                                                {"trade", false},
                                                {"paid", true},
                                                {"totalSumma", booked.at("paidSum")},
                                                {"poidSum", booked.at("paidSum")},
                                                {"currentDebt2", event.at("balance")}});
        }
        std::stable_sort(sales.begin(), sales.end(), [](const boost::json::value& a, const boost::json::value& b) {
            return a.at("createAt").to_number<qint64>() > b.at("createAt").to_number<qint64>();
        });
        return customersOk(std::move(sales));
    });
    serve("GET", QStringLiteral("customer/get-customer-prevented-info/") + segment, [this](const Call& call) {
        boost::json::array events;
        for (const boost::json::object& event : m_repayments.value(call.path[0]))
            events.push_back(event);
        return customersOk(std::move(events));
    });

    // The balance tab: the customer's sales of the days asked (the counter's sales for them)
    // and a few products recommended to them.
    serve("GET", QStringLiteral("customer/trades/") + segment, [this](const Call& call) {
        const QDate begin = QDate::fromString(call.request.queryValue(QStringLiteral("beginDate")), Qt::ISODate);
        const QDate end = QDate::fromString(call.request.queryValue(QStringLiteral("endDate")), Qt::ISODate);
        if (!begin.isValid() || !end.isValid())
            return customersRefused(400, "beginDate va endDate kerak");
        const qint64 from = QDateTime(begin, QTime(0, 0)).toMSecsSinceEpoch();
        const qint64 to = QDateTime(end.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
        boost::json::array sales;
        for (const TradeInfoModel& sold : m_trades) {
            const TradeContent& sale = sold.trade;
            if (!sale.customer || sale.customer->id != call.path[0] || sale.payDate < from || sale.payDate >= to)
                continue;
            sales.push_back(boost::json::object{{"tradeId", toolkit::json::toJsonString(sale.id)},
                                                {"createdAt", sale.payDate},
                                                {"totalSum", sale.totalSum}});
        }
        return FakeResponse::json(200, boost::json::value(std::move(sales)));
    });
    serve("GET", QStringLiteral("delivery/suggestions/") + segment, [this](const Call& call) {
        const QList<ProductForTradeModel> stock =
            m_shop.products.value(call.request.queryValue(QStringLiteral("branchId")));
        boost::json::array products;
        for (qsizetype i = 0; i < std::min<qsizetype>(stock.size(), 4); ++i) {
            const ProductForTradeModel& product = stock[i];
            products.push_back(boost::json::object{{"productId", toolkit::json::toJsonString(product.productId)},
                                                   {"productName", toolkit::json::toJsonString(product.name)},
                                                   {"barcode", toolkit::json::toJsonString(product.barcode)},
                                                   {"price", product.salePrice},
                                                   {"photoUrl", ""},
                                                   {"availableQuantity", product.amount},
                                                   {"recommendedQuantity", double(6 - i)},
                                                   {"tradeToday", i == 0},
                                                   {"factTrade", i == 0 ? 2.0 : 0.0}});
        }
        return FakeResponse::json(200, boost::json::value(std::move(products)));
    });

    // The place search of the location picker (outside the REST base, no token): a few
    // places of Tashkent by name. The sub-region editor asks for outlines, and gets the
    // districts of the fake address search.
    m_http.on("GET", QStringLiteral("/search"), [](const testing::RecordedRequest& request) {
        if (request.queryValue(QStringLiteral("polygon_geojson")) == u"1")
            return testing::fakeAddressSearchAnswer(request, testing::tashkentPlaces());
        struct Place {
            const char16_t* name;
            const char* latitude;
            const char* longitude;
        };
        static constexpr Place places[] = {{u"chorsu", "41.3262", "69.2350"},
                                           {u"chilonzor", "41.2756", "69.2034"},
                                           {u"yunusobod", "41.3640", "69.2868"},
                                           {u"sergeli", "41.2266", "69.2180"}};
        const QString asked = request.queryValue(QStringLiteral("q")).trimmed().toLower();
        boost::json::array found;
        for (const Place& place : places) {
            if (!asked.isEmpty() && QString::fromUtf16(place.name).contains(asked))
                found.push_back(boost::json::object{{"lat", place.latitude}, {"lon", place.longitude}});
            if (!found.empty())
                break;
        }
        return FakeResponse::json(200, boost::json::value(std::move(found)));
    });

    serve("PUT", QStringLiteral("customerGroup/") + segment, [this](const Call& call) {
        for (AddCustomerGroupModel& group : m_customerGroups) {
            if (group.id && *group.id == call.path[0]) {
                try {
                    const AddCustomerGroupModel edited = AddCustomerGroupModel::fromJson(call.request.json());
                    group.name = edited.name;
                    group.percent = edited.percent;
                } catch (const std::exception&) {
                    return customersRefused(400, "So'rov noto'g'ri");
                }
                for (CustomerTradeModel& customer : m_shop.customers)
                    applyGroup(customer);
                return customersOk(group.toJson());
            }
        }
        return customersRefused(404, "Guruh topilmadi");
    });
    serve("DELETE", QStringLiteral("customerGroup/") + segment, [this](const Call& call) {
        const auto gone = std::remove_if(m_customerGroups.begin(), m_customerGroups.end(),
                                         [&](const AddCustomerGroupModel& g) { return g.id && *g.id == call.path[0]; });
        if (gone == m_customerGroups.end())
            return customersRefused(404, "Guruh topilmadi");
        m_customerGroups.erase(gone, m_customerGroups.end());
        return customersOk(true);
    });

    // The lines of a customer's sales that can still come back, and the returns.
    serve("GET", QStringLiteral("backing/search-in-trades"), [this](const Call& call) {
        const QString customerId = call.request.queryValue(QStringLiteral("customerId"));
        const QString text = call.request.queryValue(QStringLiteral("search")).trimmed();
        boost::json::array lines;
        for (const TradeInfoModel& sale : m_trades) {
            if (!sale.trade.customer || sale.trade.customer->id != customerId)
                continue;
            for (const TradeProductList& line : sale.tradeProductList) {
                const QString name = line.product ? line.product->name : QString();
                const QString barcode = line.product ? line.product->barcode : QString();
                if (!name.contains(text, Qt::CaseInsensitive) && !barcode.contains(text))
                    continue;
                lines.push_back(boost::json::object{
                    {"tradeProductId", toolkit::json::toJsonString(line.id)},
                    {"productName", toolkit::json::toJsonString(name)},
                    {"barcode", toolkit::json::toJsonString(barcode)},
                    {"salePrice",
                     line.tradedQuantity > 0
                         ? customersRound(afterDiscount(sale.trade, line.totalSalePrice) / line.tradedQuantity)
                         : 0.0},
                    {"purchasedQuantity", line.tradedQuantity},
                    {"alreadyBackedQuantity", m_backed.value(line.id)}});
            }
        }
        return FakeResponse::json(200, boost::json::value(std::move(lines)));
    });
    serve("POST", QStringLiteral("backing/execute"), [this](const Call& call) {
        try {
            const boost::json::value sent = call.request.json();
            const toolkit::json::Reader body(sent, "backing");
            // The customer's own return screen: the money goes onto the customer's balance.
            for (const boost::json::value& item : body.object().at("items").as_array()) {
                const toolkit::json::Reader line(item, "item");
                if (const std::optional<Refusal> refusal =
                        bookReturn(line.text("tradeProductId"), line.decimal("quantity"), false))
                    return FakeResponse::text(refusal->status, refusal->message.toUtf8());
            }
        } catch (const std::exception&) {
            return FakeResponse::text(400, "So'rov noto'g'ri");
        }
        return FakeResponse::text(200, "Qaytarildi");
    });

    // The demo has no messenger bot: it counts the customers whose birthday falls in the
    // window and sends nothing.
    serve("POST", QStringLiteral("birthday-greetings/send"), [this](const Call& call) {
        qint64 days = 0;
        try {
            const boost::json::value sent = call.request.json();
            days = toolkit::json::Reader(sent, "greetings").integer("daysAhead");
        } catch (const std::exception&) {
            return customersRefused(400, "So'rov noto'g'ri");
        }
        const QDate today = QDate::currentDate();
        qint64 matched = 0;
        for (const CustomerTradeModel& customer : m_shop.customers) {
            if (customer.birthday == 0)
                continue;
            const QDate born = QDateTime::fromMSecsSinceEpoch(customer.birthday).date();
            for (qint64 ahead = 0; ahead <= days; ++ahead) {
                const QDate day = today.addDays(ahead);
                if (born.month() == day.month() && born.day() == day.day())
                    ++matched;
            }
        }
        return customersOk(boost::json::object{
            {"matchedCount", matched}, {"sentCount", 0}, {"skippedNoChatIdCount", matched}, {"failedCount", 0}});
    });

    serve("GET", QStringLiteral("user/get-by-business/") + segment, [this](const Call&) {
        boost::json::array users;
        for (const DemoAccount& account : m_shop.accounts)
            users.push_back(account.user.toJson());
        return customersOk(std::move(users));
    });
}

}  // namespace kavsar::demo
