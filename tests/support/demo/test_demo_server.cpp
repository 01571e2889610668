#include "demo_server.h"
#include "support/main/test_main.h"

#include "core/api_client/api_client.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "core/orders/waiting_service.h"
#include "shell/registration/bloc/registration_request.h"
#include "shell/registration/bloc/registration_service.h"
#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "toolkit/json/json.h"

#include <QCoroNetworkReply>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using kavsar::testing::runTask;

// The demo server as the program meets it: through the real client and repositories.
class TestDemoServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_users = std::make_unique<UserRepository>(*m_fixture.client, *m_fixture.userStorage);
        m_trades = std::make_unique<TradeRepository>(*m_fixture.client);
    }

    // The maps of the demo draw on its own tiles; a place outside the world at its zoom is not one.
    void mapTilesAreDrawn_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<int>("status");
        QTest::newRow("Tashkent at 12") << QStringLiteral("12/2835/1534.png") << 200;
        QTest::newRow("the whole world") << QStringLiteral("0/0/0.png") << 200;
        QTest::newRow("column outside the world") << QStringLiteral("2/4/0.png") << 404;
        QTest::newRow("zoom too deep") << QStringLiteral("25/1/1.png") << 404;
        QTest::newRow("not a tile") << QStringLiteral("12/2835/x.png") << 404;
    }

    void mapTilesAreDrawn() {
        QFETCH(QString, tile);
        QFETCH(int, status);
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(
            network.get(QNetworkRequest(m_fixture.server.tilesBase().resolved(QUrl(tile)))));
        runTask([&reply]() -> QCoro::Task<void> { co_await qCoro(reply.get()).waitForFinished(); }());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        if (status != 200)
            return;
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("image/png"));
        const QImage picture = QImage::fromData(reply->readAll(), "PNG");
        QCOMPARE(picture.size(), QSize(256, 256));
    }

    void wrongPasswordIsRefused() {
        bool refused = false;
        try {
            runTask(m_users->signIn(login(QStringLiteral("owner"), QStringLiteral("wrong"))));
        } catch (const UnknownExceptions&) {
            refused = true;
        }
        QVERIFY(refused);
        QCOMPARE(m_fixture.client->authenticationStatus(), AuthenticationStatus::Unauthenticated);
    }

    void ownerSellsAndFindsTheSale() {
        const demo::DemoAccount& owner = m_fixture.server.catalogue().accounts.first();
        const UserModel user = runTask(m_users->signIn(login(owner.login, owner.password)));
        QCOMPARE(user.username, QStringLiteral("owner"));
        QVERIFY(user.role.permissions.size() > 100);
        QCOMPARE(runTask(m_fixture.client->businessId()), m_fixture.server.catalogue().businessId);

        const QString branchId = user.branches.first().id;
        const QList<ProductForTradeModel> shelf = runTask(m_trades->getAllProductsByBranch(branchId));
        QVERIFY(shelf.size() >= 200);
        const auto weighed = std::count_if(shelf.begin(), shelf.end(), [](const ProductForTradeModel& product) {
            return product.measurementName == u"kg";
        });
        QVERIFY(weighed > 0);
        const QList<ProductForTradeModel> found = runTask(m_trades->searchProduct(branchId, shelf[3].barcode));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().productId, shelf[3].productId);

        TradeUploadModel sale;
        sale.userId = user.id;
        sale.branchId = branchId;
        ProductTraderDto line;
        line.productId = shelf[3].productId;
        line.name = shelf[3].name;
        line.salePrice = shelf[3].salePrice;
        line.tradedQuantity = 2;
        line.totalSalePrice = shelf[3].salePrice * 2;
        sale.productTraderDto = {line};
        sale.totalSum = line.totalSalePrice;
        sale.paidSum = line.totalSalePrice;
        PaymentUploadModel cash;
        cash.paidSum = sale.paidSum;
        cash.paymentMethodId = QStringLiteral("pm-cash");
        sale.paymentDtoList = {cash};
        QSignalSpy posted(&m_fixture.server, &demo::DemoServer::tradePosted);
        const boost::json::object answer = runTask(m_trades->addTrade(sale));
        QCOMPARE(posted.size(), 1);
        const QString tradeId = posted.first().first().toString();
        QCOMPARE(toolkit::json::anyAsText(answer.at("object").at("tradeId")), tradeId);

        TradeListQuery query;
        query.size = 20;
        const TradeList listed = runTask(m_trades->getTrades(query));
        QCOMPARE(listed.trades.content.size(), 1);
        QCOMPARE(listed.trades.content.first().id, tradeId);
        QCOMPARE(listed.trades.content.first().totalSum, sale.totalSum);
        QCOMPARE(listed.trades.content.first().paymentStatus.status, QStringLiteral("TOLANGAN"));
        const TradeInfoModel stored = runTask(m_trades->getTradeById(tradeId));
        QCOMPARE(stored.tradeProductList.size(), 1);
        QCOMPARE(stored.tradeProductList.first().tradedQuantity, 2.0);
        // The stock went down by what was sold.
        const QList<ProductForTradeModel> after = runTask(m_trades->getAllProductsByBranch(branchId));
        QCOMPARE(after[3].amount, shelf[3].amount - 2);
    }

    // A customer's repayment clears the debts of their sales as the server does: the oldest
    // sale first, the rest into the next one.
    void aRepaymentClearsTheOldestSaleDebtFirst() {
        const QString branchId = m_fixture.server.catalogue().branches.first().id;
        const ProductForTradeModel goods = m_fixture.server.catalogue().products.value(branchId).at(5);
        const QString buyer = QStringLiteral("cust-1");
        const auto sell = [&](double pieces, double paid) {
            TradeUploadModel sale;
            sale.customerId = buyer;
            sale.branchId = branchId;
            ProductTraderDto line;
            line.productId = goods.productId;
            line.name = goods.name;
            line.salePrice = goods.salePrice;
            line.tradedQuantity = pieces;
            line.totalSalePrice = goods.salePrice * pieces;
            sale.productTraderDto = {line};
            sale.totalSum = line.totalSalePrice;
            sale.paidSum = paid;
            PaymentUploadModel cash;
            cash.paidSum = paid;
            cash.paymentMethodId = QStringLiteral("pm-cash");
            sale.paymentDtoList = {cash};
            QSignalSpy posted(&m_fixture.server, &demo::DemoServer::tradePosted);
            runTask(m_trades->addTrade(sale));
            return posted.value(0).value(0).toString();
        };
        // Two sales on credit: the first leaves 2 pieces owed, the second 3.
        const double price = goods.salePrice;
        const QString older = sell(3, price);
        const QString newer = sell(3, 0);
        QVERIFY(!older.isEmpty() && !newer.isEmpty());
        CustomerRepository customers(*m_fixture.client);
        CustomerRepaymentModel repayment;
        repayment.id = buyer;
        repayment.repayment = 3 * price;
        repayment.paymentMethodId = QStringLiteral("pm-cash");
        repayment.branchId = branchId;
        QVERIFY(runTask(customers.addCustomerRepayment(buyer, repayment)));

        const TradeInfoModel first = runTask(m_trades->getTradeById(older));
        QCOMPARE(first.trade.debtSum, 0.0);
        QCOMPARE(first.trade.paidSum, 3 * price);
        QCOMPARE(first.trade.paymentStatus.status, QStringLiteral("TOLANGAN"));
        const TradeInfoModel second = runTask(m_trades->getTradeById(newer));
        QCOMPARE(second.trade.debtSum, 2 * price);
        QCOMPARE(second.trade.paidSum, price);
        QCOMPARE(second.trade.paymentStatus.status, QStringLiteral("QISMAN_TOLANGAN"));
    }

    void unknownRouteAnswersNotFound() {
        QSignalSpy unknown(&m_fixture.server, &demo::DemoServer::unknownRequest);
        const HttpResponse response =
            runTask(m_fixture.client->http().send(apiRequest("GET", QStringLiteral("no/such/route"))));
        QCOMPARE(response.status, 404);
        QCOMPARE(unknown.size(), 1);
        QCOMPARE(unknown.first().first().toString(), QStringLiteral("GET /api/no/such/route"));
    }

    void ordersStandInTheWorkflowStatuses() {
        const demo::DemoAccount& owner = m_fixture.server.catalogue().accounts.first();
        const UserModel user = runTask(m_users->signIn(login(owner.login, owner.password)));
        const QString branchId = user.branches.first().id;
        WaitingService service(*m_fixture.client);
        const QList<Waiting> all = runTask(service.fetchWaitingList(branchId, 0, 100));
        QSet<QString> statuses;
        for (const Waiting& order : all) {
            if (!order.isNasiya())
                statuses << order.status;
        }
        QSet<QString> designed;
        for (const boost::json::value& status : m_fixture.server.workflowStatuses(branchId))
            designed << toolkit::json::Reader(status).text("name");
        QCOMPARE(statuses, designed);

        const QString first = *designed.begin();
        const QList<Waiting> inOne =
            runTask(service.fetchWaitingList(branchId, 0, 100, WaitingListFilter{first, {}, {}, {}}));
        QVERIFY(!inOne.isEmpty());
        for (const Waiting& order : inOne)
            QCOMPARE(order.status, first);
        const QList<Waiting> secondPage = runTask(service.fetchWaitingList(branchId, 1, 2));
        QCOMPARE(secondPage.size(), qsizetype(2));
        QCOMPARE(secondPage.first().id, all[2].id);

        const std::optional<Waiting> read = runTask(service.getWaitingById(all.first().id));
        QVERIFY(read);
        QCOMPARE(*read, all.first());
        QVERIFY(!runTask(service.getWaitingById(QStringLiteral("no-such-order"))));
    }

    // The demo's generators write in the language they are asked in: the vacancy questions in
    // that of the role and the questions so far, the website and its messages in the prompt's.
    void generatorsAnswerInTheLanguageAsked_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("cart");
        QTest::newRow("uz") << "Kassir"
                            << "Mahsulotlarimni sotadigan sayt qil"
                            << "Kassir sifatida qancha tajribangiz bor?"
                            << "Do‘koningiz uchun sayt tayyor"
                            << "Savatga";
        QTest::newRow("ru") << "Кассир"
                            << "Сделай сайт, который продаёт мои товары"
                            << "Какой у вас опыт работы на должности «Кассир»?"
                            << "Сайт для вашего магазина готов"
                            << "В корзину";
        QTest::newRow("en") << "Cashier"
                            << "Make a site that sells my products"
                            << "How much experience do you have as Cashier?"
                            << "The site for your shop is ready"
                            << "Add to cart";
    }
    void generatorsAnswerInTheLanguageAsked() {
        QFETCH(QString, role);
        QFETCH(QString, prompt);
        QFETCH(QString, question);
        QFETCH(QString, built);
        QFETCH(QString, cart);
        // A demo of its own: the business has one site, built afresh for each language.
        testing::BasicClientFixture<demo::DemoServer> fixture;
        UserRepository users(*fixture.client, *fixture.userStorage);
        const demo::DemoAccount& owner = fixture.server.catalogue().accounts.first();
        runTask(users.signIn(login(owner.login, owner.password)));
        boost::json::object generation;
        toolkit::json::put(generation, "roleName", role);
        generation["currentQuestions"] = boost::json::array{};
        const HttpResponse questions = runTask(fixture.client->http().send(
            apiRequest("POST", QStringLiteral("recruiting/vacancy/ai-generate"), {}, boost::json::value(generation))));
        QCOMPARE(questions.status, 200);
        const boost::json::value* object = questions.data.as_object().if_contains("object");
        const boost::json::value& answer = object ? *object : questions.data;
        QCOMPARE(toolkit::json::toQString(answer.at("questions").at(0).as_string()), question);

        const QString business = fixture.server.catalogue().businessId;
        boost::json::object site;
        toolkit::json::put(site, "name", QStringLiteral("Olma"));
        const HttpResponse created = runTask(fixture.client->http().send(
            apiRequest("POST", QStringLiteral("websites/") + business, {}, boost::json::value(site))));
        QCOMPARE(created.status, 201);
        const QString id = toolkit::json::toQString(created.data.at("id").as_string());
        boost::json::object wish;
        wish["revision"] = 0;
        toolkit::json::put(wish, "prompt", prompt);
        wish["mediaUrls"] = boost::json::array{};
        const HttpResponse generated = runTask(fixture.client->http().send(apiRequest(
            "POST", QStringLiteral("websites/") + id + QStringLiteral("/ai/generate"), {}, boost::json::value(wish))));
        QCOMPARE(generated.status, 200);
        QVERIFY(toolkit::json::toQString(generated.data.at("aiMessage").as_string()).startsWith(built));
        const HttpResponse artifact = runTask(fixture.client->http().send(
            apiRequest("GET", QStringLiteral("websites/") + id + QStringLiteral("/ai-artifact"))));
        QVERIFY(toolkit::json::toQString(artifact.data.at("htmlCode").as_string()).contains(u'>' + cart + u'<'));
    }

    void requestsWithoutTokenAreUnauthorized() {
        runTask(m_fixture.client->tokenStep().setToken(std::nullopt));
        const HttpResponse response =
            runTask(m_fixture.client->http().send(apiRequest("GET", QStringLiteral("paystatus"))));
        QCOMPARE(response.status, 401);
    }

    void newcomerSignsUp() {
        runTask(m_users->signOut());
        // What the sign-up page lists: an array of categories, each with its id and name.
        HttpRequest categoriesRequest;
        categoriesRequest.path = QStringLiteral("/business-category");
        const HttpResponse categories = runTask(m_fixture.client->http().send(std::move(categoriesRequest)));
        QCOMPARE(categories.status, 200);
        QVERIFY(categories.data.is_array());
        QVERIFY(!categories.data.as_array().empty());
        for (const boost::json::value& category : categories.data.as_array()) {
            QVERIFY(category.is_object());
            QVERIFY(!toolkit::json::Reader(category).anyAsText("id").isEmpty());
            QVERIFY(!toolkit::json::Reader(category).anyAsText("name").isEmpty());
        }
        const QString categoryId = toolkit::json::Reader(categories.data.as_array().front()).anyAsText("id");

        kavsar::RegistrationService registration(m_fixture.server.apiBase());
        QVERIFY(runTask(registration.checkUsernameAvailability(QStringLiteral("yangi"))));
        QVERIFY(!runTask(registration.checkUsernameAvailability(QStringLiteral("owner"))));
        QCOMPARE(runTask(registration.checkPhoneNumberAvailability(QStringLiteral("+998901234567"))).result,
                 kavsar::PhoneCheck::Result::free);
        boost::json::object request = kavsar::newRegistrationRequest(categoryId, QStringLiteral("yangi"));
        boost::json::object& person = request["userDto"].as_object();
        person["password"] = "yangi-parol";
        person["firstName"] = "Yangi";
        kavsar::completeRegistrationRequest(request, 41.3, 69.25, std::nullopt);
        QCOMPARE(runTask(registration.createBusiness(request)).status, std::optional<int>(200));
        // The same login a second time is taken.
        QCOMPARE(runTask(registration.createBusiness(request)).status, std::optional<int>(409));

        const UserModel user = runTask(m_users->signIn(login(QStringLiteral("yangi"), QStringLiteral("yangi-parol"))));
        QCOMPARE(user.username, QStringLiteral("yangi"));
        QCOMPARE(user.firstName, QStringLiteral("Yangi"));
        QCOMPARE(runTask(m_fixture.client->businessId()), m_fixture.server.catalogue().businessId);
        QVERIFY(!runTask(m_fixture.userStorage->fetchBranches()).isEmpty());
    }

    void ordersMoveOnlyToTheNextStatus() {
        const demo::DemoAccount& owner = m_fixture.server.catalogue().accounts.first();
        const UserModel user = runTask(m_users->signIn(login(owner.login, owner.password)));
        const QString branchId = user.branches.first().id;
        const boost::json::array statuses = m_fixture.server.workflowStatuses(branchId);
        const auto idOf = [&statuses](std::size_t n) { return toolkit::json::Reader(statuses.at(n)).text("id"); };
        WaitingService service(*m_fixture.client);
        const QString first = toolkit::json::Reader(statuses.at(0)).text("name");
        const QList<Waiting> waiting =
            runTask(service.fetchWaitingList(branchId, 0, 10, WaitingListFilter{first, {}, {}, {}}));
        QVERIFY(!waiting.isEmpty());
        const QString id = waiting.first().id;
        QCOMPARE(waiting.first().allowedStatusIds, std::optional<QStringList>(QStringList{idOf(1)}));
        QVERIFY(waiting.first().customerId);
        const QString customerId = *waiting.first().customerId;
        const auto debtOf = [this, &customerId] {
            for (const CustomerTradeModel& customer : m_fixture.server.catalogue().customers) {
                if (customer.id == customerId)
                    return customer.debt;
            }
            return -1.0;
        };
        const double debtBefore = debtOf();

        // Skipping a status is refused with the server's words.
        try {
            runTask(service.updateWaitingStatus(id, idOf(3)));
            QFAIL("a move past the next status was taken");
        } catch (const WaitingStatusUpdateException& refusal) {
            QCOMPARE(refusal.message(), QStringLiteral("Bu statusga o‘tish mumkin emas"));
        }
        for (std::size_t n = 1; n < statuses.size(); ++n) {
            WaitingStatusChange change;
            change.description = QStringLiteral("qadam %1").arg(n);
            change.paymentAmount = 1000.0;
            runTask(service.updateWaitingStatus(id, idOf(n), change));
        }
        const std::optional<Waiting> moved = runTask(service.getWaitingById(id));
        QVERIFY(moved);
        QCOMPARE(moved->statusId, std::optional<QString>(idOf(3)));
        QCOMPARE(moved->allowedStatusIds, std::optional<QStringList>(QStringList{}));
        QCOMPARE(moved->description, QStringLiteral("qadam 3"));
        QCOMPARE(moved->advancePayment, waiting.first().advancePayment + 3000.0);
        // The status that makes the sale gave the order one: its lines, what was paid on the
        // way, and the rest on the customer's debt.
        QVERIFY(moved->tradeId && !moved->tradeId->isEmpty());
        const TradeInfoModel sale = runTask(m_trades->getTradeById(*moved->tradeId));
        double total = 0;
        for (const WaitingProductDtoList& line : moved->waitingProductList)
            total += line.totalPrice;
        QVERIFY(total > moved->advancePayment);
        QCOMPARE(sale.tradeProductList.size(), moved->waitingProductList.size());
        QCOMPARE(sale.trade.totalSum, total);
        QCOMPARE(sale.trade.paidSum, moved->advancePayment);
        QCOMPARE(sale.trade.debtSum, total - moved->advancePayment);
        QCOMPARE(debtOf(), debtBefore + sale.trade.debtSum);

        // A payment added to the sale: nothing, or more than it owes, is refused.
        const auto pay = [this, &moved](double amount) {
            PaymentUploadModel payment;
            payment.paidSum = amount;
            payment.paymentMethodId = QStringLiteral("pm-cash");
            return runTask(m_trades->addPaymentToTrade(payment.toJson(), *moved->tradeId));
        };
        QVERIFY(!pay(sale.trade.debtSum + 1));
        QVERIFY(!pay(0));
        QVERIFY(pay(1000));
        QCOMPARE(runTask(m_trades->getTradeById(*moved->tradeId)).trade.debtSum, sale.trade.debtSum - 1000);
        QCOMPARE(debtOf(), debtBefore + sale.trade.debtSum - 1000);
    }

private:
    static LoginRequestModel login(const QString& username, const QString& password) {
        LoginRequestModel request;
        request.username = username;
        request.password = password;
        return request;
    }

    testing::BasicClientFixture<demo::DemoServer> m_fixture;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<TradeRepository> m_trades;
};

KAVSAR_TEST_MAIN(TestDemoServer)
#include "test_demo_server.moc"
