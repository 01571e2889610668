// The program against the demo server, driven through its real pages offscreen: the delivery
// account signs in and lands on the driver's screen, which finds the driver's car (the
// Labo) and shows its day, the branch's orders and the customers in its three tabs.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/customers/list/view/fetch_customers_page.h"
#include "features/orders/cars/view/car_details_screen.h"
#include "features/orders/board/waiting_kanban_board.h"
#include "features/orders/driver/delivery_screen.h"
#include "features/orders/page/waiting_screen.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::orders;

class TestDemoDriverEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void driverSeesTheCarTheOrdersAndTheCustomers() {
        QVERIFY(m_program.signIn(QStringLiteral("delivery"), QStringLiteral("delivery123")));
        QTRY_VERIFY_WITH_TIMEOUT(m_program.router().currentLocation().startsWith(u"/delivery-dashboard?userId="),
                                 10000);
        DeliveryScreen* screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = m_program.app().findChild<DeliveryScreen*>()) && screen->isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->carId().isEmpty(), 10000);

        // The car's day is the first tab; the orders load behind it at once.
        auto* car = qobject_cast<CarDetailsScreen*>(screen->tabPage(0));
        QVERIFY(car);
        QVERIFY(car->isVisible());
        auto* orders = qobject_cast<WaitingScreen*>(screen->tabPage(1));
        QVERIFY(orders);
        QTRY_VERIFY_WITH_TIMEOUT(!orders->statuses().isEmpty(), 10000);

        const QList<QToolButton*> tabs = screen->findChildren<QToolButton*>(QStringLiteral("deliveryTab"));
        QCOMPARE(tabs.size(), qsizetype(DeliveryScreen::kTabCount));
        QTest::mouseClick(tabs.at(1), Qt::LeftButton);
        QVERIFY(orders->isVisible());
        QVERIFY(!car->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(orders->showsBoard() ? orders->board() != nullptr : !orders->orders().isEmpty(),
                                 10000);

        QTest::mouseClick(tabs.at(2), Qt::LeftButton);
        QVERIFY(qobject_cast<customers::FetchCustomersPage*>(screen->tabPage(2)));
        QVERIFY(screen->tabPage(2)->isVisible());
        QTest::mouseClick(tabs.at(0), Qt::LeftButton);
        QCOMPARE(screen->tabPage(0), car);
        QVERIFY(car->isVisible());
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoDriverEndToEnd)
#include "test_demo_driver_end_to_end.moc"
