#include "support/http/client_fixture.h"
#include "support/http/failed_loads.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "core/repositories/user_repository.h"
#include "features/reports/customers/customer_report_screen.h"
#include "features/reports/deleted_items/deleted_products_report_screen.h"
#include "features/reports/products/maxsulotlar_xisoboti_screen.h"
#include "features/reports/products/product_sales_bar.h"
#include "features/reports/supplier_debt/haridlar_xisoboti.h"
#include "features/reports/supplier_debt/purchase_analytics_service.h"
#include "features/reports/warehouse/branch_report_screen.h"
#include "features/reports/widgets/report_widgets.h"
#include "features/reports/widgets/staggered_grow.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::reports;
using namespace kavsar::testing;

namespace {

const QDateTime kPagesNow(QDate(2026, 3, 15), QTime(14, 30));

FakeResponse pagesObject(boost::json::value object) {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", true}, {"object", std::move(object)}}));
}

boost::json::array pagesSellers(std::initializer_list<std::pair<const char*, boost::json::value>> rows) {
    boost::json::array list;
    for (const auto& [name, price] : rows)
        list.push_back(boost::json::object{{"productName", name}, {"quantity", 3}, {"tsPrice", price}});
    return list;
}

QStringList pagesLabels(const QWidget& page, const QString& name) {
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>(name)) {
        if (!label->isHidden())
            texts.append(label->text());
    }
    return texts;
}

}  // namespace

class TestReportPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                              {branch(QStringLiteral("b1"), QStringLiteral("Markaz")),
                               branch(QStringLiteral("b2"), QStringLiteral("Chilonzor")),
                               branch(QStringLiteral("b3"), QStringLiteral("Yunusobod"))});
        m_users = std::make_unique<UserRepository>(*m_fixture->client, *m_fixture->userStorage);
        m_preferences = std::make_unique<PersistentStorage>(m_fixture->preferences());
        m_formats = std::make_unique<NumberFormatStore>(*m_preferences);
        ApiClient::preferences()->remove(QStringLiteral("currencyCourse"));
        ApiClient::preferences()->remove(QStringLiteral("lastFetched"));
    }
    void cleanup() {
        m_page.reset();
        m_formats.reset();
        m_preferences.reset();
        m_users.reset();
        m_fixture.reset();
    }

    // All branches: one request a branch, in order; a refused branch is left out of the join,
    // the bars sorted by their figure with texts read as numbers.
    void productsJoinTheBranchesInOrder() {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reports/best-selling-product/b1"), [](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("bySellingAmount")) == u"true")
                return pagesObject(pagesSellers({{"Non", 500}, {"Sut", "1200,5"}}));
            return pagesObject(pagesSellers({{"Non", 1}, {"Sut", 2}}));
        });
        server.on("GET", QStringLiteral("/api/reports/best-selling-product/b2"),
                  FakeResponse::json(500, QByteArray("{}")));
        server.on("GET", QStringLiteral("/api/reports/best-selling-product/b3"),
                  pagesObject(pagesSellers({{"Choy", "abc"}})));
        // One product never sold (no date) and one last sold on a day of its own.
        const qint64 soldAt = QDateTime(QDate(2026, 3, 10), QTime(12, 30)).toMSecsSinceEpoch();
        boost::json::array unsold{boost::json::object{{"name", "Qahva"}, {"amount", 4}, {"money", 1000}},
                                  boost::json::object{{"name", "Choy"}, {"amount", 2}, {"lastSoldDate", soldAt}}};
        server.on("GET", QStringLiteral("/api/warehouse/less-sold/b1"),
                  pagesObject(boost::json::object{{"getLessProduct", unsold}}));
        auto& page = show(std::make_unique<MaxsulotlarXisobotiScreen>(*m_fixture->client, *m_users, *m_fixture->tr,
                                                                      [] { return kPagesNow; }));
        auto* products = static_cast<MaxsulotlarXisobotiScreen*>(&page);
        QTRY_VERIFY_WITH_TIMEOUT(!products->pageLoading() && products->unsoldCount() == 2, 5000);
        QVERIFY(!products->chartLoading());
        QList<QString> lastSold;
        for (const QLabel* label : page.findChildren<QLabel*>(QStringLiteral("unsoldLastSold")))
            lastSold.append(label->text());
        const QString lastSoldWord = m_fixture->tr->text(QStringLiteral("last_sold_date")) + QStringLiteral(": ");
        QCOMPARE(lastSold,
                 (QList<QString>{lastSoldWord + m_fixture->tr->text(QStringLiteral("products_report.never_sold")),
                                 lastSoldWord + QStringLiteral("2026-03-10 12:30:00.000")}));
        QCOMPARE(products->bestSellingNames(), (QList<QString>{"Non", "Sut", "Choy"}));
        // The best sellers' "tsPrice" is their sales sum, and is captioned so, not as a profit.
        const QString sumWord = m_fixture->tr->text(QStringLiteral("products_report.sales_sum")) + QStringLiteral(": ");
        QCOMPARE(pagesLabels(page, QStringLiteral("topSellingSum")),
                 (QStringList{sumWord + QStringLiteral("1,00"), sumWord + QStringLiteral("2,00"),
                              sumWord + QStringLiteral("0,00")}));
        QCOMPARE(products->mostProfitablePrices(), (QList<double>{1200.5, 500.0, 0.0}));
        QList<qint64> values;
        for (const ProductSalesBar* bar : page.findChildren<ProductSalesBar*>()) {
            QCOMPARE(bar->topValue(), qint64(1201));
            values.append(bar->value());
        }
        QCOMPARE(values, (QList<qint64>{1201, 500, 0}));
        const QList<RecordedRequest> asked = requestsUnder(QStringLiteral("/api/reports/best-selling-product/"));
        QCOMPARE(asked.size(), 6);
        QCOMPARE(asked[0].path, QStringLiteral("/api/reports/best-selling-product/b1"));
        QCOMPARE(asked[0].rawQuery, QByteArray("startDate=2023%2F01%2F01&endDate=2026%2F03%2F15"));
        QCOMPARE(asked[2].path, QStringLiteral("/api/reports/best-selling-product/b3"));
        QCOMPARE(asked[3].rawQuery, QByteArray("bySellingAmount=true&startDate=2023%2F01%2F01&endDate=2026%2F03%2F15"));
        QVERIFY(asked[0].header("Authorization") == "Bearer tok-1");
    }

    void productsWithoutATokenAskNothing() {
        m_fixture->signOut();
        auto& page = show(std::make_unique<MaxsulotlarXisobotiScreen>(*m_fixture->client, *m_users, *m_fixture->tr));
        QTest::qWait(300);
        QVERIFY(static_cast<MaxsulotlarXisobotiScreen&>(page).pageLoading());
        QVERIFY(page.findChild<QStackedWidget*>()->currentIndex() == 0);
        QVERIFY(m_fixture->server.requests().isEmpty());
    }

    // A period reloads the two panels that depend on it; a branch all three, for that branch.
    void filtersReloadWhatDependsOnThem() {
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                              {branch(QStringLiteral("b1"), QStringLiteral("Markaz"))});
        FakeHttpServer& server = m_fixture->server;
        boost::json::array many;
        for (int i = 0; i < 25; ++i)
            many.push_back(boost::json::object{{"productName", "P" + std::to_string(i)}, {"tsPrice", 25 - i}});
        server.on("GET", QStringLiteral("/api/reports/best-selling-product/b1"), pagesObject(many));
        server.on("GET", QStringLiteral("/api/warehouse/less-sold/b1"), pagesObject(boost::json::object{}));
        auto& page = show(std::make_unique<MaxsulotlarXisobotiScreen>(*m_fixture->client, *m_users, *m_fixture->tr,
                                                                      [] { return kPagesNow; }));
        auto& products = static_cast<MaxsulotlarXisobotiScreen&>(page);
        QTRY_VERIFY_WITH_TIMEOUT(!products.pageLoading() && !products.chartLoading(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(requestsUnder(QStringLiteral("/api/warehouse/less-sold/")).size(), qsizetype(1),
                                  5000);
        // Twenty-five rows, the first ten shown.
        QCOMPARE(products.bestSellingNames().size(), qsizetype(25));
        QCOMPARE(page.findChildren<QWidget*>(QStringLiteral("topSellingRow")).size(), qsizetype(10));
        QCOMPARE(page.findChildren<ProductSalesBar*>().size(), qsizetype(10));

        server.clearRequests();
        products.onDateRangeSelected(QDateTime(QDate(2026, 2, 1), QTime(0, 0)),
                                     QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), qsizetype(2), 5000);
        QTest::qWait(200);
        QCOMPARE(requestsUnder(QStringLiteral("/api/warehouse/less-sold/")).size(), qsizetype(0));
        QCOMPARE(server.requests().first().queryValue(QStringLiteral("startDate")), QStringLiteral("2026/02/01"));
        QCOMPARE(server.requests().first().queryValue(QStringLiteral("endDate")), QStringLiteral("2026/03/01"));

        server.clearRequests();
        products.chooseBranch(QStringLiteral("b1"));
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), qsizetype(3), 5000);
        QCOMPARE(requestsUnder(QStringLiteral("/api/warehouse/less-sold/b1")).size(), qsizetype(1));
    }

    // The branch chosen last is the one shown, whichever answer comes back last.
    void theLatestBranchChoiceWins() {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reports/best-selling-product/b1"),
                  pagesObject(pagesSellers({{"Eski", 1}})).withDelay(std::chrono::milliseconds(600)));
        server.on("GET", QStringLiteral("/api/reports/best-selling-product/b2"),
                  pagesObject(pagesSellers({{"Yangi", 1}})));
        auto& page = show(std::make_unique<MaxsulotlarXisobotiScreen>(*m_fixture->client, *m_users, *m_fixture->tr));
        auto& products = static_cast<MaxsulotlarXisobotiScreen&>(page);
        QTRY_VERIFY_WITH_TIMEOUT(!products.pageLoading(), 5000);
        products.chooseBranch(QStringLiteral("b1"));
        products.chooseBranch(QStringLiteral("b2"));
        QTRY_COMPARE_WITH_TIMEOUT(products.bestSellingNames(), QList<QString>{QStringLiteral("Yangi")}, 5000);
        QTest::qWait(900);
        QCOMPARE(products.bestSellingNames(), QList<QString>{QStringLiteral("Yangi")});
        QCOMPARE(products.mostProfitablePrices(), QList<double>{1.0});
    }

    // Summed over the branches (a refused one left out); the dollar view only with a rate.
    void theWarehouseSumsItsBranches_data() {
        QTest::addColumn<bool>("rateKnown");
        QTest::newRow("rate known") << true;
        QTest::newRow("no rate") << false;
    }
    void theWarehouseSumsItsBranches() {
        QFETCH(bool, rateKnown);
        FakeHttpServer& server = m_fixture->server;
        if (rateKnown)
            server.on(
                "GET", QStringLiteral("/api/currency/biz-1"),
                FakeResponse::json(200, boost::json::value(boost::json::object{
                                            {"success", "TRUE"}, {"object", boost::json::object{{"course", 12500}}}})));
        else
            server.on("GET", QStringLiteral("/api/currency/biz-1"), FakeResponse::json(404, QByteArray("{}")));
        server.on("GET", QStringLiteral("/api/reports/amounts-branch"), [](const RecordedRequest& request) {
            const QString id = request.queryValue(QStringLiteral("branchId"));
            if (id == u"b2")
                return FakeResponse::json(403, QByteArray("{}"));
            const double buy = id == u"b1" ? 500000.0 : 300000.0;
            const double sale = id == u"b1" ? 600000.0 : 400000.0;
            return pagesObject(boost::json::object{{"totalSumByBuyPrice", buy}, {"totalSumBySalePrice", sale}});
        });
        auto& page =
            show(std::make_unique<BranchReportScreen>(*m_fixture->client, *m_users, *m_preferences, *m_fixture->tr, *m_formats));
        auto& warehouse = static_cast<BranchReportScreen&>(page);
        QTRY_VERIFY_WITH_TIMEOUT(!warehouse.loading(), 5000);
        QCOMPARE(warehouse.figures().buyTotal, 800000.0);
        QCOMPARE(warehouse.figures().saleTotal, 1000000.0);
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("warehouseBuyValue"))->text(), QStringLiteral("800 ming so'm"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("warehouseProfitValue"))->text(),
                 QStringLiteral("200 ming so'm"));
        QWidget* pill = page.findChild<QWidget*>(QStringLiteral("currencyPill"));
        QCOMPARE(pill->isVisibleTo(&page), rateKnown);
        const qsizetype asked = server.requests().size();
        warehouse.toggleCurrency();
        const QString profit = page.findChild<QLabel*>(QStringLiteral("warehouseProfitValue"))->text();
        QCOMPARE(profit, rateKnown ? QStringLiteral("$16") : QStringLiteral("200 ming so'm"));
        warehouse.toggleCurrency();
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("warehouseProfitValue"))->text(),
                 QStringLiteral("200 ming so'm"));
        QCOMPARE(server.requests().size(), asked);
        // The rate changed in the settings while the report is open: 200 000 / 10 000 = $20.
        Q_EMIT m_fixture->client->dollarRateChanged(10000);
        QVERIFY(pill->isVisibleTo(&page));
        warehouse.toggleCurrency();
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("warehouseProfitValue"))->text(), QStringLiteral("$20"));
        QCOMPARE(server.requests().size(), asked);
    }

    // One branch that fails keeps the progress, as a figure that did not load is not a 0.
    void aFailedBranchOfTheWarehouseKeepsItsProgress_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("500") << 500 << QByteArray("{}") << QByteArray("application/json");
        QTest::newRow("proxy page with 200")
            << 200 << QByteArray("<html><body>Bad Gateway</body></html>") << QByteArray("text/html");
        QTest::newRow("not JSON with 200")
            << 200 << QByteArray("Xizmat vaqtincha ishlamaydi") << QByteArray("application/json");
    }
    void aFailedBranchOfTheWarehouseKeepsItsProgress() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        m_fixture->server.on("GET", QStringLiteral("/api/reports/amounts-branch"), [=](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("branchId")) == u"b3")
                return FakeResponse::text(status, body, contentType);
            return pagesObject(boost::json::object{{"totalSumByBuyPrice", 1}, {"totalSumBySalePrice", 2}});
        });
        auto& page =
            show(std::make_unique<BranchReportScreen>(*m_fixture->client, *m_users, *m_preferences, *m_fixture->tr, *m_formats));
        auto& warehouse = static_cast<BranchReportScreen&>(page);
        QTRY_VERIFY_WITH_TIMEOUT(!warehouse.loading(), 5000);
        warehouse.chooseBranch(QStringLiteral("b3"));
        QTest::qWait(300);
        QVERIFY(warehouse.loading());
        QCOMPARE(warehouse.figures().saleTotal, 4.0);
        warehouse.chooseBranch(QStringLiteral("b1"));
        QTRY_VERIFY_WITH_TIMEOUT(!warehouse.loading(), 5000);
        QCOMPARE(warehouse.figures().saleTotal, 2.0);
    }

    // Without branches nothing is asked, and the pages show their empty figures, not a ring.
    void aUserWithoutBranchesSeesEmptyFigures_data() {
        QTest::addColumn<bool>("warehouse");
        QTest::newRow("products") << false;
        QTest::newRow("warehouse") << true;
    }
    void aUserWithoutBranchesSeesEmptyFigures() {
        QFETCH(bool, warehouse);
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {});
        m_fixture->server.on("GET", QStringLiteral("/api/currency/biz-1"), FakeResponse::json(404, QByteArray("{}")));
        if (warehouse) {
            auto& page = show(
                std::make_unique<BranchReportScreen>(*m_fixture->client, *m_users, *m_preferences, *m_fixture->tr, *m_formats));
            auto& report = static_cast<BranchReportScreen&>(page);
            QTRY_VERIFY_WITH_TIMEOUT(!report.loading(), 5000);
            QCOMPARE(report.figures().saleTotal, 0.0);
            QCOMPARE(page.findChild<RingGauge*>(QStringLiteral("warehouseGauge"))->centreText(), QStringLiteral("0%"));
        } else {
            auto& page =
                show(std::make_unique<MaxsulotlarXisobotiScreen>(*m_fixture->client, *m_users, *m_fixture->tr));
            auto& report = static_cast<MaxsulotlarXisobotiScreen&>(page);
            QTRY_VERIFY_WITH_TIMEOUT(!report.pageLoading() && !report.chartLoading(), 5000);
            QVERIFY(report.bestSellingNames().isEmpty());
            QCOMPARE(page.findChild<QStackedWidget*>()->currentIndex(), 1);
        }
        for (const RecordedRequest& request : m_fixture->server.requests())
            QVERIFY2(request.path.startsWith(QStringLiteral("/api/currency/")), qPrintable(request.path));
    }

    void theCustomersReportShowsTheFirstBranch() {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/customer/count"),
                  pagesObject(boost::json::object{{"count", 12.9}, {"debt", 2500000}}));
        boost::json::array groups{boost::json::object{{"group", "Doimiy"}, {"count", 3}, {"percentage", "25"}},
                                  boost::json::object{{"group", "Ulgurji"}, {"count", 1}, {"percentage", "x"}}};
        server.on("GET", QStringLiteral("/api/customer/group"), pagesObject(groups));
        boost::json::array top{
            boost::json::object{{"customerDto", boost::json::object{{"name", "Ali"}, {"customerGroupName", "Doimiy"}}},
                                {"totalTradeSum", 1500000},
                                {"totalProfitSum", 200000}},
            boost::json::object{{"customerDto", boost::json::object{{"name", "Vali"}}}, {"totalTradeSum", "900"}},
            boost::json::object{{"customerDto", boost::json::object{{"name", "Soli"}}}}};
        server.on("GET", QStringLiteral("/api/customer/top/biz-1"), pagesObject(top));
        auto& page = show(std::make_unique<CustomerReportScreen>(*m_fixture->client, *m_users, *m_fixture->tr, *m_formats));
        auto& customers = static_cast<CustomerReportScreen&>(page);
        QTRY_VERIFY_WITH_TIMEOUT(!customers.loading() && customers.animations().size() == 7, 5000);
        QCOMPARE(customers.customerCount(), qint64(12));
        QCOMPARE(customers.chosenBranch(), QStringLiteral("b1"));
        QCOMPARE(pagesLabels(page, QStringLiteral("customerCount")), QStringList{QStringLiteral("12")});
        // The short figures take the chosen format's decimal mark, anew when it changes.
        QCOMPARE(pagesLabels(page, QStringLiteral("customerDebt")), QStringList{QStringLiteral("2.5 mln")});
        QVERIFY(pagesLabels(page, QStringLiteral("customerTopTrade"))[0].endsWith(QStringLiteral(": 1.5 mln")));
        const QStringList groupsShown = pagesLabels(page, QStringLiteral("customerTopGroup"));
        QCOMPARE(groupsShown.size(), 3);
        QVERIFY(groupsShown[0].endsWith(QStringLiteral(": Doimiy")));
        QVERIFY(groupsShown[1].endsWith(QStringLiteral(": ") + m_fixture->tr->text(QStringLiteral("no_group"))));
        const QStringList trades = pagesLabels(page, QStringLiteral("customerTopTrade"));
        QVERIFY(trades[0].endsWith(QStringLiteral(": 1.5 mln")));
        QVERIFY(trades[1].endsWith(QStringLiteral(": 0")));
        const QList<RingGauge*> gauges = page.findChildren<RingGauge*>(QStringLiteral("customerGroupGauge"));
        QCOMPARE(gauges.size(), qsizetype(2));
        QCOMPARE(gauges[0]->fill(), 0.25);
        QCOMPARE(gauges[0]->centreText(), QStringLiteral("25%"));
        QCOMPARE(gauges[1]->fill(), 0.0);
        // The last row begins to grow 900 ms after the start and is whole 500 ms later.
        QCOMPARE(customers.animations().delayOf(6), std::chrono::milliseconds(900));
        QTRY_COMPARE_WITH_TIMEOUT(customers.animations().valueOf(6), 1.0, 5000);
        const RecordedRequest counters = requestsUnder(QStringLiteral("/api/customer/count")).first();
        QCOMPARE(counters.rawQuery, QByteArray("businessId=biz-1&branchId=b1"));
        QCOMPARE(requestsUnder(QStringLiteral("/api/customer/top/biz-1")).first().rawQuery, QByteArray("branchId=b1"));
        {
            const auto restore = qScopeGuard([this] { runTask(m_formats->setOption(NumberFormatOption::spaceDot2)); });
            runTask(m_formats->setOption(NumberFormatOption::dotComma2));
            // The figures are drawn anew; the old ones go once the events are handled.
            QTRY_COMPARE(pagesLabels(page, QStringLiteral("customerDebt")), QStringList{QStringLiteral("2,5 mln")});
            QTRY_VERIFY(pagesLabels(page, QStringLiteral("customerTopTrade"))[0].endsWith(QStringLiteral(": 1,5 mln")));
        }
    }

    // Empty lists are told in words, with no button that leads nowhere.
    void emptyCustomerListsSaySo() {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/customer/count"),
                  pagesObject(boost::json::object{{"count", 10}, {"debt", 0}}));
        server.on("GET", QStringLiteral("/api/customer/group"), pagesObject(boost::json::array{}));
        server.on("GET", QStringLiteral("/api/customer/top/biz-1"), pagesObject(boost::json::array{}));
        auto& page = show(std::make_unique<CustomerReportScreen>(*m_fixture->client, *m_users, *m_fixture->tr, *m_formats));
        auto& customers = static_cast<CustomerReportScreen&>(page);
        QTRY_VERIFY_WITH_TIMEOUT(!customers.loading() && customers.customerCount() == 10, 5000);
        QCOMPARE(pagesLabels(page, QStringLiteral("customerNoGroups")),
                 QStringList{m_fixture->tr->text(QStringLiteral("customer_report.no_groups"))});
        QCOMPARE(pagesLabels(page, QStringLiteral("customerNoTop")),
                 QStringList{m_fixture->tr->text(QStringLiteral("customer_report.no_top_customers"))});
        QVERIFY(page.findChildren<QPushButton*>().isEmpty());
    }

    // A branch whose answer failed is not said to have no customers, whatever the failed answer held.
    void aFailedTopListIsNoEmptyOne_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("500 with a list") << 500 << QByteArray("{\"success\":true,\"object\":[]}")
                                         << QByteArray("application/json");
        QTest::newRow("proxy page with 200")
            << 200 << QByteArray("<html><body>Bad Gateway</body></html>") << QByteArray("text/html");
        QTest::newRow("cut answer with 200")
            << 200 << QByteArray("{\"success\":true,\"obj") << QByteArray("application/json");
    }
    void aFailedTopListIsNoEmptyOne() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/customer/count"),
                  pagesObject(boost::json::object{{"count", 4}, {"debt", 0}}));
        server.on("GET", QStringLiteral("/api/customer/group"), pagesObject(boost::json::array{}));
        const boost::json::array top{
            boost::json::object{{"customerDto", boost::json::object{{"name", "Ali"}}}, {"totalTradeSum", 100}}};
        server.on("GET", QStringLiteral("/api/customer/top/biz-1"), [=](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("branchId")) == u"b2")
                return FakeResponse::text(status, body, contentType);
            return pagesObject(top);
        });
        auto& page = show(std::make_unique<CustomerReportScreen>(*m_fixture->client, *m_users, *m_fixture->tr, *m_formats));
        auto& customers = static_cast<CustomerReportScreen&>(page);
        QTRY_VERIFY_WITH_TIMEOUT(!customers.loading() && customers.customerCount() == 4, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(pagesLabels(page, QStringLiteral("customerTopTrade")).size(), qsizetype(1), 5000);
        customers.chooseBranch(QStringLiteral("b2"));
        QTRY_COMPARE_WITH_TIMEOUT(requestsUnder(QStringLiteral("/api/customer/top/biz-1")).size(), qsizetype(2), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!customers.loading(), 5000);
        QTest::qWait(200);
        QCOMPARE(pagesLabels(page, QStringLiteral("customerNoTop")), QStringList{});
    }

    // Counters or lists that could not be read are no zero customers and no empty groups: the
    // failure is told in their place, and its retry shows the report.
    void unreadCustomerFiguresAreToldNotZero_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<FakeResponse>("failure");
        for (const char* path : {"/api/customer/count", "/api/customer/group"}) {
            QTest::newRow(QByteArray(path).append(" 500").constData())
                << QString::fromLatin1(path)
                << FakeResponse::json(500, QByteArray(R"({"success":true,"object":{"count":7,"debt":9}})"));
            QTest::newRow(QByteArray(path).append(" 403").constData())
                << QString::fromLatin1(path) << FakeResponse::json(403, QByteArray(R"({"success":false})"));
            QTest::newRow(QByteArray(path).append(" proxy page").constData())
                << QString::fromLatin1(path)
                << FakeResponse::text(200, QByteArray("<html><body>Bad Gateway</body></html>"), "text/html");
        }
    }
    void unreadCustomerFiguresAreToldNotZero() {
        QFETCH(QString, failing);
        QFETCH(FakeResponse, failure);
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/customer/count"),
                  pagesObject(boost::json::object{{"count", 4}, {"debt", 100}}));
        server.on("GET", QStringLiteral("/api/customer/group"), pagesObject(boost::json::array{}));
        server.on("GET", QStringLiteral("/api/customer/top/biz-1"), pagesObject(boost::json::array{}));
        failRequestsTo(server, {failing}, failure);
        auto& page = show(std::make_unique<CustomerReportScreen>(*m_fixture->client, *m_users, *m_fixture->tr, *m_formats));
        QTRY_VERIFY_WITH_TIMEOUT(shownLoadFailure(&page), 5000);
        const QString told = shownLoadFailure(&page)->message();
        QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi")), qPrintable(told));
        QVERIFY2(!told.contains(u'<') && !told.contains(QLatin1String("JSON")), qPrintable(told));
        for (const char* name : {"customerCount", "customerDebt", "customerNoGroups", "customerNoTop"})
            QVERIFY2(pagesLabels(page, QLatin1String(name)).isEmpty(), name);

        failRequestsTo(server, {}, failure);
        QVERIFY(retryShownLoad(&page));
        QTRY_COMPARE_WITH_TIMEOUT(pagesLabels(page, QStringLiteral("customerCount")), QStringList{QStringLiteral("4")},
                                  5000);
        QVERIFY(!shownLoadFailure(&page));
    }

    void aUserWithoutBranchesGetsNoCustomersReport() {
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {});
        auto& page = show(std::make_unique<CustomerReportScreen>(*m_fixture->client, *m_users, *m_fixture->tr, *m_formats));
        QTest::qWait(300);
        QVERIFY(static_cast<CustomerReportScreen&>(page).loading());
        QVERIFY(m_fixture->server.requests().isEmpty());
    }

    // Ten entries a page until the server's last page; a page that leaves the view unfilled
    // brings the next at once.
    void deletedItemsPageThroughTheLog() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/trade-logs/deleted-products"), [](const RecordedRequest& request) {
                const int page = request.queryValue(QStringLiteral("page")).toInt();
                boost::json::array data;
                for (int i = 0; i < (page == 0 ? 10 : 3); ++i)
                    data.push_back(boost::json::object{{"productName", "P" + std::to_string(page * 10 + i)}});
                return FakeResponse::json(
                    200, boost::json::value(boost::json::object{{"success", true}, {"data", data}, {"totalPages", 2}}));
            });
        auto& page = show(std::make_unique<DeletedProductsReportScreen>(*m_fixture->client, *m_fixture->tr));
        auto& deleted = static_cast<DeletedProductsReportScreen&>(page);
        QTRY_VERIFY_WITH_TIMEOUT(deleted.endReached(), 5000);
        QCOMPARE(deleted.entryCount(), qsizetype(13));
        QCOMPARE(deleted.nextPage(), 2);
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("deletedListProgress"))->isHidden());
        QStringList queries;
        for (const RecordedRequest& request : m_fixture->server.requests())
            queries.append(QString::fromLatin1(request.rawQuery));
        QCOMPARE(queries, (QStringList{"page=0&size=10", "page=1&size=10"}));

        m_fixture->server.clearRequests();
        deleted.chooseBranch(QStringLiteral("b2"));
        QTRY_VERIFY_WITH_TIMEOUT(deleted.endReached(), 5000);
        deleted.chooseBranch(QString());
        QTRY_VERIFY_WITH_TIMEOUT(deleted.endReached() && m_fixture->server.requests().size() == 4, 5000);
        QCOMPARE(m_fixture->server.requests().first().rawQuery, QByteArray("page=0&size=10&branchId=b2"));
        QCOMPARE(m_fixture->server.requests().at(2).rawQuery, QByteArray("page=0&size=10"));
        QCOMPARE(deleted.entryCount(), qsizetype(13));
    }

    // A branch chosen while a page is out starts again; the late page is not added to it.
    void aBranchChosenMidLoadDropsTheLatePage() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/trade-logs/deleted-products"), [](const RecordedRequest& request) {
                const bool branchOne = request.queryValue(QStringLiteral("branchId")) == u"b1";
                boost::json::array data{boost::json::object{{"productName", branchOne ? "B1" : "Hammasi"}}};
                FakeResponse answer = FakeResponse::json(
                    200, boost::json::value(boost::json::object{{"success", true}, {"data", data}, {"totalPages", 1}}));
                if (!branchOne)
                    answer.withDelay(std::chrono::milliseconds(500));
                return answer;
            });
        auto& page = show(std::make_unique<DeletedProductsReportScreen>(*m_fixture->client, *m_fixture->tr));
        auto& deleted = static_cast<DeletedProductsReportScreen&>(page);
        QTRY_VERIFY(deleted.loading());
        deleted.chooseBranch(QStringLiteral("b1"));
        QTRY_VERIFY_WITH_TIMEOUT(deleted.endReached(), 5000);
        QTest::qWait(700);
        QCOMPARE(pagesLabels(page, QStringLiteral("deletedName")), QStringList{QStringLiteral("B1")});
    }

    // The notice gives the server's words or its status, never the body or the client's own
    // text ("HttpFailure [bad response]: status 503 not accepted").
    void aFailedPageIsToldAndTriedAgain_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("reason");
        const QByteArray json = "application/json";
        QTest::newRow("503") << 503 << QByteArray("{}") << json << "503";
        QTest::newRow("500 with a stack trace")
            << 500 << QByteArray(R"j({"error":"Internal","trace":"java.lang.NullPointerException\n\tat x(X.java:1)"})j")
            << json << "500";
        QTest::newRow("a proxy's page") << 502 << QByteArray("<html><body>502 Bad Gateway</body></html>")
                                        << QByteArray("text/html")
                                        << "server o‘z vaqtida javob bermadi, qayta urinib ko‘ring";
        QTest::newRow("500 in the server's words")
            << 500 << QByteArray(R"({"message":"Jurnal yopiq"})") << json << "Jurnal yopiq";
    }
    void aFailedPageIsToldAndTriedAgain() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, reason);
        int calls = 0;
        m_fixture->server.on("GET", QStringLiteral("/api/trade-logs/deleted-products"), [&](const RecordedRequest&) {
            if (calls++ == 0)
                return status < 0 ? FakeResponse::drop() : FakeResponse::text(status, body, contentType);
            return FakeResponse::json(200, QByteArray("{\"success\": true, \"data\": [], \"totalPages\": 1}"));
        });
        auto& page = show(std::make_unique<DeletedProductsReportScreen>(*m_fixture->client, *m_fixture->tr));
        auto& deleted = static_cast<DeletedProductsReportScreen&>(page);
        QLabel* notice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((notice = page.window()->findChild<QLabel*>(QStringLiteral("noticeBarText"))), 5000);
        QCOMPARE(notice->text(), QStringLiteral("Ma'lumotni yuklashda xatolik yuz berdi: ") + reason);
        QTRY_VERIFY(!deleted.loading());
        QCOMPARE(deleted.nextPage(), 0);
        deleted.loadMore();
        QTRY_VERIFY_WITH_TIMEOUT(deleted.endReached(), 5000);
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("deletedEmpty"))->isVisibleTo(&page));
    }

    // The first load asks for everything; a refusal keeps the figures already read.
    void theSuppliersReportAsksForItsFilters() {
        int calls = 0;
        m_fixture->server.on("POST", QStringLiteral("/api/purchase-analytics"), [&calls](const RecordedRequest&) {
            boost::json::object figures{{"totalSum", 1000},
                                        {"debtSum", 400},
                                        {"paidSum", 600},
                                        {"purchaseCount", 2},
                                        {"topDebtSuppliers", boost::json::array()}};
            // The refusal carries a body that reads like figures: it must still not be shown.
            return FakeResponse::json(calls++ == 1 ? 403 : 200, boost::json::value(figures));
        });
        auto& page = show(std::make_unique<Haridlarxisoboti>(*m_fixture->client, *m_users, *m_fixture->tr, *m_formats));
        auto& suppliers = static_cast<Haridlarxisoboti&>(page);
        QTRY_VERIFY_WITH_TIMEOUT(suppliers.result().has_value() && !suppliers.loading(), 5000);
        QCOMPARE(m_fixture->server.lastRequest().json(),
                 boost::json::value(boost::json::object{{"businessId", "biz-1"}, {"timeFilter", "ALL"}}));
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("supplierNoTop")));
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("analyticsDebt")));

        suppliers.chooseBranch(QStringLiteral("b2"));
        QTRY_VERIFY_WITH_TIMEOUT(!suppliers.loading() && m_fixture->server.requests().size() == 2, 5000);
        QCOMPARE(m_fixture->server.lastRequest().json(),
                 boost::json::value(
                     boost::json::object{{"businessId", "biz-1"}, {"branchId", "b2"}, {"timeFilter", "ALL"}}));
        QCOMPARE(suppliers.result()->totalSum, 1000.0);

        suppliers.choosePeriod(QStringLiteral("WEEK"));
        suppliers.chooseBranch(QString());
        QTRY_VERIFY_WITH_TIMEOUT(!suppliers.loading() && m_fixture->server.requests().size() == 4, 5000);
        QCOMPARE(m_fixture->server.lastRequest().json(),
                 boost::json::value(boost::json::object{{"businessId", "biz-1"}, {"timeFilter", "WEEK"}}));
    }

    // Figures that could not be read are no zero sums and no "Qarzdorlik yo‘q": the failure is
    // told in the user's words and its retry shows the figures.
    void unreadSupplierFiguresAreToldNotZero_data() { addFailedLoadRows(); }
    void unreadSupplierFiguresAreToldNotZero() {
        QFETCH(FakeResponse, failure);
        const QString path = QStringLiteral("/api/purchase-analytics");
        m_fixture->server.on("POST", path,
                             FakeResponse::json(200, boost::json::value(boost::json::object{
                                                         {"totalSum", 1000},
                                                         {"debtSum", 400},
                                                         {"paidSum", 600},
                                                         {"purchaseCount", 2},
                                                         {"topDebtSuppliers", boost::json::array()}})));
        failRequestsTo(m_fixture->server, {path}, failure);
        auto& page = show(std::make_unique<Haridlarxisoboti>(*m_fixture->client, *m_users, *m_fixture->tr, *m_formats));
        QTRY_VERIFY_WITH_TIMEOUT(shownLoadFailure(&page), 5000);
        const QString told = shownLoadFailure(&page)->message();
        QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: ")), qPrintable(told));
        for (const char* technical : {"Http", "JSON", "status", "html", "xato:"})
            QVERIFY2(!told.contains(QLatin1String(technical)), qPrintable(told));
        QVERIFY(!page.findChild<QLabel*>(QStringLiteral("supplierNoTop")));
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("analyticsDebt")));

        failRequestsTo(m_fixture->server, {}, failure);
        QVERIFY(retryShownLoad(&page));
        QTRY_VERIFY_WITH_TIMEOUT(page.findChild<QWidget*>(QStringLiteral("analyticsDebt")), 5000);
        QTRY_VERIFY(!shownLoadFailure(&page));
    }

    void theSuppliersOwedMostAreRanked_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("debt");
        QTest::addColumn<QString>("total");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << "1 234.50" << "1 005 000.00";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "1.234,50" << "1.005.000,00";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "1,234.50" << "1,005,000.00";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << "1 235" << "1 005 000";
    }
    // Ranked by debt, the sums in the chosen number format, written anew when another is chosen.
    void theSuppliersOwedMostAreRanked() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, debt);
        QFETCH(QString, total);
        boost::json::array top;
        for (int i = 0; i < 5; ++i)
            top.push_back(boost::json::object{{"supplierId", "s" + std::to_string(i)},
                                              {"supplierName", "Taminotchi " + std::to_string(i)},
                                              {"debtSum", 1234.5},
                                              {"purchaseCount", i},
                                              {"totalPurchaseSum", 1005000}});
        m_fixture->server.on(
            "POST", QStringLiteral("/api/purchase-analytics"),
            FakeResponse::json(200, boost::json::value(boost::json::object{{"totalSum", 5000},
                                                                           {"debtSum", 1234.5},
                                                                           {"paidSum", 3765.5},
                                                                           {"purchaseCount", 5},
                                                                           {"topDebtSuppliers", top}})));
        auto& page = show(std::make_unique<Haridlarxisoboti>(*m_fixture->client, *m_users, *m_fixture->tr, *m_formats));
        QTRY_COMPARE_WITH_TIMEOUT(page.findChildren<SupplierCard*>().size(), qsizetype(5), 5000);
        const QList<SupplierCard*> cards = page.findChildren<SupplierCard*>();
        QCOMPARE(cards.last()->findChild<QLabel*>(QStringLiteral("supplierRank"))->text(), QStringLiteral("5"));
        QVERIFY(cards.first()
                    ->findChild<QLabel*>(QStringLiteral("supplierDebt"))
                    ->text()
                    .endsWith(QStringLiteral(": 1 234.50 so‘m")));
        // The cards fade in one after another; all are in sight within a second and a half.
        QCOMPARE(cards.last()->opacity(), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(cards.last()->opacity(), 1.0, 3000);
        runTask(m_formats->setOption(option));
        const auto line = [&page](const char* name) {
            const QList<SupplierCard*> shown = page.findChildren<SupplierCard*>();
            return shown.isEmpty() ? QString() : shown.last()->findChild<QLabel*>(QLatin1String(name))->text();
        };
        // The cards drawn before stay until the event loop deletes them.
        QTRY_VERIFY(line("supplierDebt").endsWith(QStringLiteral(": ") + debt + QStringLiteral(" so‘m")));
        QVERIFY2(line("supplierTotal").endsWith(QStringLiteral(": ") + total + QStringLiteral(" so‘m")),
                 qPrintable(line("supplierTotal")));
    }

    // Every report closed while its answers are out: they arrive to nothing and change nothing.
    void answersAfterThePageClosedAreDropped_data() {
        QTest::addColumn<int>("report");
        QTest::newRow("products") << 0;
        QTest::newRow("warehouse") << 1;
        QTest::newRow("customers") << 2;
        QTest::newRow("deleted items") << 3;
        QTest::newRow("suppliers") << 4;
    }
    void answersAfterThePageClosedAreDropped() {
        QFETCH(int, report);
        FakeHttpServer& server = m_fixture->server;
        server.route("*", Match::Prefix, QStringLiteral("/api/"),
                     FakeResponse::json(200, QByteArray("{\"success\": true, \"object\": [], \"data\": []}")));
        server.holdAnswers(true);
        ApiClient& client = *m_fixture->client;
        const Tr& tr = *m_fixture->tr;
        switch (report) {
        case 0:
            show(std::make_unique<MaxsulotlarXisobotiScreen>(client, *m_users, tr));
            break;
        case 1:
            show(std::make_unique<BranchReportScreen>(client, *m_users, *m_preferences, tr, *m_formats));
            break;
        case 2:
            show(std::make_unique<CustomerReportScreen>(client, *m_users, tr, *m_formats));
            break;
        case 3:
            show(std::make_unique<DeletedProductsReportScreen>(client, tr));
            break;
        default:
            show(std::make_unique<Haridlarxisoboti>(client, *m_users, tr, *m_formats));
            break;
        }
        QTRY_VERIFY_WITH_TIMEOUT(server.heldAnswerCount() > 0, 5000);
        m_page.reset();
        server.holdAnswers(false);
        server.releaseHeldAnswers();
        QTest::qWait(300);
        QVERIFY(server.requestCount() > 0);
    }

private:
    QWidget& show(std::unique_ptr<QWidget> page) {
        m_page = std::move(page);
        m_page->resize(1000, 800);
        m_page->show();
        return *m_page;
    }
    QList<RecordedRequest> requestsUnder(const QString& prefix) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.path.startsWith(prefix))
                found.append(request);
        }
        return found;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<PersistentStorage> m_preferences;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<QWidget> m_page;
};

KAVSAR_TEST_MAIN(TestReportPages)
#include "test_report_pages.moc"
