#include "../outlay_fixture.h"
#include "../outlay_testing.h"
#include "features/expenses/edit_car_outlay/edit_car_outlay_bloc.h"
#include "features/expenses/edit_car_outlay/edit_car_outlay_dialog.h"
#include "support/main/test_main.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>

using namespace kavsar;
using namespace kavsar::expenses;
using namespace kavsar::testing;

namespace {

void chooseIn(QDialog* dialog, const QString& name, int index) {
    choose(dialog->findChild<QWidget*>(name), index);
}

}  // namespace

class TestEditCarOutlay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<OutlayFixture>();
        m_fixture->server().on("GET", QStringLiteral("/api/paymethod/get-by-business/biz-1"),
                               FakeResponse::json(200, kPaymethods));
        m_fixture->server().on("POST", QStringLiteral("/api/car/invoice"), FakeResponse::json(200, kOk));
    }
    void cleanup() {
        m_task.reset();
        m_fixture.reset();
    }

    void postsTheInvoice_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("mileage");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("income without a description")
            << int(CarOutlayType::income) << QString() << QString()
            << QByteArray(R"({"id":"car-1","amount":250000.0,"type":"INCOME","description":"","branch":"b-2",)"
                          R"("pay":"pm-1","mileage":0.0})");
        QTest::newRow("expense with its mileage")
            << int(CarOutlayType::expensive) << "Moy"
            << "120500"
            << QByteArray(R"({"id":"car-1","amount":250000.0,"type":"EXPENSIVE","description":"Moy","branch":"b-2",)"
                          R"("pay":"pm-1","mileage":120500.0})");
    }

    void postsTheInvoice() {
        QFETCH(int, type);
        QFETCH(QString, description);
        QFETCH(QString, mileage);
        EditCarOutlayDialog* dialog = open(CarOutlayType(type));
        auto* mileageField = dialog->findChild<QLineEdit*>(QStringLiteral("carOutlayMileage"));
        QCOMPARE(mileageField != nullptr, CarOutlayType(type) == CarOutlayType::expensive);
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("carOutlaySave"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("carOutlayAmount")), QStringLiteral("25x0000"));
        QVERIFY(!save->isEnabled());
        chooseIn(dialog, QStringLiteral("carOutlayBranch"), 1);
        QVERIFY(!save->isEnabled());
        chooseIn(dialog, QStringLiteral("carOutlayPayment"), 0);
        QVERIFY(save->isEnabled());
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("carOutlayDescription")), description);
        if (mileageField)
            QTest::keyClicks(mileageField, mileage);
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(m_task->isReady());
        QVERIFY(runTask(std::move(*m_task)));
        QFETCH(QByteArray, body);
        QCOMPARE(m_fixture->lastRequest("POST", QStringLiteral("/api/car/invoice"))->body, body);
        QVERIFY(m_fixture->toasts().contains(QStringLiteral("Muvaffaqiyatli amalga oshdi")));
    }

    void emptiedAmountIsZero() {
        EditCarOutlayDialog* dialog = open(CarOutlayType::income);
        chooseIn(dialog, QStringLiteral("carOutlayBranch"), 0);
        chooseIn(dialog, QStringLiteral("carOutlayPayment"), 0);
        auto* amount = dialog->findChild<QLineEdit*>(QStringLiteral("carOutlayAmount"));
        QTest::keyClicks(amount, QStringLiteral("5"));
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("carOutlaySave"));
        QVERIFY(save->isEnabled());
        QTest::keyClick(amount, Qt::Key_Backspace);
        QCOMPARE(dialog->bloc().state().carInvoiceModel.amount, 0.0);
        QVERIFY(!save->isEnabled());
    }

    void amountIsSentAsShown_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<std::optional<double>>("sent");  // none: the save is blocked
        const QString beyondADouble(310, u'9');
        QTest::newRow("digits") << "250000" << QString() << std::optional(250000.0);
        QTest::newRow("signs, letters and a comma are refused") << "-1,5abc" << QString() << std::optional(15.0);
        QTest::newRow("digits beyond a double") << QString() << beyondADouble << std::optional<double>();
        QTest::newRow("digits beyond a double after an amount") << "5" << beyondADouble << std::optional<double>();
    }

    void amountIsSentAsShown() {
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(std::optional<double>, sent);
        EditCarOutlayDialog* dialog = open(CarOutlayType::income);
        chooseIn(dialog, QStringLiteral("carOutlayBranch"), 0);
        chooseIn(dialog, QStringLiteral("carOutlayPayment"), 0);
        auto* amount = dialog->findChild<QLineEdit*>(QStringLiteral("carOutlayAmount"));
        QTest::keyClicks(amount, typed);
        if (!pasted.isEmpty())
            paste(amount, pasted);
        const QString refusal = m_fixture->services().tr.text(QStringLiteral("expense.amount_not_a_number"));
        QCOMPARE(m_fixture->toasts().contains(refusal), !sent);
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("carOutlaySave"));
        QCOMPARE(save->isEnabled(), sent.has_value());
        QTest::mouseClick(save, Qt::LeftButton);
        if (!sent) {
            QCOMPARE(dialog->bloc().state().status, EditCarOutlayStatus::initial);
            QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/car/invoice")), 0);
            return;
        }
        QTRY_VERIFY(m_task->isReady());
        QVERIFY(runTask(std::move(*m_task)));
        const QJsonObject body =
            QJsonDocument::fromJson(m_fixture->lastRequest("POST", QStringLiteral("/api/car/invoice"))->body).object();
        QCOMPARE(body.value(QStringLiteral("amount")).toDouble(), *sent);
    }

    void failedLoadCannotSave() {
        m_fixture->server().on("GET", QStringLiteral("/api/paymethod/get-by-business/biz-1"),
                               FakeResponse::json(404, kOk));
        m_task.emplace(showEditCarOutlayDialog(&m_fixture->window, m_fixture->services(), QStringLiteral("car-1"),
                                               CarOutlayType::income));
        auto* dialog = m_fixture->dialog<EditCarOutlayDialog>(QStringLiteral("editCarOutlayDialog"));
        QTRY_COMPARE(dialog->bloc().state().status, EditCarOutlayStatus::failure);
        QCOMPARE(m_fixture->toasts(), QStringList{QStringLiteral("Malumot mavjud emas: 404")});
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("carOutlayAmount")), QStringLiteral("5"));
        QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("carOutlaySave"))->isEnabled());
    }

    void failedSavesEachShowTheirToast() {
        m_fixture->server().on("POST", QStringLiteral("/api/car/invoice"), FakeResponse::json(422, kOk));
        EditCarOutlayDialog* dialog = open(CarOutlayType::income);
        chooseIn(dialog, QStringLiteral("carOutlayBranch"), 0);
        chooseIn(dialog, QStringLiteral("carOutlayPayment"), 0);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("carOutlayAmount")), QStringLiteral("9"));
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("carOutlaySave"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(m_fixture->toasts().size(), 1);
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(m_fixture->toasts().size(), 2);
        QCOMPARE(m_fixture->toasts().last(), QStringLiteral("Saqlanmadi: server so'rovni qabul qilmadi: 422"));
        QVERIFY(!m_task->isReady());
    }

private:
    EditCarOutlayDialog* open(CarOutlayType type) {
        m_task.emplace(
            showEditCarOutlayDialog(&m_fixture->window, m_fixture->services(), QStringLiteral("car-1"), type));
        auto* dialog = m_fixture->dialog<EditCarOutlayDialog>(QStringLiteral("editCarOutlayDialog"));
        if (dialog)
            (void)QTest::qWaitFor([dialog] { return !dialog->bloc().state().payments.isEmpty(); }, 5000);
        return dialog;
    }

    std::unique_ptr<OutlayFixture> m_fixture;
    std::optional<QCoro::Task<bool>> m_task;
};

KAVSAR_TEST_MAIN(TestEditCarOutlay)
#include "test_edit_car_outlay.moc"
