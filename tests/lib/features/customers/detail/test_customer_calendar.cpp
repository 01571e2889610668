// The balance tab of the customer detail against the fake server: the month's request, the
// answer's shapes, the days that carry sales (by their UTC day), the newest month winning,
// the recommended products, and the tab on the detail page.

#include "../customer_fixture.h"
#include "support/main/test_main.h"

#include "core/repositories/delivery_repository.h"
#include "features/customers/detail/calendar/customer_all_trades_calendar.h"
#include "features/customers/detail/view/customer_detail_page.h"
#include "core/orders/product_suggestion_bloc.h"
#include "kit/style/error_and_retry.h"

#include <QPushButton>
#include <QTabBar>

#include <chrono>
#include <ctime>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar::testing;

namespace {

qint64 msAt(const char* isoUtc) {
    return QDateTime::fromString(QString::fromLatin1(isoUtc), Qt::ISODate).toMSecsSinceEpoch();
}

boost::json::object sale(const char* id, const char* isoUtc, double total) {
    return {{"tradeId", id}, {"createdAt", msAt(isoUtc)}, {"totalSum", total}};
}

// Sales on the 3rd (two) and the 17th (one) of March 2024.
boost::json::array marchSales() {
    return {sale("t1", "2024-03-03T08:00:00Z", 120000), sale("t2", "2024-03-03T09:30:00Z", 45000),
            sale("t3", "2024-03-17T12:00:00Z", 8000)};
}

QStringList labelTexts(QWidget* root, const QString& name) {
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>(name))
        texts.append(label->text());
    return texts;
}

QString queryOf(const RecordedRequest& request, const char* key) {
    return request.queryValue(QString::fromLatin1(key));
}

}  // namespace

