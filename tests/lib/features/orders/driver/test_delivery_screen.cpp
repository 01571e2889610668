#include "lib/features/seller_dashboard/check_in_fakes.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/orders/driver/delivery_screen.h"
#include "shell/notifications/notification_feed.h"
#include "shell/notifications/notification_provider.h"
#include "shell/notifications/widgets/notification_bottom_sheet.h"
#include "shell/notifications/widgets/notification_center_widget.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::orders;
using namespace kavsar::testing;

namespace {

qsizetype countOf(const FakeHttpServer& server, const char* method, const QString& path) {
    qsizetype count = 0;
    for (const RecordedRequest& request : server.requests()) {
        if (request.method == method && request.path == path)
            ++count;
    }
    return count;
}

const QString kDriverId = QStringLiteral("u-7");
const QString kCarPath = QStringLiteral("/api/car/get-by-driver/u-7");

const QByteArray kNotifications = R"({"content":[{"id":"n1","type":"WAITING","relatedId":"w 1","read":true},)"
                                  R"({"id":"n2","type":"NEW_TASK","relatedId":"t1"},)"
                                  R"({"id":"n3","type":"WAITING","relatedId":"w2"}]})";

}  // namespace

class TestDeliveryScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_fixture = std::make_unique<ShellFixture>();
        m_provider = std::make_unique<NotificationProvider>(*m_fixture->client);
    }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-driver"));
        m_fixture->setSession(QStringLiteral("biz-1"), kDriverId, {});
        m_fixture->server.on("GET", QStringLiteral("/api/enriched-notification"),
                             FakeResponse::json(200, kNotifications));
        m_built.clear();
        m_locations.clear();
    }
    void cleanup() { m_screen.reset(); }

    // The three pages are made together when the car is known, the orders among them even
    // while the car is shown, and each stays the same page across tab changes.
    void carFoundShowsTheThreeTabs() {
        m_fixture->server.on("GET", kCarPath, FakeResponse::json(200, QByteArray(R"({"carId":"car-1"})")));
        open();
        QTRY_COMPARE(m_screen->carId(), QStringLiteral("car-1"));
        QCOMPARE(m_built, (QStringList{"car:car-1", "orders", "customers"}));
        QWidget* car = m_screen->tabPage(0);
        QVERIFY(car->isVisible());
        clickTab(1);
        QCOMPARE(m_screen->selectedTab(), 1);
        QVERIFY(m_screen->tabPage(1)->isVisible());
        QVERIFY(!car->isVisible());
        clickTab(0);
        QCOMPARE(m_screen->tabPage(0), car);
        QVERIFY(car->isVisible());
        QCOMPARE(m_built.size(), 3);
    }

    void noCarKeepsThePlaceholder_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("refused") << 404 << QByteArray(R"({"message":"not found"})");
        QTest::newRow("no car id") << 200 << QByteArray(R"({"success":true})");
    }
    void noCarKeepsThePlaceholder() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        m_fixture->server.on("GET", kCarPath, FakeResponse::json(status, answer));
        open();
        QTRY_COMPARE(countOf(m_fixture->server, "GET", kCarPath), qsizetype(1));
        QTest::qWait(50);
        auto* placeholder = m_screen->findChild<QLabel*>(QStringLiteral("deliveryNoCar"));
        QVERIFY(placeholder->isVisible());
        QCOMPARE(placeholder->text(), QStringLiteral("🚗 Mashina topilmadi yoki yuklanmoqda"));
        clickTab(2);
        QCOMPARE(m_screen->selectedTab(), 2);
        QVERIFY(placeholder->isVisible());
        QVERIFY(m_built.isEmpty());
        QVERIFY(!m_screen->tabPage(2));
    }

    // Opening a notification marks it read on the server, even one already read, and goes to
    // what it speaks of; the bell's badge counts what is still unread.
    void notificationsOpenWhatTheySpeakOf() {
        m_fixture->server.on("GET", kCarPath, FakeResponse::json(404, QByteArray("{}")));
        m_fixture->server.on("GET", QStringLiteral("/api/notification/n1"), FakeResponse::json(200, QByteArray("{}")));
        m_fixture->server.on("GET", QStringLiteral("/api/notification/n2"), FakeResponse::json(200, QByteArray("{}")));
        open();
        auto* bell = m_screen->findChild<NotificationCenterWidget*>();
        QTRY_COMPARE(m_screen->feed().notifications().size(), qsizetype(3));
        QCOMPARE(bell->unreadCount(), 2);
        NotificationSheetCallbacks callbacks = m_screen->feed().sheetCallbacks(
            [this](const QString& location) { m_locations << location; }, *m_fixture->tr);
        callbacks.onNotificationTap(m_screen->feed().notifications().at(0));
        QTRY_COMPARE(m_locations, QStringList{QStringLiteral("/waitingDetail?waitingId=w%201")});
        callbacks.onNotificationTap(m_screen->feed().notifications().at(1));
        QTRY_COMPARE(m_locations.size(), qsizetype(2));
        QCOMPARE(m_locations.last(), QStringLiteral("/taskDetail?taskId=t1"));
        QCOMPARE(countOf(m_fixture->server, "GET", QStringLiteral("/api/notification/n1")), qsizetype(1));
        QCOMPARE(bell->unreadCount(), 1);
    }

    // "Tozalash" keeps only the unread ones once the server has removed the read ones.
    void clearingKeepsTheUnread() {
        m_fixture->server.on("GET", kCarPath, FakeResponse::json(404, QByteArray("{}")));
        m_fixture->server.on("DELETE", QStringLiteral("/api/notification"), FakeResponse::json(200, QByteArray("{}")));
        open();
        QTRY_COMPARE(m_screen->feed().notifications().size(), qsizetype(3));
        runTask(m_screen->feed().clearRead());
        QStringList ids;
        for (const AppNotification& notification : m_screen->feed().notifications())
            ids << notification.id;
        QCOMPARE(ids, (QStringList{"n2", "n3"}));
        QCOMPARE(countOf(m_fixture->server, "DELETE", QStringLiteral("/api/notification")), qsizetype(1));
    }

