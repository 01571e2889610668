#include "../stock_fixture.h"

#include "products/returned/returned_product_history.h"
#include "products/returned/returned_products_history_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kavsar;
using namespace kavsar::products;
using namespace kavsar::testing;

namespace {

const char* const kDay = R"({"date":"2025-03-15","dailyTotalSum":4500,"users":[{"firstName":"Ali","lastName":"Valiyev",
    "userTotalSum":4500,"items":[]}],"groups":[{"type":"SINGLE","branchId":"b-1","totalSum":"4500.5",
    "items":[{"productName":"Olma","quantity":1.5,"unitPrice":3000,"totalSum":4500},{"productName":"Non","quantity":1,
    "unitPrice":0,"totalSum":0}]},{"type":"bulk","items":[]},7]})";

}  // namespace

class TestReturnedHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<StockFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void aDayAndItsBatches() {
        const ReturnedProductDay day = ReturnedProductDay::fromJson(toolkit::json::parse(QByteArray(kDay)));
        QCOMPARE(day.groups.size(), qsizetype(2));
        QCOMPARE(day.users.size(), qsizetype(1));
        QVERIFY(day.groups[0].isBulk());  // "SINGLE" but two lines
        QCOMPARE(day.groups[0].totalSum, 4500.5);
        QVERIFY(day.groups[1].isBulk());  // "bulk" in lower case
        ReturnedProductBatch single = day.groups[0];
        single.items.removeLast();
        QVERIFY(!single.isBulk());
        single.batchId = QStringLiteral("b-77");
        QVERIFY(single.isBulk());
    }

    void theRequestAndWhatMakesItUnreadable_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("read");
        QTest::newRow("a day")
            << QByteArray(R"({"success":true,"object":{"list":[{"date":"d","dailyTotalSum":1}],"totalPages":3}})")
            << true;
        QTest::newRow("a line total as text")
            << QByteArray(
                   R"({"success":true,"object":{"list":[{"date":"d","groups":[{"items":[{"totalSum":"5"}]}]}]}})")
            << false;
        QTest::newRow("refused") << QByteArray(R"({"success":false})") << false;
    }
    void theRequestAndWhatMakesItUnreadable() {
        QFETCH(QByteArray, answer);
        m_fixture->server.on("GET", QStringLiteral("/api/product-return/history"), FakeResponse::json(200, answer));
        ReturnedProductService service(*m_fixture->client);
        const std::optional<ReturnedHistoryPage> page =
            runTask(service.fetchReturnedProductsHistory(2, QStringLiteral(" 478 ")));
        QTEST(page.has_value(), "read");
        QCOMPARE(m_fixture->server.lastRequest().target,
                 QByteArray("/api/product-return/history?businessId=biz-1&branchId=b-1&page=2&size=10&search=478"));
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
        if (page)
            QCOMPARE(page->totalPages, 3);
    }

    void withoutATokenNothingIsSent() {
        m_fixture->signOut();
        ReturnedProductService service(*m_fixture->client);
        QVERIFY(!runTask(service.fetchReturnedProductsHistory(0, QString())));
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    void aScannedCodeSearchesOnceAndAFailureOffersARetry() {
        m_fixture->server.on("GET", QStringLiteral("/api/product-return/history"),
                             FakeResponse::json(500, QByteArray(R"({"message":"x"})")));
        ReturnedProductsHistoryPage page(*m_fixture->client, &m_fixture->window);
        page.show();
        auto* empty = page.findChild<QLabel*>(QStringLiteral("returnedHistoryEmpty"));
        QTRY_COMPARE(empty->text(), QStringLiteral("Ma'lumotlarni yuklab bo'lmadi"));
        QVERIFY(page.findChild<QPushButton*>(QStringLiteral("returnedHistoryRetry"))->isVisibleTo(&page));

        m_fixture->server.on("GET", QStringLiteral("/api/product-return/history"),
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"list":[]}})")));
        auto* field = page.findChild<QLineEdit*>(QStringLiteral("returnedHistorySearch"));
        QTest::keyClicks(field, QStringLiteral("123\t"));
        field->setText(QStringLiteral("123\t"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(page.appliedSearch(), QStringLiteral("123"));
        QTRY_VERIFY(!page.loading());
        QCOMPARE(empty->text(), QStringLiteral("Bu shtrix kod bo'yicha mahsulot topilmadi"));
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("returnedHistoryRetry"))->isVisibleTo(&page));
        const qsizetype asked = m_fixture->server.requestCount();
        QTest::keyClick(field, Qt::Key_Return);
        QTest::qWait(400);
        QCOMPARE(m_fixture->server.requestCount(), asked);
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("search")), QStringLiteral("123"));
    }

    void money() {
        QCOMPARE(returnedMoney(1250000), QStringLiteral("1\u00A0250\u00A0000\u00A0so'm"));
        QCOMPARE(ReturnedProductsHistoryPage::normalizeSearch(QStringLiteral(" 12\r\n3\t ")), QStringLiteral("123"));
    }

private:
    std::unique_ptr<StockFixture> m_fixture;
};

QTEST_MAIN(TestReturnedHistory)
#include "test_returned_history.moc"
