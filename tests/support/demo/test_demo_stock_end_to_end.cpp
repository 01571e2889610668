// The program against the demo server, driven through its real pages offscreen: the owner
// approves a return on the board by dragging its card and prints its receipt again from the
// returns history, counts three products of the first branch (one by weight with a decimal
// amount) and saves the count, and writes one product off.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/printer/printer_settings.h"
#include "core/repositories/trade_repository.h"
#include "features/returns/return_approvals_bloc.h"
#include "features/returns/return_approvals_page.h"
#include "features/returns/return_board.h"
#include "features/returns/returned_products_history_page.h"
#include "features/stock_counts/new_reviziya_screen.h"
#include "features/stock_counts/reviziya_screen.h"
#include "features/write_offs/new_waste_screen.h"
#include "features/write_offs/waste_screen.h"
#include "shell/root/app.h"
#include "support/http/run_task.h"
#include "toolkit/router/router.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using kavsar::testing::sendMouse;
using kavsar::testing::shownChild;

namespace {

void scan(QLineEdit* search, const QString& code) {
    search->setFocus();
    QTest::keyClicks(search, code);
    QTest::keyClick(search, Qt::Key_Return);
}

// The stock of `product` in `branchId` as the program reads it: the branch's product search
// by its code; -1 when the branch does not list it.
double countedShelfAmount(demo::DemoProgram& program, const QString& branchId, const ProductForTradeModel& product) {
    for (const ProductForTradeModel& found :
         testing::runTask(searchProductByBarcode(program.app().apiClient(), branchId, product.barcode))) {
        if (found.productId == product.productId)
            return found.amount;
    }
    return -1.0;
}

}  // namespace

class TestDemoStockEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerDecidesCountsAndWritesOff() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.app().window()->resize(1400, 900);

        // A pending return dragged into the approved column.
        m_program.router().go(QStringLiteral("/return-approvals"));
        kavsar::returns::ReturnApprovalsPage* approvals = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((approvals = m_program.app().findChild<kavsar::returns::ReturnApprovalsPage*>()),
                                 10000);
        if (!approvals->boardShown())
            QTest::mouseClick(approvals->findChild<QPushButton*>(QStringLiteral("returnApprovalsShowBoard")),
                              Qt::LeftButton);
        kavsar::returns::ReturnBoard& board = approvals->board();
        QTRY_COMPARE_WITH_TIMEOUT(board.findChild<QLabel*>(QStringLiteral("returnColumnCount_APPROVED"))->text(),
                                  QStringLiteral("1"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(approvals->bloc().state().counts.contains(QStringLiteral("REJECTED")), 10000);
        QWidget* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = shownChild(&board, QStringLiteral("returnCard_ra-1"))), 10000);
        QWidget* approved = board.findChild<QWidget*>(QStringLiteral("returnColumn_APPROVED"));
        const QPoint from = card->mapToGlobal(card->rect().center());
        const QPoint to = approved->mapToGlobal(QPoint(approved->width() / 2, 60));
        sendMouse(card, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 5; ++step)
            sendMouse(card, QEvent::MouseMove, from + (to - from) * step / 5, Qt::NoButton, Qt::LeftButton);
        sendMouse(card, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE_WITH_TIMEOUT(board.findChild<QLabel*>(QStringLiteral("returnColumnCount_APPROVED"))->text(),
                                  QStringLiteral("2"), 10000);
        QTRY_VERIFY(board.findChild<QWidget*>(QStringLiteral("returnColumn_APPROVED"))
                        ->findChild<QWidget*>(QStringLiteral("returnCard_ra-1")));

        // The approved returns' receipt printed again from the history, on the shop's printer.
        kavsar::PrinterSettings settings;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = m_program.server().printerPort();
        settings.printLogo = false;
        testing::runTask(kavsar::savePrinterSettings(m_program.app().persistentStorage(), settings));
        m_program.router().go(QStringLiteral("/returned-products-history"));
        kavsar::returns::ReturnedProductsHistoryPage* returned = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (returned = m_program.app().findChild<kavsar::returns::ReturnedProductsHistoryPage*>()), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(returned->days().size(), qsizetype(1), 10000);
        QToolButton* print = returned->findChild<QToolButton*>(QStringLiteral("returnedHistoryPrintBatch"));
        QVERIFY(print);
        const int printed = m_program.server().printer().closedCount();
        QTest::mouseClick(print, Qt::LeftButton);
        // The code page switch, then the receipt.
        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().printer().closedCount(), printed + 2, 15000);
        QVERIFY(m_program.server().printer().allBytes().contains("QAYTARILGAN MAHSULOTLAR"));

        // Three products counted by scanning their codes, one by weight with a decimal comma.
        const QList<ProductForTradeModel> shelf =
            m_program.server().catalogue().products.value(m_program.server().catalogue().branches.first().id);
        m_program.router().go(QStringLiteral("/revision"));
        kavsar::stock_counts::ReviziyaScreen* revision = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((revision = m_program.app().findChild<kavsar::stock_counts::ReviziyaScreen*>()),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!revision->chosenBranch().isEmpty(), 10000);
        QTest::mouseClick(revision->findChild<QPushButton*>(QStringLiteral("reviziyaAdd")), Qt::LeftButton);
        kavsar::stock_counts::NewReviziyaScreen* count = nullptr;
        QTRY_VERIFY((count = revision->findChild<kavsar::stock_counts::NewReviziyaScreen*>()));
        auto* search = count->findChild<QLineEdit*>(QStringLiteral("newCountSearch"));
        auto* lines = count->findChild<QTableWidget*>(QStringLiteral("newCountLines"));
        for (int i = 0; i < 3; ++i) {
            scan(search, shelf[i].barcode);
            QTRY_COMPARE_WITH_TIMEOUT(lines->rowCount(), i + 1, 10000);
        }
        lines->item(0, 2)->setText(QStringLiteral("7,5"));
        lines->item(1, 2)->setText(QStringLiteral("0"));
        // A line nobody typed a count into is not counted: the save waits for it.
        QTest::mouseClick(count->findChild<QPushButton*>(QStringLiteral("newCountSave")), Qt::LeftButton);
        QTRY_VERIFY(count->message().startsWith(QStringLiteral("❌ ")));
        QTest::qWait(200);
        QVERIFY(revision->findChild<kavsar::stock_counts::NewReviziyaScreen*>());
        lines->item(2, 2)->setText(QStringLiteral("4"));
        QTest::mouseClick(count->findChild<QPushButton*>(QStringLiteral("newCountSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!revision->findChild<kavsar::stock_counts::NewReviziyaScreen*>(), 10000);
        auto* history = revision->findChild<QListWidget*>(QStringLiteral("reviziyaHistory"));
        QTRY_COMPARE_WITH_TIMEOUT(history->count(), 1, 10000);
        const QString firstBranch = m_program.server().catalogue().branches.first().id;
        QCOMPARE(m_program.server().catalogue().products.value(firstBranch)[0].amount, 7.5);
        QCOMPARE(m_program.server().catalogue().products.value(firstBranch)[1].amount, 0.0);
        QCOMPARE(m_program.server().catalogue().products.value(firstBranch)[2].amount, 4.0);
        const double beforeWriteOff = countedShelfAmount(m_program, firstBranch, shelf[5]);
        QVERIFY(beforeWriteOff >= 2.0);

        // One product written off.
        m_program.router().go(QStringLiteral("/waste"));
        kavsar::write_offs::WasteScreen* waste = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((waste = m_program.app().findChild<kavsar::write_offs::WasteScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!waste->loading(), 10000);
        QCOMPARE(waste->rowCount(), 0);
        QTest::mouseClick(waste->findChild<QPushButton*>(QStringLiteral("wasteAdd")), Qt::LeftButton);
        kavsar::write_offs::NewWasteScreen* form = nullptr;
        QTRY_VERIFY((form = waste->findChild<kavsar::write_offs::NewWasteScreen*>()));
        scan(form->findChild<QLineEdit*>(QStringLiteral("newWasteSearch")), shelf[5].barcode);
        auto* wasteLines = form->findChild<QTableWidget*>(QStringLiteral("newWasteLines"));
        QTRY_COMPARE_WITH_TIMEOUT(wasteLines->rowCount(), 1, 10000);
        wasteLines->item(0, 2)->setText(QStringLiteral("2"));
        form->findChild<QLineEdit*>(QStringLiteral("newWasteReason"))->setText(QStringLiteral("Muddati o'tgan"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("newWasteSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!waste->findChild<kavsar::write_offs::NewWasteScreen*>(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(waste->rowCount(), 1, 10000);
        QCOMPARE(countedShelfAmount(m_program, firstBranch, shelf[5]), beforeWriteOff - 2);
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoStockEndToEnd)
#include "test_demo_stock_end_to_end.moc"
