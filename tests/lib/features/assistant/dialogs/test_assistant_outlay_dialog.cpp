// The assistant's expense dialog against the fake server: the expense it posts and gives
// back, a refused save that keeps it open, and an exit that gives nothing.

#include "../../expenses/outlay_fixture.h"
#include "../../expenses/outlay_testing.h"
#include "support/main/test_main.h"

#include "features/assistant/dialogs/assistant_entry_dialogs.h"
#include "features/expenses/edit_outlays/edit_outlay_bloc.h"
#include "features/expenses/edit_outlays/edit_outlay_dialog.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>

using namespace kavsar;
using namespace kavsar::testing;

namespace {

const QByteArray kAssistantCategories = "{\"success\":true,\"object\":[{\"id\":\"c-1\",\"title\":\"Ijara\"}]}";

}  // namespace

class TestAssistantOutlayDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<OutlayFixture>();
        FakeHttpServer& server = m_fixture->server();
        server.on("GET", QStringLiteral("/api/paymethod/get-by-business/biz-1"), FakeResponse::json(200, kPaymethods));
        server.on("GET", QStringLiteral("/api/outlayCategory/get-by-branchId/b-1"),
                  FakeResponse::json(200, kAssistantCategories));
        server.on("POST", QStringLiteral("/api/outlay"), FakeResponse::json(200, kOk));
        m_done = false;
        m_result.reset();
    }
    void cleanup() { m_fixture.reset(); }

    void aSavedExpenseIsGivenBack() {
        expenses::EditOutlayDialog* dialog = open();
        QVERIFY(dialog);
        fill(dialog, QStringLiteral("700"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("editOutlaySave")), Qt::LeftButton);
        QTRY_VERIFY(m_done);
        QVERIFY(m_result.has_value());
        QCOMPARE(m_result->totalSum, 700.0);
        QCOMPARE(m_result->branchId, QStringLiteral("b-1"));
        QCOMPARE(m_result->paymentMethodId, QStringLiteral("pm-1"));
        const std::optional<RecordedRequest> posted = m_fixture->lastRequest("POST", QStringLiteral("/api/outlay"));
        QVERIFY(posted.has_value());
        const boost::json::value body = posted->json();
        QCOMPARE(body.at("totalSum").to_number<double>(), 700.0);
        QCOMPARE(body.at("paymentMethodId").as_string(), "pm-1");
        QVERIFY(m_fixture->toasts().contains(QStringLiteral("Muvaffaqiyatli amalga oshdi")));
    }

    void aRefusedSaveKeepsTheDialogAndGivesNothing() {
        m_fixture->server().on("POST", QStringLiteral("/api/outlay"),
                               FakeResponse::json(400, QByteArray("{\"success\":false,\"message\":\"Yopiq kun\"}")));
        expenses::EditOutlayDialog* dialog = open();
        fill(dialog, QStringLiteral("700"));
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("editOutlaySave"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(dialog->bloc().state().status, expenses::EditOutlayStatus::failure);
        QVERIFY(dialog->isVisible());
        QVERIFY(!m_done);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("editOutlayExit")), Qt::LeftButton);
        QTRY_VERIFY(m_done);
        QVERIFY(!m_result);
    }

    void saveWaitsForAValidExpense() {
        expenses::EditOutlayDialog* dialog = open();
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("editOutlaySave"));
        QVERIFY(!save->isEnabled());
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("editOutlayExit")), Qt::LeftButton);
        QTRY_VERIFY(m_done);
        QVERIFY(!m_result);
        QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/outlay")), 0);
    }

private:
    expenses::EditOutlayDialog* open() {
        run();
        auto* dialog = m_fixture->dialog<expenses::EditOutlayDialog>(QStringLiteral("assistantOutlayDialog"));
        if (dialog)
            (void)QTest::qWaitFor(
                [dialog] { return dialog->bloc().state().status == expenses::EditOutlayStatus::success; }, 5000);
        return dialog;
    }

    // A member, not a lambda: the coroutine outlives the call that starts it.
    QCoro::Task<void> run() {
        auto dialog = assistant::showEditOutlayDialogAi(&m_fixture->window, m_fixture->services());
        m_result = co_await dialog;
        m_done = true;
    }

    void fill(expenses::EditOutlayDialog* dialog, const QString& amount) {
        choose(dialog->findChild<QWidget*>(QStringLiteral("editOutlayPaymethod")), 0);
        auto* day = dialog->findChild<QLineEdit*>(QStringLiteral("outlayDateField"));
        QTest::mouseClick(day, Qt::LeftButton);
        QDialog* picker = nullptr;
        QTRY_VERIFY((picker = dialog->findChild<QDialog*>(QStringLiteral("outlayDatePickerDialog"))));
        picker->findChild<QCalendarWidget*>()->setSelectedDate(QDate(2026, 3, 5));
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("outlayDatePickerOk")), Qt::LeftButton);
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("editOutlayAmount"));
        field->setFocus();
        QTest::keyClicks(field, amount);
        QTRY_VERIFY(dialog->findChild<QPushButton*>(QStringLiteral("editOutlaySave"))->isEnabled());
    }

    std::unique_ptr<OutlayFixture> m_fixture;
    bool m_done = false;
    std::optional<OutlayUploadModel> m_result;
};

KAVSAR_TEST_MAIN(TestAssistantOutlayDialog)
#include "test_assistant_outlay_dialog.moc"
