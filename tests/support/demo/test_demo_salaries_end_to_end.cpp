// The program against the demo server, driven through its real pages offscreen: the owner
// sets the seller's salary agreement from the staff list, pays an advance and then the
// month's salary, finds both in the issued salaries and the seller's salary history, saves
// the monthly report as a PDF, and opens the cash-desk history and one shift's report. What is
// paid "from the balance" leaves the cash desk; what is not stays in it.

#include "demo_program.h"
#include "desk_testing.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/translation/tr.h"
#include "features/balance_report/flow/balance_flow.h"
#include "features/balance_report/service/total_report_balance_service.h"
#include "features/salaries/cash_desk/cashbox_details_dialog.h"
#include "features/salaries/cash_desk/cashbox_history_page.h"
#include "features/salaries/history/salary_history.h"
#include "features/salaries/list/salary_list_page.h"
#include "features/salaries/payment/salary_dialog.h"
#include "features/salaries/report/salary_period_report_dialog.h"
#include "features/salaries/service/salary_service.h"
#include "features/salaries/types/salary_type_editor.h"
#include "features/staff/home/hr_manager_home.h"
#include "features/staff/list/staff_screen.h"
#include "features/staff/widgets/page_stack.h"
#include "shell/menus/home_grid/menu_grid.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;

namespace {

template <typename T>
T* shownSalaryWidget(App& app) {
    for (T* widget : app.findChildren<T*>()) {
        if (widget->isVisible())
            return widget;
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<T*>(top); found && found->isVisible())
            return found;
        for (T* widget : top->findChildren<T*>()) {
            if (widget->isVisible())
                return widget;
        }
    }
    return nullptr;
}

QString salaryLabel(const QWidget* root, const QString& name) {
    const auto* label = root->findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

}  // namespace

class TestDemoSalariesEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerSetsTheAgreementPaysAndReadsTheSalaries() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/hr-manager"));
        staff::HrManagerHome* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = shownSalaryWidget<staff::HrManagerHome>(m_program.app())) && !home->loading(),
                                 10000);
        clickTile(*home, QStringLiteral("hr_manager.staff_list"));
        staff::StaffScreen* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = shownSalaryWidget<staff::StaffScreen>(m_program.app())) && !list->loading() &&
                                     !list->entries().isEmpty(),
                                 10000);

        // The seller's agreement: a monthly salary of 3 500 000.
        sellerAction(*list, "staffEditSalaryType")->trigger();
        salaries::SalaryEditDialog* editor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editor = shownSalaryWidget<salaries::SalaryEditDialog>(m_program.app())) &&
                                     !editor->loading(),
                                 10000);
        auto* type = editor->findChild<QComboBox*>(QStringLiteral("salaryEditType"));
        QCOMPARE(type->currentData().toString(), QStringLiteral("MONTH"));
        QVERIFY(!editor->findChild<QLineEdit*>(QStringLiteral("salaryEditStart"))->text().isEmpty());
        auto* amount = editor->findChild<QLineEdit*>(QStringLiteral("salaryEditAmount"));
        amount->clear();
        QTest::keyClicks(amount, QStringLiteral("3500000"));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("salaryEditSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!shownSalaryWidget<salaries::SalaryEditDialog>(m_program.app()), 10000);

        // An advance taken from the balance: 500 000 leaves the seller's branch's cash desk, a
        // salary line of its history. Then the rest of the month's salary, not from the balance:
        // the desk stays as it was.
        ApiClient& client = m_program.app().apiClient();
        const QString branchId = m_program.server().catalogue().branches.first().id;
        const QString cash = QStringLiteral("Naqd");
        const double cashBefore = testing::deskHolds(client, branchId, cash);
        // The balance report: the salaries paid in its period, and its "Balans" tab's cash.
        balance_report::TotalReportBalanceService balance(client);
        const QString business = testing::runTask(client.businessId());
        const auto reportCash = [&] {
            double som = 0;
            for (const balance_report::PayMethodBalance& desk :
                 balance_report::groupBalances(testing::runTask(balance.getBalances(business)))) {
                if (desk.payMethodName == cash)
                    som += desk.somTotal;
            }
            return som;
        };
        const double reportCashBefore = reportCash();
        const double paidBefore = testing::runTask(balance.preview(business)).periodSalaryPaidSum;
        pay(*list, "staffGiveAdvance", QStringLiteral("500000"), QStringLiteral("Oldindan"), true);
        QCOMPARE(testing::deskHolds(client, branchId, cash), cashBefore - 500000);
        const QList<BalanceHistoryItem> moved = testing::deskMovements(client, branchId);
        QVERIFY(!moved.isEmpty());
        QCOMPARE(moved.first().summa, -500000.0);
        QCOMPARE(moved.first().source, QStringLiteral("SALARY"));
        QVERIFY2(moved.first().description.startsWith(QStringLiteral("Avans: Trader")),
                 qPrintable(moved.first().description));
        pay(*list, "staffGiveSalary", QStringLiteral("3000000"), QStringLiteral("Mart oyi"), false);
        QCOMPARE(testing::deskHolds(client, branchId, cash), cashBefore - 500000);
        // Both were paid; only the advance left the desks the report reads.
        QCOMPARE(testing::runTask(balance.preview(business)).periodSalaryPaidSum, paidBefore + 3500000);
        QCOMPARE(reportCash(), reportCashBefore - 500000);
        // The advance corrected to 600 000 takes the 100 000 more, and back to 500 000 returns it.
        salaries::SalaryService service(client);
        QVERIFY(testing::runTask(service.editHistory(QStringLiteral("pay-1"), QStringLiteral("Oldindan"),
                                                     QStringLiteral("pm-cash"), 600000)));
        QCOMPARE(testing::deskHolds(client, branchId, cash), cashBefore - 600000);
        QVERIFY(testing::runTask(service.editHistory(QStringLiteral("pay-1"), QStringLiteral("Oldindan"),
                                                     QStringLiteral("pm-cash"), 500000)));
        QCOMPARE(testing::deskHolds(client, branchId, cash), cashBefore - 500000);

        // The issued salaries: the seller's record is fully paid.
        home->stack()->close(home->stack()->top());
        clickTile(*home, QStringLiteral("hr_manager.salaries"));
        salaries::SalaryListPage* issued = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((issued = shownSalaryWidget<salaries::SalaryListPage>(m_program.app())) &&
                                     !issued->loading(),
                                 10000);
        QWidget* sellerCard = nullptr;
        for (QWidget* card : issued->findChildren<QWidget*>(QStringLiteral("salaryListCard"))) {
            if (salaryLabel(card, QStringLiteral("salaryListName")).startsWith(QStringLiteral("Trader")))
                sellerCard = card;
        }
        QVERIFY(sellerCard);
        QCOMPARE(salaryLabel(sellerCard, QStringLiteral("salaryListSalary")), QStringLiteral("3 500 000"));
        QCOMPARE(salaryLabel(sellerCard, QStringLiteral("salaryListPaid")), QStringLiteral("3 500 000"));
        QCOMPARE(salaryLabel(sellerCard, QStringLiteral("salaryListRemaining")), QStringLiteral("0"));

        // The seller's history holds both payments, the advance first.
        QTest::mouseClick(sellerCard, Qt::LeftButton, {}, QPoint(4, 4));
        salaries::SalaryHistoryPage* history = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((history = shownSalaryWidget<salaries::SalaryHistoryPage>(m_program.app())) &&
                                     !history->loading(),
                                 10000);
        const QList<QWidget*> items = history->findChildren<QWidget*>(QStringLiteral("salaryHistoryItem"));
        QCOMPARE(items.size(), 2);
        QCOMPARE(salaryLabel(items[0], QStringLiteral("salaryHistoryItemStatus")), QStringLiteral("Avans"));
        QCOMPARE(salaryLabel(items[0], QStringLiteral("salaryHistoryItemNote")), QStringLiteral("Oldindan"));
        QCOMPARE(salaryLabel(items[1], QStringLiteral("salaryHistoryItemStatus")), QStringLiteral("Oylik"));

        // The monthly report, saved as the server's PDF into a temporary folder.
        QTest::mouseClick(history->findChild<QPushButton*>(QStringLiteral("salaryHistoryReport")), Qt::LeftButton);
        salaries::SalaryPeriodReportDialog* report = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((report = shownSalaryWidget<salaries::SalaryPeriodReportDialog>(m_program.app())) &&
                                     report->findChild<QPushButton*>(QStringLiteral("salaryReportPdf")),
                                 10000);
        QTest::mouseClick(report->findChild<QPushButton*>(QStringLiteral("salaryReportPdf")), Qt::LeftButton);
        QFileDialog* chooser = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((chooser = report->findChild<QFileDialog*>(QStringLiteral("saveBytesDialog"))), 10000);
        const QString proposed = QFileInfo(chooser->selectedFiles().value(0)).fileName();
        QVERIFY2(proposed.startsWith(QStringLiteral("oylik_hisobot_Trader Demo_")), qPrintable(proposed));
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(proposed);
        chooser->selectFile(path);
        static_cast<QDialog*>(chooser)->accept();
        QTRY_COMPARE_WITH_TIMEOUT(salaryLabel(report, QStringLiteral("salaryReportNoticeText")),
                                  m_program.app().tr().text(QStringLiteral("PDF fayl saqlandi.")), 10000);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith("%PDF-"));
        report->accept();

        // The cash-desk history pages through the closed shifts and opens one's report.
        home->stack()->close(home->stack()->top());
        clickTile(*home, QStringLiteral("hr_manager.cashbox_history"));
        salaries::CashboxHistoryPage* shifts = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((shifts = shownSalaryWidget<salaries::CashboxHistoryPage>(m_program.app())) &&
                                     !shifts->loading() && shifts->shiftCount() > 0,
                                 10000);
        QWidget* row = shifts->findChild<QWidget*>(QStringLiteral("cashboxHistoryRow"));
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(4, 4));
        salaries::CashboxDetailsDialog* details = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((details = shownSalaryWidget<salaries::CashboxDetailsDialog>(m_program.app())), 10000);
        QVERIFY(!salaryLabel(details, QStringLiteral("shiftCloseBalance")).isEmpty());
        QVERIFY(details->findChild<QWidget*>(QStringLiteral("shiftMethodCard")));
        details->accept();
    }