private:
    void open() {
        DeliveryScreenServices services{
            *m_fixture->client,
            *m_provider,
            *m_fixture->tr,
            [] {},
            [this](const QString& location) { m_locations << location; },
            [this](const QString& carId) -> std::unique_ptr<QWidget> {
                m_built << QStringLiteral("car:") + carId;
                return std::make_unique<QLabel>(carId);
            },
            [this]() -> std::unique_ptr<QWidget> {
                m_built << QStringLiteral("orders");
                return std::make_unique<QLabel>(QStringLiteral("orders"));
            },
            [this]() -> std::unique_ptr<QWidget> {
                m_built << QStringLiteral("customers");
                return std::make_unique<QLabel>(QStringLiteral("customers"));
            },
        };
        services.checkIn = m_fakes.environment();
        services.liveNotifications = false;
        m_screen = std::make_unique<DeliveryScreen>(std::move(services), kDriverId);
        m_screen->resize(800, 700);
        m_screen->show();
    }
    void clickTab(int tab) {
        const QList<QToolButton*> tabs = m_screen->findChildren<QToolButton*>(QStringLiteral("deliveryTab"));
        QCOMPARE(tabs.size(), qsizetype(DeliveryScreen::kTabCount));
        QTest::mouseClick(tabs.at(tab), Qt::LeftButton);
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NotificationProvider> m_provider;
    CheckInFakes m_fakes;
    std::unique_ptr<DeliveryScreen> m_screen;
    QStringList m_built;
    QStringList m_locations;
};

KAVSAR_TEST_MAIN(TestDeliveryScreen)
#include "test_delivery_screen.moc"
