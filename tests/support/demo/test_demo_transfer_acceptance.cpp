// The program against the demo server, driven through its real pages offscreen: the owner
// accepts the transfer that waits from the morning (5 Non from the second branch to the first)
// on the transfer list, and the goods leave the second branch's shelf as they reach the first
// one's, so the shop holds as much Non as before.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/transfers/view/transfer_list_page.h"
#include "toolkit/router/router.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kavsar;

namespace {

// The demo's stock of `productId` at `branchId`; -1 when the branch does not list it.
double shelf(demo::DemoProgram& program, const QString& branchId, const QString& productId) {
    for (const ProductForTradeModel& line : program.server().catalogue().products.value(branchId)) {
        if (line.productId == productId && line.productTypePriceId.isEmpty())
            return line.amount;
    }
    return -1.0;
}

}  // namespace

class TestDemoTransferAcceptance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void acceptingMovesTheGoodsOutOfOneShelfAndOntoTheOther() {
        const QString first = m_program.server().catalogue().branches[0].id;
        const QString second = m_program.server().catalogue().branches[1].id;
        const QString non = QStringLiteral("p-0001");
        // The morning: 27 Non at the first branch, 40 at the second, 5 of those waiting to go.
        QCOMPARE(shelf(m_program, first, non), 27.0);
        QCOMPARE(shelf(m_program, second, non), 40.0);

        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        // Narrow: the list with its buttons stands in place of the board.
        m_program.app().window()->resize(700, 900);
        m_program.router().go(QStringLiteral("/base-to-base"));
        transfers::BarzadanBazagaScreen* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<transfers::BarzadanBazagaScreen*>()), 10000);
        QTRY_VERIFY(!page->boardShown());
        QPushButton* accept = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((accept = page->findChild<QPushButton*>(QStringLiteral("transferAccept_tr-seed-1"))) &&
                                     accept->isVisible() && accept->isEnabled(),
                                 10000);
        QTest::mouseClick(accept, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            page->findChild<QLabel*>(QStringLiteral("transferNotice"))->text().startsWith(QStringLiteral("✅ ")), 10000);

        // 27 + 5 and 40 − 5: the shop's 67 Non stay 67.
        QCOMPARE(shelf(m_program, first, non), 32.0);
        QCOMPARE(shelf(m_program, second, non), 35.0);
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoTransferAcceptance)
#include "test_demo_transfer_acceptance.moc"
