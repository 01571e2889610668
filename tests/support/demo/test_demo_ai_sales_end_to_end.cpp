// The program against the demo server, driven through its real pages offscreen: the owner
// adds an item to the AI catalogue, publishes a day of slots for an employee, and accepts the
// booking a customer then makes against one of them through the messenger bot.

#include "demo_program.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "features/ai_sales/ai_catalog/models/ai_catalog_item.h"
#include "features/ai_sales/ai_catalog/view/ai_catalog_form_dialog.h"
#include "features/ai_sales/ai_catalog/view/ai_catalog_page.h"
#include "features/ai_sales/appointments/models/appointment_models.h"
#include "features/ai_sales/appointments/view/appointment_booking_page.h"
#include "features/ai_sales/appointments/view/appointment_schedule_page.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::ai_sales;
using kavsar::testing::findShown;

namespace {

const QString kItemName = QStringLiteral("Kelin turmagi");
const QString kCustomer = QStringLiteral("Nodira Rahimova");

// The shown card of the customer's booking.
QWidget* bookingCardOf(AppointmentBookingPage& page, const QString& customer) {
    for (QWidget* card : page.findChildren<QWidget*>(QStringLiteral("appointmentBookingCard"))) {
        auto* name = card->findChild<QLabel*>(QStringLiteral("appointmentBookingCustomer"));
        if (card->isVisible() && name && name->text() == customer)
            return card;
    }
    return nullptr;
}

}  // namespace

class TestDemoAiSalesEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void ownerAddsAnOfferPublishesSlotsAndAcceptsABooking() {
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);

        // The AI catalogue: a new offer with its keywords and price.
        m_program.router().go(QStringLiteral("/ai-catalog"));
        AiCatalogPage* catalogue = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((catalogue = findShown<AiCatalogPage>()) && !catalogue->isLoading(), 10000);
        QVERIFY2(catalogue->items().size() >= 3, "the demo salon's offers are listed");
        QTest::mouseClick(catalogue->findChild<QPushButton*>(QStringLiteral("aiCatalogAdd")), Qt::LeftButton);
        AiCatalogFormDialog* form = nullptr;
        QTRY_VERIFY((form = findShown<AiCatalogFormDialog>()));
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("aiCatalogName")), kItemName);
        form->findChild<QPlainTextEdit*>(QStringLiteral("aiCatalogKeywords"))
            ->setPlainText(QStringLiteral("to‘y; kelin, Turmak"));
        QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("aiCatalogPrice")), QStringLiteral("350000.50"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("aiCatalogSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const AiCatalogItem& item : catalogue->items()) {
                    if (item.name == kItemName)
                        return true;
                }
                return false;
            }(),
            10000);
        const QList<AiCatalogItem> stored = m_program.server().aiCatalogItems();
        const auto added = std::find_if(stored.begin(), stored.end(),
                                        [](const AiCatalogItem& item) { return item.name == kItemName; });
        QVERIFY(added != stored.end());
        QCOMPARE(added->keywords,
                 (QList<QString>{QStringLiteral("to‘y"), QStringLiteral("kelin"), QStringLiteral("Turmak")}));
        QCOMPARE(added->price, 350000.5);

        // A day of hourly slots for an employee who has none yet, weekends included.
        m_program.router().go(QStringLiteral("/appointment-schedules"));
        AppointmentSchedulePage* schedules = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((schedules = findShown<AppointmentSchedulePage>()) && !schedules->isLoading(), 10000);
        QVERIFY(schedules->employees().size() >= 3);
        const AppointmentEmployee employee = schedules->employees()[2];
        testing::activateIndex(schedules->findChild<QComboBox*>(QStringLiteral("appointmentEmployee")), 2);
        for (QPushButton* chip : schedules->findChildren<QPushButton*>(QStringLiteral("appointmentWeekday"))) {
            if (chip->isChecked())
                QTest::mouseClick(chip, Qt::LeftButton);
        }
        QCOMPARE(schedules->previewSlots().size(), 9);
        QCOMPARE(schedules->previewDates().size(), 1);
        QTest::mouseClick(schedules->findChild<QPushButton*>(QStringLiteral("appointmentSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!schedules->isSaving() && !schedules->isLoading() && !schedules->selectedEmployee(),
                                 15000);
        qsizetype published = 0;
        for (const AppointmentSchedule& slot : m_program.server().appointmentSchedules()) {
            if (slot.employeeId == employee.id && slot.workDate == QDate::currentDate())
                ++published;
        }
        QCOMPARE(published, 9);

        // A customer books the first of them through the bot; the owner accepts it.
        const QString booking =
            m_program.server().bookAppointment(employee.id, kCustomer, QStringLiteral("+998901112233"));
        QVERIFY(!booking.isEmpty());
        m_program.router().go(QStringLiteral("/appointment-bookings"));
        AppointmentBookingPage* bookings = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((bookings = findShown<AppointmentBookingPage>()) && !bookings->isLoading(), 10000);
        QWidget* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = bookingCardOf(*bookings, kCustomer)), 10000);
        auto* accept = card->findChild<QPushButton*>(QStringLiteral("appointmentBookingAction_accept"));
        QVERIFY(accept && accept->isEnabled());
        QTest::mouseClick(accept, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().appointmentBookingStatus(booking), QStringLiteral("ACCEPTED"),
                                  10000);
        QTRY_VERIFY_WITH_TIMEOUT(!bookings->isBusy() && !bookings->isLoading(), 10000);
        QTRY_VERIFY((card = bookingCardOf(*bookings, kCustomer)));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("appointmentBookingStatusBadge"))->text(),
                 QStringLiteral("Qabul qilingan"));
        QVERIFY2(!card->findChild<QPushButton*>(QStringLiteral("appointmentBookingAction_accept")),
                 "an accepted booking is not offered for accepting again");
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoAiSalesEndToEnd)
#include "test_demo_ai_sales_end_to_end.moc"
