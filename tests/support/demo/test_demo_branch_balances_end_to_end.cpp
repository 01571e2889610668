// The program against the demo server, driven through its real pages offscreen: the owner
// opens the branch balances from the reports dashboard, sets the first branch's cash by hand,
// moves part of it to the second branch, and finds both balances so after opening the page
// again.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/balance_report/branch_balances/branch_overall_balance_page.h"
#include "features/reports/dashboard/grid_dashboard.h"
#include "kit/widgets/toggle_switch.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using kavsar::balance_report::BranchOverallBalancePage;

namespace {

// The label `name` on the card of branch `branch`; empty when there is none.
QString branchCardText(QWidget* page, const QString& branch, const QString& name) {
    for (QWidget* card : page->findChildren<QWidget*>(QStringLiteral("branchBalanceCard"))) {
        auto* title = card->findChild<QLabel*>(QStringLiteral("branchBalanceName"));
        if (title && title->text() == branch) {
            auto* label = card->findChild<QLabel*>(name);
            return label ? label->text() : QString();
        }
    }
    return QString();
}

QPushButton* branchCardEdit(QWidget* page, const QString& branch) {
    for (QWidget* card : page->findChildren<QWidget*>(QStringLiteral("branchBalanceCard"))) {
        if (card->findChild<QLabel*>(QStringLiteral("branchBalanceName"))->text() == branch)
            return card->findChild<QPushButton*>(QStringLiteral("branchBalanceEdit"));
    }
    return nullptr;
}

void typeInto(QWidget* dialog, const QString& field, const QString& text) {
    auto* edit = dialog->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

}  // namespace

class TestDemoBranchBalancesEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerMovesCashBetweenBranches() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        const QList<BranchModel>& branches = m_program.server().catalogue().branches;
        QVERIFY(branches.size() >= 2);
        const QString first = branches[0].name;
        const QString second = branches[1].name;

        BranchOverallBalancePage* page = openPage();
        QVERIFY(page);
        const QString secondBefore = page->branches().value(1).branchName == second
                                         ? balance_report::balanceMoneyText(page->branches()[1].somBalance)
                                         : QString();
        QVERIFY(!secondBefore.isEmpty());

        // The first branch's som cash set by hand, with the reason.
        QPushButton* edit = branchCardEdit(page, first);
        QVERIFY(edit);
        QTest::mouseClick(edit, Qt::LeftButton);
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = kavsar::testing::findShown<QDialog>(QStringLiteral("branchBalanceEditDialog"))));
        typeInto(dialog, QStringLiteral("branchBalanceSomField"), QStringLiteral("5 000 000"));
        typeInto(dialog, QStringLiteral("branchBalanceUsdField"), QStringLiteral("0"));
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("branchBalanceNoteField"))
            ->setPlainText(QStringLiteral("Kassa sanaldi"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("branchBalanceEditConfirm")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(branchCardText(page, first, QStringLiteral("branchBalanceSom")),
                                  QStringLiteral("SOM: 5 000 000.00"), 10000);
        QCOMPARE(branchCardText(page, first, QStringLiteral("branchBalanceNote")),
                 QStringLiteral("Izoh: Kassa sanaldi"));

        // 1 250 000 moved from the first branch to the second.
        QTRY_VERIFY(!page->sending());
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("branchBalancesTransfer")), Qt::LeftButton);
        QTRY_VERIFY((dialog = kavsar::testing::findShown<QDialog>(QStringLiteral("branchTransferDialog"))));
        QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("branchTransferFrom"))->currentText(), first);
        QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("branchTransferTo"))->currentText(), second);
        typeInto(dialog, QStringLiteral("branchTransferAmount"), QStringLiteral("1 250 000"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("branchTransferConfirm")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(branchCardText(page, first, QStringLiteral("branchBalanceSom")),
                                  QStringLiteral("SOM: 3 750 000.00"), 10000);

        // Closed and opened again, the page reads both balances from the server as they now are.
        const double expectedSecond = page->branches()[1].somBalance;
        auto* dashboard = m_program.app().findChild<reports::GridDashboard*>();
        QTest::mouseClick(dashboard->findChild<QAbstractButton*>(QStringLiteral("reportPageBack")), Qt::LeftButton);
        QTRY_VERIFY(!m_program.app().findChild<BranchOverallBalancePage*>());
        page = openPage();
        QVERIFY(page);
        QCOMPARE(branchCardText(page, first, QStringLiteral("branchBalanceSom")), QStringLiteral("SOM: 3 750 000.00"));
        QCOMPARE(branchCardText(page, second, QStringLiteral("branchBalanceSom")),
                 QStringLiteral("SOM: ") + balance_report::balanceMoneyText(expectedSecond));
        QCOMPARE(expectedSecond, balanceOf(secondBefore) + 1250000);
    }

private:
    BranchOverallBalancePage* openPage() {
        m_program.router().go(QStringLiteral("/reports"));
        reports::GridDashboard* dashboard = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT((dashboard = m_program.app().findChild<reports::GridDashboard*>()), 10000); }();
        if (!dashboard)
            return nullptr;
        auto* tile = dashboard->findChild<QAbstractButton*>(QStringLiteral("reportTile_branch_overall_balance"));
        [&] {
            QVERIFY(tile);
            QTRY_VERIFY(tile->isVisible());
        }();
        if (!tile)
            return nullptr;
        QTest::mouseClick(tile, Qt::LeftButton);
        BranchOverallBalancePage* page = nullptr;
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT((page = dashboard->findChild<BranchOverallBalancePage*>()), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 10000);
        }();
        return page && !page->loading() ? page : nullptr;
    }

    static double balanceOf(const QString& shown) {
        QString digits = shown;
        return digits.remove(u' ').toDouble();
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoBranchBalancesEndToEnd)
#include "test_demo_branch_balances_end_to_end.moc"
