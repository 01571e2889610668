#include "support/http/client_fixture.h"
#include "support/http/failed_loads.h"
#include "support/main/test_main.h"

#include "features/stock_pages/turnover/product_turnover_page.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <boost/json.hpp>

#include <ctime>

using namespace kavsar;
using namespace kavsar::stock_pages;
using namespace kavsar::testing;

namespace {

const QDateTime kTurnoverNow(QDate(2025, 3, 5), QTime(14, 30));

FakeResponse turnoverAnswer(boost::json::array list, bool success = true) {
    return FakeResponse::json(
        200, boost::json::value(boost::json::object{{"success", success},
                                                    {"object", boost::json::object{{"list", std::move(list)}}}}));
}

QStringList turnoverTexts(const QWidget& page, const QString& name) {
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>(name))
        texts << label->text();
    return texts;
}

// `text` with each "_" a no-break space.
QString turnoverSpaced(const char* text) {
    return QString::fromLatin1(text).replace(u'_', QChar(0x00A0));
}

// Sets the process's time zone for one test and puts it back.
struct TurnoverZone {
    explicit TurnoverZone(const char* zone) : m_old(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~TurnoverZone() {
        qputenv("TZ", m_old);
        tzset();
    }
    QByteArray m_old;
};

}  // namespace