private:
    QAction* sellerAction(staff::StaffScreen& list, const char* name) {
        for (QMenu* menu : list.findChildren<QMenu*>(QStringLiteral("staffMenu"))) {
            QWidget* card = menu->parentWidget() ? menu->parentWidget()->parentWidget() : nullptr;
            bool seller = false;
            for (const QLabel* label : card ? card->findChildren<QLabel*>() : QList<QLabel*>()) {
                if (label->text().startsWith(QStringLiteral("Trader")))
                    seller = true;
            }
            if (seller)
                return menu->findChild<QAction*>(QString::fromLatin1(name));
        }
        return nullptr;
    }

    void pay(staff::StaffScreen& list, const char* action, const QString& amount, const QString& note,
             bool fromBalance) {
        QAction* entry = sellerAction(list, action);
        QVERIFY(entry);
        entry->trigger();
        // An employee of several branches is paid at the branch chosen first.
        QTest::qWait(200);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == u"staffBranchChoice" && top->isVisible()) {
                if (auto* first = top->findChild<QPushButton*>(QStringLiteral("staffBranchChoiceEntry")))
                    first->click();
            }
        }
        salaries::SalaryPaymentDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownSalaryWidget<salaries::SalaryPaymentDialog>(m_program.app())), 10000);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("salaryPaymentAmount")), amount);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("salaryPaymentDescription")), note);
        testing::activateIndex(dialog->findChild<QComboBox*>(QStringLiteral("salaryPaymentMethod")), 0);
        dialog->findChild<QCheckBox*>(QStringLiteral("salaryPaymentBalance"))->setChecked(fromBalance);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("salaryPaymentConfirm")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!shownSalaryWidget<salaries::SalaryPaymentDialog>(m_program.app()), 10000);
    }

    void clickTile(staff::HrManagerHome& home, const QString& key) {
        const QString title = m_program.app().tr().text(key);
        for (MenuGridCard* card : home.grid()->cards()) {
            if (card->entry().title == title) {
                QTest::mouseClick(card, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no tile ") + title));
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoSalariesEndToEnd)
#include "test_demo_salaries_end_to_end.moc"
