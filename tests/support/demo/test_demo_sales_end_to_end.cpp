// The program against the demo server through its real pages: the owner sells at the
// counter, finds the sale in the sales history by its number, opens its detail, returns one
// line from the sold lines, and the return receipt arrives at the demo shop's printer.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "core/printer/code_pages.h"
#include "core/printer/printer_settings.h"
#include "features/sales/history/view/fetch_trades_page.h"
#include "features/sales/history/view/sold_products_report_page.h"
#include "features/sales/history/widgets/return_product_dialog.h"
#include "features/sales/history/widgets/trade_cards_view.h"
#include "features/sales/receipts/dialog/trade_info_dialog.h"
#include "shell/root/app.h"
#include "support/http/run_task.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace kavsar;

class TestDemoSalesEndToEnd : public QObject {
    Q_OBJECT

private:
    template <typename T>
    T* find(const QString& name) {
        return m_program.app().findChild<T*>(name);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void aSaleIsFoundOpenedAndOneLineReturned() {
        kavsar::PrinterSettings settings;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = m_program.server().printerPort();
        settings.printLogo = false;
        testing::runTask(kavsar::savePrinterSettings(m_program.app().persistentStorage(), settings));

        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);

        // Two sales at the counter, of two pieces each.
        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        const QList<ProductForTradeModel>& shelf = shop.products.value(shop.branches.first().id);
        QList<ProductForTradeModel> pieces;
        for (const ProductForTradeModel& product : shelf) {
            if (product.measurementName == u"dona" && product.amount > 5)
                pieces << product;
        }
        QVERIFY(pieces.size() >= 2);
        for (int sale = 0; sale < 2; ++sale) {
            m_program.router().go(QStringLiteral("/trade-window"));
            QLineEdit* search = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((search = find<QLineEdit>(QStringLiteral("productSearchField"))), 10000);
            const auto cash = [this] { return find<QPushButton>(QStringLiteral("quickPay_pm-cash")); };
            QTRY_VERIFY_WITH_TIMEOUT(cash(), 10000);
            for (int times = 0; times < 2; ++times) {
                search->setFocus();
                QTest::keyClicks(search, pieces[sale].barcode);
                QTest::keyClick(search, Qt::Key_Return);
                QTest::qWait(200);
            }
            QTRY_VERIFY_WITH_TIMEOUT(cash() && cash()->isEnabled(), 10000);
            QTest::mouseClick(cash(), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(m_program.server().trades().size(), qsizetype(sale + 1), 10000);
            // The sale's receipt (code page switch and receipt) before the next step.
            QTRY_VERIFY_WITH_TIMEOUT(m_program.server().printer().closedCount() >= 2 * (sale + 1), 15000);
        }
        const TradeInfoModel wanted = m_program.server().trades().first();
        const QString invoice = wanted.trade.invoice.value_or(QString());

        // The sales history, filtered by the first sale's number.
        m_program.router().go(QStringLiteral("/trades"));
        kavsar::sales::FetchTradesPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = find<kavsar::sales::FetchTradesPage>(QStringLiteral("FetchTradesPage"))),
                                 10000);
        kavsar::sales::TradeCardsView& cards = page->cards();
        QTRY_COMPARE_WITH_TIMEOUT(cards.count(), 2, 10000);
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("tradesSearch")), invoice);
        QTRY_COMPARE_WITH_TIMEOUT(cards.count(), 1, 10000);
        QCOMPARE(cards.trade(0).id, wanted.trade.id);

        // Its detail shows the product sold.
        QTest::mouseClick(cards.viewport(), Qt::LeftButton, {},
                          cards.actionRect(0, kavsar::sales::TradeCardAction::view).center());
        kavsar::sales::TradeInfoDialog* detail = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((detail = page->findChild<kavsar::sales::TradeInfoDialog*>()), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(detail->findChild<QWidget*>(QStringLiteral("tradeInfoLoaded")), 10000);
        QCOMPARE(detail->findChild<QLabel*>(QStringLiteral("tradeInfoProductName"))->text(), pieces[0].name);
        QTest::mouseClick(detail->findChild<QPushButton*>(QStringLiteral("tradeInfoClose")), Qt::LeftButton);

        // One piece back from the sold lines, found by the sale's number.
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("tradesReturns")), Qt::LeftButton);
        kavsar::sales::SoldProductsReportPage* sold = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (sold = find<kavsar::sales::SoldProductsReportPage>(QStringLiteral("SoldProductsReportPage"))), 10000);
        auto* table = sold->findChild<QTableWidget*>(QStringLiteral("soldProductsTable"));
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 2, 10000);
        QTest::keyClicks(sold->findChild<QLineEdit*>(QStringLiteral("soldProductsSearch")), invoice);
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, 10000);
        QCOMPARE(table->item(0, 0)->text(), invoice);
        QTest::mouseClick(qobject_cast<QToolButton*>(table->cellWidget(0, 7)), Qt::LeftButton);
        kavsar::sales::ReturnProductDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = sold->findChild<kavsar::sales::ReturnProductDialog*>()), 5000);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("returnQuantityField")), QStringLiteral("1"));
        // The sale has no customer to credit: the money comes back from the till.
        dialog->findChild<QCheckBox*>(QStringLiteral("returnToCashbox"))->setChecked(true);
        const qsizetype printed = m_program.server().printer().closedCount();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("returnConfirm")), Qt::LeftButton);

        // The return receipt arrives, and the line has one piece left to return.
        // The code page switch, then the receipt.
        QTRY_VERIFY_WITH_TIMEOUT(m_program.server().printer().closedCount() >= printed + 2, 15000);
        const QByteArray receipt = m_program.server().printer().bytesByConnection().last();
        QVERIFY(receipt.contains(kavsar::encodeReceiptCp866(pieces[0].name.section(u' ', 0, 0))));
        QVERIFY(receipt.contains(invoice.toLatin1()));
        QTRY_COMPARE_WITH_TIMEOUT(table->item(0, 2) ? table->item(0, 2)->text() : QString(), QStringLiteral("1.0"), 10000);
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoSalesEndToEnd)
#include "test_demo_sales_end_to_end.moc"
