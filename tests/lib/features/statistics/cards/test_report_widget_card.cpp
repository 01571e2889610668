#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/statistics/cards/report_widget_card.h"
#include "features/statistics/cards/report_widget_catalog.h"
#include "kit/style/app_colors.h"
#include "toolkit/charts/gauges.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::statistics;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const QDateTime kCardStart(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC);
const QDateTime kCardEnd(QDate(2026, 3, 15), QTime(23, 59, 59), Qt::UTC);

FakeResponse cardObject(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}, {"object", object}}));
}

boost::json::object cardProduct(int i, const char* brand = nullptr) {
    boost::json::object row{{"productName", "Mahsulot " + std::to_string(i)},
                            {"quantity", 100 - i},
                            {"profit", 1000.5 * i},
                            {"daysSinceSale", 10 + i}};
    if (brand) {
        row["brandId"] = std::string("br-") + brand;
        row["brandName"] = brand;
    }
    return row;
}

QStringList cardTexts(const QWidget& card, const QString& name) {
    QStringList texts;
    // Labels of an earlier drawing are hidden until they go.
    for (const QLabel* label : card.findChildren<QLabel*>(name)) {
        if (!label->isHidden())
            texts.append(label->text());
    }
    return texts;
}

}  // namespace

class TestReportWidgetCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn(QStringLiteral("tok-9"));
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {QStringLiteral("VIEW_REPORT")},
                              {branch(QStringLiteral("b-1"), QStringLiteral("Markaz")),
                               branch(QStringLiteral("b-2"), QStringLiteral("Chilonzor"))});
    }
    void cleanup() {
        delete m_card.data();
        m_fixture.reset();
    }

    void theCatalogueHoldsNineteenKinds() {
        const QList<ReportWidgetDefinition>& catalog = reportWidgetCatalog();
        QCOMPARE(catalog.size(), qsizetype(19));
        QCOMPARE(catalog.first().key, QStringLiteral("products_top_selling"));
        QCOMPARE(catalog[8].icon, QStringLiteral("shopping_cart"));
        QCOMPARE(catalog.last().colour.rgba(), QRgb(0xFF123B78));
        QSet<QString> keys;
        for (const ReportWidgetDefinition& definition : catalog)
            keys.insert(definition.key);
        QCOMPARE(keys.size(), qsizetype(19));
        QCOMPARE(findReportWidget(QStringLiteral("report_sales")), nullptr);
        QCOMPARE(reportWidgetDefinition(QStringLiteral("no_such_kind")).key, QStringLiteral("products_top_selling"));
    }

    // Each kind asks its own endpoint with its own query, with the stored token.
    void eachKindAsksItsEndpoint_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("target");
        const QByteArray dates = "businessId=biz-1&startDate=2026-03-01&endDate=2026-03-15";
        const QByteArray instants =
            "businessId=biz-1&startDate=2026-03-01T00%3A00%3A00.000Z&endDate=2026-03-15T23%3A59%3A59.000Z";
        QTest::newRow("sales summary") << QStringLiteral("sales_summary") << "/api/sales-report?" + dates;
        QTest::newRow("purchases summary") << QStringLiteral("purchases_summary") << "/api/purchase-report?" + dates;
        QTest::newRow("expense categories") << QStringLiteral("expense_categories") << "/api/outlay/report?" + dates;
        QTest::newRow("growth gauge, a month whatever the period")
            << QStringLiteral("growth_gauge") << QByteArray("/api/growth-forecast?businessId=biz-1&period=1m");
        QTest::newRow("growth cards") << QStringLiteral("growth_forecast_cards")
                                      << QByteArray("/api/growth-forecast?businessId=biz-1&period=1m");
        QTest::newRow("top selling") << QStringLiteral("products_top_selling") << "/api/reports/widgets?" + instants;
        QTest::newRow("a kind without a layout of its own")
            << QStringLiteral("supplier_debtors") << "/api/reports/widgets?" + instants;
        QTest::newRow("an unknown kind") << QStringLiteral("no_such_kind") << "/api/reports/widgets?" + instants;
    }
    void eachKindAsksItsEndpoint() {
        QFETCH(QString, kind);
        QFETCH(QByteArray, target);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/"), cardObject(boost::json::object()));
        open(kind);
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(1));
        QCOMPARE(m_fixture->server.lastRequest().target, target);
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-9"));
        QVERIFY(!m_card->error().has_value());
    }

    void anUnknownKindLooksLikeTheBestSellers() {
        m_fixture->server.on("GET", QStringLiteral("/api/reports/widgets"),
                             cardObject(boost::json::object{{"topSelling", boost::json::array{cardProduct(1)}},
                                                            {"topProfit", boost::json::array()}}));
        open(QStringLiteral("no_such_kind"));
        QCOMPARE(m_card->definition().key, QStringLiteral("products_top_selling"));
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardTitle")),
                 QStringList{m_fixture->tr->text(QStringLiteral("Eng ko‘p sotilgan mahsulotlar"))});
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardValue")), QStringList{QStringLiteral("99")});
    }

    void summariesReadTolerantly_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("green");
        QTest::newRow("counts round, text with commas reads")
            << QByteArray(
                   "{\"totalSumCurr\": \"1,250\", \"tradeCountCurr\": 12.5, \"avgCheckCurr\": 104.166,"
                   " \"percentChangeSum\": 0}")
            << QStringList{QStringLiteral("1\u00A0250 so‘m"), QStringLiteral("13 ta"), QStringLiteral("104,17 so‘m")}
            << QStringLiteral("+0.0%") << true;
        QTest::newRow("the older average key, a fall")
            << QByteArray("{\"totalSumCurr\": 2500.5, \"averageCheckCurr\": 250, \"percentChangeSum\": -3.24}")
            << QStringList{QStringLiteral("2\u00A0500,5 so‘m"), QStringLiteral("0 ta"), QStringLiteral("250 so‘m")}
            << QStringLiteral("-3.2%") << false;
        QTest::newRow("nothing there") << QByteArray("{}")
                                       << QStringList{QStringLiteral("0 so‘m"), QStringLiteral("0 ta"),
                                                      QStringLiteral("0 so‘m")}
                                       << QStringLiteral("+0.0%") << true;
    }
    void summariesReadTolerantly() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, values);
        QFETCH(QString, change);
        QFETCH(bool, green);
        m_fixture->server.on("GET", QStringLiteral("/api/sales-report"), FakeResponse::json(200, body));
        open(QStringLiteral("sales_summary"));
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardRowValue")), values);
        const auto* shown = m_card->findChild<QLabel*>(QStringLiteral("reportCardChange"));
        QVERIFY(shown->text().endsWith(change));
        QCOMPARE(shown->palette().color(QPalette::WindowText).rgba(), green ? QRgb(0xFF16A34A) : QRgb(0xFFDC2626));
    }

    void theGrowthRowsComeFromTheForecast() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/growth-forecast"),
            FakeResponse::json(200, boost::json::value(boost::json::object{{"tradeTotalSumCurrent", 1500000},
                                                                           {"tradeTotalSumPrevious", 1335200},
                                                                           {"tradeTotalSumGrowth", 12.34},
                                                                           {"customerCountCurrent", 7},
                                                                           {"customerCountPrevious", 20},
                                                                           {"customerCountGrowth", -150},
                                                                           {"purchaseSumCurrent", 500},
                                                                           {"purchaseSumGrowth", 100},
                                                                           {"outlaySumGrowth", "x"}})));
        open(QStringLiteral("growth_forecast_cards"));
        const QList<GrowthRow> rows = m_card->figures().growthRows;
        QCOMPARE(rows.size(), qsizetype(5));
        QCOMPARE(rows[0], (GrowthRow{QStringLiteral("Savdo summasi"), 1500000, 12.34}));
        QCOMPARE(rows[2], (GrowthRow{QStringLiteral("Mijozlar"), 7, -150, false}));
        QCOMPARE(rows[4].growth, 0.0);
        // Purchases rose from nothing: no base, so no "+100%".
        QVERIFY(!rows[3].hasBase);
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardGrowthChange")),
                 (QStringList{QStringLiteral("+12.3%"), QStringLiteral("+0.0%"), QStringLiteral("-150.0%"),
                              QStringLiteral("—"), QStringLiteral("+0.0%")}));
        // Sums are money; the customers are a count.
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardGrowthValue"))[0],
                 QStringLiteral("1\u00A0500\u00A0000 so‘m"));
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardGrowthValue"))[2], QStringLiteral("7"));
        const QList<toolkit::charts::FillBar*> bars =
            m_card->findChildren<toolkit::charts::FillBar*>(QStringLiteral("reportCardGrowthBar"));
        QCOMPARE(bars[0]->fraction(), 0.1234);
        QCOMPARE(bars[2]->fraction(), 1.0);
        QCOMPARE(bars[3]->fraction(), 0.0);
        // No percentage is neither a gain nor a loss: grey.
        const QList<QLabel*> changes = m_card->findChildren<QLabel*>(QStringLiteral("reportCardGrowthChange"));
        QCOMPARE(changes[3]->palette().color(QPalette::WindowText), AppColors::mutedText);
    }

    void expensesAreRankedLargestFirst() {
        boost::json::array categories{boost::json::object{{"categoryName", "Ijara"}, {"totalSumUzs", 300}},
                                      boost::json::object{{"totalSumUzs", 600}}, 5,
                                      boost::json::object{{"categoryName", "Svet"}, {"totalSumUzs", 150}}};
        m_fixture->server.on(
            "GET", QStringLiteral("/api/outlay/report"),
            FakeResponse::json(
                200, boost::json::value(boost::json::object{
                         {"totalCurrent", 1050}, {"changePercent", -3.24}, {"currentByCategory", categories}})));
        open(QStringLiteral("expense_categories"));
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardExpenseName")),
                 (QStringList{m_fixture->tr->text(QStringLiteral("Noma’lum")), QStringLiteral("Ijara"),
                              QStringLiteral("Svet")}));
        const QList<toolkit::charts::FillBar*> bars =
            m_card->findChildren<toolkit::charts::FillBar*>(QStringLiteral("reportCardExpenseBar"));
        QCOMPARE(bars[1]->fraction(), 0.5);
        QCOMPARE(bars[2]->fraction(), 0.25);
        QVERIFY(cardTexts(*m_card, QStringLiteral("reportCardExpenseTotal"))[0].endsWith(QStringLiteral("-3.2%")));
        QCOMPARE(reportWidgetRankProgress(0, {{QStringLiteral("a"), 0}, {QStringLiteral("b"), 0}}), 0.0);
    }

    // At most ten rows, the filters made from every row loaded; a choice asks again with it,
    // and a choice that finds nothing leaves only the empty text.
    void rankingsShowTenAndFilterByBrand() {
        boost::json::array rows;
        for (int i = 1; i <= 10; ++i)
            rows.push_back(cardProduct(i));
        rows.push_back(cardProduct(11, "Nestle"));
        m_fixture->server.on("GET", QStringLiteral("/api/reports/widgets"), [rows](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("brandId")) == u"br-Nestle")
                return cardObject(boost::json::object{{"topProfit", boost::json::array()}});
            return cardObject(boost::json::object{{"topProfit", rows}});
        });
        open(QStringLiteral("products_top_profit"));
        QCOMPARE(m_card->figures().rankedRows.size(), qsizetype(11));
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardProduct")).size(), 10);
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardValue"))[1], QStringLiteral("2\u00A0001 so‘m"));
        auto* brands = m_card->findChild<QComboBox*>(QStringLiteral("reportCardBrand"));
        QVERIFY(brands);
        QVERIFY(!m_card->findChild<QComboBox*>(QStringLiteral("reportCardCategory")));
        QCOMPARE(brands->count(), 2);
        QCOMPARE(brands->itemText(1), QStringLiteral("Nestle"));

        brands->setCurrentIndex(1);
        Q_EMIT brands->activated(1);
        QTRY_VERIFY_WITH_TIMEOUT(!m_card->loading() && m_fixture->server.requestCount() == 2, 5000);
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("brandId")), QStringLiteral("br-Nestle"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardEmpty")),
                 QStringList{m_fixture->tr->text(QStringLiteral("Hozircha ma’lumot mavjud emas"))});
        const auto* left = m_card->findChild<QComboBox*>(QStringLiteral("reportCardBrand"));
        QVERIFY(!left || left->isHidden());
    }

    void unsoldProductsCountDays() {
        boost::json::object nameless{{"amount", 4}, {"daysSinceSale", 45.6}};
        m_fixture->server.on("GET", QStringLiteral("/api/reports/widgets"),
                             cardObject(boost::json::object{{"unsold", boost::json::array{nameless}}}));
        open(QStringLiteral("products_unsold"));
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardProduct")),
                 QStringList{m_fixture->tr->text(QStringLiteral("report_card.product"))});
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardValue")),
                 QStringList{QStringLiteral("46 ") + m_fixture->tr->text(QStringLiteral("report_card.days"))});
        QCOMPARE(m_card->figures().rankedRows[0].quantity, 4.0);
    }

    // The stock sums add the session's branches one after another, or the card's own alone.
    void stockFiguresAddTheBranches_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<int>("stockRequests");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("title");
        QTest::newRow("buying value of all") << QStringLiteral("warehouse_buy_value") << QString() << 2
                                             << QStringLiteral("3\u00A0000 so‘m")
                                             << QStringLiteral("Ombor kirim qiymati");
        QTest::newRow("selling value of one") << QStringLiteral("warehouse_sale_value") << QStringLiteral("b-2") << 1
                                              << QStringLiteral("2\u00A0500,5 so‘m")
                                              << QStringLiteral("Ombor sotuv qiymati");
        QTest::newRow("margin of all") << QStringLiteral("warehouse_margin") << QString() << 2
                                       << QStringLiteral("1\u00A0000,5 so‘m") << QStringLiteral("Ombor marjasi");
        QTest::newRow("a branch not in the session")
            << QStringLiteral("warehouse_buy_value") << QStringLiteral("b-9") << 0 << QStringLiteral("0 so‘m")
            << QStringLiteral("Ombor kirim qiymati");
    }
    void stockFiguresAddTheBranches() {
        QFETCH(QString, kind);
        QFETCH(QString, branch);
        QFETCH(int, stockRequests);
        QFETCH(QString, shown);
        QFETCH(QString, title);
        m_fixture->server.on("GET", QStringLiteral("/api/reports/widgets"), cardObject(boost::json::object()));
        m_fixture->server.on("GET", QStringLiteral("/api/reports/amounts-branch"), [](const RecordedRequest& request) {
            const bool second = request.queryValue(QStringLiteral("branchId")) == u"b-2";
            return cardObject(boost::json::object{{"totalSumByBuyPrice", second ? 2000 : 1000},
                                                  {"totalSumBySalePrice", second ? "2,500.5" : "1500"}});
        });
        open(kind, branch.isEmpty() ? std::nullopt : std::optional<QString>(branch));
        int asked = 0;
        for (const RecordedRequest& request : m_fixture->server.requests())
            asked += request.path == u"/api/reports/amounts-branch";
        QCOMPARE(asked, stockRequests);
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardMetric")), QStringList{shown});
        // Each stock card says which of the three values its sum is.
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardTitle")), QStringList{title});
    }

    void withoutTheRightNothingIsAsked() {
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {QStringLiteral("VIEW_TRADE")}, {});
        open(QStringLiteral("sales_summary"));
        QCOMPARE(m_fixture->server.requestCount(), qsizetype(0));
        QCOMPARE(m_card->error(), std::optional<QString>(ReportWidgetCard::kNoRightText));
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardError")),
                 QStringList{m_fixture->tr->text(ReportWidgetCard::kNoRightText)});
    }

    void failuresShowOneText_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << QStringLiteral("sales_summary") << 500 << QByteArray("{}");
        QTest::newRow("a refusal with an error body")
            << QStringLiteral("growth_gauge") << 403 << QByteArray("{\"message\": \"Forbidden\"}");
        QTest::newRow("a list for a body") << QStringLiteral("expense_categories") << 200 << QByteArray("[]");
        QTest::newRow("an object that is text")
            << QStringLiteral("products_top_selling") << 200 << QByteArray("{\"object\": \"none\"}");
        QTest::newRow("the ranking of a stock card fails")
            << QStringLiteral("warehouse_margin") << 500 << QByteArray("{}");
    }
    void failuresShowOneText() {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/"), FakeResponse::json(status, body));
        open(kind);
        QCOMPARE(m_card->error(), std::optional<QString>(ReportWidgetCard::kFailureText));
        QCOMPARE(cardTexts(*m_card, QStringLiteral("reportCardError")),
                 QStringList{m_fixture->tr->text(ReportWidgetCard::kFailureText)});
    }

    // Gone before its answer: the answer changes nothing.
    void anAnswerAfterTheCardWentIsDropped() {
        m_fixture->server.on("GET", QStringLiteral("/api/sales-report"),
                             FakeResponse::json(200, QByteArray("{}")).withDelay(300ms));
        m_card = buildReportWidget(QStringLiteral("sales_summary"), *m_fixture->client, *m_fixture->tr, std::nullopt,
                                   std::nullopt, kCardStart, kCardEnd);
        QVERIFY(m_fixture->server.waitForRequests(1));
        delete m_card.data();
        QTest::qWait(500);
        QVERIFY(m_card.isNull());
    }

    void theIdentityKeyNamesEverythingTheCardShows() {
        QCOMPARE(ReportWidgetCard::identityKey(QStringLiteral("sales_summary"), std::nullopt, QStringLiteral("b-1"),
                                               kCardStart, kCardEnd),
                 QStringLiteral("sales_summary|null|b-1|%1|%2")
                     .arg(kCardStart.toMSecsSinceEpoch())
                     .arg(kCardEnd.toMSecsSinceEpoch()));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/"), cardObject(boost::json::object()));
        open(QStringLiteral("growth_gauge"));
        QVERIFY(m_card->identityKey().startsWith(QStringLiteral("growth_gauge|biz-2|null|")));
    }

    void numbersAndTheirForms_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("number");
        QTest::addColumn<qint64>("whole");
        QTest::newRow("a number") << QByteArray("12.5") << 12.5 << qint64(13);
        QTest::newRow("text with commas") << QByteArray("\"1,250\"") << 1250.0 << qint64(1250);
        QTest::newRow("text that is no number") << QByteArray("\"abc\"") << 0.0 << qint64(0);
        QTest::newRow("not a number spelt out") << QByteArray("\"nan\"") << 0.0 << qint64(0);
        QTest::newRow("null") << QByteArray("null") << 0.0 << qint64(0);
        QTest::newRow("a negative half") << QByteArray("-2.5") << -2.5 << qint64(-3);
    }
    void numbersAndTheirForms() {
        QFETCH(QByteArray, json);
        QFETCH(double, number);
        QFETCH(qint64, whole);
        const boost::json::value value = toolkit::json::parse(json);
        QCOMPARE(reportWidgetNumber(&value), number);
        QCOMPARE(reportWidgetInt(&value), whole);
        QCOMPARE(reportWidgetMoney(1234567.891), QStringLiteral("1\u00A0234\u00A0567,89"));
        QCOMPARE(reportWidgetMoney(1250.5), QStringLiteral("1\u00A0250,5"));
        QCOMPARE(reportWidgetMoney(100), QStringLiteral("100"));
        QCOMPARE(reportWidgetPercent(0), QStringLiteral("+0.0%"));
        QCOMPARE(reportWidgetPercent(-3.24), QStringLiteral("-3.2%"));
    }

private:
    void open(const QString& kind, std::optional<QString> branchId = std::nullopt) {
        const std::optional<QString> business =
            kind == u"growth_gauge" &&
                    QTest::currentTestFunction() == QByteArray("theIdentityKeyNamesEverythingTheCardShows")
                ? std::optional<QString>(QStringLiteral("biz-2"))
                : std::nullopt;
        m_card = buildReportWidget(kind, *m_fixture->client, *m_fixture->tr, branchId, business, kCardStart, kCardEnd);
        m_card->resize(420, 430);
        m_card->show();
        QTRY_VERIFY_WITH_TIMEOUT(!m_card->loading(), 5000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<ShellFixture> m_fixture;
    QPointer<ReportWidgetCard> m_card;
};

KAVSAR_TEST_MAIN(TestReportWidgetCard)
#include "test_report_widget_card.moc"
