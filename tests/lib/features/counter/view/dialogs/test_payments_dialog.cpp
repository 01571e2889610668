#include "core/translation/tr.h"
#include "features/counter/view/dialogs/many_payments_dialog.h"
#include "kit/style/app_style.h"
#include "lib/features/counter/counter_testing.h"
#include "lib/features/counter/widgets/window_fixture.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::counter;
using kavsar::NumberFormatOption;

namespace {

QString banner(QWidget* dialog) {
    return dialog->findChild<QLabel*>(QStringLiteral("paymentsBanner"))->text();
}

}  // namespace

class TestPaymentsDialog : public QObject {
    Q_OBJECT

private:
    WindowFixture m_fixture;
    RecordingDialogs m_dialogs;

    // A loaded counter whose cart holds `pieces` loaves of 5 000 som.
    TradeWindowBloc& counterWithCart(double pieces) {
        TradeWindowBloc& bloc = m_fixture.loadedContext(m_dialogs).bloc;
        bloc.add(AddProduct{productModel("p1", "Non", 5000), pieces});
        [&] {
            QVERIFY(m_fixture.waitFor(bloc, [&](const TradeWindowState& s) { return s.totalSum() == 5000 * pieces; }));
        }();
        m_fixture.server().clearRequests();
        return bloc;
    }

    static bool rowsAre(TradeWindowBloc& bloc, QList<double> amounts) {
        return WindowFixture::waitFor(bloc, [&](const TradeWindowState& s) {
            if (s.manyPayments.size() != amounts.size())
                return false;
            for (int i = 0; i < amounts.size(); ++i) {
                if (s.manyPayments[i].paidSum != amounts[i])
                    return false;
            }
            return true;
        });
    }

    // The interface's text of a key.
    QString t(const char* key) { return m_fixture.tr().text(QString::fromLatin1(key)); }

