// The delivery recommendations: the groups behind the three tabs, the sold share of a
// recommended product, and the page against the fake server: its first branch loaded at
// once, the tab switch without a request, a failure in place of the list, the newest
// branch's answer winning, and the suggestions dialog of a customer.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/repositories/delivery_repository.h"
#include "features/orders/delivery/customer_delivery_bloc.h"
#include "features/orders/delivery/customer_delivery_list_page.h"
#include "core/orders/product_suggestion_bloc.h"
#include "features/orders/delivery/product_suggestion_dialog.h"
#include "kit/images/image_source.h"
#include "kit/style/app_icons.h"
#include "kit/style/error_and_retry.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>

using namespace kavsar;
using namespace kavsar::orders;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const QString kCustomersPath = QStringLiteral("/api/delivery/customers");

// Two of each group, one of them with nothing recommended; the last leaves out its group.
const char* const kCustomers =
    "{\"content\":["
    "{\"customerId\":\"c1\",\"customerName\":\"Aziza\",\"lastTradeDate\":1741079100000,"
    "\"totalRecommendedQuantity\":12.25,\"tradeToday\":1},"
    "{\"customerId\":\"c2\",\"customerName\":\"Bekzod\",\"lastTradeDate\":1741079100000,"
    "\"totalRecommendedQuantity\":0,\"tradeToday\":1},"
    "{\"customerId\":\"c3\",\"customerName\":\"Dilnoza\",\"lastTradeDate\":1741079100000,"
    "\"totalRecommendedQuantity\":4,\"tradeToday\":2},"
    "{\"customerId\":\"c4\",\"customerName\":\"Farrux\",\"lastTradeDate\":1741079100000,"
    "\"totalRecommendedQuantity\":3,\"tradeToday\":3},"
    "{\"customerId\":\"c5\",\"customerName\":\"Gulnora\",\"lastTradeDate\":1741079100000,"
    "\"totalRecommendedQuantity\":1}"
    "]}";

const char* const kSuggestions =
    "[{\"productName\":\"Un\",\"photoUrl\":\"ph 1\",\"price\":12500.5,\"availableQuantity\":40,"
    "\"recommendedQuantity\":0,\"factTrade\":2,\"tradeToday\":true},"
    "{\"productName\":\"Shakar\",\"photoUrl\":\"\",\"price\":9000,\"availableQuantity\":3.25,"
    "\"recommendedQuantity\":10,\"factTrade\":4.9}]";

ProductSuggestionDto suggestion(double recommended, double sold) {
    ProductSuggestionDto product;
    product.recommendedQuantity = recommended;
    product.factTrade = sold;
    return product;
}

QStringList texts(const QWidget& root, const QString& name) {
    QStringList shown;
    for (const QLabel* label : root.findChildren<QLabel*>(name)) {
        if (label->isVisibleTo(&root))
            shown << label->text();
    }
    return shown;
}

// The failure box the page shows in place of its list, if any.
const ErrorAndRetry* failureShown(const QWidget& page) {
    for (const ErrorAndRetry* box : page.findChildren<ErrorAndRetry*>(QStringLiteral("loadFailure"))) {
        if (box->isVisibleTo(&page))
            return box;
    }
    return nullptr;
}

}  // namespace

