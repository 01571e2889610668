#include "../outlay_fixture.h"
#include "../outlay_testing.h"
#include "features/expenses/edit_kitchen_outlay/edit_kitchen_outlay_bloc.h"
#include "features/expenses/edit_kitchen_outlay/edit_kitchen_outlay_dialog.h"
#include "support/main/test_main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace kavsar;
using namespace kavsar::expenses;
using namespace kavsar::testing;

namespace {

OutlayModel storedKitchenOutlay() {
    OutlayModel outlay;
    outlay.id = QStringLiteral("o-3");
    outlay.description = QStringLiteral("Tushlik");
    outlay.branch = branch(QStringLiteral("b-2"), QStringLiteral("Chilonzor"));
    outlay.paymentMethod = {QStringLiteral("pm-1"), QStringLiteral("Naqd")};
    outlay.dollarOutlay = true;
    return outlay;
}

}  // namespace

class TestEditKitchenOutlay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<OutlayFixture>();
        m_fixture->server().on("GET", QStringLiteral("/api/paymethod/get-by-business/biz-1"),
                               FakeResponse::json(200, kPaymethods));
        m_fixture->server().on(
            "GET", QStringLiteral("/api/outlay/type/info/o-3"),
            FakeResponse::json(200,
                               QByteArray(R"({"object":[{"name":"Non","price":5000},{"name":"Sut","price":12.5}]})")));
        m_fixture->server().on("POST", QStringLiteral("/api/outlay/add-type"), FakeResponse::json(201, kOk));
        m_fixture->server().on("PUT", QStringLiteral("/api/outlay/type/o-3"), FakeResponse::json(200, kOk));
    }
    void cleanup() {
        m_task.reset();
        m_fixture.reset();
    }

    void newExpenseStartsWithOneItem() {
        EditKitchenOutlayDialog* dialog = open(OutlayType::kitchen);
        QCOMPARE(field(dialog, QStringLiteral("kitchenItemPrice0"))->text(), QStringLiteral("0.0"));
        QCOMPARE(total(dialog), QStringLiteral("Jami summa: 0.00 so'm"));
        QVERIFY(!button(dialog, QStringLiteral("kitchenItemRemove0"))->isEnabled());
        auto* save = button(dialog, QStringLiteral("kitchenOutlaySave"));
        QVERIFY(!save->isEnabled());
        QTest::keyClicks(field(dialog, QStringLiteral("kitchenOutlayName")), QStringLiteral("Tushlik"));
        choose(dialog->findChild<QWidget*>(QStringLiteral("kitchenOutlayBranch")), 0);
        QVERIFY(!save->isEnabled());
        choose(dialog->findChild<QWidget*>(QStringLiteral("kitchenOutlayPayment")), 0);
        QVERIFY(save->isEnabled());
    }

    void savesTheExpense_data() {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("new kitchen")
            << false << int(OutlayType::kitchen) << QByteArray("POST /api/outlay/add-type")
            << QByteArray(R"({"name":"Tushlik","paymentId":"pm-2","branchId":"b-1","dollar":false,"status":"KITCHEN",)"
                          R"("products":[{"name":"Non","price":12.5},{"name":"","price":0.0}]})");
        QTest::newRow("new construction")
            << false << int(OutlayType::construction) << QByteArray("POST /api/outlay/add-type")
            << QByteArray(
                   R"({"name":"Tushlik","paymentId":"pm-2","branchId":"b-1","dollar":false,)"
                   R"("status":"CONSTRUCTION","products":[{"name":"Non","price":12.5},{"name":"","price":0.0}]})");
        QTest::newRow("changed kitchen expense")
            << true << int(OutlayType::kitchen) << QByteArray("PUT /api/outlay/type/o-3")
            << QByteArray(R"({"name":"Tushlik","paymentId":"pm-1","branchId":"b-2","dollar":true,"status":"KITCHEN",)"
                          R"("products":[{"name":"Non","price":12.5},{"name":"Sut","price":12.5},)"
                          R"({"name":"","price":0.0}]})");
    }

    void savesTheExpense() {
        QFETCH(bool, existing);
        QFETCH(int, kind);
        EditKitchenOutlayDialog* dialog =
            open(OutlayType(kind), existing ? std::optional(storedKitchenOutlay()) : std::nullopt);
        if (existing) {
            QCOMPARE(field(dialog, QStringLiteral("kitchenOutlayName"))->text(), QStringLiteral("Tushlik"));
            QCOMPARE(field(dialog, QStringLiteral("kitchenItemPrice0"))->text(), QStringLiteral("5000.0"));
            QCOMPARE(total(dialog), QStringLiteral("Jami summa: 5 012.50 $"));
            QVERIFY(dialog->findChild<QCheckBox*>(QStringLiteral("kitchenOutlayDollar"))->isChecked());
        } else {
            QTest::keyClicks(field(dialog, QStringLiteral("kitchenOutlayName")), QStringLiteral("Tushlik"));
            choose(dialog->findChild<QWidget*>(QStringLiteral("kitchenOutlayBranch")), 0);
            choose(dialog->findChild<QWidget*>(QStringLiteral("kitchenOutlayPayment")), 1);
        }
        QLineEdit* price = field(dialog, QStringLiteral("kitchenItemPrice0"));
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("12.5"));
        QTest::keyClicks(field(dialog, QStringLiteral("kitchenItemName0")),
                         existing ? QString() : QStringLiteral("Non"));
        QTest::mouseClick(button(dialog, QStringLiteral("kitchenOutlayAddItem")), Qt::LeftButton);
        QTRY_VERIFY(field(dialog, QStringLiteral("kitchenItemPrice%1").arg(existing ? 2 : 1)));
        QTest::mouseClick(button(dialog, QStringLiteral("kitchenOutlaySave")), Qt::LeftButton);
        QTRY_VERIFY(m_task->isReady());
        QVERIFY(runTask(std::move(*m_task)));
        QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/outlay/add-type")), existing ? 0 : 1);
        QCOMPARE(m_fixture->count("PUT", QStringLiteral("/api/outlay/type/o-3")), existing ? 1 : 0);
        const RecordedRequest sent = m_fixture->server().lastRequest();
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, body);
        QCOMPARE(sent.method + ' ' + sent.target, request);
        QCOMPARE(sent.body, body);
    }

    void removingAnItemKeepsTheOthers() {
        EditKitchenOutlayDialog* dialog = open(OutlayType::kitchen, storedKitchenOutlay());
        QVERIFY(button(dialog, QStringLiteral("kitchenItemRemove0"))->isEnabled());
        QTest::mouseClick(button(dialog, QStringLiteral("kitchenItemRemove0")), Qt::LeftButton);
        QTRY_VERIFY(!field(dialog, QStringLiteral("kitchenItemPrice1")));
        QCOMPARE(field(dialog, QStringLiteral("kitchenItemName0"))->text(), QStringLiteral("Sut"));
        QCOMPARE(field(dialog, QStringLiteral("kitchenItemPrice0"))->text(), QStringLiteral("12.5"));
        QCOMPARE(total(dialog), QStringLiteral("Jami summa: 12.50 $"));
        QVERIFY(!button(dialog, QStringLiteral("kitchenItemRemove0"))->isEnabled());
    }

    void removeButtonLivesOutItsClick_data() {
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("left");
        QTest::newRow("first item") << 0 << "Sut";
        QTest::newRow("second item") << 1 << "Non";
    }

    // The items are drawn again from the state the remove sets, while the remove button is
    // still delivering its click: the button stays until the click is over.
    void removeButtonLivesOutItsClick() {
        QFETCH(int, removed);
        EditKitchenOutlayDialog* dialog = open(OutlayType::kitchen, storedKitchenOutlay());
        QTRY_VERIFY(field(dialog, QStringLiteral("kitchenItemPrice1")));
        const QPointer<QPushButton> remove = button(dialog, QStringLiteral("kitchenItemRemove%1").arg(removed));
        QVERIFY(remove && remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY2(remove, "the remove button was deleted inside its own click");
        QCOMPARE(dialog->findChildren<QPushButton*>(QStringLiteral("kitchenItemRemove0")).size(), 1);
        QVERIFY(!button(dialog, QStringLiteral("kitchenItemRemove1")));
        QTEST(field(dialog, QStringLiteral("kitchenItemName0"))->text(), "left");
        QTRY_VERIFY(!remove);
    }

    // A price that is not a number is never silently taken: the last price stays in the
    // expense, the field is marked and Save waits; an emptied price is 0.
    void unreadablePriceHoldsTheSave() {
        EditKitchenOutlayDialog* dialog = open(OutlayType::kitchen, storedKitchenOutlay());
        auto* save = button(dialog, QStringLiteral("kitchenOutlaySave"));
        QVERIFY(save->isEnabled());
        QLineEdit* price = field(dialog, QStringLiteral("kitchenItemPrice0"));
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("12"));
        QTest::keyClicks(price, QStringLiteral("a"));
        QCOMPARE(dialog->bloc().state().kitchenUploadModel.products[0].price, 12.0);
        QVERIFY(!save->isEnabled());
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("kitchenOutlayPriceError"))->isVisible());
        price->clear();
        QTest::keyClicks(price, QStringLiteral(" "));
        QCOMPARE(dialog->bloc().state().kitchenUploadModel.products[0].price, 0.0);
        QVERIFY(save->isEnabled());
        QCOMPARE(total(dialog), QStringLiteral("Jami summa: 12.50 $"));
    }

    // The total is a sum of money: it follows the chosen number format while the dialog is
    // open, and names its currency, which the dollar box switches.
    void theTotalIsMoneyInTheChosenFormat() {
        EditKitchenOutlayDialog* dialog = open(OutlayType::kitchen, storedKitchenOutlay());
        runTask(m_fixture->formats->setOption(NumberFormatOption::dotComma2));
        QCOMPARE(total(dialog), QStringLiteral("Jami summa: 5.012,50 $"));
        QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("kitchenOutlayDollar")), Qt::LeftButton);
        QCOMPARE(total(dialog), QStringLiteral("Jami summa: 5.012,50 so'm"));
    }

    void emptyItemsCannotSave() {
        m_fixture->server().on("GET", QStringLiteral("/api/outlay/type/info/o-3"),
                               FakeResponse::json(200, QByteArray(R"({"object":[]})")));
        EditKitchenOutlayDialog* dialog = open(OutlayType::kitchen, storedKitchenOutlay());
        QVERIFY(!field(dialog, QStringLiteral("kitchenItemPrice0")));
        QCOMPARE(total(dialog), QStringLiteral("Jami summa: 0.00 $"));
        QVERIFY(!button(dialog, QStringLiteral("kitchenOutlaySave"))->isEnabled());
    }

    void refusedSaveStaysOpen() {
        m_fixture->server().on("PUT", QStringLiteral("/api/outlay/type/o-3"), FakeResponse::json(400, kOk));
        EditKitchenOutlayDialog* dialog = open(OutlayType::kitchen, storedKitchenOutlay());
        auto* save = button(dialog, QStringLiteral("kitchenOutlaySave"));
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(dialog->bloc().state().status, EditKitchenOutlayStatus::failure);
        QCOMPARE(m_fixture->toasts(), QStringList{QStringLiteral("Saqlanmadi: server so'rovni qabul qilmadi: 400")});
        QVERIFY(save->isEnabled());
        QVERIFY(!m_task->isReady());
    }

private:
    EditKitchenOutlayDialog* open(OutlayType type, std::optional<OutlayModel> initial = std::nullopt) {
        m_task.emplace(
            showEditKitchenOutlayDialog(&m_fixture->window, m_fixture->services(), type, std::move(initial)));
        auto* dialog = m_fixture->dialog<EditKitchenOutlayDialog>(QStringLiteral("editKitchenOutlayDialog"));
        if (dialog)
            (void)QTest::qWaitFor(
                [dialog] { return dialog->bloc().state().status == EditKitchenOutlayStatus::success; }, 5000);
        return dialog;
    }
    static QLineEdit* field(QDialog* dialog, const QString& name) { return dialog->findChild<QLineEdit*>(name); }
    static QPushButton* button(QDialog* dialog, const QString& name) { return dialog->findChild<QPushButton*>(name); }
    static QString total(QDialog* dialog) {
        return dialog->findChild<QLabel*>(QStringLiteral("kitchenOutlayTotal"))->text();
    }

    std::unique_ptr<OutlayFixture> m_fixture;
    std::optional<QCoro::Task<bool>> m_task;
};

KAVSAR_TEST_MAIN(TestEditKitchenOutlay)
#include "test_edit_kitchen_outlay.moc"