    QList<RecordedRequest> sales() { return m_fixture.counter().requestsTo("POST", QStringLiteral("/api/trade")); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_fixture.start());
    }
    void cleanupTestCase() { m_fixture.stop(); }
    void init() { m_fixture.setFormat(NumberFormatOption::spaceDot2); }

    void opensWithACashRowHoldingTheAmountDue() {
        TradeWindowBloc& bloc = counterWithCart(30);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QVERIFY(rowsAre(bloc, {150000}));
        QCOMPARE(bloc.state().manyPayMethods.first().id, QStringLiteral("cash"));
        QTRY_COMPARE(dialog.rows().size(), 1);
        QCOMPARE(dialog.rows().first()->amountBox()->text(), QStringLiteral("150000.00"));
        QTRY_COMPARE(banner(&dialog), t("payment_balanced"));
    }

    // Opened on a counter that is still loading, the dialog has its cash row once the counter
    // knows its pay methods.
    void aCounterStillLoadingGivesTheCashRowWithItsPayMethods() {
        FakeHttpServer& server = m_fixture.server();
        const auto release = qScopeGuard([&server] {
            server.holdAnswers(false);
            server.releaseHeldAnswers();
        });
        TradeWindowBloc bloc(m_fixture.client(), std::nullopt, m_fixture.customers(), m_fixture.products(),
                             m_fixture.trades(), m_fixture.users());
        server.holdAnswers(true);
        bloc.add(DataLoaded{});
        QTRY_VERIFY(server.heldAnswerCount() > 0);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QVERIFY(bloc.state().payMethods.isEmpty());
        QVERIFY(dialog.rows().isEmpty());
        server.holdAnswers(false);
        server.releaseHeldAnswers();
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.manyPayments.size() == 1; }));
        QCOMPARE(bloc.state().manyPayMethods.first().id, QStringLiteral("cash"));
        QTRY_COMPARE(dialog.rows().size(), 1);
    }

    // A change of language while the payments are split renames the captions, the method
    // entries and the buttons; the amounts stay.
    void theDialogFollowsTheLanguage() {
        TradeWindowBloc& bloc = counterWithCart(30);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QTRY_COMPARE(dialog.rows().size(), 1);
        Tr& tr = m_fixture.tr();
        const QString language = tr.language();
        const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(button(&dialog, "paymentsSell")->text(), QStringLiteral("✓ ") + t("sell"));
        QCOMPARE(button(&dialog, "paymentsExit")->text(), QStringLiteral("× ") + t("exit"));
        QCOMPARE(button(&dialog, "paymentsAdd")->text(), QStringLiteral("+ ") + t("add"));
        QCOMPARE(dialog.findChild<QCheckBox*>(QStringLiteral("paymentsChangeGiven"))->text(), t("was_change_given"));
        QStringList captions;
        for (const QLabel* label : dialog.rows().first()->findChildren<QLabel*>())
            captions << label->text();
        for (const char* key : {"payment_amount", "currency_type", "payment_type"})
            QVERIFY2(captions.contains(t(key)), key);
        auto* methods = dialog.rows().first()->findChild<QComboBox*>(QStringLiteral("paymentMethod"));
        QCOMPARE(methods->currentText(), t("payment_method.naqd"));
        QVERIFY(t("payment_method.naqd") != QStringLiteral("payment_method.naqd"));
        QCOMPARE(dialog.rows().first()->amountBox()->text(), QStringLiteral("150000.00"));
    }

    void anUnpaidRestNeedsACustomer() {
        TradeWindowBloc& bloc = counterWithCart(30);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QVERIFY(rowsAre(bloc, {150000}));
        QTRY_COMPARE(dialog.rows().size(), 1);
        type(dialog.rows().first()->amountBox(), QStringLiteral("100000"));
        QVERIFY(rowsAre(bloc, {100000}));
        QTRY_COMPARE(banner(&dialog), t("customer_owes") + QStringLiteral(": 50000.00"));

        button(&dialog, "paymentsSell")->click();
        QVERIFY(dialog.isVisible());
        QTest::qWait(100);
        QVERIFY(sales().isEmpty());

        CustomerTradeModel customer;
        customer.id = QStringLiteral("c7");
        customer.name = QStringLiteral("Ali");
        bloc.add(CustomerChanged{customer, std::nullopt});
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.customer.has_value(); }));
        button(&dialog, "paymentsSell")->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(m_fixture.counter().waitForRequest("POST", QStringLiteral("/api/trade")));
        const boost::json::object sale = sales().first().json().as_object();
        QCOMPARE(sale.at("paidSum").as_double(), 100000.0);
        QCOMPARE(sale.at("totalSum").as_double(), 150000.0);
        QCOMPARE(sale.at("customerId").as_string(), "c7");
        // The unpaid rest is booked on the customer.
        QVERIFY(m_fixture.counter().waitForRequest("POST", QStringLiteral("/api/customer/repayment/c7")));
        const boost::json::object booking = m_fixture.counter()
                                                .requestsTo("POST", QStringLiteral("/api/customer/repayment/c7"))
                                                .first()
                                                .json()
                                                .as_object();
        QCOMPARE(booking.at("repayment").as_double(), -50000.0);
    }

    // Part of what a stored sale still owes (an order handed over to its sale) is added to
    // that sale, with no customer in the cart: the sale keeps its own customer and debt.
    void aPaymentAddedToAStoredSaleNeedsNoCustomer() {
        // The sale's payments are read before one is added.
        m_fixture.server().on("GET", QStringLiteral("/api/trade/trade-9"),
                              FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"trade":{}}})")));
        TradeWindowBloc& bloc = counterWithCart(30);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QStringLiteral("trade-9"), true);
        dialog.show();
        QVERIFY(rowsAre(bloc, {150000}));
        QTRY_COMPARE(dialog.rows().size(), 1);
        type(dialog.rows().first()->amountBox(), QStringLiteral("40000"));
        QVERIFY(rowsAre(bloc, {40000}));
        QVERIFY(!bloc.state().customer);

        button(&dialog, "paymentsSell")->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(m_fixture.counter().waitForRequest("POST", QStringLiteral("/api/trade/trade-9/payment")));
        const boost::json::object payment = m_fixture.counter()
                                                .requestsTo("POST", QStringLiteral("/api/trade/trade-9/payment"))
                                                .first()
                                                .json()
                                                .as_object();
        QCOMPARE(payment.at("paidSum").as_double(), 40000.0);
        QVERIFY(sales().isEmpty());
    }

    void anOverpaymentShowsTheChangeAndSells() {
        TradeWindowBloc& bloc = counterWithCart(30);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QVERIFY(rowsAre(bloc, {150000}));
        QTRY_COMPARE(dialog.rows().size(), 1);
        type(dialog.rows().first()->amountBox(), QStringLiteral("200000"));
        QVERIFY(rowsAre(bloc, {200000}));
        QTRY_COMPARE(banner(&dialog), t("change_due") + QStringLiteral(": 50000.00"));
        dialog.findChild<QCheckBox*>(QStringLiteral("paymentsChangeGiven"))->setChecked(true);
        button(&dialog, "paymentsSell")->click();
        QVERIFY(m_fixture.counter().waitForRequest("POST", QStringLiteral("/api/trade")));
        const boost::json::object sale = sales().first().json().as_object();
        QCOMPARE(sale.at("paidSum").as_double(), 200000.0);
        // Change handed back: the balance sent is what was due less what was paid.
        QCOMPARE(sale.at("debdSum").as_double(), -50000.0);
    }

    // Under the application's sheet the banner's colour tells the balance as its words do: amber
    // once even, red while the customer owes, blue while change is due; it follows each amount typed.
    void theBannerIsTintedByTheBalance() {
        const QString sheet = qApp->styleSheet();
        const auto restore = qScopeGuard([&sheet] { qApp->setStyleSheet(sheet); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        TradeWindowBloc& bloc = counterWithCart(30);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QTRY_COMPARE(dialog.rows().size(), 1);
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("paymentsBanner"));
        struct Step {
            const char* typed;
            const char* words;
            QColor background;
            QColor text;
        };
        const QColor amber(0xFF, 0xB3, 0x00);
        const QColor red(0xE5, 0x39, 0x35);
        const QColor blue(0x1E, 0x88, 0xE5);
        for (const Step& step : {Step{"150000", "payment_balanced", amber, Qt::black},
                                 Step{"100000", "customer_owes", red, Qt::white},
                                 Step{"200000", "change_due", blue, Qt::white},
                                 Step{"150000", "payment_balanced", amber, Qt::black}}) {
            type(dialog.rows().first()->amountBox(), QString::fromLatin1(step.typed));
            QTRY_VERIFY2(banner(&dialog).startsWith(t(step.words)), step.typed);
            QCOMPARE(label->palette().color(QPalette::Window), step.background);
            QCOMPARE(label->palette().color(QPalette::WindowText), step.text);
        }
    }

    void anAddedRowTakesWhatIsStillUnpaid() {
        TradeWindowBloc& bloc = counterWithCart(30);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QVERIFY(rowsAre(bloc, {150000}));
        QTRY_COMPARE(dialog.rows().size(), 1);
        type(dialog.rows().first()->amountBox(), QStringLiteral("100000"));
        QVERIFY(rowsAre(bloc, {100000}));
        button(&dialog, "paymentsAdd")->click();
        QVERIFY(rowsAre(bloc, {100000, 50000}));
        QTRY_COMPARE(dialog.rows().size(), 2);
        QTRY_COMPARE(dialog.rows()[1]->amountBox()->text(), QStringLiteral("50000.00"));
        QTRY_COMPARE(banner(&dialog), t("payment_balanced"));
        // Nothing left: a third row shows and holds 0.
        button(&dialog, "paymentsAdd")->click();
        QVERIFY(rowsAre(bloc, {100000, 50000, 0}));
        QTRY_COMPARE(dialog.rows().size(), 3);
        QTRY_COMPARE(dialog.rows()[2]->amountBox()->text(), QStringLiteral("0.0"));
        // Never more rows than pay methods.
        button(&dialog, "paymentsAdd")->click();
        QTest::qWait(100);
        QCOMPARE(bloc.state().manyPayments.size(), 3);
    }

    void removingARowKeepsTheOthersAmounts_data() {
        QTest::addColumn<bool>("secondRowByCard");
        QTest::newRow("rows of two methods") << true;
        QTest::newRow("rows of the same method") << false;
    }
    void removingARowKeepsTheOthersAmounts() {
        QFETCH(bool, secondRowByCard);
        TradeWindowBloc& bloc = counterWithCart(30);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QVERIFY(rowsAre(bloc, {150000}));
        QTRY_COMPARE(dialog.rows().size(), 1);
        type(dialog.rows().first()->amountBox(), QStringLiteral("100000"));
        QVERIFY(rowsAre(bloc, {100000}));
        button(&dialog, "paymentsAdd")->click();
        QVERIFY(rowsAre(bloc, {100000, 50000}));
        QTRY_COMPARE(dialog.rows().size(), 2);
        if (secondRowByCard) {
            bloc.add(PaymentChangedInDifferent{QStringLiteral("card"), 1});
            QVERIFY(
                m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.manyPayMethods[1].id == "card"; }));
            QTRY_COMPARE(dialog.rows()[1]->payMethodId(), QStringLiteral("card"));
            QVERIFY(rowsAre(bloc, {100000, 50000}));
        }
        dialog.rows().first()->findChild<QPushButton*>(QStringLiteral("paymentRemove"))->click();
        QTRY_COMPARE(dialog.rows().size(), 1);
        // The second row moved up with its own amount; what it shows is what it counts.
        QCOMPARE(bloc.state().manyPayMethods.first().id,
                 secondRowByCard ? QStringLiteral("card") : QStringLiteral("cash"));
        QVERIFY(rowsAre(bloc, {50000}));
        QCOMPARE(dialog.rows().first()->amountBox()->text(), QStringLiteral("50000.00"));
        QTRY_COMPARE(banner(&dialog), t("customer_owes") + QStringLiteral(": 100000.00"));
    }

    void aRowSwitchedToDollarsKeepsItsSomAmount() {
        TradeWindowBloc& bloc = counterWithCart(30);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QVERIFY(rowsAre(bloc, {150000}));
        QTRY_COMPARE(dialog.rows().size(), 1);
        ManyPaymentRow* row = dialog.rows().first();
        type(row->amountBox(), QStringLiteral("128000"));
        QVERIFY(rowsAre(bloc, {128000}));
        row->findChild<QPushButton*>(QStringLiteral("paymentCurrency"))->click();
        QCOMPARE(row->amountBox()->text(), QStringLiteral("10.00"));
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.manyPayments.first().isDollar; }));
        QCOMPARE(bloc.state().manyPayments.first().paidSum, 128000.0);
        type(row->amountBox(), QStringLiteral("20"));
        QVERIFY(rowsAre(bloc, {256000}));
    }

    void typedAmountsFollowTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("counted");
        QTest::newRow("point") << NumberFormatOption::spaceDot2 << QStringLiteral("100000.5") << 100000.5;
        QTest::newRow("decimal comma in a point format")
            << NumberFormatOption::spaceDot2 << QStringLiteral("100000,5") << 100000.5;
        QTest::newRow("grouped with points, decimal comma")
            << NumberFormatOption::dotComma2 << QStringLiteral("100.000,5") << 100000.5;
        QTest::newRow("grouped with commas")
            << NumberFormatOption::commaDot2 << QStringLiteral("100,000.25") << 100000.25;
        QTest::newRow("tiyin rounded") << NumberFormatOption::spaceDot2 << QStringLiteral("99.999") << 100.0;
    }
    void typedAmountsFollowTheChosenFormat() {
        QFETCH(NumberFormatOption, format);
        QFETCH(QString, typed);
        QFETCH(double, counted);
        m_fixture.setFormat(format);
        TradeWindowBloc& bloc = counterWithCart(30);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QVERIFY(rowsAre(bloc, {150000}));
        QTRY_COMPARE(dialog.rows().size(), 1);
        type(dialog.rows().first()->amountBox(), typed);
        QVERIFY(rowsAre(bloc, {counted}));
    }

    void aFilledAmountReadsBackInAFormatWithADecimalComma() {
        m_fixture.setFormat(NumberFormatOption::dotComma2);
        TradeWindowBloc& bloc = counterWithCart(30);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QVERIFY(rowsAre(bloc, {150000}));
        QTRY_COMPARE(dialog.rows().size(), 1);
        QCOMPARE(dialog.rows().first()->amountBox()->text(), QStringLiteral("150000,00"));
        QCOMPARE(dialog.rows().first()->amountProblem(), QString());
    }

    void anAmountThatIsNoNumberBlocksTheSale() {
        TradeWindowBloc& bloc = counterWithCart(30);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QVERIFY(rowsAre(bloc, {150000}));
        QTRY_COMPARE(dialog.rows().size(), 1);
        ManyPaymentRow* row = dialog.rows().first();
        type(row->amountBox(), QStringLiteral("1,2,3"));
        QCOMPARE(row->amountProblem(), t("Summa noto'g'ri kiritildi"));
        QVERIFY(!row->findChild<QLabel*>(QStringLiteral("paymentAmountError"))->isHidden());
        button(&dialog, "paymentsSell")->click();
        QVERIFY(dialog.isVisible());
        QTest::qWait(100);
        QVERIFY(sales().isEmpty());
    }

    void anAmountBeyondATillIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("twenty digits") << "99999999999999999999";
        QTest::newRow("one above the largest") << "1000000000000";
    }

    void anAmountBeyondATillIsRefused() {
        QFETCH(QString, typed);
        TradeWindowBloc& bloc = counterWithCart(30);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QVERIFY(rowsAre(bloc, {150000}));
        QTRY_COMPARE(dialog.rows().size(), 1);
        ManyPaymentRow* row = dialog.rows().first();
        type(row->amountBox(), typed);
        QCOMPARE(row->amountProblem(), tooLargeAmountText());
        auto* error = row->findChild<QLabel*>(QStringLiteral("paymentAmountError"));
        QVERIFY(!error->isHidden());
        QCOMPARE(error->text(), tooLargeAmountText());
        // The row counts nothing, not the digits typed before the refused one: no change of
        // billions is offered.
        QVERIFY(rowsAre(bloc, {0}));
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("paymentsBanner"))->text().contains(QStringLiteral("9999")));
        button(&dialog, "paymentsSell")->click();
        QVERIFY(dialog.isVisible());
        QTest::qWait(100);
        QVERIFY(sales().isEmpty());
    }

    void theLargestAmountIsTaken() {
        TradeWindowBloc& bloc = counterWithCart(30);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QTRY_COMPARE(dialog.rows().size(), 1);
        type(dialog.rows().first()->amountBox(), QStringLiteral("999999999999.99"));
        QCOMPARE(dialog.rows().first()->amountProblem(), QString());
        QVERIFY(rowsAre(bloc, {999999999999.99}));
    }

    void aDiscountIsMeasuredAgainstTheAmountDue() {
        TradeWindowBloc& bloc = counterWithCart(20);
        bloc.add(ApplyDiscount{10, true});
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.amountDue() == 90000; }));
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QVERIFY(rowsAre(bloc, {90000}));
        QTRY_COMPARE(dialog.findChild<QLabel*>(QStringLiteral("paymentsTotal"))->text(),
                     t("total2") + QStringLiteral(": 90000.00"));
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("paymentsOriginalTotal"))->isHidden());
        button(&dialog, "paymentsSell")->click();
        QVERIFY(m_fixture.counter().waitForRequest("POST", QStringLiteral("/api/trade")));
        const boost::json::object sale = sales().first().json().as_object();
        QCOMPARE(sale.at("paidSum").as_double(), 90000.0);
        QCOMPARE(sale.at("totalSum").as_double(), 100000.0);
        QCOMPARE(sale.at("paymentStatusId").as_string(), "s2");
    }

    void exitEmptiesTheRows() {
        TradeWindowBloc& bloc = counterWithCart(30);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        QVERIFY(rowsAre(bloc, {150000}));
        button(&dialog, "paymentsExit")->click();
        QVERIFY(rowsAre(bloc, {}));
        QVERIFY(!dialog.isVisible());
    }

    void theReceiptSwitchFollowsTheController() {
        TradeWindowBloc& bloc = counterWithCart(1);
        ManyPaymentsDialog dialog(bloc, m_fixture.formats(), m_fixture.tr(), QString(), false);
        dialog.show();
        auto* receipt = dialog.findChild<QCheckBox*>(QStringLiteral("paymentsPrintReceipt"));
        QTRY_VERIFY(receipt->isChecked());
        receipt->click();
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return !s.printReceipt; }));
        QVERIFY(!receipt->isChecked());
    }
};

KAVSAR_TEST_MAIN(TestPaymentsDialog)
#include "test_payments_dialog.moc"
