// The program against the demo server, driven through its real pages offscreen: a seller
// signs in, lands on the dashboard with today's attendance and figures, takes an order at
// the counter tab, and signs out from the app bar and from the drawer; a warehouse keeper,
// whose dashboard is still a placeholder, can sign out too.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/counter/view/dialogs/add_waiting_dialog.h"
#include "features/counter/view/trade_window_page.h"
#include "features/seller_dashboard/view/trader_dashboard_page.h"
#include "features/seller_dashboard/widgets/trader_menu_grid.h"
#include "shell/root/app.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;

class TestDemoTraderEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void sellerTakesAnOrderAtTheCounterTabAndSignsOut() {
        kavsar::seller_dashboard::TraderDashboardPage* page = signInAsSeller();
        QVERIFY(page);
        // Today's attendance and the seller's figures come from the server.
        auto* badge = page->findChild<QLabel*>(QStringLiteral("checkInBadge"));
        QTRY_COMPARE_WITH_TIMEOUT(badge->text(), QStringLiteral("KELGAN"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QLabel*>(QStringLiteral("traderStats"))->isVisible(), 10000);

        clickCard(page, "Savdo oynasi");
        QCOMPARE(page->title(), QStringLiteral("Savdo oynasi"));
        QLineEdit* search = nullptr;
        QTRY_VERIFY((search = page->findChild<QLineEdit*>(QStringLiteral("productSearchField"))));
        const auto orderButton = [page] { return page->findChild<QPushButton*>(QStringLiteral("orderButton")); };
        QTRY_VERIFY_WITH_TIMEOUT(orderButton(), 10000);
        // In order mode the counter offers only the order.
        QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("quickPay_pm-cash")));

        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        const QList<ProductForTradeModel>& shelf = shop.products.value(shop.branches.first().id);
        const auto piece = std::find_if(shelf.begin(), shelf.end(),
                                        [](const ProductForTradeModel& p) { return p.measurementName == u"dona"; });
        QVERIFY(piece != shelf.end());
        // Codes are read once the counter knows its branch.
        auto* counter = page->findChild<kavsar::counter::TradeWindowPage*>();
        QVERIFY(counter);
        QTRY_VERIFY_WITH_TIMEOUT(counter->bloc().state().branch.has_value() &&
                                     counter->bloc().state().status == kavsar::counter::TradeStatus::success,
                                 10000);
        search->setFocus();
        QTest::keyClicks(search, piece->barcode);
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(orderButton() && orderButton()->isEnabled(), 10000);
        QTest::mouseClick(orderButton(), Qt::LeftButton);

        kavsar::counter::AddWaitingDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = m_program.app().findChild<kavsar::counter::AddWaitingDialog*>()), 10000);
        dialog->setDeliveryDate(QDate::currentDate().addDays(1));
        dialog->setDeliveryTime(QTime(10, 0));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().orders().size(), qsizetype(1), 10000);
        // The counter's tab closes after the order; the home view is back.
        QTRY_VERIFY_WITH_TIMEOUT(page->tabTitles().isEmpty(), 10000);
        QCOMPARE(page->title(), QStringLiteral("Savdo paneli"));

        // Signing out from the app bar.
        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("signOutButton")), Qt::LeftButton);
        confirmSignOut();
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/login"), 10000);
    }

    void sellerSignsOutFromTheDrawer() {
        kavsar::seller_dashboard::TraderDashboardPage* page = signInAsSeller();
        QVERIFY(page);
        QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("drawerButton")), Qt::LeftButton);
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("drawerSignOut")), Qt::LeftButton);
        confirmSignOut();
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/login"), 10000);
    }

    void warehouseKeeperIsNotStuck() {
        QVERIFY(m_program.signIn(QStringLiteral("warehouse"), QStringLiteral("warehouse123")));
        QTRY_VERIFY_WITH_TIMEOUT(router().currentLocation().startsWith(QStringLiteral("/warehouse-dashboard")), 10000);
        QPushButton* signOut = nullptr;
        QTRY_VERIFY((signOut = m_program.app().findChild<QPushButton*>(QStringLiteral("signOutButton"))));
        QTest::mouseClick(signOut, Qt::LeftButton);
        confirmSignOut();
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/login"), 10000);
    }

private:
    // Sign-out asks first; the question belongs to the program's window.
    void confirmSignOut() {
        QPushButton* accept = nullptr;
        QTRY_VERIFY(
            (accept = m_program.app().window()->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))));
        QTest::mouseClick(accept, Qt::LeftButton);
    }

    toolkit::router::Router& router() { return m_program.router(); }

    kavsar::seller_dashboard::TraderDashboardPage* signInAsSeller() {
        if (!m_program.signIn(QStringLiteral("trader"), QStringLiteral("trader123")))
            return nullptr;
        if (!QTest::qWaitFor(
                [this] { return router().currentLocation().startsWith(QStringLiteral("/trader-dashboard")); }, 10000))
            return nullptr;
        kavsar::seller_dashboard::TraderDashboardPage* page = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                return (page = m_program.app().findChild<kavsar::seller_dashboard::TraderDashboardPage*>()) != nullptr;
            },
            5000);
        return shown ? page : nullptr;
    }

    static void clickCard(kavsar::seller_dashboard::TraderDashboardPage* page, const char* title) {
        for (kavsar::seller_dashboard::TraderMenuCard* card :
             page->findChildren<kavsar::seller_dashboard::TraderMenuCard*>()) {
            if (card->title() == QString::fromUtf8(title)) {
                QTest::mouseClick(card, Qt::LeftButton);
                return;
            }
        }
        QFAIL(title);
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoTraderEndToEnd)
#include "test_demo_trader_end_to_end.moc"
