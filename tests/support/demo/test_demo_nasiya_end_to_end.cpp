// The program against the demo server through its real pages: the owner opens the
// instalment sales, finds the customer who is late, opens the payment schedule, pays the
// overdue instalment, and the sale on the server and the card both show the payment.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "features/sales/instalments/nasiya_payment_dialog.h"
#include "features/sales/instalments/nasiya_sale_card.h"
#include "features/sales/instalments/nasiya_sales_page.h"
#include "features/sales/instalments/nasiya_schedule_sheet.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;

class TestDemoNasiyaEndToEnd : public QObject {
    Q_OBJECT

private:
    kavsar::sales::NasiyaSaleCard* cardOf(kavsar::sales::NasiyaSalesPage* page, const QString& name) {
        for (kavsar::sales::NasiyaSaleCard* card : page->findChildren<kavsar::sales::NasiyaSaleCard*>()) {
            if (card->findChild<QLabel*>(QStringLiteral("nasiyaCustomerName"))->text() == name)
                return card;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void theOverdueInstalmentIsPaid() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/nasiya-sales"));
        kavsar::sales::NasiyaSalesPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<kavsar::sales::NasiyaSalesPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && !page->sales().isEmpty(), 10000);

        const QString customer = m_program.server().catalogue().customers[1].name;
        kavsar::sales::NasiyaSaleCard* card = cardOf(page, customer);
        QVERIFY(card);
        QVERIFY(card->findChild<QLabel*>(QStringLiteral("nasiyaLateStatus")));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("nasiyaPaid"))->text(), QStringLiteral("1 100 000 so‘m"));
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("nasiyaSchedule")), Qt::LeftButton);
        kavsar::sales::NasiyaScheduleSheet* sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = page->findChild<kavsar::sales::NasiyaScheduleSheet*>()), 5000);
        QTest::mouseClick(sheet->findChildren<QPushButton*>(QStringLiteral("nasiyaPayInstallment")).first(),
                          Qt::LeftButton);
        kavsar::sales::NasiyaPaymentDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = sheet->findChild<kavsar::sales::NasiyaPaymentDialog*>()), 5000);
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("nasiyaPaymentAmount"))->text(), QStringLiteral("500000"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("nasiyaPaymentSave")), Qt::LeftButton);

        const auto paidOnServer = [this] {
            const TradeInfoModel* sale = m_program.server().nasiyaSale(QStringLiteral("nasiya-trade-1"));
            return sale ? sale->trade.paidSum : 0.0;
        };
        QTRY_COMPARE_WITH_TIMEOUT(paidOnServer(), 1600000.0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->findChild<kavsar::sales::NasiyaScheduleSheet*>(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT((card = cardOf(page, customer)) &&
                                     card->findChild<QLabel*>(QStringLiteral("nasiyaPaid"))->text() ==
                                         QStringLiteral("1 600 000 so‘m"),
                                 10000);
        QVERIFY(!card->findChild<QLabel*>(QStringLiteral("nasiyaLateStatus")));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("nasiyaMessage"))->text(),
                 QStringLiteral("To‘lov saqlandi va balansga qo‘shildi"));
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoNasiyaEndToEnd)
#include "test_demo_nasiya_end_to_end.moc"
