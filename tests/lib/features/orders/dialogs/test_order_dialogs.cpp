#include "lib/features/orders/dialogs/optional_metatypes.h"
#include "support/demo/ui_testing.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "features/orders/dialogs/waiting_edit_dialogs.h"
#include "features/orders/dialogs/workflow_dialog_ui.h"
#include "features/orders/dialogs/workflow_payment_dialog.h"
#include "kit/style/app_style.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <iterator>

using namespace kavsar;
using namespace kavsar::orders;
using namespace kavsar::testing;

namespace {

const QString kPayMethodsPath = QStringLiteral("/api/paymethod/get-by-business/biz-1");
const QString kDialogCarsPath = QStringLiteral("/api/car/get-by-business/biz-1");

// What a dialog call completed with; `done` once it completed.
template <typename T>
struct Outcome {
    bool done = false;
    std::optional<T> value;
};

template <typename T>
QCoro::Task<void> collect(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome) {
    outcome->value = co_await task;
    outcome->done = true;
}

QCoro::Task<void> awaitEnd(QCoro::Task<void> task, std::shared_ptr<bool> done) {
    co_await task;
    *done = true;
}

WaitingProductUpdate productLine(const QString& id, const QString& name, double quantity, double price,
                                 std::optional<double> available) {
    WaitingProductUpdate line;
    line.productId = id;
    line.productTypePriceId = QStringLiteral("tp-") + id;
    line.productName = name;
    line.quantity = quantity;
    line.salePrice = price;
    line.totalPrice = quantity * price;
    line.availableAmount = available;
    return line;
}

void press(const QString& name) {
    QPushButton* button = testing::findShown<QPushButton>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

class TestOrderDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_money.setConfig(configOf(NumberFormatOption::spaceDot2));
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", kPayMethodsPath, FakeResponse::json(200, QByteArray(R"({"object": [
            {"id": 11, "type": "Naqd"}, {"id": "pm-2", "type": "Karta"}, {"id": "pm-3"}]})")));
        m_fixture->server.on("GET", kDialogCarsPath, FakeResponse::json(200, QByteArray(R"({"object": [
            {"id": "car-1", "model": "Damas", "carNumber": "01 A 123 BC"},
            {"id": "car-2", "model": "Labo", "carNumber": "01 B 777 AA"}]})")));
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() {
        m_window.reset();
        m_fixture.reset();
    }

    void thePaymentDialogRefusesAmountsItCannotTake_data() {
        QTest::addColumn<double>("remaining");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << 1000.0 << QString() << QStringLiteral("Summani to‘g‘ri kiriting");
        QTest::newRow("zero") << 1000.0 << QStringLiteral("0") << QStringLiteral("Summani to‘g‘ri kiriting");
        QTest::newRow("below a tiyin") << 1000.0 << QStringLiteral("0,004")
                                       << QStringLiteral("Summani to‘g‘ri kiriting");
        QTest::newRow("just a point") << 1000.0 << QStringLiteral(".") << QStringLiteral("Summani to‘g‘ri kiriting");
        QTest::newRow("one tiyin above") << 1000.0 << QStringLiteral("1000,01")
                                         << QStringLiteral("Qolgan summadan katta bo‘lmasin");
        QTest::newRow("nothing remains, zero")
            << 0.0 << QStringLiteral("0") << QStringLiteral("Summani to‘g‘ri kiriting");
        QTest::newRow("nothing remains, any amount")
            << 0.0 << QStringLiteral("5") << QStringLiteral("Qolgan summadan katta bo‘lmasin");
        QTest::newRow("negative remaining counts as none")
            << -50.0 << QStringLiteral("1") << QStringLiteral("Qolgan summadan katta bo‘lmasin");
    }
    void thePaymentDialogRefusesAmountsItCannotTake() {
        QFETCH(double, remaining);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        auto outcome = openPayment(remaining);
        QLineEdit* amount = testing::findShown<QLineEdit>(QStringLiteral("workflowPaymentAmount"));
        amount->selectAll();
        QTest::keyClick(amount, Qt::Key_Delete);
        QTest::keyClicks(amount, typed);
        press(QStringLiteral("workflowDialogConfirm"));
        QLabel* shown = testing::findShown<QLabel>(QStringLiteral("workflowPaymentAmountError"));
        QVERIFY(shown);
        QCOMPARE(shown->text(), error);
        QVERIFY(testing::findShown<QDialog>(QStringLiteral("workflowPaymentDialog")));
        QVERIFY(!outcome->done);
        press(QStringLiteral("workflowDialogCancel"));
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->value->has_value(), false);
    }

