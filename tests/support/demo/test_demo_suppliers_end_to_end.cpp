// The program against the demo server, driven through its real pages offscreen: the owner
// adds a supplier, repays part of what the shop owes another one, returns goods of that
// supplier's purchase and sees the return in the purchase's edit history. A repayment from a
// till that holds less is warned of and still booked, out of the till.

#include "demo_program.h"
#include "desk_testing.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/suppliers/view/partner_connection.h"
#include "features/suppliers/view/purchase_edit_history_dialog.h"
#include "features/suppliers/view/purchase_return_dialog.h"
#include "features/suppliers/view/supplier_dialogs.h"
#include "features/suppliers/view/supplier_profile_page.h"
#include "features/suppliers/view/supplier_repayment_dialog.h"
#include "features/suppliers/view/suppliers_page.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using kavsar::ApiClient;
using kavsar::PlainException;
using kavsar::TradeRepository;
namespace demo = kavsar::demo;
using namespace kavsar::suppliers;
using kavsar::testing::findShown;

namespace {

QWidget* rowOf(TaminotchiScreen* page, const QString& name) {
    for (QWidget* row : page->findChildren<QWidget*>(QStringLiteral("supplierRow"))) {
        const auto* label = row->findChild<QLabel*>(QStringLiteral("supplierName"));
        if (label && label->text() == name && !row->property("supplierId").toString().isEmpty())
            return row;
    }
    return nullptr;
}

const kavsar::suppliers::SupplierModel* supplierNamed(TaminotchiScreen* page, const QString& name) {
    for (const kavsar::suppliers::SupplierModel& supplier : page->suppliers()) {
        if (supplier.name == name)
            return &supplier;
    }
    return nullptr;
}

}  // namespace

class TestDemoSuppliersEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerRepaysAndReturnsGoodsToASupplier() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/suppliers"));
        TaminotchiScreen* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<TaminotchiScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading() && page->suppliers().size() == 3, 10000);

        // A new supplier.
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("addSupplierButton")), Qt::LeftButton);
        AddSupplierDialog* add = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((add = findShown<AddSupplierDialog>()), 5000);
        QTest::keyClicks(add->findChild<QLineEdit*>(QStringLiteral("supplierName")), QStringLiteral("Navruz ulgurji"));
        QTest::keyClicks(add->findChild<QLineEdit*>(QStringLiteral("supplierPhone")), QStringLiteral("998907776655"));
        QTest::mouseClick(add->findChild<QPushButton*>(QStringLiteral("supplierAdd")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(supplierNamed(page, QStringLiteral("Navruz ulgurji")), 10000);
        QCOMPARE(page->suppliers().size(), 4);

        // Part of what the shop owes its first supplier is paid.
        const QString owed = QStringLiteral("Olmazor ulgurji savdo");
        QCOMPARE(supplierNamed(page, owed)->debt, 2400000.0);
        QTRY_VERIFY((rowOf(page, owed)));
        QTest::mouseClick(rowOf(page, owed)->findChild<QPushButton*>(QStringLiteral("repaySupplier")), Qt::LeftButton);
        SupplierRepaymentDialog* repayment = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((repayment = findShown<SupplierRepaymentDialog>()), 5000);
        auto* methods = repayment->findChild<QComboBox*>(QStringLiteral("repaymentPayMethod"));
        QTRY_VERIFY_WITH_TIMEOUT(methods->count() > 0, 10000);
        methods->setCurrentIndex(0);
        Q_EMIT methods->activated(0);
        QTest::keyClicks(repayment->findChild<QLineEdit*>(QStringLiteral("repaymentAmount")), QStringLiteral("400000"));
        auto* book = repayment->findChild<QPushButton*>(QStringLiteral("repaymentAdd"));
        QTRY_VERIFY(book->isEnabled());
        QTest::mouseClick(book, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(supplierNamed(page, owed)->debt, 2000000.0, 10000);

        // The supplier's profile: the payment and the purchase in its history.
        QTRY_VERIFY((rowOf(page, owed)));
        QTest::mouseClick(rowOf(page, owed)->findChild<QPushButton*>(QStringLiteral("viewSupplier")), Qt::LeftButton);
        TaminotchiProfileScreen* profile = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((profile = page->findChild<TaminotchiProfileScreen*>()), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(profile->history().size() >= 2, 10000);
        QVERIFY(!profile->history().first().purchase);
        QCOMPARE(profile->history().first().paidSum, 400000.0);
        QCOMPARE(profile->history().first().newDebt, 2000000.0);
        QWidget* purchaseCard = nullptr;
        for (QWidget* card : profile->findChildren<QWidget*>(QStringLiteral("paymentCard"))) {
            if (!card->property("purchaseId").toString().isEmpty())
                purchaseCard = card;
        }
        QVERIFY(purchaseCard);

        // Two of the first line go back to the supplier.
        QTest::mouseClick(purchaseCard->findChild<QPushButton*>(QStringLiteral("returnToSupplier")), Qt::LeftButton);
        PurchaseReturnDialog* giveBack = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((giveBack = findShown<PurchaseReturnDialog>()), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!giveBack->loading(), 10000);
        QVERIFY(!giveBack->form().lines().isEmpty());
        const double unitPrice = giveBack->form().lines().first().buyPrice;
        auto* quantity = giveBack->findChild<QLineEdit*>(QStringLiteral("returnQuantity"));
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("2"));
        QCOMPARE(giveBack->form().total(), 2 * unitPrice);
        QPointer<PurchaseReturnDialog> watched(giveBack);
        QTest::mouseClick(giveBack->findChild<QPushButton*>(QStringLiteral("returnSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!watched || !watched->isVisible(), 10000);

        // Back on the list, the debt is down by the return; the profile again shows the edit.
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("supplierPageBack")), Qt::LeftButton);
        QTRY_VERIFY(!page->findChild<TaminotchiProfileScreen*>());
        page->fetchSuppliers();
        QTRY_COMPARE_WITH_TIMEOUT(supplierNamed(page, owed)->debt, 2000000.0 - 2 * unitPrice, 10000);
        QTRY_VERIFY((rowOf(page, owed)));
        QTest::mouseClick(rowOf(page, owed)->findChild<QPushButton*>(QStringLiteral("viewSupplier")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT((profile = page->findChild<TaminotchiProfileScreen*>()), 5000);
        QPushButton* chip = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((chip = profile->findChild<QPushButton*>(QStringLiteral("editHistoryChip"))), 10000);
        QCOMPARE(chip->text(), QStringLiteral("O'zgarishlar tarixi (1)"));
        QTest::mouseClick(chip, Qt::LeftButton);
        PurchaseEditHistoryDialog* history = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((history = findShown<PurchaseEditHistoryDialog>()), 5000);
        // One title, in the frame every dialog shares.
        QCOMPARE(history->findChildren<QLabel*>(QStringLiteral("appDialogTitle")).size(), 1);
        QWidget* changed = nullptr;
        for (QWidget* line : history->findChildren<QWidget*>(QStringLiteral("historyLine"))) {
            if (line->property("change").toString() == QStringLiteral("changed"))
                changed = line;
        }
        QVERIFY(changed);
        QCOMPARE(changed->findChild<QLabel*>(QStringLiteral("oldQuantity"))->text(), QStringLiteral("10.0"));
        QCOMPARE(changed->findChild<QLabel*>(QStringLiteral("newQuantity"))->text(), QStringLiteral("8.0"));
        history->accept();
    }

    // A partner business is connected from the text of its branch's code and joins the list.
    void ownerConnectsAPartnerByItsCode() {
        m_program.router().go(QStringLiteral("/suppliers"));
        TaminotchiScreen* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<TaminotchiScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading() && !page->suppliers().isEmpty(), 10000);
        const qsizetype before = page->suppliers().size();
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("scanSupplierButton")), Qt::LeftButton);
        PartnerScanDialog* scan = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((scan = findShown<PartnerScanDialog>()), 5000);
        QTest::keyClicks(scan->findChild<QLineEdit*>(QStringLiteral("partnerCodeText")),
                         QStringLiteral(R"({"branchId":"b-77","businessName":"Yangi hamkor","phoneNumber":"998901234567",)"
                                        R"("address":"Filial joylashuvi","traderId":"u-9"})"));
        QTest::mouseClick(scan->findChild<QPushButton*>(QStringLiteral("partnerCodeUse")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(supplierNamed(page, QStringLiteral("Yangi hamkor")), 10000);
        QCOMPARE(page->suppliers().size(), before + 1);
        QCOMPARE(supplierNamed(page, QStringLiteral("Yangi hamkor"))->supplierBranchId.value_or(QString()),
                 QStringLiteral("b-77"));
    }

    // The cash desk holds 121 655 so'm. Repaying 500 000 from it is warned of; 100 000 is not,
    // nor 500 000 with the minus switch on (money that comes back). Booked with 500 000, the
    // desk is at 121 655 − 500 000 = −378 345, a supplier line of its history.
    void aRepaymentAboveTheTillIsWarnedOfButBooked() {
        ApiClient& client = m_program.app().apiClient();
        const QString branchId = m_program.server().catalogue().branches.first().id;
        const QString cash = QStringLiteral("Naqd");
        QVERIFY(kavsar::testing::setDesk(client, branchId, QStringLiteral("pm-cash"), cash, 121655));
        m_program.router().go(QStringLiteral("/suppliers"));
        TaminotchiScreen* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<TaminotchiScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading() && !page->suppliers().isEmpty(), 10000);
        const QString owed = QStringLiteral("Olmazor ulgurji savdo");
        const double debt = supplierNamed(page, owed)->debt;
        QTRY_VERIFY((rowOf(page, owed)));
        QTest::mouseClick(rowOf(page, owed)->findChild<QPushButton*>(QStringLiteral("repaySupplier")), Qt::LeftButton);
        SupplierRepaymentDialog* repayment = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((repayment = findShown<SupplierRepaymentDialog>()), 5000);
        QCOMPARE(repayment->findChild<QComboBox*>(QStringLiteral("repaymentBranch"))->currentData().toString(),
                 branchId);
        auto* methods = repayment->findChild<QComboBox*>(QStringLiteral("repaymentPayMethod"));
        QTRY_VERIFY_WITH_TIMEOUT(methods->findData(QStringLiteral("pm-cash")) >= 0, 10000);
        kavsar::testing::activateIndex(methods, methods->findData(QStringLiteral("pm-cash")));
        auto* amount = repayment->findChild<QLineEdit*>(QStringLiteral("repaymentAmount"));
        auto* warning = repayment->findChild<QLabel*>(QStringLiteral("repaymentDeskWarning"));
        QVERIFY(warning);
        const auto type = [amount](const char* text) {
            amount->selectAll();
            QTest::keyClicks(amount, QString::fromLatin1(text));
        };
        type("500000");
        QTRY_VERIFY_WITH_TIMEOUT(warning->isVisible(), 10000);
        // In the demo's number format, the chosen one.
        QVERIFY2(warning->text().contains(QStringLiteral("121 655.00 So'm")) &&
                     warning->text().contains(QStringLiteral("500 000.00 So'm")),
                 qPrintable(warning->text()));
        // Worded in the language chosen, at once.
        m_program.app().tr().setLanguage(QStringLiteral("en"));
        QTRY_VERIFY(warning->text().startsWith(QStringLiteral("Warning: the «Cash» cash desk holds")));
        m_program.app().tr().setLanguage(QStringLiteral("uz"));
        QTRY_VERIFY(warning->text().startsWith(QStringLiteral("Ogohlantirish: «Naqd» kassasida")));
        type("100000");
        QTRY_VERIFY(!warning->isVisible());
        type("500000");
        QTRY_VERIFY(warning->isVisible());
        auto* minus = repayment->findChild<QPushButton*>(QStringLiteral("repaymentMinus"));
        QTest::mouseClick(minus, Qt::LeftButton);
        QTRY_VERIFY(!warning->isVisible());
        QTest::mouseClick(minus, Qt::LeftButton);
        QTRY_VERIFY(warning->isVisible());

        // The warning stops nothing: an owner may put in cash of their own.
        auto* add = repayment->findChild<QPushButton*>(QStringLiteral("repaymentAdd"));
        QTRY_VERIFY(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(supplierNamed(page, owed)->debt, debt - 500000, 10000);
        QCOMPARE(kavsar::testing::deskHolds(client, branchId, cash), -378345.0);
        const QList<kavsar::BalanceHistoryItem> movements = kavsar::testing::deskMovements(client, branchId);
        QVERIFY(!movements.isEmpty());
        QCOMPARE(movements.first().summa, -500000.0);
        QCOMPARE(movements.first().source, QStringLiteral("SUPPLIERDEBT"));
        QCOMPARE(movements.first().totalSumma, -378345.0);
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoSuppliersEndToEnd)
#include "test_demo_suppliers_end_to_end.moc"
