#include "demo_server.h"

#include "core/config/deployment_config.h"
#include "core/records/business/business_model.h"
#include "core/records/customer/add_customer_model.h"
#include "core/records/customer/customer_pagination_model.h"
#include "core/records/customer/customer_search_dto.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <cmath>

namespace kavsar::demo {

namespace {

Q_LOGGING_CATEGORY(lcDemo, "kavsar.demo")

using testing::FakeResponse;
using testing::Match;
using testing::RecordedRequest;
using toolkit::json::Reader;
using toolkit::numbers::roundMoney;

// The server's envelope of a successful answer.
FakeResponse ok(boost::json::value object, const QString& message = QStringLiteral("OK")) {
    boost::json::object body;
    body["success"] = true;
    body["message"] = boost::json::string(message.toStdString());
    body["object"] = std::move(object);
    return FakeResponse::json(200, boost::json::value(std::move(body)));
}

FakeResponse refused(int status, const QString& message) {
    boost::json::object body;
    body["success"] = false;
    body["message"] = boost::json::string(message.toStdString());
    return FakeResponse::json(status, boost::json::value(std::move(body)));
}

// What the real server answers for a path it does not serve.
FakeResponse notFound(const RecordedRequest& request) {
    boost::json::object body;
    body["timestamp"] = boost::json::string(QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString());
    body["status"] = 404;
    body["error"] = "Not Found";
    body["path"] = boost::json::string(request.path.toStdString());
    return FakeResponse::json(404, boost::json::value(std::move(body)));
}

template <typename T>
boost::json::array toArray(const QList<T>& records) {
    boost::json::array array;
    array.reserve(records.size());
    for (const T& record : records)
        array.push_back(record.toJson());
    return array;
}

bool contains(const QString& text, const QString& search) {
    return search.isEmpty() || text.contains(search, Qt::CaseInsensitive);
}

int queryNumber(const RecordedRequest& request, const QString& name, int fallback) {
    bool read = false;
    const int value = request.queryValue(name).toInt(&read);
    return read && value >= 0 ? value : fallback;
}

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

}  // namespace

DemoServer::DemoServer(DemoCatalogue catalogue, QObject* parent) : QObject(parent), m_shop(std::move(catalogue)) {
    installRoutes();
}

bool DemoServer::listen(quint16 port) {
    // The desktop stands at the first branch, where its check-in code says it is.
    if (!m_shop.branches.isEmpty())
        m_position.setPlace({m_shop.branches.first().latitude, m_shop.branches.first().longitude});
    return m_http.listen(port) && m_position.listen();
}

QStringList DemoServer::deploymentSettings() const {
    const QHash<QString, QString> standIns = {
        {QStringLiteral("KAVSAR_API_BASE"), apiBase().toString()},
        {QStringLiteral("KAVSAR_PROBE_TARGETS"), QStringLiteral("127.0.0.1:%1").arg(port())},
        // The notifications and the chats share the demo's one STOMP server, on a port of its own.
        {QStringLiteral("KAVSAR_WS_ENDPOINT"), webSocketEndpoint().toString()},
        {QStringLiteral("KAVSAR_CHAT_WS_ENDPOINT"), webSocketEndpoint().toString()},
        {QStringLiteral("KAVSAR_ADDRESS_SEARCH_BASE"), searchBase().toString()},
        {QStringLiteral("KAVSAR_MAP_TILES_BASE"), tilesBase().toString()},
        {QStringLiteral("KAVSAR_CHAT_COMPLETION_BASE"), chatCompletionBase().toString()},
        {QStringLiteral("KAVSAR_VIDEO_PLAYER_BASE"), videoPlayerBase().toString()},
    };
    // An address the product has no default for (the password bot) stays unset: nothing offers it.
    const QStringList builtIn = DeploymentConfig::productDefaults().nonLoopbackSettings();
    QStringList settings;
    for (const AddressSetting& setting : DeploymentConfig::addressSettings()) {
        const QString variable = QLatin1String(setting.variable);
        if (const auto standIn = standIns.constFind(variable); standIn != standIns.cend())
            settings << variable + u'=' + *standIn;
        else if (builtIn.contains(variable))
            settings << variable + QStringLiteral("=http://127.0.0.1:9/");
    }
    settings << QStringLiteral("KAVSAR_SUPPORT_ACCOUNT_ID=") + supportAccountId();
    settings << QStringLiteral("KAVSAR_POSITION_SOURCE=") + m_position.source();
    // The main menu's tutorials, as bare video ids: they play from the demo's own embed page.
    settings << QStringLiteral("KAVSAR_LINK_SALES_VIDEO=demoSales01")
             << QStringLiteral("KAVSAR_LINK_SUPPLIERS_VIDEO=demoSupply1")
             << QStringLiteral("KAVSAR_LINK_WAREHOUSE_VIDEO=demoStore01");
    return settings;
}

const UserModel* DemoServer::userOf(const RecordedRequest& request) const {
    const QByteArray authorization = request.header("Authorization");
    if (!authorization.startsWith("Bearer "))
        return nullptr;
    const QString login = m_tokens.value(QString::fromUtf8(authorization.mid(7)));
    for (const DemoAccount& account : m_shop.accounts) {
        if (!login.isEmpty() && account.login == login)
            return &account.user;
    }
    return nullptr;
}

void DemoServer::serve(const QByteArray& method, const QString& pattern, Handler handler) {
    const QRegularExpression path(QStringLiteral("^/api/") + pattern + QLatin1Char('$'));
    m_http.route(method, Match::Regex, path.pattern(), [this, path, handler](const RecordedRequest& request) {
        const UserModel* user = userOf(request);
        if (!user)
            return refused(401, QStringLiteral("Unauthorized"));
        const QRegularExpressionMatch match = path.match(request.path);
        QStringList groups = match.capturedTexts();
        groups.removeFirst();
        return handler(Call{request, *user, groups});
    });
}

void DemoServer::installRoutes() {
    // Tried last: routes added later come first.
    m_http.route("*", Match::Prefix, QStringLiteral("/"), [this](const RecordedRequest& request) {
        const QString line = QString::fromUtf8(request.method + ' ' + request.target);
        qCWarning(lcDemo).noquote() << "no demo route for" << line;
        Q_EMIT unknownRequest(line);
        return notFound(request);
    });
    // Asked before sign-in too. The demo build is always the newest.
    m_http.on("GET", QStringLiteral("/api/app/update"),
              FakeResponse::json(200, QByteArray(R"({"latestVersion":"0.0.0","minimumVersion":"0.0.0",)"
                                                 R"("forceUpdate":false,"releaseNotes":[]})")));
    m_http.on("POST", QStringLiteral("/api/auth/login"),
              [this](const RecordedRequest& request) { return signIn(request); });
    installSignUpRoutes();

    // A route added later is tried first: the general "business/{id}" goes before
    // "business/myAllBusiness".
    const QString segment = QStringLiteral("([^/]+)");
    serve("GET", QStringLiteral("business/") + segment, [this](const Call&) { return ok(business().toJson()); });
    serve("GET", QStringLiteral("business/myAllBusiness"), [this](const Call&) {
        boost::json::object business = this->business().toJson();
        business["hideSell"] = false;
        return ok(boost::json::array{std::move(business)});
    });
    serve("GET", QStringLiteral("paymethod/get-by-business/") + segment,
          [this](const Call&) { return ok(toArray(m_shop.payMethods)); });
    serve("GET", QStringLiteral("paystatus"), [this](const Call&) { return ok(toArray(m_shop.payStatuses)); });
    serve("GET", QStringLiteral("currency/") + segment, [this](const Call&) {
        return ok(boost::json::object{{"course", m_shop.dollarRate}});
    });

    serve("GET", QStringLiteral("product/get-all-offline/") + segment,
          [this](const Call& call) { return ok(toArray(m_shop.products.value(call.path[0]))); });
    serve("GET", QStringLiteral("product/search/") + segment, [this](const Call& call) {
        return ok(toArray(productsMatching(call.path[0], call.request.queryValue(QStringLiteral("name")))));
    });
    serve("GET", QStringLiteral("product/get-by-branch-for-trade/") + segment, [this](const Call& call) {
        QList<ProductForTradeModel> found =
            productsMatching(call.path[0], call.request.queryValue(QStringLiteral("searchValue")));
        const int size = queryNumber(call.request, QStringLiteral("size"), 30);
        const int page = queryNumber(call.request, QStringLiteral("page"), 0);
        found = found.mid(qsizetype(page) * size, size);
        return ok(boost::json::object{{"productHistoryDtoList", toArray(found)}});
    });

    serve("POST", QStringLiteral("trade"), [this](const Call& call) { return postTrade(call); });
    serve("GET", QStringLiteral("trade/get-by-filter-by/") + segment,
          [this](const Call& call) { return listTrades(call); });
    serve("GET", QStringLiteral("trade/") + segment, [this](const Call& call) {
        for (const TradeInfoModel& trade : m_trades) {
            if (trade.trade.id == call.path[0])
                return ok(standing(trade).toJson());
        }
        return refused(404, QStringLiteral("Savdo topilmadi"));
    });

    serve("GET", QStringLiteral("customer/get-by-branchId/") + segment, [this](const Call& call) {
        QList<CustomerTradeModel> found;
        for (const CustomerTradeModel& customer : m_shop.customers) {
            if (customer.branches.contains(call.path[0]))
                found << customer;
        }
        return ok(toArray(found));
    });
    serve("GET", QStringLiteral("customer/izla/search"), [this](const Call& call) {
        // This one answers with the bare list.
        const QString search = call.request.queryValue(QStringLiteral("search"));
        boost::json::array found;
        for (const CustomerTradeModel& customer : m_shop.customers) {
            if (contains(customer.name, search) || contains(customer.phoneNumber, search))
                found.push_back(boost::json::object{{"id", customer.id.toStdString()},
                                                    {"name", customer.name.toStdString()},
                                                    {"toliqism", customer.toliqism.toStdString()},
                                                    {"debt", customer.debt},
                                                    {"cashback", 0.0}});
        }
        return FakeResponse::json(200, boost::json::value(std::move(found)));
    });
    serve("GET", QStringLiteral("customer/get-all-pageable/") + segment, [this](const Call& call) {
        const QString name = call.request.queryValue(QStringLiteral("name"));
        QList<CustomerTradeModel> found;
        for (const CustomerTradeModel& customer : m_shop.customers) {
            if (contains(customer.name, name))
                found << customer;
        }
        const int size = std::max(1, queryNumber(call.request, QStringLiteral("size"), 20));
        const int page = queryNumber(call.request, QStringLiteral("page"), 0);
        CustomerPaginationModel result;
        result.totalItems = found.size();
        result.totalPages = (found.size() + size - 1) / size;
        result.currentPage = page;
        result.data = found.mid(qsizetype(page) * size, size);
        return ok(result.toJson());
    });
    serve("GET", QStringLiteral("customer/") + segment, [this](const Call& call) {
        if (const CustomerTradeModel* found = customer(call.path[0]))
            return ok(found->toJson());
        return refused(404, QStringLiteral("Mijoz topilmadi"));
    });

    serve("GET", QStringLiteral("user/get-traders-by-branch/") + segment, [this](const Call& call) {
        QList<UserModel> traders;
        for (const DemoAccount& account : m_shop.accounts) {
            const bool inBranch = std::any_of(account.user.branches.begin(), account.user.branches.end(),
                                              [&](const BranchModel& branch) { return branch.id == call.path[0]; });
            if (inBranch)
                traders << account.user;
        }
        return ok(toArray(traders));
    });

    serve("POST", QStringLiteral("waiting"), [this](const Call& call) {
        boost::json::object order = call.request.json().as_object();
        order["id"] = boost::json::string(QStringLiteral("taken-order-%1").arg(m_nextId++).toStdString());
        m_orders << order;
        bookTakenOrder(order, call.user);
        return ok(order, QStringLiteral("Buyurtma saqlandi"));
    });
    serve("GET", QStringLiteral("waiting/") + segment, [this](const Call& call) {
        boost::json::array orders;
        for (const boost::json::object& order : m_orders) {
            const boost::json::value* branchId = order.if_contains("branchId");
            if (branchId && toolkit::json::anyAsText(*branchId) == call.path[0])
                orders.push_back(order);
        }
        return ok(std::move(orders));
    });
    serve("GET", QStringLiteral("user/userMe"), [](const Call& call) {
        // This one answers with the bare record.
        return FakeResponse::json(200, boost::json::value(call.user.toJson()));
    });
    // A bare count too.
    serve("GET", QStringLiteral("chat/my-support-unread-count"),
          [](const Call&) { return FakeResponse::json(200, boost::json::value(0)); });
    serve("GET", QStringLiteral("cashbox/status/") + segment, [](const Call&) { return ok(true); });
    serve("GET", QStringLiteral("balance/get-balance/") + segment,
          [this](const Call& call) { return ok(balances(call.request.queryValue(QStringLiteral("branchId")))); });
    serve("GET", QStringLiteral("report/business"), [this](const Call& call) { return ok(report(call)); });
    serve("GET", QStringLiteral("enriched-notification"),
          [](const Call&) { return FakeResponse::json(200, QByteArray(R"({"content":[]})")); });
    installCashDeskRoutes();
    installBranchBalanceRoutes();
    installTraderRoutes();
    installDeliveryRoutes();
    installCustomerRoutes();
    installScaleRoutes();
    installOutlayRoutes();
    installManufactureRoutes();
    installProductionReportRoutes();
    installProductRoutes();
    installProductEditorRoutes();
    installLabelPrinter();
    installReceiptRoutes();
    installStockRoutes();
    installStockPageRoutes();
    installPurchaseRoutes();
    installSalesRoutes();
    installTransferRoutes();
    installImportExportRoutes();
    installNasiyaRoutes();
    installStepStatusRoutes();
    installRegionRoutes();
    installMapTileRoutes();
    installOrderRoutes();
    installReportRoutes();
    installForecastRoutes();
    installBalanceRoutes();
    installAnalyticsRoutes();
    installStatisticsRoutes();
    installWidgetPanelRoutes();
    installRoleDashboardRoutes();
    installLearningRoutes();
    installChatRoutes();
    installMessengerChatRoutes();
    installMessengerBotRoutes();
    installStaffRoutes();
    installRecruitingRoutes();
    installStandardsRoutes();
    installOnlineMarketRoutes();
    installMarketSupportRoutes();
    installWebsiteRoutes();
    installOrgStructureRoutes();
    installAssistantRoutes();
    installSelfAssessmentRoutes();
    installSalesScriptRoutes();
    installSalaryRoutes();
    installTaskRoutes();
    installTaskCreateRoutes();
    installLeadRoutes();
    installLeadEditRoutes();
    installSettingsRoutes();
    installAuditRoutes();
    installAttendanceRoutes();
    installAiSalesRoutes();
    installSocialRoutes();
    installBotPostRoutes();
    installUsageHealthRoutes();
    installReferralRoutes();
    installServicesCoursesRoutes();
    installMarketCareRoutes();
    // After the analytics, whose planning answer ("no plan") it replaces.
    installPlanningRoutes();
}

FakeResponse DemoServer::signIn(const RecordedRequest& request) {
    boost::json::value body;
    try {
        body = request.json();
    } catch (const std::exception&) {
        return refused(400, QStringLiteral("So'rov noto'g'ri"));
    }
    if (!body.is_object())
        return refused(400, QStringLiteral("So'rov noto'g'ri"));
    const Reader login(body, "login");
    for (const DemoAccount& account : m_shop.accounts) {
        if (account.login == login.text("username") && account.password == login.text("password")) {
            const QString token = QStringLiteral("demo-%1-%2").arg(account.login).arg(m_nextId++);
            m_tokens.insert(token, account.login);
            return ok(account.user.toJson(), token);
        }
    }
    return refused(401, QStringLiteral("Login yoki parol noto'g'ri"));
}

FakeResponse DemoServer::postTrade(const Call& call) {
    boost::json::value body;
    try {
        body = call.request.json();
    } catch (const std::exception&) {
        return refused(400, QStringLiteral("So'rov noto'g'ri"));
    }
    if (!body.is_object())
        return refused(400, QStringLiteral("So'rov noto'g'ri"));
    const Reader sale(body, "sale");
    SaleBooking booking;
    booking.branch = branch(sale.text("branchId"));
    if (!booking.branch)
        return refused(400, QStringLiteral("Filial topilmadi"));
    booking.trader = &call.user;
    booking.customerId = sale.text("customerId");
    booking.dollar = sale.text("dollar", QStringLiteral("SOM"));
    booking.gross = sale.text("gross", QStringLiteral("DONA"));
    booking.totalSum = sale.decimal("totalSum");
    booking.discountPercent = sale.decimal("discountPercent");
    booking.paidSum = sale.decimal("paidSum");
    booking.payments = sale.list<PaymentUploadModel>("paymentDtoList");
    const boost::json::value* lines = sale.find("productTraderDto");
    const boost::json::array noLines;
    for (const boost::json::value& line : lines && lines->is_array() ? lines->get_array() : noLines) {
        const Reader item(line, "line");
        booking.lines << SaleLine{item.text("productId"),   item.text("productTypePriceId"), item.text("name"),
                                  item.text("type"),        item.decimal("tradedQuantity"),  item.decimal("salePrice"),
                                  item.decimal("buyPrice"), item.decimal("totalSalePrice")};
    }
    const TradeInfoModel stored = bookTrade(booking);
    bookChange(stored, body);
    Q_EMIT tradePosted(stored.trade.id);
    return ok(boost::json::object{{"tradeId", stored.trade.id.toStdString()}}, QStringLiteral("Savdo saqlandi"))
        .withDelay(m_tradeAnswerDelay);
}

TradeInfoModel DemoServer::bookTrade(const SaleBooking& booking) {
    const BranchModel* place = booking.branch;
    const UserModel& seller = *booking.trader;
    TradeInfoModel stored;
    TradeContent& trade = stored.trade;
    trade.id = QStringLiteral("trade-%1").arg(m_nextId++);
    trade.invoice = QString::number(m_trades.size() + 1001);
    trade.payDate = nowMs();
    trade.updateAt = trade.payDate;
    trade.trader = Trader{seller.id, seller.username, seller.firstName, seller.lastName, {}};
    trade.branch = *place;
    trade.dollar = booking.dollar;
    trade.gross = booking.gross;
    // The sums arrive in the sale's currency, before the discount, which travels as a share.
    // The books keep them in som after the discount, a dollar sale converted at the rate of
    // its day and its dollars kept beside; paid is what the sale kept, since change went back
    // and an overpayment left with the customer is booked on the customer.
    const bool dollarSale = trade.dollar == u"DOLLAR";
    const double rate = dollarSale ? m_shop.dollarRate : 1.0;
    const double listed = booking.totalSum;
    const double due = roundMoney(listed - listed * booking.discountPercent / 100.0);
    const double kept = std::min(roundMoney(booking.paidSum), due);
    const double debt = std::max(0.0, roundMoney(due - kept));
    trade.totalSum = roundMoney(due * rate);
    trade.paidSum = roundMoney(kept * rate);
    trade.debtSum = roundMoney(debt * rate);
    if (dollarSale) {
        trade.paidSumDollar = kept;
        trade.debtSumDollar = debt;
    }
    trade.paymentStatus = payStatusOf(kept, debt);
    trade.canEdit = true;
    if (CustomerTradeModel* buyer = customer(booking.customerId))
        trade.customer = *buyer;

    stored.paymentDtoList = booking.payments;
    if (!stored.paymentDtoList.isEmpty()) {
        for (const PayMethodModel& method : m_shop.payMethods) {
            if (method.id == stored.paymentDtoList.first().paymentMethodId)
                trade.payMethod = method;
        }
    }
    double profit = roundMoney((due - listed) * rate);
    for (const SaleLine& line : booking.lines) {
        TradeProductList sold;
        sold.id = QStringLiteral("line-%1").arg(m_nextId++);
        sold.type = line.type;
        sold.tradedQuantity = line.quantity;
        const double lineTotal = roundMoney(line.total);
        sold.totalSalePrice = roundMoney(lineTotal * rate);
        if (dollarSale)
            sold.totalSalePriceDollar = lineTotal;
        ProductInfo product;
        product.id = line.productId;
        product.name = line.name;
        product.salePrice = line.salePrice;
        product.buyPrice = line.buyPrice;
        sold.product = product;
        if (!line.productTypePriceId.isEmpty()) {
            ProductTypePrice price;
            price.id = line.productTypePriceId;
            price.name = product.name;
            sold.productTypePrice = price;
        }
        sold.profit = roundMoney(sold.totalSalePrice - product.buyPrice * sold.tradedQuantity);
        profit += sold.profit;
        moveStock(place->id, product.id, -sold.tradedQuantity, line.productTypePriceId);
        stored.tradeProductList << sold;
    }
    trade.totalProfit = roundMoney(profit);
    if (booking.discountPercent > 0)
        m_saleDiscounts.insert(trade.id, booking.discountPercent);
    m_trades << stored;
    bookSale(stored);
    qCInfo(lcDemo).noquote() << "sale" << trade.id << "of" << trade.totalSum << trade.dollar << "by" << seller.username;
    return stored;
}

FakeResponse DemoServer::listTrades(const Call& call) const {
    const QString traderId = call.request.queryValue(QStringLiteral("filterTraderId"));
    const QString invoice = call.request.queryValue(QStringLiteral("invoice"));
    // The path ends in a branch, or in the business for every branch.
    const QString branchId = branch(call.path[0]) ? call.path[0] : QString();
    const QString backing = call.request.queryValue(QStringLiteral("backing"));
    const QDate from =
        QDate::fromString(call.request.queryValue(QStringLiteral("startDate")), QStringLiteral("yyyy/MM/dd"));
    const QDate to =
        QDate::fromString(call.request.queryValue(QStringLiteral("endDate")), QStringLiteral("yyyy/MM/dd"));
    QList<TradeContent> found;
    double total = 0;
    // Newest first, as the sales history shows them.
    for (auto it = m_trades.crbegin(); it != m_trades.crend(); ++it) {
        const TradeContent& trade = it->trade;
        if ((!traderId.isEmpty() && trade.trader.id != traderId) ||
            (!invoice.isEmpty() && trade.invoice.value_or(QString()) != invoice) ||
            (!branchId.isEmpty() && trade.branch.id != branchId) ||
            (!backing.isEmpty() && trade.backing != (backing == u"true")))
            continue;
        const QDate day = QDateTime::fromMSecsSinceEpoch(trade.payDate).date();
        if (from.isValid() && to.isValid() && (day < from || day > to))
            continue;
        found << trade;
        total += trade.totalSum;
    }
    const int size = std::max(1, queryNumber(call.request, QStringLiteral("size"), 20));
    const int page = queryNumber(call.request, QStringLiteral("page"), 0);
    TradeModel pageOf;
    pageOf.content = found.mid(qsizetype(page) * size, size);
    pageOf.number = page;
    pageOf.totalElements = found.size();
    pageOf.totalPages = (found.size() + size - 1) / size;
    return ok(boost::json::object{
        {"trades", pageOf.toJson()}, {"totalSum", roundMoney(total)}, {"totalCount", qint64(found.size())}});
}

boost::json::object DemoServer::report(const Call& call) const {
    const QDate from = QDate::fromString(call.request.queryValue(QStringLiteral("startDate")), Qt::ISODate);
    const QDate to = QDate::fromString(call.request.queryValue(QStringLiteral("endDate")), Qt::ISODate);
    const QString branchId = call.request.queryValue(QStringLiteral("branchId"));
    double sales = 0;
    double profit = 0;
    for (const TradeInfoModel& sale : m_trades) {
        const QDate day = QDateTime::fromMSecsSinceEpoch(sale.trade.payDate).date();
        if ((from.isValid() && day < from) || (to.isValid() && day > to) ||
            (!branchId.isEmpty() && sale.trade.branch.id != branchId))
            continue;
        sales += sale.trade.totalSum;
        profit += sale.trade.totalProfit;
    }
    return {{"totalTradeSum", roundMoney(sales)},
            {"totalProfit", roundMoney(profit)},
            {"totalOutlaySum", outlaySum(from, to, branchId)}};
}

FakeResponse DemoServer::repayment(const Call& call) {
    CustomerTradeModel* debtor = customer(call.path[0]);
    if (!debtor)
        return refused(404, QStringLiteral("Mijoz topilmadi"));
    try {
        const boost::json::value sent = call.request.json();
        const Reader booking(sent, "repayment");
        // "repayment" is in som, dollars already converted; the desk takes what was handed over.
        const double repaid = booking.decimal("repayment");
        debtor->debt = roundMoney(debtor->debt - repaid);
        clearSaleDebts(debtor->id, repaid);
        const bool dollar = booking.boolean("isDollar");
        const double amount = dollar ? booking.decimal("repaymentDollar") : booking.decimal("repayment");
        // Money handed over goes into its desk; a booking without a pay method (the counter's
        // "Savdo orqali qarz") only records the debt.
        const QString method = booking.text("paymentMethodId");
        if (payMethod(method) && branch(booking.text("branchId")))
            book({0, booking.text("branchId"), method, dollar, amount, 0,
                  QStringLiteral("Qarz to'lovi: ") + debtor->name, QStringLiteral("CUSTOMERDEBT")});
    } catch (const std::exception&) {
        return refused(400, QStringLiteral("So'rov noto'g'ri"));
    }
    return ok(debtor->toJson());
}

BusinessModel DemoServer::business() const {
    BusinessModel business;
    business.id = m_shop.businessId;
    business.name = m_shop.businessName;
    business.saleMinus = true;
    business.active = true;
    return business;
}

CustomerTradeModel* DemoServer::customer(const QString& id) {
    for (CustomerTradeModel& customer : m_shop.customers) {
        if (!id.isEmpty() && customer.id == id)
            return &customer;
    }
    return nullptr;
}

PaymentStatusModel DemoServer::payStatusOf(double paid, double debt) const {
    const QString name = debt < 0.01   ? QStringLiteral("TOLANGAN")
                         : paid < 0.01 ? QStringLiteral("TOLANMAGAN")
                                       : QStringLiteral("QISMAN_TOLANGAN");
    for (const PaymentStatusModel& status : m_shop.payStatuses) {
        if (status.status == name)
            return status;
    }
    return {};
}

const BranchModel* DemoServer::branch(const QString& id) const {
    for (const BranchModel& branch : m_shop.branches) {
        if (branch.id == id)
            return &branch;
    }
    return nullptr;
}

QList<ProductForTradeModel> DemoServer::productsMatching(const QString& branchId, const QString& search) const {
    QList<ProductForTradeModel> found;
    for (const ProductForTradeModel& product : m_shop.products.value(branchId)) {
        if (contains(product.name, search) || product.barcode == search.trimmed())
            found << product;
    }
    return found;
}

bool DemoServer::moveStock(const QString& branchId, const QString& productId, double delta,
                           const QString& productTypePriceId) {
    // A variant's line may come without its product's id: the variant alone names it.
    const auto sameLine = [&](const ProductForTradeModel& line) {
        return (productId.isEmpty() || line.productId == productId) &&
               (productTypePriceId.isEmpty() || line.productTypePriceId == productTypePriceId);
    };
    if (productId.isEmpty() && productTypePriceId.isEmpty())
        return false;
    QList<ProductForTradeModel>& shelf = m_shop.products[branchId];
    for (ProductForTradeModel& line : shelf) {
        if (sameLine(line)) {
            // Three decimals: goods sold by weight are counted in grams.
            line.amount = std::round((line.amount + delta) * 1000) / 1000;
            return true;
        }
    }
    for (const QList<ProductForTradeModel>& elsewhere : std::as_const(m_shop.products)) {
        for (const ProductForTradeModel& line : elsewhere) {
            if (sameLine(line)) {
                ProductForTradeModel arrived = line;
                arrived.amount = std::round(delta * 1000) / 1000;
                shelf << arrived;
                return true;
            }
        }
    }
    return false;
}

}  // namespace kavsar::demo