class TestDeliveryRecommendations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabs_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("recommendations, with the customer the server left ungrouped")
            << 0 << QStringList{"Aziza", "Gulnora"};
        QTest::newRow("partly sold") << 1 << QStringList{"Dilnoza"};
        QTest::newRow("fully sold") << 2 << QStringList{"Farrux"};
    }
    void tabs() {
        QFETCH(int, tab);
        const boost::json::value page = toolkit::json::parse(QByteArray(kCustomers));
        const QList<CustomerDeliveryDto> all =
            toolkit::json::readList<CustomerDeliveryDto>(page.as_object().at("content"), "content");
        QStringList names;
        for (const CustomerDeliveryDto& customer : CustomerDeliveryBloc::customersOfTab(all, tab))
            names << customer.customerName;
        QTEST(names, "names");
    }

    void soldShare_data() {
        QTest::addColumn<double>("recommended");
        QTest::addColumn<double>("sold");
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("level");
        const int full = int(ProductSuggestionDialog::Level::Full);
        const int half = int(ProductSuggestionDialog::Level::Half);
        const int low = int(ProductSuggestionDialog::Level::Low);
        QTest::newRow("nothing recommended, two sold") << 0.0 << 2.0 << 1.0 << full;
        QTest::newRow("half") << 10.0 << 5.0 << 0.5 << half;
        QTest::newRow("just under half") << 10.0 << 4.9 << 0.49 << low;
        QTest::newRow("more than recommended") << 10.0 << 12.0 << 1.0 << full;
        QTest::newRow("a return below zero") << 10.0 << -1.0 << 0.0 << low;
    }
    void soldShare() {
        QFETCH(double, recommended);
        QFETCH(double, sold);
        QFETCH(double, share);
        QFETCH(int, level);
        const double computed = ProductSuggestionDialog::soldShare(suggestion(recommended, sold));
        QVERIFY2(qAbs(computed - share) < 1e-9, qPrintable(QString::number(computed)));
        QCOMPARE(int(ProductSuggestionDialog::levelOf(computed)), level);
    }

    void lastTradeText() {
        QCOMPARE(CustomerDeliveryListPage::lastTradeText(QDateTime::fromMSecsSinceEpoch(1741079100000)),
                 QStringLiteral("2025-03-04 09:05:00.000"));
    }

    void init() {
        m_fixture.server.clearRoutes();
        m_fixture.server.clearRequests();
        m_fixture.signIn();
        m_fixture.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {QStringLiteral("VIEW_ALL_WAITINGS")},
                             {branch(QStringLiteral("b1"), QStringLiteral("Chilonzor")),
                              branch(QStringLiteral("b2"), QStringLiteral("Yunusobod"))});
        m_fixture.server.on("GET", kCustomersPath, FakeResponse::json(200, QByteArray(kCustomers)));
    }

    void opensOnTheRoutesTab_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("shown");
        QTest::newRow("third") << 2 << 2;
        QTest::newRow("not a tab") << 7 << 0;
        QTest::newRow("below zero") << -1 << 0;
    }
    void opensOnTheRoutesTab() {
        QFETCH(int, tab);
        CustomerDeliveryListPage page(tab, *m_fixture.client, *m_deliveries, *m_fixture.tr);
        QTEST(page.currentTab(), "shown");
    }

    void firstBranchLoadsAndTabsFilterWithoutRequests() {
        CustomerDeliveryListPage page(0, *m_fixture.client, *m_deliveries, *m_fixture.tr);
        page.resize(900, 700);
        page.show();
        QTRY_COMPARE(texts(page, "deliveryCustomerName"), (QStringList{"Aziza", "Gulnora"}));
        const qsizetype sent = m_fixture.server.requestCount();
        QCOMPARE(page.selectedBranchId(), std::optional<QString>(QStringLiteral("b1")));
        QCOMPARE(page.findChild<QComboBox*>(QStringLiteral("deliveryBranchChoice"))->currentText(),
                 QStringLiteral("Chilonzor"));
        const RecordedRequest request = m_fixture.server.lastRequest();
        QCOMPARE(request.queryItems,
                 (QList<std::pair<QString, QString>>{{"branchId", "b1"}, {"page", "0"}, {"size", "10"}}));
        QCOMPARE(texts(page, "deliveryCustomerLastTrade").first(),
                 QStringLiteral("Oxirgi xarid: 2025-03-04 09:05:00.000"));
        QCOMPARE(texts(page, "deliveryCustomerQuantity").first(), QStringLiteral("12.3"));

        page.findChild<QTabBar*>(QStringLiteral("deliveryTabs"))->setCurrentIndex(2);
        QTRY_COMPARE(texts(page, "deliveryCustomerName"), QStringList{"Farrux"});
        page.findChild<QTabBar*>(QStringLiteral("deliveryTabs"))->setCurrentIndex(1);
        QTRY_COMPARE(texts(page, "deliveryCustomerName"), QStringList{"Dilnoza"});
        QTest::qWait(50);
        QCOMPARE(m_fixture.server.requestCount(), sent);
    }

    void answersWithoutCustomers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("neither a list nor a page") << 200 << QByteArray("{\"object\":1}");
        QTest::newRow("empty list") << 200 << QByteArray("[]");
    }
    void answersWithoutCustomers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture.server.on("GET", kCustomersPath, FakeResponse::json(status, body));
        CustomerDeliveryListPage page(0, *m_fixture.client, *m_deliveries, *m_fixture.tr);
        page.show();
        QTRY_COMPARE(texts(page, "deliveryNoData"), QStringList{"Ma’lumot yo‘q"});
    }

    // The list tells why in the server's words, the status or a plain word in the user's
    // language, never with the body.
    void failureShowsInPlaceOfTheListAndABranchAsksAgain_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        const QString failed = QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: ");
        QTest::newRow("a dropped connection") << "uz" << -1 << QByteArray() << failed + "Server bilan aloqa yo‘q";
        QTest::newRow("a dropped connection, in Russian")
            << "ru" << -1 << QByteArray() << "Не удалось загрузить данные: Нет связи с сервером";
        QTest::newRow("500 with the real answer's body") << "uz" << 500 << QByteArray(kCustomers) << failed + "500";
        QTest::newRow("500 with a stack trace")
            << "uz" << 500
            << QByteArray(R"j({"error":"Internal","trace":"java.lang.NullPointerException\n\tat x(X.java:1)"})j")
            << failed + "500";
        QTest::newRow("500 in the server's words")
            << "uz" << 500 << QByteArray(R"({"message":"Filial yopiq"})") << failed + "Filial yopiq";
        // A refusal or a proxy's page is a failed read, not a day without customers.
        QTest::newRow("refused in the server's words")
            << "uz" << 403 << QByteArray(R"({"success":false,"message":"Access Denied"})") << failed + "Access Denied";
        QTest::newRow("a proxy's page with 200") << "uz" << 200 << QByteArray() << failed + "Server bilan aloqa yo‘q";
    }
    void failureShowsInPlaceOfTheListAndABranchAsksAgain() {
        QFETCH(QString, language);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const auto restore = qScopeGuard([this] { m_fixture.tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_fixture.tr->setLanguage(language));
        const FakeResponse answer = status < 0    ? FakeResponse::drop()
                                    : body.isEmpty() ? FakeResponse::text(status, "<html>502 Bad Gateway</html>", "text/html")
                                                     : FakeResponse::json(status, body);
        m_fixture.server.on("GET", kCustomersPath, answer);
        CustomerDeliveryListPage page(0, *m_fixture.client, *m_deliveries, *m_fixture.tr);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(failureShown(page), 5000);
        QTEST(failureShown(page)->message(), "shown");
        QVERIFY(texts(page, "deliveryNoData").isEmpty());
        auto* choice = page.findChild<QComboBox*>(QStringLiteral("deliveryBranchChoice"));
        QVERIFY(choice->isEnabled());

        m_fixture.server.on("GET", kCustomersPath, FakeResponse::json(200, QByteArray(kCustomers)));
        choice->setCurrentIndex(1);
        Q_EMIT choice->activated(1);
        QTRY_COMPARE(texts(page, "deliveryCustomerName"), (QStringList{"Aziza", "Gulnora"}));
        QCOMPARE(m_fixture.server.lastRequest().queryValue(QStringLiteral("branchId")), QStringLiteral("b2"));
    }

    // The failure's own button asks again for the same branch.
    void retryAsksAgainForTheSameBranch() {
        m_fixture.server.on("GET", kCustomersPath, FakeResponse::json(500, QByteArray("{}")));
        CustomerDeliveryListPage page(0, *m_fixture.client, *m_deliveries, *m_fixture.tr);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(failureShown(page), 5000);
        m_fixture.server.on("GET", kCustomersPath, FakeResponse::json(200, QByteArray(kCustomers)));
        auto* retry = failureShown(page)->findChild<QPushButton*>();
        QVERIFY(retry);
        retry->click();
        QTRY_COMPARE(texts(page, "deliveryCustomerName"), (QStringList{"Aziza", "Gulnora"}));
        QVERIFY(!failureShown(page));
        QCOMPARE(m_fixture.server.requestCount(), 2);
        QCOMPARE(m_fixture.server.lastRequest().queryValue(QStringLiteral("branchId")), QStringLiteral("b1"));
    }

    void newestBranchWins() {
        m_fixture.server.on("GET", kCustomersPath, [](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("branchId")) == u"b1")
                return FakeResponse::json(200, QByteArray(kCustomers)).withDelay(600ms);
            return FakeResponse::json(200, QByteArray("[{\"customerId\":\"c9\",\"customerName\":\"Yunus\","
                                                      "\"totalRecommendedQuantity\":2,\"tradeToday\":1}]"));
        });
        CustomerDeliveryListPage page(0, *m_fixture.client, *m_deliveries, *m_fixture.tr);
        page.show();
        QVERIFY(m_fixture.server.waitForRequests(1));
        auto* choice = page.findChild<QComboBox*>(QStringLiteral("deliveryBranchChoice"));
        choice->setCurrentIndex(1);
        Q_EMIT choice->activated(1);
        QTRY_COMPARE(texts(page, "deliveryCustomerName"), QStringList{"Yunus"});
        QTest::qWait(900);
        QCOMPARE(texts(page, "deliveryCustomerName"), QStringList{"Yunus"});
    }

    void noBranches() {
        m_fixture.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {});
        CustomerDeliveryListPage page(0, *m_fixture.client, *m_deliveries, *m_fixture.tr);
        page.show();
        QTRY_VERIFY(page.findChild<QLabel*>(QStringLiteral("deliveryNoBranches"))->isVisible());
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("deliveryNoBranches"))->text(),
                 QStringLiteral("Sizga filial biriktirilmagan"));
        QTest::qWait(50);
        QCOMPARE(m_fixture.server.requestCount(), 0);
    }

    void customerOpensItsSuggestions() {
        m_fixture.server.on("GET", QStringLiteral("/api/delivery/suggestions/c1"),
                            FakeResponse::json(200, QByteArray(kSuggestions)));
        m_fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/attachment/download/"),
                               FakeResponse::empty(404));
        CustomerDeliveryListPage page(0, *m_fixture.client, *m_deliveries, *m_fixture.tr);
        page.resize(900, 700);
        page.show();
        QTRY_VERIFY(!page.findChildren<QFrame*>(QStringLiteral("deliveryCustomerCard")).isEmpty());
        QTest::mouseClick(page.findChildren<QFrame*>(QStringLiteral("deliveryCustomerCard")).first(), Qt::LeftButton);
        ProductSuggestionDialog* dialog = page.openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("Tavsiya etilgan mahsulotlar"));
        QTRY_COMPARE(texts(*dialog, "productSuggestionName"), (QStringList{"Un", "Shakar"}));
        // Grown to its cards once they came, not left at the height of its ring.
        QTRY_VERIFY2(dialog->height() >= 300, qPrintable(QString::number(dialog->height())));
        QCOMPARE(texts(*dialog, "productSuggestionPrice"), (QStringList{"Narxi: 12501", "Narxi: 9000"}));
        QCOMPARE(texts(*dialog, "productSuggestionStock"), (QStringList{"Omborda: 40.0", "Omborda: 3.3"}));
        QCOMPARE(texts(*dialog, "productSuggestionDifference"), (QStringList{"Farq: -2.0", "Farq: 5.1"}));
        QCOMPARE(texts(*dialog, "productSuggestionSoldToday").size(), 1);
        const auto bars = dialog->findChildren<QProgressBar*>(QStringLiteral("productSuggestionBar"));
        QCOMPARE(bars.at(0)->value(), 1000);
        QCOMPARE(bars.at(0)->property("level").toString(), QStringLiteral("full"));
        QCOMPARE(bars.at(1)->property("level").toString(), QStringLiteral("low"));

        QVERIFY(targets().contains("/api/delivery/suggestions/c1?branchId=b1"));
        // The photo's id stays one path segment of the server's download path; a product
        // without a photo asks for none.
        QTRY_VERIFY(targets().contains("/api/attachment/download/ph%201"));
        const QList<QByteArray> sent = targets();
        QCOMPARE(std::count_if(sent.begin(), sent.end(),
                               [](const QByteArray& target) { return target.startsWith("/api/attachment/"); }),
                 1);
    }

    // The dialog tells why in the server's words, the status or a plain word in the user's
    // language; never with the body, a type name or a reader's words.
    void suggestionsFailInsideTheDialog_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("shown");
        const QByteArray json = "application/json";
        const QByteArray real = R"([{"productId":"p1","productName":"Qahva"}])";
        QTest::newRow("an object for the list")
            << "uz" << 200 << QByteArray("{\"oops\":1}") << json << "Xatolik: Server bilan aloqa yo‘q";
        QTest::newRow("403 with the real answer's body") << "uz" << 403 << real << json << "Xatolik: 403";
        QTest::newRow("500 with the real answer's body") << "uz" << 500 << real << json << "Xatolik: 500";
        QTest::newRow("the server's words")
            << "uz" << 400 << QByteArray(R"({"message":"Mijoz topilmadi"})") << json << "Xatolik: Mijoz topilmadi";
        QTest::newRow("a stack trace")
            << "uz" << 500
            << QByteArray(R"j({"error":"Internal","trace":"java.lang.NullPointerException\n\tat x(X.java:1)"})j")
            << json << "Xatolik: 500";
        QTest::newRow("a proxy's page with 200")
            << "en" << 200 << QByteArray("<html><body>502 Bad Gateway</body></html>") << QByteArray("text/html")
            << "Error: No connection to the server";
    }
    void suggestionsFailInsideTheDialog() {
        QFETCH(QString, language);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, shown);
        const auto restore = qScopeGuard([this] { m_fixture.tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_fixture.tr->setLanguage(language));
        m_fixture.server.on("GET", QStringLiteral("/api/delivery/suggestions/c1"),
                            FakeResponse::text(status, body, contentType));
        ImageSource photos(
            [this](QString path, ImageProgress) { return m_fixture.client->downloadFile(std::move(path)); });
        ProductSuggestionDialog dialog(QStringLiteral("c1"), QStringLiteral("b1"), *m_deliveries, photos,
                                       *m_fixture.tr);
        QTRY_VERIFY(!texts(dialog, "productSuggestionError").isEmpty());
        QCOMPARE(texts(dialog, "productSuggestionError").first(), shown);

        QVERIFY(m_fixture.tr->setLanguage(QStringLiteral("uz")));
        m_fixture.server.on("GET", QStringLiteral("/api/delivery/suggestions/c1"),
                            FakeResponse::json(200, QByteArray("[]")));
        ProductSuggestionDialog again(QStringLiteral("c1"), QStringLiteral("b1"), *m_deliveries, photos, *m_fixture.tr);
        QTRY_COMPARE(texts(again, "productSuggestionEmpty"), QStringList{"Tavsiya etilgan mahsulot yo‘q"});
    }

    void iconsExist() {
        for (const char* icon : {"sell", "inventory_2", "shopping_cart", "difference", "image_not_supported"})
            QVERIFY2(AppIcons::exists(QString::fromLatin1(icon)), icon);
    }

private:
    QList<QByteArray> targets() const {
        QList<QByteArray> sent;
        for (const RecordedRequest& request : m_fixture.server.requests())
            sent << request.target;
        return sent;
    }

    ShellFixture m_fixture;
    std::unique_ptr<DeliveryRepository> m_deliveries = std::make_unique<DeliveryRepository>(*m_fixture.client);
};

KAVSAR_TEST_MAIN(TestDeliveryRecommendations)
#include "test_delivery_recommendations.moc"