    void thePaymentDialogReturnsTheAmountAndThePayMethod_data() {
        QTest::addColumn<double>("remaining");
        QTest::addColumn<QString>("typed");  // empty: the amount it starts with
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("methodId");
        QTest::newRow("the remainder as it starts")
            << 1500000.5 << QString() << 0 << QStringLiteral("1 500 000.50") << 1500000.5 << QStringLiteral("11");
        QTest::newRow("exactly the remainder")
            << 1000.0 << QStringLiteral("1 000") << 1 << QStringLiteral("1 000") << 1000.0 << QStringLiteral("pm-2");
        QTest::newRow("typed with a comma")
            << 1000.0 << QStringLiteral("250,5") << 2 << QStringLiteral("1 000") << 250.5 << QStringLiteral("pm-3");
        QTest::newRow("rounded to the tiyin")
            << 1000.0 << QStringLiteral("999.999") << 0 << QStringLiteral("1 000") << 1000.0 << QStringLiteral("11");
    }
    void thePaymentDialogReturnsTheAmountAndThePayMethod() {
        QFETCH(double, remaining);
        QFETCH(QString, typed);
        QFETCH(int, method);
        QFETCH(QString, startText);
        QFETCH(double, amount);
        QFETCH(QString, methodId);
        auto outcome = openPayment(remaining);
        QLineEdit* field = testing::findShown<QLineEdit>(QStringLiteral("workflowPaymentAmount"));
        QCOMPARE(field->text(), startText);
        if (!typed.isEmpty()) {
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, typed);
        }
        QComboBox* methods = testing::findShown<QComboBox>(QStringLiteral("workflowPaymentMethod"));
        QCOMPARE(methods->count(), 3);
        QCOMPARE(methods->itemText(2), QStringLiteral("To‘lov"));
        methods->setCurrentIndex(method);
        press(QStringLiteral("workflowDialogConfirm"));
        QTRY_VERIFY(outcome->done);
        QVERIFY(outcome->value->has_value());
        QCOMPARE(**outcome->value, (WorkflowPaymentInput{amount, methodId}));
    }

    // The remainder is a sum of money, in the chosen number format; the amount field starts in
    // the form it is typed in, whatever the format.
    void thePaymentDialogWritesTheRemainderInTheChosenFormat_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("remainder");
        QTest::newRow("space dot") << int(NumberFormatOption::spaceDot2) << QStringLiteral("1 500 000.50 so‘m");
        QTest::newRow("dot comma") << int(NumberFormatOption::dotComma2) << QStringLiteral("1.500.000,50 so‘m");
        QTest::newRow("comma dot") << int(NumberFormatOption::commaDot2) << QStringLiteral("1,500,000.50 so‘m");
        QTest::newRow("no decimals") << int(NumberFormatOption::space0) << QStringLiteral("1 500 001 so‘m");
    }
    void thePaymentDialogWritesTheRemainderInTheChosenFormat() {
        QFETCH(int, option);
        m_money.setConfig(configOf(NumberFormatOption(option)));
        auto outcome = openPayment(1500000.5);
        QTEST(testing::findShown<QLabel>(QStringLiteral("workflowPaymentRemaining"))->text(), "remainder");
        QCOMPARE(testing::findShown<QLineEdit>(QStringLiteral("workflowPaymentAmount"))->text(),
                 QStringLiteral("1 500 000.50"));
        press(QStringLiteral("workflowDialogCancel"));
        QTRY_VERIFY(outcome->done);
    }

    void noPayMethodsOpensNoDialog() {
        m_fixture->server.on("GET", kPayMethodsPath, FakeResponse::json(200, QByteArray(R"({"object": []})")));
        auto outcome = std::make_shared<Outcome<std::optional<WorkflowPaymentInput>>>();
        QCoro::Task<void> running =
            collect(showWorkflowPaymentDialog(m_window.get(), *m_fixture->client, *m_fixture->tr, m_money, 100), outcome);
        QTRY_VERIFY(outcome->done);
        QCOMPARE(outcome->value->has_value(), false);
        QVERIFY(!testing::findShown<QDialog>(QStringLiteral("workflowPaymentDialog")));
    }

    void theReasonIsRequiredAndStaysInTheCallersComment() {
        WorkflowComment comment;
        int confirmed = 0;
        auto done = std::make_shared<bool>(false);
        QCoro::Task<void> running =
            awaitEnd(showReasonDialog(
                         m_window.get(), *m_fixture->tr, [&confirmed] { ++confirmed; }, comment),
                     done);
        QTRY_VERIFY(testing::findShown<QDialog>(QStringLiteral("workflowReasonDialog")));
        auto* text = testing::findShown<QPlainTextEdit>(QStringLiteral("workflowReasonComment"));
        QTest::keyClicks(text, QStringLiteral("   "));
        press(QStringLiteral("workflowDialogConfirm"));
        QCOMPARE(testing::findShown<QLabel>(QStringLiteral("workflowReasonCommentError"))->text(),
                 QStringLiteral("Izoh kiritish majburiy"));
        QTest::keyClicks(text, QStringLiteral("Mijoz kechikdi"));
        press(QStringLiteral("workflowDialogCancel"));
        QTRY_VERIFY(*done);
        QCOMPARE(confirmed, 0);
        QCOMPARE(comment.text(), QStringLiteral("   Mijoz kechikdi"));

        // Opened again, it shows what was typed; confirmed, the leading spaces stay.
        *done = false;
        QCoro::Task<void> again = awaitEnd(showReasonDialog(
                                               m_window.get(), *m_fixture->tr, [&confirmed] { ++confirmed; }, comment),
                                           done);
        QTRY_VERIFY(testing::findShown<QDialog>(QStringLiteral("workflowReasonDialog")));
        QCOMPARE(testing::findShown<QPlainTextEdit>(QStringLiteral("workflowReasonComment"))->toPlainText(),
                 QStringLiteral("   Mijoz kechikdi"));
        press(QStringLiteral("workflowDialogConfirm"));
        QTRY_VERIFY(*done);
        QCOMPARE(confirmed, 1);
        QCOMPARE(comment.text(), QStringLiteral("   Mijoz kechikdi"));
    }

    void theReasonIsCutAtFiveHundredCharacters() {
        WorkflowComment comment;
        auto done = std::make_shared<bool>(false);
        QCoro::Task<void> running = awaitEnd(showReasonDialog(
                                                 m_window.get(), *m_fixture->tr, [] {}, comment),
                                             done);
        QTRY_VERIFY(testing::findShown<QDialog>(QStringLiteral("workflowReasonDialog")));
        testing::findShown<QPlainTextEdit>(QStringLiteral("workflowReasonComment"))
            ->insertPlainText(QString(620, u'a'));
        QCOMPARE(comment.text().size(), 500);
        press(QStringLiteral("workflowDialogCancel"));
        QTRY_VERIFY(*done);
    }

    void carEntriesAreLabelledByModelAndNumber_data() {
        QTest::addColumn<QByteArray>("car");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        QTest::newRow("whole") << QByteArray(R"({"id": "car-1", "model": "Damas", "carNumber": "01 A 123 BC"})")
                               << QStringLiteral("car-1") << QStringLiteral("Damas • 01 A 123 BC");
        QTest::newRow("no model") << QByteArray(R"({"id": "car-2", "model": null, "carNumber": "01 B"})")
                                  << QStringLiteral("car-2") << QStringLiteral("Mashina • 01 B");
        QTest::newRow("no number") << QByteArray(R"({"id": "car-3", "model": "Labo"})") << QStringLiteral("car-3")
                                   << QStringLiteral("Labo • ");
        QTest::newRow("numeric id") << QByteArray(R"({"id": 42, "model": "Isuzu", "carNumber": "7"})")
                                    << QStringLiteral("42") << QStringLiteral("Isuzu • 7");
        QTest::newRow("no id") << QByteArray(R"({"model": "Gazel", "carNumber": "9"})") << QString()
                               << QStringLiteral("Gazel • 9");
    }
    void carEntriesAreLabelledByModelAndNumber() {
        QFETCH(QByteArray, car);
        QFETCH(QString, id);
        QFETCH(QString, label);
        const WorkflowCarEntry entry =
            workflowCarEntry(toolkit::json::parse(car.toStdString()).as_object(), *m_fixture->tr);
        QCOMPARE(entry, (WorkflowCarEntry{id, label}));
    }

    void theCarDialogReturnsTheChosenOrTheGivenCar_data() {
        QTest::addColumn<std::optional<QString>>("given");
        QTest::addColumn<int>("choose");  // -1: nothing chosen
        QTest::addColumn<int>("startIndex");
        QTest::addColumn<std::optional<QString>>("returned");
        QTest::newRow("given car listed") << std::optional<QString>(QStringLiteral("car-2")) << -1 << 1
                                          << std::optional<QString>(QStringLiteral("car-2"));
        QTest::newRow("given car not listed") << std::optional<QString>(QStringLiteral("car-9")) << -1 << -1
                                              << std::optional<QString>(QStringLiteral("car-9"));
        QTest::newRow("no car, one chosen")
            << std::optional<QString>() << 0 << -1 << std::optional<QString>(QStringLiteral("car-1"));
        QTest::newRow("no car, none chosen") << std::optional<QString>() << -1 << -1 << std::optional<QString>();
    }
    void theCarDialogReturnsTheChosenOrTheGivenCar() {
        QFETCH(std::optional<QString>, given);
        QFETCH(int, choose);
        QFETCH(int, startIndex);
        QFETCH(std::optional<QString>, returned);
        WorkflowComment comment;
        std::optional<std::optional<QString>> confirmed;
        auto done = std::make_shared<bool>(false);
        QCoro::Task<void> running =
            awaitEnd(showDescriptionAndCarDialog(*m_fixture->client, *m_fixture->tr, m_window.get(), comment, given,
                                                 [&confirmed](std::optional<QString> car) { confirmed = car; }),
                     done);
        QTRY_VERIFY(testing::findShown<QDialog>(QStringLiteral("workflowDeliveryDialog")));
        QComboBox* cars = testing::findShown<QComboBox>(QStringLiteral("workflowCar"));
        QCOMPARE(cars->count(), 2);
        QCOMPARE(cars->itemText(0), QStringLiteral("Damas • 01 A 123 BC"));
        QCOMPARE(cars->currentIndex(), startIndex);
        QVERIFY(!testing::findShown<QLabel>(QStringLiteral("workflowNoCars")));
        if (choose >= 0) {
            cars->setCurrentIndex(choose);
            Q_EMIT cars->activated(choose);
        }
        press(QStringLiteral("workflowDialogConfirm"));
        QTRY_VERIFY(*done);
        QVERIFY(confirmed.has_value());
        QCOMPARE(*confirmed, returned);
    }

    void withoutCarsTheCarDialogStillConfirms() {
        m_fixture->server.on("GET", kDialogCarsPath, FakeResponse::json(500, QByteArray("{}")));
        WorkflowComment comment;
        std::optional<std::optional<QString>> confirmed;
        auto done = std::make_shared<bool>(false);
        QCoro::Task<void> running =
            awaitEnd(showDescriptionAndCarDialog(*m_fixture->client, *m_fixture->tr, m_window.get(), comment,
                                                 QStringLiteral("car-1"),
                                                 [&confirmed](std::optional<QString> car) { confirmed = car; }),
                     done);
        QTRY_VERIFY(testing::findShown<QDialog>(QStringLiteral("workflowDeliveryDialog")));
        QCOMPARE(testing::findShown<QComboBox>(QStringLiteral("workflowCar"))->count(), 0);
        QCOMPARE(testing::findShown<QComboBox>(QStringLiteral("workflowCar"))->placeholderText(),
                 QStringLiteral("Mashinalar topilmadi"));
        QVERIFY(testing::findShown<QLabel>(QStringLiteral("workflowNoCars")));
        QTest::keyClicks(testing::findShown<QPlainTextEdit>(QStringLiteral("workflowDeliveryComment")),
                         QStringLiteral("Tez"));
        press(QStringLiteral("workflowDialogConfirm"));
        QTRY_VERIFY(*done);
        QCOMPARE(*confirmed, std::optional<QString>(QStringLiteral("car-1")));
        QCOMPARE(comment.text(), QStringLiteral("Tez"));
    }

    void cancellingTheProductDialogLeavesTheCallersLines() {
        WorkflowComment comment;
        WorkflowProductLines lines{productLine(QStringLiteral("p-1"), QStringLiteral("Non"), 2, 4000, 1),
                                   productLine(QStringLiteral("p-2"), QStringLiteral("Sut"), 1, 12000, 5)};
        const WorkflowProductLines before = lines;
        bool saved = false;
        auto done = std::make_shared<bool>(false);
        QCoro::Task<void> running =
            awaitEnd(showEditProductDialog(*m_fixture->client, *m_fixture->tr, m_money, m_window.get(), comment, lines,
                                           QStringLiteral("NOT ENOUGH PRODUCT"), std::nullopt,
                                           [&saved](std::optional<QString>) { saved = true; }),
                     done);
        QTRY_VERIFY(testing::findShown<QDialog>(QStringLiteral("workflowProductsDialog")));
        auto* quantity = testing::findShown<QLineEdit>(QStringLiteral("workflow-product-p-2-tp-p-2-Sut"));
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("3"));
        QTest::mouseClick(testing::findShown<QToolButton>(QStringLiteral("workflowProductRemove")), Qt::LeftButton);
        press(QStringLiteral("workflowDialogCancel"));
        QTRY_VERIFY(*done);
        QVERIFY(!saved);
        QCOMPARE(lines, before);
    }

    // A line's price and total are sums of money, in the chosen number format; a short line's
    // stock and need are quantities, in the dialogs' own form whatever the format.
    void onlyShortLinesOfAStockRefusalCanBeRemoved_data() {
        QTest::addColumn<std::optional<QString>>("stockError");
        QTest::addColumn<int>("removable");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("firstCaption");
        QTest::addColumn<QString>("secondCaption");
        const int spaceDot = int(NumberFormatOption::spaceDot2);
        const int dotComma = int(NumberFormatOption::dotComma2);
        const int commaDot = int(NumberFormatOption::commaDot2);
        const int whole = int(NumberFormatOption::space0);
        QTest::newRow("stock refusal") << std::optional<QString>(QStringLiteral("Error: not enough product")) << 1
                                       << QStringLiteral(
                                              "Omborda buyurtmadagi mahsulotlardan biri yetarli emas yoki "
                                              "o‘chirib yuborilgan. Qizil qatorda miqdorni kamaytiring "
                                              "yoki mahsulotni olib tashlang.")
                                       << spaceDot << QStringLiteral("Qoldiq: 1  •  Kerak: 2")
                                       << QStringLiteral("Qoldiq: 0.50  •  Kerak: 1");
        QTest::newRow("other refusal shown as it is")
            << std::optional<QString>(QStringLiteral("Ombor yopiq")) << 1 << QStringLiteral("Ombor yopiq") << dotComma
            << QStringLiteral("Qoldiq: 1  •  Kerak: 2") << QStringLiteral("Qoldiq: 0.50  •  Kerak: 1");
        QTest::newRow("no refusal") << std::optional<QString>() << 0 << QString() << spaceDot
                                    << QStringLiteral("Narx: 4 000.00 so‘m  •  Jami: 8 000.00 so‘m")
                                    << QStringLiteral("Narx: 12 000.00 so‘m  •  Jami: 12 000.00 so‘m");
        QTest::newRow("no refusal, dot comma") << std::optional<QString>() << 0 << QString() << dotComma
                                               << QStringLiteral("Narx: 4.000,00 so‘m  •  Jami: 8.000,00 so‘m")
                                               << QStringLiteral("Narx: 12.000,00 so‘m  •  Jami: 12.000,00 so‘m");
        QTest::newRow("no refusal, comma dot") << std::optional<QString>() << 0 << QString() << commaDot
                                               << QStringLiteral("Narx: 4,000.00 so‘m  •  Jami: 8,000.00 so‘m")
                                               << QStringLiteral("Narx: 12,000.00 so‘m  •  Jami: 12,000.00 so‘m");
        QTest::newRow("no refusal, no decimals") << std::optional<QString>() << 0 << QString() << whole
                                                 << QStringLiteral("Narx: 4 000 so‘m  •  Jami: 8 000 so‘m")
                                                 << QStringLiteral("Narx: 12 000 so‘m  •  Jami: 12 000 so‘m");
    }
    void onlyShortLinesOfAStockRefusalCanBeRemoved() {
        QFETCH(std::optional<QString>, stockError);
        QFETCH(int, removable);
        QFETCH(QString, explanation);
        QFETCH(int, option);
        m_money.setConfig(configOf(NumberFormatOption(option)));
        WorkflowComment comment;
        WorkflowProductLines lines{productLine(QStringLiteral("p-1"), QStringLiteral("Non"), 2, 4000, 1),
                                   productLine(QStringLiteral("p-2"), QStringLiteral("Sut"), 1, 12000, 5)};
        lines[1].availableAmount.reset();
        lines[1].amount = 0.5;  // checked in the dialog against "amount"
        auto done = std::make_shared<bool>(false);
        QCoro::Task<void> running =
            awaitEnd(showEditProductDialog(*m_fixture->client, *m_fixture->tr, m_money, m_window.get(), comment, lines,
                                           stockError, std::nullopt, [](std::optional<QString>) {}),
                     done);
        QTRY_VERIFY(testing::findShown<QDialog>(QStringLiteral("workflowProductsDialog")));
        auto* dialog = testing::findShown<QDialog>(QStringLiteral("workflowProductsDialog"));
        QCOMPARE(dialog->findChildren<QToolButton*>(QStringLiteral("workflowProductRemove")).size(), removable * 2);
        QLabel* shown = testing::findShown<QLabel>(QStringLiteral("workflowStockError"));
        QCOMPARE(shown ? shown->text() : QString(), explanation);
        const QList<QLabel*> captions = dialog->findChildren<QLabel*>(QStringLiteral("workflowProductCaption"));
        QCOMPARE(captions.size(), 2);
        QTEST(captions.at(0)->text(), "firstCaption");
        QTEST(captions.at(1)->text(), "secondCaption");
        press(QStringLiteral("workflowDialogCancel"));
        QTRY_VERIFY(*done);
    }

    void savedLinesCarryTheTypedQuantities() {
        WorkflowComment comment;
        WorkflowProductLines lines{productLine(QStringLiteral("p-1"), QStringLiteral("Non"), 2, 4000, 10),
                                   productLine(QStringLiteral("p-1"), QStringLiteral("Non katta"), 3, 4000, 10)};
        std::optional<std::optional<QString>> savedCar;
        auto done = std::make_shared<bool>(false);
        QCoro::Task<void> running = awaitEnd(
            showEditProductDialog(*m_fixture->client, *m_fixture->tr, m_money, m_window.get(), comment, lines, std::nullopt,
                                  QStringLiteral("car-2"), [&savedCar](std::optional<QString> car) { savedCar = car; }),
            done);
        QTRY_VERIFY(testing::findShown<QDialog>(QStringLiteral("workflowProductsDialog")));
        // The same product and price type under two names: two fields of their own.
        auto* first = testing::findShown<QLineEdit>(QStringLiteral("workflow-product-p-1-tp-p-1-Non"));
        auto* second = testing::findShown<QLineEdit>(QStringLiteral("workflow-product-p-1-tp-p-1-Non katta"));
        QVERIFY(first && second && first != second);
        QCOMPARE(first->text(), QStringLiteral("2.0"));
        first->selectAll();
        QTest::keyClicks(first, QStringLiteral("1,5"));
        second->selectAll();
        QTest::keyClicks(second, QStringLiteral("1.2.3"));
        press(QStringLiteral("workflowDialogConfirm"));
        auto* error = testing::findShown<QLabel>(QStringLiteral("workflow-product-p-1-tp-p-1-Non kattaError"));
        QVERIFY(error);
        QCOMPARE(error->text(), QStringLiteral("Noto‘g‘ri"));
        QVERIFY(!*done);
        second->selectAll();
        QTest::keyClicks(second, QStringLiteral("4"));
        press(QStringLiteral("workflowDialogConfirm"));
        QTRY_VERIFY(*done);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).quantity, 1.5);
        QCOMPARE(lines.at(0).totalPrice, 6000.0);
        QCOMPARE(lines.at(1).quantity, 4.0);
        QCOMPARE(lines.at(1).totalPrice, 16000.0);
        QCOMPARE(*savedCar, std::optional<QString>(QStringLiteral("car-2")));
    }

    void anEmptyListCannotBeSaved() {
        WorkflowComment comment;
        WorkflowProductLines lines{productLine(QStringLiteral("p-1"), QString(), 2, 4000, 1)};
        bool saved = false;
        auto done = std::make_shared<bool>(false);
        QCoro::Task<void> running =
            awaitEnd(showEditProductDialog(*m_fixture->client, *m_fixture->tr, m_money, m_window.get(), comment, lines,
                                           QStringLiteral("NOT ENOUGH PRODUCT"), std::nullopt,
                                           [&saved](std::optional<QString>) { saved = true; }),
                     done);
        QTRY_VERIFY(testing::findShown<QDialog>(QStringLiteral("workflowProductsDialog")));
        QCOMPARE(testing::findShown<QLabel>(QStringLiteral("workflowProductName"))->text(),
                 QStringLiteral("Noma’lum mahsulot"));
        QTest::mouseClick(testing::findShown<QToolButton>(QStringLiteral("workflowProductRemove")), Qt::LeftButton);
        QTRY_COMPARE(testing::findShown<QLabel>(QStringLiteral("workflowProductsEmpty"))->text(),
                     QStringLiteral("Mahsulotlar topilmadi."));
        QCOMPARE(testing::findShown<QLabel>(QStringLiteral("workflowProductsCount"))->text(),
                 QStringLiteral("Mahsulotlar (0)"));
        press(QStringLiteral("workflowDialogConfirm"));
        QCOMPARE(testing::findShown<QLabel>(QStringLiteral("workflowProductsEmpty"))->text(),
                 QStringLiteral("Kamida bitta mahsulot qoldiring."));
        QVERIFY(!*done);
        press(QStringLiteral("workflowDialogCancel"));
        QTRY_VERIFY(*done);
        QVERIFY(!saved);
        QCOMPARE(lines.size(), 1);
    }

    // Drawn as the application draws it: the box's left edge is grey at rest, blue while the
    // editor has the focus, and red while an error shows, focused or not.
    void aFieldsBoxIsOutlinedByItsState_data() {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("outline");
        QTest::newRow("at rest") << false << false << QStringLiteral("grey");
        QTest::newRow("focused") << true << false << QStringLiteral("blue");
        QTest::newRow("with an error") << false << true << QStringLiteral("red");
        QTest::newRow("focused with an error") << true << true << QStringLiteral("red");
    }
    void aFieldsBoxIsOutlinedByItsState() {
        QFETCH(bool, focused);
        QFETCH(bool, failed);
        QFETCH(QString, outline);
        qApp->setStyleSheet(AppStyle::styleSheet());
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        auto* column = new QVBoxLayout(m_window.get());
        auto* other = new QLineEdit(m_window.get());
        column->addWidget(other);
        auto* edit = new QLineEdit(m_window.get());
        edit->setObjectName(QStringLiteral("stateField"));
        auto* field = new WorkflowField(edit, QStringLiteral("Narx"), QStringLiteral("payments"), m_window.get());
        column->addWidget(field);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        (focused ? edit : other)->setFocus();
        QTRY_COMPARE(edit->hasFocus(), focused);
        if (failed)
            field->setError(QStringLiteral("Summani to‘g‘ri kiriting"));
        auto* box = field->findChild<QFrame*>(QStringLiteral("workflowFieldBox"));
        QVERIFY(box);
        const QColor edge = box->grab().toImage().pixelColor(0, box->height() / 2);
        const std::pair<QString, QColor> outlines[] = {{QStringLiteral("grey"), QColor(0xE5, 0xE7, 0xEB)},
                                                       {QStringLiteral("blue"), QColor(0x25, 0x63, 0xEB)},
                                                       {QStringLiteral("red"), QColor(0xFF, 0x3A, 0x44)}};
        const auto distance = [&edge](const QColor& colour) {
            return std::abs(edge.red() - colour.red()) + std::abs(edge.green() - colour.green()) +
                   std::abs(edge.blue() - colour.blue());
        };
        const auto nearest =
            std::min_element(std::begin(outlines), std::end(outlines),
                             [&](const auto& a, const auto& b) { return distance(a.second) < distance(b.second); });
        QCOMPARE(nearest->first, outline);
    }

private:
    std::shared_ptr<Outcome<std::optional<WorkflowPaymentInput>>> openPayment(double remaining) {
        auto outcome = std::make_shared<Outcome<std::optional<WorkflowPaymentInput>>>();
        m_running =
            collect(showWorkflowPaymentDialog(m_window.get(), *m_fixture->client, *m_fixture->tr, m_money, remaining), outcome);
        [&] { QTRY_VERIFY(testing::findShown<QDialog>(QStringLiteral("workflowPaymentDialog"))); }();
        return outcome;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    AppNumberFormatter m_money;
    std::unique_ptr<QWidget> m_window;
    QCoro::Task<void> m_running;
};

KAVSAR_TEST_MAIN(TestOrderDialogs)
#include "test_order_dialogs.moc"
