// The program against the demo server, driven through its real pages offscreen: the owner
// opens the referral statistics from the home screen's promo card, copies the promo code (the
// clipboard holds it), asks for a bonus pay-out once (pressing "Yuborish" again changes
// nothing: the demo receives one request) and, on the operator's page, confirms it.

#include "demo_program.h"
#include "page_walk.h"
#include "support/main/test_main.h"

#include "features/referral/view/referral_summary_page.h"
#include "features/referral/view/withdraw_dialog.h"
#include "features/referral/view/withdraw_requests_page.h"
#include "shell/root/app.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace kavsar;
using namespace kavsar::referral;

namespace {

template <typename T>
T* visibleWidget(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* self = qobject_cast<T*>(top); self && top->objectName() == name && top->isVisible())
            return self;
        for (T* child : top->findChildren<T*>(name)) {
            if (child->isVisible())
                return child;
        }
    }
    return nullptr;
}

}  // namespace

class TestDemoReferralEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void ownerCopiesTheCodeAndWithdrawsOnce() {
        // The home lays itself out again as its answers come in, which can move the card out of
        // the window's view: the click is made once the home has had its answers, with the card in view.
        demo::walk::waitUntilQuiet(m_program.server());
        QPushButton* start = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((start = visibleWidget<QPushButton>(QStringLiteral("referralStartButton"))), 10000);
        for (QWidget* above = start->parentWidget(); above; above = above->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(above))
                scroll->ensureWidgetVisible(start);
        }
        QTRY_VERIFY_WITH_TIMEOUT(start->visibleRegion().contains(start->rect().center()), 5000);
        QTest::mouseClick(start, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/referral"), 10000);
        ReferralSummaryPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = visibleWidget<ReferralSummaryPage>(QStringLiteral("referralSummaryPage"))) &&
                                     !page->loading() && page->summary(),
                                 10000);
        QCOMPARE(page->summary()->referredCount, 23);
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("referralReferrerName"))->text(),
                 m_program.server().catalogue().businessName);

        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("referralCopyPromo")), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("MARKAZ23"));

        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("referralWithdrawButton")), Qt::LeftButton);
        WithdrawDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = visibleWidget<WithdrawDialog>(QStringLiteral("withdrawDialog"))) && !dialog->loading(), 10000);
        // 2 350 000 earned, 600 000 paid and 500 000 waiting.
        QCOMPARE(dialog->summary()->withdrawable, 1250000.0);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("withdrawFullName")),
                         QStringLiteral("Akmal Karimov"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("withdrawCardNumber")),
                         QStringLiteral("8600140212345678"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("withdrawAmount")), QStringLiteral("700000"));
        auto* send = dialog->findChild<QPushButton*>(QStringLiteral("withdrawSend"));
        QVERIFY(send->isEnabled());
        QTest::mouseClick(send, Qt::LeftButton);
        QTest::mouseClick(send, Qt::LeftButton);
        dialog->_submit();
        QTRY_VERIFY_WITH_TIMEOUT(!visibleWidget<WithdrawDialog>(QStringLiteral("withdrawDialog")), 10000);
        QCOMPARE(withdrawals().size(), 1);
        QCOMPARE(
            QString::fromUtf8(withdrawals().first().body),
            QStringLiteral("{\"businessId\":\"%1\",\"fullName\":\"Akmal Karimov\",\"cardNumber\":\"8600140212345678\","
                           "\"amount\":700000}")
                .arg(m_program.server().catalogue().businessId));
        // The page read itself again: two requests of the shop are waiting now.
        QTRY_VERIFY_WITH_TIMEOUT(
            (page = visibleWidget<ReferralSummaryPage>(QStringLiteral("referralSummaryPage"))) && !page->loading(),
            10000);
        QTRY_COMPARE_WITH_TIMEOUT(page->findChild<QLabel*>(QStringLiteral("myWithdrawalsPendingValue"))->text(),
                                  QStringLiteral("2"), 10000);
    }

    void theOperatorConfirmsTheRequest() {
        m_program.router().go(QStringLiteral("/referral-request"));
        WithdrawRequestsPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (page = visibleWidget<WithdrawRequestsPage>(QStringLiteral("withdrawRequestsPage"))) && !page->loading(),
            10000);
        // Newest first: the request just sent.
        const WithdrawalDto newest = page->requests().first();
        QCOMPARE(newest.amount, 700000.0);
        QVERIFY(!newest.processed);
        QTest::mouseClick(page->findChildren<QPushButton*>(QStringLiteral("withdrawConfirm")).first(), Qt::LeftButton);
        QDialog* question = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((question = visibleWidget<QDialog>(QStringLiteral("confirmDialog"))), 10000);
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(visibleWidget<QLabel>(QStringLiteral("withdrawRequestsNoticeText")), 10000);
        QCOMPARE(visibleWidget<QLabel>(QStringLiteral("withdrawRequestsNoticeText"))->text(),
                 QStringLiteral("Tasdiqlandi"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading() && page->requests().first().processed, 10000);
        int confirmations = 0;
        for (const testing::RecordedRequest& request : m_program.server().requests())
            confirmations += request.method == "POST" &&
                             request.path == QStringLiteral("/api/referral/withdraw/2/process/") + newest.id;
        QCOMPARE(confirmations, 1);
    }

private:
    QList<testing::RecordedRequest> withdrawals() {
        QList<testing::RecordedRequest> found;
        for (const testing::RecordedRequest& request : m_program.server().requests()) {
            if (request.method == "POST" && request.path == u"/api/referral/withdraw")
                found.append(request);
        }
        return found;
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoReferralEndToEnd)
#include "test_demo_referral_end_to_end.moc"
