// The program against the demo server, driven through its real pages offscreen: the owner
// enters a received purchase of two lines with an extra cost and a part payment, finds it in
// the purchases list and in the supplier's history and its goods on the branch's shelf; then
// moves the goods of a purchase on to the other branch from its detail. A purchase paid from a
// till that holds less is warned of and still saved, and the till pays its payment and its
// extra cost.

#include "demo_program.h"
#include "desk_testing.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/repositories/trade_repository.h"

#include "features/purchases/detail/purchase_info_dialog.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "features/purchases/editor/view/edit_purchase_page.h"
#include "features/purchases/editor/view/purchase_header_pickers.h"
#include "features/purchases/list/models/payment_purchase_model.h"
#include "features/purchases/list/view/fetch_purchases_page.h"
#include "features/purchases/list/view/purchased_products_report_page.h"
#include "features/purchases/workspace/warehouse_edit_frame.h"
#include "features/purchases/workspace/warehouse_workspace.h"
#include "features/suppliers/view/supplier_dialogs.h"
#include "features/transfers/transfer_list_bloc.h"
#include "features/transfers/view/new_exchange_screen.h"
#include "features/transfers/view/transfer_list_page.h"
#include "shell/root/app.h"
#include "support/http/run_task.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cmath>

using namespace kavsar;
using namespace kavsar::purchases;
using kavsar::testing::activateIndex;

namespace {

void chooseIndex(QComboBox* combo, int index) {
    QVERIFY(combo && combo->count() > index);
    activateIndex(combo, index);
}

// The stock of a purchase line's product in `branchId` as the program reads it: the branch's
// product search by its code; -1 when the branch does not list it.
double purchaseShelfAmount(demo::DemoProgram& program, const QString& branchId, const PurchaseProductsDto& line) {
    for (const ProductForTradeModel& found :
         testing::runTask(searchProductByBarcode(program.app().apiClient(), branchId, line.barcode))) {
        if (found.productId == line.productId)
            return found.amount;
    }
    return -1.0;
}

// The supplier's debt as its history's newest entry left it.
double purchaseSupplierDebt(demo::DemoProgram& program, const QString& supplierId) {
    const QList<PaymentPurchaseModel> history =
        testing::runTask(fetchSupplierHistory(program.app().apiClient(), supplierId, 0, 1));
    return history.isEmpty() ? -1.0 : history.first().newDebt;
}

}  // namespace

class TestDemoPurchasesEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerEntersAPurchaseAndFindsIt() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/fetchPurchasesPage"));
        FetchPurchasesPage* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = m_program.app().findChild<FetchPurchasesPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(list->grid().total() > 0, 10000);
        const qint64 before = list->grid().total();
        QTRY_COMPARE(tabRoutes(), QStringList({QStringLiteral("/a"), QStringLiteral("/fetchPurchasesPage")}));

        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("purchasesAdd")), Qt::LeftButton);
        EditPurchasePage* editor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editor = m_program.app().findChild<EditPurchasePage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(editor->bloc().state().branch && editor->bloc().state().exchangeStatus, 10000);
        auto* suppliers = editor->findChild<SupplierDropdown*>(QStringLiteral("purchaseSupplier"));
        QTRY_VERIFY_WITH_TIMEOUT(!suppliers->entries().isEmpty(), 10000);
        suppliers->chooseEntry(0);
        QTRY_VERIFY(editor->bloc().state().supplier);
        const kavsar::SupplierModel supplier = *editor->bloc().state().supplier;

        // Two products found by name in the chosen branch.
        const QList<ProductForTradeModel> stock =
            m_program.server().catalogue().products.value(editor->bloc().state().branch->id);
        QVERIFY(stock.size() >= 2);
        auto* search = editor->findChild<QLineEdit*>(QStringLiteral("purchaseProductSearch"));
        auto* results = editor->findChild<QListWidget*>(QStringLiteral("purchaseProductResults"));
        // The field takes keys once the form is loaded (it is shown then) and has its branch.
        QTRY_VERIFY_WITH_TIMEOUT(search->isVisible() && search->isEnabled(), 10000);
        for (int n = 0; n < 2; ++n) {
            search->setFocus();
            QTest::keyClicks(search, stock[n].name);
            QTRY_VERIFY_WITH_TIMEOUT(results->count() > 0 && results->item(0)->text().startsWith(stock[n].name), 10000);
            QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                              results->visualItemRect(results->item(0)).center());
            QTRY_COMPARE(editor->bloc().state().purchaseUploadModel.purchaseProductsDto.size(), n + 1);
        }
        auto* table = editor->findChild<QTableWidget*>(QStringLiteral("purchaseLines"));
        auto* quantity = table->cellWidget(0, 1)->findChild<QLineEdit*>(QStringLiteral("lineQuantity"));
        QVERIFY(quantity);
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("30"));
        QTRY_COMPARE(editor->bloc().state().purchaseUploadModel.purchaseProductsDto.first().purchasedQuantity, 30.0);
        const double total = editor->bloc().state().totalSum();
        QVERIFY(total > 0.0);
        // Half of it is paid now.
        const double part = std::floor(total / 2);

        // An extra cost and a part payment.
        QTRY_VERIFY_WITH_TIMEOUT(editor->findChild<QPushButton*>(QStringLiteral("purchaseAddCost"))->isVisible(),
                                 10000);
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("purchaseAddCost")), Qt::LeftButton);
        QWidget* cost = nullptr;
        QTRY_VERIFY((cost = editor->findChild<QWidget*>(QStringLiteral("purchaseCostRow"))));
        chooseIndex(cost->findChild<QComboBox*>(QStringLiteral("purchaseCostCategory")), 1);
        QTRY_VERIFY((cost = editor->findChild<QWidget*>(QStringLiteral("purchaseCostRow"))));
        chooseIndex(cost->findChild<QComboBox*>(QStringLiteral("purchaseCostPaymethod")), 1);
        QTRY_VERIFY((cost = editor->findChild<QWidget*>(QStringLiteral("purchaseCostRow"))));
        auto* costAmount = cost->findChild<QLineEdit*>(QStringLiteral("purchaseCostAmount"));
        costAmount->selectAll();
        QTest::keyClicks(costAmount, QStringLiteral("20000"));
        QTRY_COMPARE(editor->bloc().state().totalOutlaySum, 20000.0);

        QLineEdit* paid = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((paid = editor->findChild<QLineEdit*>(QStringLiteral("purchasePaymentAmount"))),
                                 10000);
        paid->selectAll();
        QTest::keyClicks(paid, QString::number(part, 'f', 0));
        QTRY_COMPARE(editor->bloc().state().paidSum(), part);

        // The goods are received: the first status, "Qabul qilindi".
        QCOMPARE(editor->bloc().state().exchangeStatus->status, QStringLiteral("QABUL_QILINDI"));
        const QString branchId = editor->bloc().state().branch->id;
        const QList<PurchaseProductsDto> bought = editor->bloc().state().purchaseUploadModel.purchaseProductsDto;
        QList<double> shelvedBefore;
        for (const PurchaseProductsDto& line : bought)
            shelvedBefore.append(purchaseShelfAmount(m_program, branchId, line));
        auto* save = editor->findChild<QPushButton*>(QStringLiteral("purchaseSave"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.app().findChild<EditPurchasePage*>(), 15000);
        // The editor stood in the purchases tab and gave it back: no second purchases tab.
        QTRY_COMPARE(m_program.router().currentLocation(), QStringLiteral("/fetchPurchasesPage"));
        QTest::qWait(50);
        QCOMPARE(tabRoutes(), QStringList({QStringLiteral("/a"), QStringLiteral("/fetchPurchasesPage")}));
        QCOMPARE(activeTabRoute(), QStringLiteral("/fetchPurchasesPage"));
        for (qsizetype n = 0; n < bought.size(); ++n) {
            QVERIFY(shelvedBefore[n] >= 0.0);
            QCOMPARE(purchaseShelfAmount(m_program, branchId, bought[n]),
                     shelvedBefore[n] + bought[n].purchasedQuantity);
        }

        // The list is read again and shows it first.
        QTRY_COMPARE_WITH_TIMEOUT(list->grid().total(), before + 1, 10000);
        const PurchaseModel listed = list->grid().purchases().first();
        QCOMPARE(listed.supplier.id, supplier.id);
        QCOMPARE(listed.totalSum, total);
        QCOMPARE(listed.debtSum, total - part);

        // Its detail shows what was paid and what is left, with its two lines.
        QTest::mouseClick(list->grid()
                              .table()
                              ->cellWidget(0, PurchaseGrid::kActionsColumn)
                              ->findChild<QPushButton*>(QStringLiteral("purchaseView")),
                          Qt::LeftButton);
        PurchaseInfoDialog* detail = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((detail = m_program.app().findChild<PurchaseInfoDialog*>()), 10000);
        QTableWidget* lines = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((lines = detail->findChild<QTableWidget*>(QStringLiteral("purchaseInfoLines"))),
                                 10000);
        QCOMPARE(lines->rowCount(), 2);
        QStringList figures;
        for (QLabel* value : detail->findChildren<QLabel*>(QStringLiteral("purchaseInfoTileValue")))
            figures.append(value->text());
        QCOMPARE(figures.size(), 4);
        // The half paid and the debt left of the demo's 108 400, in the chosen number format.
        QCOMPARE(total, 108400.0);
        QCOMPARE(figures.at(2), QStringLiteral("54 200.00"));
        QCOMPARE(figures.at(3), QStringLiteral("54 200.00"));
        detail->findChild<QPushButton*>(QStringLiteral("purchaseInfoClose"))->click();
        QTRY_VERIFY(!m_program.app().findChild<PurchaseInfoDialog*>());

        // The purchased-products report lists its lines among the business's.
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("purchasesReport")), Qt::LeftButton);
        PurchasedProductsReportPage* report = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((report = list->findChild<PurchasedProductsReportPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(report->total() >= 2 && !report->isLoading(), 10000);
        QCOMPARE(report->table()->item(0, 2)->text(), supplier.name);
        report->window()->close();

        // The supplier's history has the purchase with its two lines and the debt it left.
        const QList<PaymentPurchaseModel> history =
            testing::runTask(fetchSupplierHistory(m_program.app().apiClient(), supplier.id, 0, 5));
        QVERIFY(!history.isEmpty());
        QVERIFY(history.first().purchase);
        QCOMPARE(history.first().purchase->id, listed.id);
        QCOMPARE(history.first().purchase->payStatus, QStringLiteral("QISMAN_TOLANGAN"));
        QCOMPARE(history.first().products.size(), 2);
        QCOMPARE(history.first().paidSum, part);
        QCOMPARE(history.first().newDebt, history.first().oldDebt + total - part);
    }

    // The cash desk holds 121 655 so'm. Paying 500 000 from it is warned of (it would go
    // 378 345 short); 100 000 is not; 100 000 with an extra cost of 30 000 from the same desk
    // (130 000) is again. Saved with 500 000 and the cost, the desk is down by both:
    // 121 655 − 500 000 − 30 000 = −408 345, each a line of its history.
    void aPaymentAboveTheTillIsWarnedOfButSaved() {
        ApiClient& client = m_program.app().apiClient();
        const QString branchId = m_program.server().catalogue().branches.first().id;
        const QString cash = QStringLiteral("Naqd");
        QVERIFY(testing::setDesk(client, branchId, QStringLiteral("pm-cash"), cash, 121655));
        m_program.router().go(QStringLiteral("/fetchPurchasesPage"));
        FetchPurchasesPage* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = m_program.app().findChild<FetchPurchasesPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(list->grid().total() > 0, 10000);
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("purchasesAdd")), Qt::LeftButton);
        QPointer<EditPurchasePage> editor;
        QTRY_VERIFY_WITH_TIMEOUT((editor = m_program.app().findChild<EditPurchasePage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(editor->bloc().state().branch && editor->bloc().state().exchangeStatus, 10000);
        QCOMPARE(editor->bloc().state().branch->id, branchId);
        auto* suppliers = editor->findChild<SupplierDropdown*>(QStringLiteral("purchaseSupplier"));
        QTRY_VERIFY_WITH_TIMEOUT(!suppliers->entries().isEmpty(), 10000);
        suppliers->chooseEntry(0);
        QTRY_VERIFY(editor->bloc().state().supplier);
        // Enough goods that 530 000 leaves no debt below zero: 600 000 at the least.
        const ProductForTradeModel goods = m_program.server().catalogue().products.value(branchId).first();
        auto* search = editor->findChild<QLineEdit*>(QStringLiteral("purchaseProductSearch"));
        auto* results = editor->findChild<QListWidget*>(QStringLiteral("purchaseProductResults"));
        QTRY_VERIFY_WITH_TIMEOUT(search->isVisible() && search->isEnabled(), 10000);
        search->setFocus();
        QTest::keyClicks(search, goods.name);
        QTRY_VERIFY_WITH_TIMEOUT(results->count() > 0 && results->item(0)->text().startsWith(goods.name), 10000);
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(results->item(0)).center());
        QTRY_COMPARE(editor->bloc().state().purchaseUploadModel.purchaseProductsDto.size(), 1);
        auto* quantity = editor->findChild<QTableWidget*>(QStringLiteral("purchaseLines"))
                             ->cellWidget(0, 1)
                             ->findChild<QLineEdit*>(QStringLiteral("lineQuantity"));
        quantity->selectAll();
        QTest::keyClicks(quantity, QString::number(std::ceil(600000 / goods.buyPrice)));
        QTRY_VERIFY(editor->bloc().state().totalSum() >= 600000);

        QLineEdit* paid = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((paid = editor->findChild<QLineEdit*>(QStringLiteral("purchasePaymentAmount"))),
                                 10000);
        QTRY_COMPARE(editor->bloc().state().purchaseUploadModel.paymentPurchaseDtoList.value(0).paymentMethodId,
                     QStringLiteral("pm-cash"));
        auto* warning = editor->findChild<QLabel*>(QStringLiteral("purchaseDeskWarning"));
        QVERIFY(warning);
        const auto pay = [&](const char* amount) {
            paid->selectAll();
            QTest::keyClicks(paid, QString::fromLatin1(amount));
        };
        pay("500000");
        QTRY_VERIFY_WITH_TIMEOUT(warning->isVisible(), 10000);
        // In the demo's number format, the chosen one.
        QVERIFY2(warning->text().contains(QStringLiteral("121 655.00 So'm")) &&
                     warning->text().contains(QStringLiteral("500 000.00 So'm")),
                 qPrintable(warning->text()));
        // Worded in the language chosen, at once.
        m_program.app().tr().setLanguage(QStringLiteral("ru"));
        QTRY_VERIFY(warning->text().startsWith(QStringLiteral("Внимание: в кассе «Наличные»")));
        m_program.app().tr().setLanguage(QStringLiteral("uz"));
        QTRY_VERIFY(warning->text().startsWith(QStringLiteral("Ogohlantirish: «Naqd» kassasida")));
        pay("100000");
        QTRY_VERIFY(!warning->isVisible());

        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("purchaseAddCost")), Qt::LeftButton);
        QWidget* cost = nullptr;
        QTRY_VERIFY((cost = editor->findChild<QWidget*>(QStringLiteral("purchaseCostRow"))));
        chooseIndex(cost->findChild<QComboBox*>(QStringLiteral("purchaseCostCategory")), 1);
        QTRY_VERIFY((cost = editor->findChild<QWidget*>(QStringLiteral("purchaseCostRow"))));
        auto* costMethod = cost->findChild<QComboBox*>(QStringLiteral("purchaseCostPaymethod"));
        chooseIndex(costMethod, costMethod->findData(QStringLiteral("pm-cash")));
        QTRY_VERIFY((cost = editor->findChild<QWidget*>(QStringLiteral("purchaseCostRow"))));
        auto* costAmount = cost->findChild<QLineEdit*>(QStringLiteral("purchaseCostAmount"));
        costAmount->selectAll();
        QTest::keyClicks(costAmount, QStringLiteral("30000"));
        QTRY_COMPARE(editor->bloc().state().totalOutlaySum, 30000.0);
        QTRY_VERIFY(warning->isVisible());
        QVERIFY2(warning->text().contains(QStringLiteral("130 000.00 So'm")), qPrintable(warning->text()));

        // The warning stops nothing: an owner may put in cash of their own.
        pay("500000");
        QTRY_VERIFY(warning->isVisible());
        auto* save = editor->findChild<QPushButton*>(QStringLiteral("purchaseSave"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.app().findChild<EditPurchasePage*>(), 15000);
        QCOMPARE(testing::deskHolds(client, branchId, cash), -408345.0);
        const QList<BalanceHistoryItem> movements = testing::deskMovements(client, branchId);
        QVERIFY(movements.size() >= 2);
        QCOMPARE(movements[0].summa, -30000.0);
        QCOMPARE(movements[0].source, QStringLiteral("PURCHASE"));
        QCOMPARE(movements[0].totalSumma, -408345.0);
        QCOMPARE(movements[1].summa, -500000.0);
        QCOMPARE(movements[1].source, QStringLiteral("PURCHASE"));
        QCOMPARE(movements[1].totalSumma, -378345.0);
    }

    void ownerMovesAPurchasesGoodsToTheOtherBranch() {
        m_program.router().go(QStringLiteral("/fetchPurchasesPage"));
        FetchPurchasesPage* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = m_program.app().findChild<FetchPurchasesPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(list->grid().total() > 0, 10000);
        const PurchaseModel purchase = list->grid().purchases().first();
        QTest::mouseClick(list->grid()
                              .table()
                              ->cellWidget(0, PurchaseGrid::kActionsColumn)
                              ->findChild<QPushButton*>(QStringLiteral("purchaseView")),
                          Qt::LeftButton);
        PurchaseInfoDialog* detail = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((detail = m_program.app().findChild<PurchaseInfoDialog*>()), 10000);
        auto* transfer = detail->findChild<QPushButton*>(QStringLiteral("purchaseInfoTransfer"));
        QTRY_VERIFY_WITH_TIMEOUT(transfer->isVisible(), 10000);
        const int lineCount = detail->findChild<QTableWidget*>(QStringLiteral("purchaseInfoLines"))->rowCount();
        QVERIFY(lineCount > 0);
        QTest::mouseClick(transfer, Qt::LeftButton);

        QWidget* window = list->window();
        kavsar::transfers::NewExchangeScreen* editor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editor = window->findChild<kavsar::transfers::NewExchangeScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(editor->bloc().state().loaded, 10000);
        QCOMPARE(editor->bloc().state().document.senderId, std::optional<QString>(purchase.branch.id));
        QCOMPARE(editor->bloc().state().document.lines.size(), lineCount);
        QVERIFY(editor->bloc().state().document.receiverId != editor->bloc().state().document.senderId);
        auto* save = editor->findChild<QPushButton*>(QStringLiteral("newExchangeSave"));
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);

        // Saved, the editor gives way to the transfers page, which lists the new transfer first.
        kavsar::transfers::BarzadanBazagaScreen* transfers = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((transfers = window->findChild<kavsar::transfers::BarzadanBazagaScreen*>()), 10000);
        QTRY_VERIFY(!window->findChild<kavsar::transfers::NewExchangeScreen*>());
        QTRY_VERIFY_WITH_TIMEOUT(!transfers->bloc().state().rows.empty(), 10000);
        const boost::json::object& newest = transfers->bloc().state().rows.front();
        QCOMPARE(toolkit::json::toText(newest.at("shippedBranch").as_object().at("id")),
                 toolkit::json::toText(toolkit::json::toJsonString(purchase.branch.id)));
        QCOMPARE(newest.at("exchangeProductList").as_array().size(), std::size_t(lineCount));
        transfers->close();
    }

    // Inside the warehouse workspace a purchase is changed in the workspace's frame, not a tab;
    // its editor adds a supplier in place, and the saved change is in the list at once.
    void purchaseChangedInTheWorkspacesFrame() {
        m_program.router().go(QStringLiteral("/warehouse-dashboard"));
        RoravuzuDashboardScreen* workspace = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((workspace = m_program.app().findChild<RoravuzuDashboardScreen*>()), 10000);
        QTest::mouseClick(workspace->findChild<QWidget*>(QStringLiteral("warehouseCard0")), Qt::LeftButton);
        FetchPurchasesPage* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = workspace->findChild<FetchPurchasesPage*>()), 10000);
        QVERIFY(list->inWorkspace());
        QTRY_VERIFY_WITH_TIMEOUT(list->grid().total() > 0 && !list->grid().purchases().isEmpty(), 10000);
        const QString id = list->grid().purchases().first().id;
        // The received purchase entered above, paid in part.
        QVERIFY(list->grid().purchases().first().paidSum > 0.0 && list->grid().purchases().first().debtSum > 0.0);
        QTest::mouseClick(list->grid()
                              .table()
                              ->cellWidget(0, PurchaseGrid::kActionsColumn)
                              ->findChild<QPushButton*>(QStringLiteral("purchaseEdit")),
                          Qt::LeftButton);
        WarehouseEditFrame* frame = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((frame = m_program.app().findChild<WarehouseEditFrame*>()), 10000);
        QCOMPARE(workspace->tabCount(), 1);
        auto* editor = qobject_cast<EditPurchasePage*>(frame->page());
        QVERIFY(editor);
        QTRY_VERIFY_WITH_TIMEOUT(
            editor->bloc().state().status == EditPurchaseStatus::success && editor->bloc().state().supplier, 10000);
        const QString supplierId = editor->bloc().state().supplier->id;

        auto* suppliers = editor->findChild<SupplierDropdown*>(QStringLiteral("purchaseSupplier"));
        QTRY_VERIFY_WITH_TIMEOUT(!suppliers->busy(), 10000);
        const int known = int(suppliers->entries().size());
        QTest::mouseClick(suppliers->findChild<QPushButton*>(QStringLiteral("purchaseSupplierAdd")), Qt::LeftButton);
        kavsar::suppliers::AddSupplierDialog* add = nullptr;
        QTRY_VERIFY((add = m_program.app().findChild<kavsar::suppliers::AddSupplierDialog*>()));
        QTest::keyClicks(add->findChild<QLineEdit*>(QStringLiteral("supplierName")), QStringLiteral("Tez hamkor"));
        QTest::mouseClick(add->findChild<QPushButton*>(QStringLiteral("supplierAdd")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(suppliers->entries().size(), known + 1, 10000);
        QVERIFY(!suppliers->entries().filter(QStringLiteral("Tez hamkor")).isEmpty());
        QCOMPARE(editor->bloc().state().supplier->id, supplierId);

        auto* note = editor->findChild<QPlainTextEdit*>(QStringLiteral("purchaseNote"));
        QVERIFY(note);
        note->setFocus();
        note->moveCursor(QTextCursor::End);
        QTest::keyClicks(note, QStringLiteral(" (tahrir)"));
        QTRY_VERIFY(editor->bloc().state().purchaseUploadModel.description.endsWith(QStringLiteral(" (tahrir)")));
        // Saved again, it neither receives its goods a second time nor forgets what was paid.
        const QString branchId = editor->bloc().state().branch->id;
        const QList<PurchaseProductsDto> bought = editor->bloc().state().purchaseUploadModel.purchaseProductsDto;
        QList<double> shelvedBefore;
        for (const PurchaseProductsDto& line : bought)
            shelvedBefore.append(purchaseShelfAmount(m_program, branchId, line));
        const double debtBefore = purchaseSupplierDebt(m_program, supplierId);
        auto* save = editor->findChild<QPushButton*>(QStringLiteral("purchaseSave"));
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), 10000);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.app().findChild<WarehouseEditFrame*>(), 15000);
        for (qsizetype n = 0; n < bought.size(); ++n)
            QCOMPARE(purchaseShelfAmount(m_program, branchId, bought[n]), shelvedBefore[n]);
        QCOMPARE(purchaseSupplierDebt(m_program, supplierId), debtBefore);
        QCOMPARE(workspace->tabCount(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!list->grid().purchases().isEmpty() && list->grid().purchases().first().id == id &&
                                     list->grid().purchases().first().description.endsWith(QStringLiteral(" (tahrir)")),
                                 10000);
    }

private:
    // The routes of the main frame's tabs, in the strip's order.
    QStringList tabRoutes() {
        QStringList routes;
        for (const QWidget* chip : m_program.app().findChildren<QWidget*>(QStringLiteral("desktopTab")))
            routes.append(chip->property("route").toString());
        return routes;
    }

    QString activeTabRoute() {
        for (const QWidget* chip : m_program.app().findChildren<QWidget*>(QStringLiteral("desktopTab"))) {
            if (chip->property("active").toBool())
                return chip->property("route").toString();
        }
        return {};
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoPurchasesEndToEnd)
#include "test_demo_purchases_end_to_end.moc"
