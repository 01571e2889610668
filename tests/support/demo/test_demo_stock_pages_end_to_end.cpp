// The program against the demo server, driven through its real pages offscreen: the owner
// sells milk at the counter, downloads the shopping list of the goods running low into a
// file, and finds the milk among the day's turnover and not among the unsold goods.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/counter/view/trade_window_page.h"
#include "features/stock_pages/low_stock/low_stock_page.h"
#include "features/stock_pages/turnover/product_turnover_page.h"
#include "features/stock_pages/unsold/unsold_products_page.h"
#include "features/stock_pages/widgets/branch_selector.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;

namespace {

// Milk of the demo catalogue, on the first branch's shelf.
const QString kStockPagesMilkId = QStringLiteral("p-0013");

}  // namespace

class TestDemoStockPagesEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void theOwnerBuysWhatRunsLowAndSeesWhatSold() {
        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        const BranchModel first = shop.branches[0];
        QString milkName;
        QString milkBarcode;
        for (const ProductForTradeModel& product : shop.products[first.id]) {
            if (product.productId == kStockPagesMilkId) {
                milkName = product.name;
                milkBarcode = product.barcode;
            }
        }
        QVERIFY(!milkName.isEmpty());
        sell(milkBarcode);

        // The goods running low in the first branch, and their shopping list kept in a file.
        m_program.router().go(QStringLiteral("/low-stock"));
        stock_pages::LowStockPage* low = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((low = m_program.app().findChild<stock_pages::LowStockPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(low->branchesRead() && !low->loading(), 10000);
        QVERIFY(!low->items().isEmpty());
        auto* branches = low->findChild<stock_pages::BranchSelector*>();
        testing::activateIndex(branches->comboBox(), branches->comboBox()->findData(first.id));
        QTRY_VERIFY_WITH_TIMEOUT(low->selectedBranchId() == first.id && !low->loading(), 10000);
        QVERIFY(!low->items().isEmpty());
        QTest::mouseClick(low->findChild<QPushButton*>(QStringLiteral("lowStockPrint")), Qt::LeftButton);
        QFileDialog* chooser = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((chooser = low->findChild<QFileDialog*>(QStringLiteral("saveBytesDialog"))), 10000);
        QTemporaryDir folder;
        // The name the server gave the document, proposed in the choice.
        const QString name = QStringLiteral("bozorlik-royxati-") +
                             QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
        const QString path = QDir(folder.path()).filePath(name);
        chooser->selectFile(path);
        static_cast<QDialog*>(chooser)->accept();
        QTRY_COMPARE_WITH_TIMEOUT(low->noticeText(), QStringLiteral("PDF muvaffaqiyatli saqlandi"), 10000);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith("%PDF-"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{name});

        // The milk sold today: among the day's turnover, not among the unsold goods.
        m_program.router().go(QStringLiteral("/product-turnover"));
        stock_pages::ProductTurnoverPage* turnover = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((turnover = m_program.app().findChild<stock_pages::ProductTurnoverPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!turnover->loading() && !turnover->soldLines().isEmpty(), 10000);
        QCOMPARE(turnover->soldLines().first().productName, milkName);
        QCOMPARE(turnover->soldLines().first().quantity, 1.0);

        m_program.router().go(QStringLiteral("/unsoldproducts"));
        stock_pages::UnsoldProductsPage* unsold = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((unsold = m_program.app().findChild<stock_pages::UnsoldProductsPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(unsold->branchesRead() && !unsold->loading(), 10000);
        auto* unsoldBranches = unsold->findChild<stock_pages::BranchSelector*>();
        testing::activateIndex(unsoldBranches->comboBox(), unsoldBranches->comboBox()->findData(first.id));
        QTRY_VERIFY_WITH_TIMEOUT(unsold->selectedBranchId() == first.id && !unsold->loading(), 10000);
        QVERIFY(!unsold->items().isEmpty());
        for (const stock_pages::UnsoldItem& item : unsold->items())
            QVERIFY2(item.name != milkName, qPrintable(item.name));
    }

private:
    // One piece at the counter, paid in cash.
    void sell(const QString& barcode) {
        m_program.router().go(QStringLiteral("/trade-window"));
        counter::TradeWindowPage* counterPage = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((counterPage = m_program.app().findChild<counter::TradeWindowPage*>()), 10000);
        QLineEdit* search = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((search = counterPage->findChild<QLineEdit*>(QStringLiteral("productSearchField"))),
                                 10000);
        const auto cash = [counterPage] {
            return qobject_cast<QPushButton*>(testing::shownChild(counterPage, QStringLiteral("quickPay_pm-cash")));
        };
        QTRY_VERIFY_WITH_TIMEOUT(cash(), 10000);
        search->setFocus();
        QTest::keyClicks(search, barcode);
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!counterPage->bloc().state().selectedProducts.isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(cash() && cash()->isEnabled(), 10000);
        QTest::mouseClick(cash(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().trades().size(), qsizetype(1), 10000);
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoStockPagesEndToEnd)
#include "test_demo_stock_pages_end_to_end.moc"