class TestCustomerCalendar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Five hours east of UTC, so that a sale's UTC day and its local day can differ.
        qputenv("TZ", "Asia/Tashkent");
        tzset();
        QVERIFY(m_fixture.init());
    }
    void init() { m_fixture.reset(); }
    void cleanup() { m_fixture.cleanup(); }

    void monthBounds_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::newRow("leap February") << QDate(2024, 2, 10) << "2024-02-01" << "2024-02-29";
        QTest::newRow("December") << QDate(2025, 12, 31) << "2025-12-01" << "2025-12-31";
        QTest::newRow("April") << QDate(2026, 4, 30) << "2026-04-01" << "2026-04-30";
    }
    void monthBounds() {
        QFETCH(QDate, day);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/customer/trades/"),
                                 FakeResponse::json(200, boost::json::value(boost::json::array{})));
        CustomerAllTradesCalendar calendar(m_fixture.services(), QStringLiteral("c 1"), nullptr, m_fixture.window());
        QVERIFY(m_fixture.server().waitForRequests(1));
        m_fixture.server().clearRequests();
        calendar.showMonth(day);
        QVERIFY(m_fixture.server().waitForRequests(1));
        const RecordedRequest asked = m_fixture.server().lastRequest();
        QVERIFY2(asked.target.startsWith("/api/customer/trades/c%201?"), asked.target.constData());
        QCOMPARE(queryOf(asked, "beginDate"), begin);
        QCOMPARE(queryOf(asked, "endDate"), end);
        QCOMPARE(asked.header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(calendar.focusedDay(), day);
    }

    void answerShapes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // -1: the load fails.
        QTest::addColumn<int>("sales");
        const QByteArray list = R"([{"tradeId":7,"createdAt":1709452800000,"totalSum":5000}])";
        QTest::newRow("bare list") << 200 << list << 1;
        const QByteArray wrapped = R"({"data":)" + list + "}";
        const QByteArray another = R"({"items":[]})";
        QTest::newRow("wrapped in data") << 200 << wrapped << 1;
        QTest::newRow("another object") << 200 << another << 0;
        QTest::newRow("refused below 500") << 404 << QByteArray("{\"message\":\"topilmadi\"}") << -1;
        QTest::newRow("server error") << 500 << QByteArray("{}") << -1;
        const QByteArray withoutMoment = R"([{"tradeId":"t1","totalSum":1}])";
        QTest::newRow("sale without its moment") << 200 << withoutMoment << -1;
    }
    void answerShapes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, sales);
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/customer/trades/"),
                                 FakeResponse::json(status, body));
        try {
            const QList<TradeShort> trades = runTask(
                fetchCustomerTrades(m_fixture.client(), QDate(2024, 3, 1), QStringLiteral("c1"), QDate(2024, 3, 31)));
            QCOMPARE(trades.size(), sales);
            if (sales == 1)
                QCOMPARE(trades.first().tradeId, QStringLiteral("7"));
        } catch (const std::exception& failure) {
            QVERIFY2(sales == -1, failure.what());
        }
    }

    void aFailedMonthSaysSoAndTriesAgain() {
        int asked = 0;
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/customer/trades/"),
                                 [&asked](const RecordedRequest& request) {
                                     if (request.queryValue(QStringLiteral("beginDate")) == QStringLiteral("2024-03-01") &&
                                         ++asked == 1)
                                         return FakeResponse::json(403, QByteArray("{\"message\":\"Ruxsat yo'q\"}"));
                                     return FakeResponse::json(200, boost::json::value(marchSales()));
                                 });
        CustomerAllTradesCalendar calendar(m_fixture.services(), QStringLiteral("c1"), nullptr, m_fixture.window());
        calendar.showMonth(QDate(2024, 3, 1));
        ErrorAndRetry* failure = nullptr;
        QTRY_VERIFY((failure = calendar.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"))));
        QVERIFY(!calendar.findChild<QLabel*>(QStringLiteral("monthTradesEmpty")));
        QVERIFY2(failure->message().contains(QStringLiteral("Ruxsat yo'q")), qPrintable(failure->message()));
        QPushButton* retry = failure->findChild<QPushButton*>();
        QVERIFY(retry);
        retry->click();
        QTRY_COMPARE(calendar.tradesByDay().size(), qsizetype(2));
        QTRY_VERIFY(!calendar.findChild<QWidget*>(QStringLiteral("loadFailure")));
    }

    void daysCarryTheirSales() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/customer/trades/"),
                                 FakeResponse::json(200, boost::json::value(marchSales())));
        CustomerAllTradesCalendar calendar(m_fixture.services(), QStringLiteral("c1"), nullptr, m_fixture.window());
        calendar.showMonth(QDate(2024, 3, 1));
        QTRY_COMPARE(calendar.tradesByDay().size(), qsizetype(2));
        QCOMPARE(calendar.tradesByDay().value(QDate(2024, 3, 3)).size(), qsizetype(2));
        QCOMPARE(calendar.tradesByDay().value(QDate(2024, 3, 17)).size(), qsizetype(1));
        QTRY_COMPARE(calendar.findChildren<QFrame*>(QStringLiteral("monthTradeCard")).size(), qsizetype(3));

        calendar.showTradesDialog(QDate(2024, 3, 3));
        QWidget* dialog = nullptr;
        QTRY_VERIFY((dialog = calendar.findChild<QWidget*>(QStringLiteral("dayTradesDialog"))));
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>(QStringLiteral("dayTradeButton"));
        QCOMPARE(buttons.size(), qsizetype(2));
        QVERIFY(buttons.first()->text().contains(QStringLiteral("2024-03-03")));
        dialog->findChild<QPushButton*>(QStringLiteral("dayTradesClose"))->click();
        QTRY_VERIFY(!calendar.findChild<QWidget*>(QStringLiteral("dayTradesDialog")));

        calendar.showTradesDialog(QDate(2024, 3, 4));
        QTRY_VERIFY((dialog = calendar.findChild<QWidget*>(QStringLiteral("dayTradesDialog"))));
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("dayTradesEmpty")));
        dialog->close();
    }

    void aSaleCountsOnItsUtcDay() {
        // 21:00 UTC on the 4th is 02:00 on the 5th here.
        m_fixture.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/customer/trades/"),
            FakeResponse::json(200, boost::json::value(boost::json::array{sale("late", "2024-03-04T21:00:00Z", 9000)})));
        bool opened = false;
        CustomerServices services = m_fixture.services();
        QString openedId;
        services.openSale = [&](QWidget*, const QString& tradeId) {
            opened = true;
            openedId = tradeId;
        };
        CustomerAllTradesCalendar calendar(services, QStringLiteral("c1"), nullptr, m_fixture.window());
        calendar.showMonth(QDate(2024, 3, 1));
        QTRY_VERIFY(calendar.tradesByDay().contains(QDate(2024, 3, 4)));
        QVERIFY(!calendar.tradesByDay().contains(QDate(2024, 3, 5)));
        QTRY_COMPARE(labelTexts(&calendar, QStringLiteral("monthTradeTime")), QStringList{"Sana: 2024-03-05 02:00"});

        calendar.showTradesDialog(QDate(2024, 3, 4));
        QWidget* dialog = nullptr;
        QTRY_VERIFY((dialog = calendar.findChild<QWidget*>(QStringLiteral("dayTradesDialog"))));
        QPushButton* button = dialog->findChild<QPushButton*>(QStringLiteral("dayTradeButton"));
        QVERIFY(button->text().contains(QStringLiteral("Sana: 2024-03-04")));
        button->click();
        QVERIFY(opened);
        QCOMPARE(openedId, QStringLiteral("late"));
        // The sale opens over the day's list, which stays.
        QVERIFY(dialog->isVisible());
        dialog->close();
    }

    void aFailedMonthKeepsTheMarkersAndTheNewestMonthWins() {
        m_fixture.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/customer/trades/"), [](const RecordedRequest& request) {
                const QString begin = request.queryValue(QStringLiteral("beginDate"));
                if (begin == QStringLiteral("2024-03-01"))
                    return FakeResponse::json(200, boost::json::value(marchSales()));
                if (begin == QStringLiteral("2024-04-01"))
                    return FakeResponse::json(500, QByteArray("{}"));
                if (begin == QStringLiteral("2024-05-01"))
                    return FakeResponse::json(200, boost::json::value(boost::json::array{sale("m", "2024-05-02T08:00:00Z", 1)}))
                        .withDelay(std::chrono::milliseconds(400));
                return FakeResponse::json(200, boost::json::value(boost::json::array{sale("j", "2024-06-09T08:00:00Z", 1)}));
            });
        CustomerAllTradesCalendar calendar(m_fixture.services(), QStringLiteral("c1"), nullptr, m_fixture.window());
        calendar.showMonth(QDate(2024, 3, 1));
        QTRY_COMPARE(calendar.tradesByDay().size(), qsizetype(2));
        calendar.showMonth(QDate(2024, 4, 1));
        QTRY_VERIFY(calendar.findChild<QWidget*>(QStringLiteral("loadFailure")));
        QCOMPARE(calendar.tradesByDay().size(), qsizetype(2));

        // May answers late, after June: June stays.
        calendar.showMonth(QDate(2024, 5, 1));
        calendar.showMonth(QDate(2024, 6, 1));
        QTRY_VERIFY(calendar.tradesByDay().contains(QDate(2024, 6, 9)));
        QTest::qWait(600);
        QCOMPARE(calendar.tradesByDay().keys(), QList<QDate>{QDate(2024, 6, 9)});
        QCOMPARE(calendar.findChildren<QFrame*>(QStringLiteral("monthTradeCard")).size(), qsizetype(1));
    }

    void recommendedProducts() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/customer/trades/"),
                                 FakeResponse::json(200, boost::json::value(boost::json::array{})));
        m_fixture.server().on(
            "GET", QStringLiteral("/api/delivery/suggestions/c1"),
            FakeResponse::json(200, boost::json::value(boost::json::array{
                                        boost::json::object{{"productName", "Sut"},
                                                            {"recommendedQuantity", 12.0},
                                                            {"factTrade", 4.24},
                                                            {"tradeToday", true}},
                                        boost::json::object{{"productName", "Non"}, {"recommendedQuantity", 3}}})));
        DeliveryRepository deliveries(m_fixture.client());
        kavsar::ProductSuggestionBloc suggestions(deliveries);
        CustomerAllTradesCalendar calendar(m_fixture.services(), QStringLiteral("c1"), &suggestions,
                                           m_fixture.window());
        QVERIFY(!calendar.findChild<QLabel*>(QStringLiteral("suggestionsTitle")));
        suggestions.add(kavsar::LoadProductSuggestions{QStringLiteral("c1"), QStringLiteral("b1")});
        QTRY_COMPARE(labelTexts(&calendar, QStringLiteral("suggestedProductName")), (QStringList{"Sut", "Non"}));
        QCOMPARE(labelTexts(&calendar, QStringLiteral("suggestedProductFigures")).first(),
                 QStringLiteral("Tavsiya: 12.0 · Sotilgan: 4.2"));
        QCOMPARE(calendar.findChildren<QLabel*>(QStringLiteral("soldTodayMark")).size(), qsizetype(1));
        QCOMPARE(m_fixture.server().lastRequest().path.startsWith(QStringLiteral("/api/delivery/")), true);

        // A failed reload shows none of them.
        m_fixture.server().on("GET", QStringLiteral("/api/delivery/suggestions/c1"),
                              FakeResponse::json(200, QByteArray(R"({"oops":1})")));
        suggestions.add(kavsar::LoadProductSuggestions{QStringLiteral("c1"), QStringLiteral("b1")});
        QTRY_VERIFY(std::holds_alternative<kavsar::ProductSuggestionError>(suggestions.state()));
        QTRY_VERIFY(calendar.findChildren<QLabel*>(QStringLiteral("suggestedProductName")).isEmpty());
    }

    void balanceTabOfTheDetailPage() {
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-customer-info/c1"),
                              okObject(boost::json::object{
                                  {"customerDto", boost::json::object{{"id", "c1"}, {"name", "Ali"}, {"debt", 0.0}}}}));
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/customer/get-customer-"),
                                 okObject(boost::json::array{}));
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/customer/trades/c1"),
                                 FakeResponse::json(200, boost::json::value(marchSales())));
        m_fixture.server().on("GET", QStringLiteral("/api/delivery/suggestions/c1"),
                              FakeResponse::json(200, boost::json::value(boost::json::array{})));
        DeliveryRepository deliveries(m_fixture.client());
        CustomerServices services = m_fixture.services();
        services.deliveries = &deliveries;
        CustomerDetailPage page(services, QStringLiteral("c1"), m_fixture.window());
        page.show();
        page.findChild<QTabBar*>(QStringLiteral("customerDetailTabs"))->setCurrentIndex(2);
        CustomerAllTradesCalendar* calendar = nullptr;
        QTRY_VERIFY((calendar = page.findChild<CustomerAllTradesCalendar*>()));
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("balanceBranchesLoading")));
        QTRY_VERIFY(!m_fixture.requestsTo("GET", QStringLiteral("/api/delivery/suggestions/c1")).isEmpty());
        QCOMPARE(queryOf(m_fixture.requestsTo("GET", QStringLiteral("/api/delivery/suggestions/c1")).first(), "branchId"),
                 QStringLiteral("b1"));
        QTRY_VERIFY(!m_fixture.requestsTo("GET", QStringLiteral("/api/customer/trades/c1")).isEmpty());
        // Another tab and back: the tab is made anew and asks again.
        page.findChild<QTabBar*>(QStringLiteral("customerDetailTabs"))->setCurrentIndex(0);
        m_fixture.server().clearRequests();
        page.findChild<QTabBar*>(QStringLiteral("customerDetailTabs"))->setCurrentIndex(2);
        QTRY_VERIFY(!m_fixture.requestsTo("GET", QStringLiteral("/api/customer/trades/c1")).isEmpty());
    }

private:
    CustomerFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestCustomerCalendar)
#include "test_customer_calendar.moc"