class TestProductTurnover : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                              {branch(QStringLiteral("b1"), QStringLiteral("Markaz")),
                               branch(QStringLiteral("b2"), QStringLiteral("Chilonzor"))});
    }
    void cleanup() { m_fixture.reset(); }

    void soldLinesAreRead_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("invoice");
        QTest::newRow("whole") << R"({"id": "s1", "productName": "Non", "quantity": 2, "totalSalePrice": 3000,
                                  "date": 1741168800000, "branchName": "Markaz", "invoice": "1001"})"
                               << true << "Non" << 2.0 << "1001";
        QTest::newRow("defaults") << R"({})" << true << "Noma'lum" << 0.0 << "-";
        QTest::newRow("null invoice") << R"({"invoice": null, "quantity": 1.5})" << true << "Noma'lum" << 1.5 << "-";
        QTest::newRow("a number for the id") << R"({"id": 5})" << false << "" << 0.0 << "";
        QTest::newRow("a text for the quantity") << R"({"quantity": "2"})" << false << "" << 0.0 << "";
        QTest::newRow("a fraction for the date") << R"({"date": 1.5})" << false << "" << 0.0 << "";
    }
    void soldLinesAreRead() {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        QFETCH(QString, name);
        QFETCH(double, quantity);
        QFETCH(QString, invoice);
        try {
            const SoldProductModel line = SoldProductModel::fromJson(toolkit::json::parse(json.toStdString()));
            QVERIFY(reads);
            QCOMPARE(line.productName, name);
            QCOMPARE(line.quantity, quantity);
            QCOMPARE(line.invoice.value_or(QStringLiteral("-")), invoice);
        } catch (const std::exception&) {
            QVERIFY(!reads);
        }
    }

    void writingFollowsTheReportsRules_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << 1500000.0 << turnoverSpaced("1_500_000");
        QTest::newRow("comma") << 1234.5 << turnoverSpaced("1_234,5");
        QTest::newRow("three decimals at most") << 2500.12345 << turnoverSpaced("2_500,123");
        QTest::newRow("negative") << -1234567.0 << turnoverSpaced("-1_234_567");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
        QTest::newRow("small") << 999.0 << QStringLiteral("999");
    }
    void writingFollowsTheReportsRules() {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(turnoverMoney(amount), text);
    }

    // A day at UTC+5 runs from 19:00:00 UTC of the day before to 18:59:59 UTC of the day.
    void theDayIsLocal() {
        TurnoverZone zone("Asia/Tashkent");
        const auto [start, end] = dayPeriod(QDate(2025, 3, 5));
        QCOMPARE(start, QDateTime(QDate(2025, 3, 4), QTime(19, 0, 0), Qt::UTC).toMSecsSinceEpoch());
        QCOMPARE(end, QDateTime(QDate(2025, 3, 5), QTime(18, 59, 59), Qt::UTC).toMSecsSinceEpoch());
        QCOMPARE(turnoverDate(0), QStringLiteral("-"));
        QCOMPARE(turnoverDate(start), QStringLiteral("05.03.2025 00:00"));
    }

    // Both reports for the first branch and the day, in order; the cards show what was sold
    // and returned, at most what the first page holds.
    void theDaysLinesAreShown() {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reportproduct/sold-products"),
                  turnoverAnswer({boost::json::object{
                      {"productName", "Non"}, {"quantity", 2}, {"totalSalePrice", 1234.5}, {"date", 0}}}));
        server.on("GET", QStringLiteral("/api/reportproduct/returned-products"),
                  turnoverAnswer({boost::json::object{{"productName", "Sut"},
                                                      {"returnedQuantity", 1.5},
                                                      {"returnTotalSum", 9000},
                                                      {"reason", ""},
                                                      {"cashierName", "Ali"}}}));
        ProductTurnoverPage page(*m_fixture->client, *m_fixture->tr, [] { return kTurnoverNow; });
        page.show();
        QTRY_VERIFY(!page.loading());
        const QList<RecordedRequest> asked = server.requests();
        QCOMPARE(asked.size(), qsizetype(2));
        QCOMPARE(asked[0].path, QStringLiteral("/api/reportproduct/sold-products"));
        const auto [start, end] = dayPeriod(kTurnoverNow.date());
        QCOMPARE(asked[0].rawQuery,
                 QStringLiteral("businessId=biz-1&branchId=b1&startDate=%1&endDate=%2&page=0&size=20")
                     .arg(start)
                     .arg(end)
                     .toLatin1());
        QCOMPARE(asked[1].path, QStringLiteral("/api/reportproduct/returned-products"));
        QCOMPARE(asked[1].header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(turnoverTexts(page, QStringLiteral("turnoverTitle")), QStringList{"Maxsulot aylanmasi (05.03.2025)"});
        QCOMPARE(turnoverTexts(page, QStringLiteral("turnoverSoldLine")), QStringList{"Miqdor: 2.0 ta | Chek: -"});
        QCOMPARE(turnoverTexts(page, QStringLiteral("turnoverReturnedLine")), QStringList{"Qaytarildi: 1.5 ta"});
        QVERIFY(turnoverTexts(page, QStringLiteral("turnoverReason")).isEmpty());
        QWidget* sold = page.tabs()->widget(0);
        QWidget* returned = page.tabs()->widget(1);
        QCOMPARE(turnoverTexts(*sold, QStringLiteral("turnoverDate")), QStringList{"-"});
        QCOMPARE(turnoverTexts(*returned, QStringLiteral("turnoverDate")), QStringList{"Sana: -"});
        QCOMPARE(turnoverTexts(*returned, QStringLiteral("turnoverCashier")), QStringList{"Xodim: Ali"});
        QCOMPARE(turnoverTexts(*sold, QStringLiteral("turnoverSum")), QStringList{turnoverSpaced("1_234,5")});
        QCOMPARE(turnoverTexts(*returned, QStringLiteral("turnoverSum")), QStringList{turnoverSpaced("9_000")});
    }

    // Failures of either report, a refusal and a line that does not read are told, never the
    // tab's empty text of a day without sales; the retry shows the day. Without a stored branch
    // no branch is asked for.
    void failuresAreToldNotEmptyTabs_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server failure") << 500 << QByteArray("{}");
        QTest::newRow("not successful") << 200 << QByteArray(R"({"success": false, "object": {"list": [{}]}})");
        QTest::newRow("not an object") << 200 << QByteArray("[1]");
        QTest::newRow("a line that does not read")
            << 200 << QByteArray(R"({"success": true, "object": {"list": [{"id": 1}]}})");
    }
    void failuresAreToldNotEmptyTabs() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {});
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/reportproduct/sold-products"), FakeResponse::json(status, body));
        server.on("GET", QStringLiteral("/api/reportproduct/returned-products"), FakeResponse::json(status, body));
        ProductTurnoverPage page(*m_fixture->client, *m_fixture->tr, [] { return kTurnoverNow; });
        page.show();
        QTRY_VERIFY(!page.loading());
        QVERIFY(!server.lastRequest().queryValue(QStringLiteral("branchId")).size());
        QVERIFY(!server.lastRequest().rawQuery.contains("branchId"));
        QVERIFY(shownLoadFailure(&page));
        const QString told = shownLoadFailure(&page)->message();
        QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi")), qPrintable(told));
        QVERIFY2(!told.contains(QLatin1String("JSON")) && !told.contains(QLatin1String("id")), qPrintable(told));
        QCOMPARE(turnoverTexts(page, QStringLiteral("turnoverSoldEmpty")), QStringList{});
        QCOMPARE(turnoverTexts(page, QStringLiteral("turnoverReturnedEmpty")), QStringList{});

        const QByteArray day = R"({"success": true, "object": {"list": []}})";
        server.on("GET", QStringLiteral("/api/reportproduct/sold-products"), FakeResponse::json(200, day));
        server.on("GET", QStringLiteral("/api/reportproduct/returned-products"), FakeResponse::json(200, day));
        QVERIFY(retryShownLoad(&page));
        QTRY_COMPARE(turnoverTexts(page, QStringLiteral("turnoverSoldEmpty")),
                     QStringList{"Tanlangan sanada sotilgan mahsulotlar yo'q"});
        QVERIFY(!shownLoadFailure(&page));
    }

    // A day picked while a load runs: the lines shown are the picked day's, even when the
    // older answer arrives last; the same moment again asks nothing.
    void thePickedDaysLinesWin() {
        FakeHttpServer& server = m_fixture->server;
        const auto [firstStart, firstEnd] = dayPeriod(kTurnoverNow.date());
        Q_UNUSED(firstEnd);
        server.on("GET", QStringLiteral("/api/reportproduct/sold-products"),
                  [firstStart](const RecordedRequest& request) {
                      if (request.queryValue(QStringLiteral("startDate")) == QString::number(firstStart))
                          return turnoverAnswer({boost::json::object{{"productName", "Kecha"}}})
                              .withDelay(std::chrono::milliseconds(500));
                      return turnoverAnswer({boost::json::object{{"productName", "Tanlangan"}}});
                  });
        server.on("GET", QStringLiteral("/api/reportproduct/returned-products"), turnoverAnswer({}));
        ProductTurnoverPage page(*m_fixture->client, *m_fixture->tr, [] { return kTurnoverNow; });
        page.chooseDay(QDate(2025, 3, 1));
        QCOMPARE(turnoverTexts(page, QStringLiteral("turnoverTitle")), QStringList{"Maxsulot aylanmasi (01.03.2025)"});
        QTRY_VERIFY(!page.loading());
        QTest::qWait(700);
        QCOMPARE(page.soldLines().size(), qsizetype(1));
        QCOMPARE(page.soldLines().first().productName, QStringLiteral("Tanlangan"));
        const qsizetype asked = server.requestCount();
        page.chooseDay(QDate(2025, 3, 1));
        QTest::qWait(100);
        QCOMPARE(server.requestCount(), asked);
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestProductTurnover)
#include "test_product_turnover.moc"
