#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "features/reports/supplier_debt/modern_analytics_card.h"
#include "features/reports/supplier_debt/purchase_analytics_service.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::reports;
using namespace kavsar::testing;

namespace {

const QString kAnalyticsPath = QStringLiteral("/api/purchase-analytics");

boost::json::object analyticsSupplier() {
    return {{"supplierId", "s1"},
            {"supplierName", "Olma savdo"},
            {"debtSum", 500000},
            {"purchaseCount", 3},
            {"totalPurchaseSum", 2000000.5}};
}

boost::json::object analyticsAnswer() {
    return {{"totalSum", 2000000},
            {"debtSum", 500000},
            {"paidSum", 1500000},
            {"purchaseCount", 4},
            {"topDebtSuppliers", boost::json::array{analyticsSupplier()}}};
}

}  // namespace

class TestPurchaseAnalytics : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn(QStringLiteral("tok-7"));
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {});
    }
    void cleanup() { m_fixture.reset(); }

    void sendsTheChoicesAndTheToken_data() {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("all branches") << QString() << QStringLiteral("ALL")
                                      << QByteArray("{\"businessId\":\"biz-1\",\"timeFilter\":\"ALL\"}");
        QTest::newRow("one branch") << QStringLiteral("b-2") << QStringLiteral("WEEK")
                                    << QByteArray(
                                           "{\"businessId\":\"biz-1\",\"branchId\":\"b-2\",\"timeFilter\":\"WEEK\"}");
    }
    void sendsTheChoicesAndTheToken() {
        QFETCH(QString, branch);
        QFETCH(QString, period);
        QFETCH(QByteArray, body);
        m_fixture->server.on("POST", kAnalyticsPath, FakeResponse::json(200, boost::json::value(analyticsAnswer())));
        PurchaseAnalyticsService service(*m_fixture->client);
        const std::optional<QString> chosen = branch.isEmpty() ? std::nullopt : std::optional<QString>(branch);
        const PurchaseAnalyticsResponseDto answer = runTask(service.fetchPurchaseAnalytics(chosen, period));
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.target, QByteArray("/api/purchase-analytics"));
        QCOMPARE(sent.body, body);
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-7"));
        QCOMPARE(answer.totalSum, 2000000.0);
        QCOMPARE(answer.purchaseCount, qint64(4));
        QCOMPARE(answer.topDebtSuppliers.size(), qsizetype(1));
        QCOMPARE(answer.topDebtSuppliers[0].supplierName, QStringLiteral("Olma savdo"));
        QCOMPARE(answer.topDebtSuppliers[0].totalPurchaseSum, 2000000.5);
    }

    // Every key is required and of its kind; a count must be written whole.
    void answersReadWholeOrFail_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("reads");
        QTest::newRow("whole") << QString() << 200 << true;
        QTest::newRow("no suppliers listed") << QStringLiteral("empty list") << 200 << true;
        QTest::newRow("total missing") << QStringLiteral("drop totalSum") << 200 << false;
        QTest::newRow("paid null") << QStringLiteral("null paidSum") << 200 << false;
        QTest::newRow("count written 3.0") << QStringLiteral("count 3.0") << 200 << false;
        QTest::newRow("supplier without id") << QStringLiteral("drop supplierId") << 200 << false;
        QTest::newRow("supplier id a number") << QStringLiteral("number supplierId") << 200 << false;
        QTest::newRow("supplier count written 3.0") << QStringLiteral("supplier count 3.0") << 200 << false;
        QTest::newRow("a refusal that reads like figures") << QString() << 403 << false;
        QTest::newRow("a server error") << QString() << 500 << false;
    }
    void answersReadWholeOrFail() {
        QFETCH(QString, change);
        QFETCH(int, status);
        QFETCH(bool, reads);
        boost::json::object answer = analyticsAnswer();
        boost::json::object supplier = analyticsSupplier();
        if (change == u"empty list")
            answer["topDebtSuppliers"] = boost::json::array();
        if (change == u"drop totalSum")
            answer.erase("totalSum");
        if (change == u"null paidSum")
            answer["paidSum"] = nullptr;
        if (change == u"count 3.0")
            answer["purchaseCount"] = 3.0;
        if (change == u"drop supplierId")
            supplier.erase("supplierId");
        if (change == u"number supplierId")
            supplier["supplierId"] = 7;
        if (change == u"supplier count 3.0")
            supplier["purchaseCount"] = 3.0;
        if (change.contains(u"supplier"))
            answer["topDebtSuppliers"] = boost::json::array{supplier};
        m_fixture->server.on("POST", kAnalyticsPath, FakeResponse::json(status, boost::json::value(answer)));
        PurchaseAnalyticsService service(*m_fixture->client);
        try {
            runTask(service.fetchPurchaseAnalytics(std::nullopt, QStringLiteral("ALL")));
            QVERIFY(reads);
        } catch (const PurchaseAnalyticsError& error) {
            QVERIFY2(!reads, error.what());
            QVERIFY(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Haridlar xisobotini olishda xato: ")));
        }
    }

    void ringsAreSharesOfTheTotal_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("debt");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<double>("paidRing");
        QTest::addColumn<double>("debtRing");
        QTest::addColumn<double>("countRing");
        QTest::newRow("three quarters paid") << 2000000.0 << 1500000.0 << 500000.0 << qint64(4) << 0.75 << 0.25 << 1.0;
        QTest::newRow("no total") << 0.0 << 150.0 << 50.0 << qint64(0) << 0.0 << 0.0 << 0.0;
        QTest::newRow("paid above the total") << 100.0 << 150.0 << -50.0 << qint64(1) << 1.0 << 0.0 << 1.0;
    }
    void ringsAreSharesOfTheTotal() {
        QFETCH(double, total);
        QFETCH(double, paid);
        QFETCH(double, debt);
        QFETCH(qint64, count);
        QFETCH(double, paidRing);
        QFETCH(double, debtRing);
        QFETCH(double, countRing);
        PurchaseAnalyticsResponseDto result;
        result.totalSum = total;
        result.paidSum = paid;
        result.debtSum = debt;
        result.purchaseCount = count;
        const AppNumberFormatter money;
        const ModernAnalyticsCard card(*m_fixture->tr, money, result);
        const auto tile = [&card](const char* name) {
            return card.findChild<AnalyticsTile*>(QString::fromLatin1(name));
        };
        QCOMPARE(tile("analyticsTotal")->fraction(), 1.0);
        QCOMPARE(tile("analyticsPaid")->fraction(), paidRing);
        QCOMPARE(tile("analyticsDebt")->fraction(), debtRing);
        QCOMPARE(tile("analyticsCount")->fraction(), countRing);
        QCOMPARE(tile("analyticsCount")->findChild<QLabel*>(QStringLiteral("analyticsValue"))->text(),
                 QString::number(count));
    }

    void theTilesShowTheAmounts_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("debt");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << "2 000 000.00 so'm" << "500 000.00 so'm";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "2.000.000,00 so'm" << "500.000,00 so'm";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "2,000,000.00 so'm" << "500,000.00 so'm";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << "2 000 000 so'm" << "500 000 so'm";
    }
    // The amounts in the chosen number format.
    void theTilesShowTheAmounts() {
        QFETCH(NumberFormatOption, option);
        const PurchaseAnalyticsResponseDto result =
            PurchaseAnalyticsResponseDto::fromJson(boost::json::value(analyticsAnswer()));
        const AppNumberFormatter money(configOf(option));
        const ModernAnalyticsCard card(*m_fixture->tr, money, result);
        const QList<AnalyticsTile*> tiles = card.findChildren<AnalyticsTile*>();
        QCOMPARE(tiles.size(), qsizetype(4));
        QTEST(tiles[0]->findChild<QLabel*>(QStringLiteral("analyticsValue"))->text(), "total");
        QTEST(tiles[2]->findChild<QLabel*>(QStringLiteral("analyticsValue"))->text(), "debt");
        QCOMPARE(tiles[1]->findChild<QLabel*>(QStringLiteral("analyticsLabel"))->text(),
                 m_fixture->tr->text(QStringLiteral("report_purchase.paid_purchases")));
        QCOMPARE(tiles[0]->colour().rgba(), QRgb(0xFF2196F3));
        QCOMPARE(tiles[3]->colour().rgba(), QRgb(0xFF4CAF50));
    }

    void withoutAnAnswerTheCardIsEmpty() {
        const AppNumberFormatter money;
        const ModernAnalyticsCard card(*m_fixture->tr, money, std::nullopt);
        QVERIFY(card.findChildren<AnalyticsTile*>().isEmpty());
        QCOMPARE(card.sizeHint().height(), 0);
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestPurchaseAnalytics)
#include "test_purchase_analytics.moc"
