// Repayments against the fake server: the amounts each row sends, the rate and its
// fallback, the rows that are skipped, and a save that fails part-way and is retried.

#include "../customer_fixture.h"
#include "support/http/answer_mangler.h"
#include "support/main/test_main.h"

#include "features/customers/repayment/customer_repayment_bloc.h"
#include "features/customers/repayment/customer_repayment_dialog.h"

#include "core/repositories/lost_answer.h"
#include "kit/style/app_style.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar::testing;

namespace {

const QString kRepayment = QStringLiteral("/api/customer/repayment/c1");

}  // namespace

class TestCustomerRepayment : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }
    void init() {
        m_fixture.reset();
        m_fixture.server().on(
            "GET", QStringLiteral("/api/paymethod/get-by-business/biz1"),
            okObject(boost::json::array{boost::json::object{{"id", "cash"}, {"type", "Naqd"}},
                                        boost::json::object{{"id", "card"}, {"type", "PlastikKarta"}}}));
        m_fixture.server().on("GET", QStringLiteral("/api/currency/biz1"),
                              okObject(boost::json::object{{"course", 12650.0}}));
    }
    void cleanup() { m_fixture.cleanup(); }

    void rowsAsSent_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("dollar");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<double>("repayment");
        QTest::addColumn<double>("repaymentDollar");
        QTest::newRow("som") << 150000.0 << false << false << 150000.0 << 0.0;
        QTest::newRow("dollar") << 10.0 << true << false << 126500.0 << 10.0;
        QTest::newRow("old dollar debt") << 10.0 << true << true << -126500.0 << -10.0;
        QTest::newRow("old som debt") << 5000.0 << false << true << -5000.0 << 0.0;
        QTest::newRow("cents are rounded") << 0.333 << true << false << 4212.45 << 0.33;
    }
    void rowsAsSent() {
        QFETCH(double, amount);
        QFETCH(bool, dollar);
        QFETCH(bool, negative);
        QFETCH(double, repayment);
        QFETCH(double, repaymentDollar);
        RepaymentRow row;
        row.amount = amount;
        row.isDollar = dollar;
        row.isNegative = negative;
        row.payMethodId = QStringLiteral("cash");
        const CustomerRepaymentModel model =
            repaymentOf(row, 12650.0, QStringLiteral("c1"), QStringLiteral("izoh"), QStringLiteral("b1"),
                        QStringLiteral("2026-03-01T10:30:00.000"));
        QCOMPARE(model.repayment, repayment);
        QCOMPARE(model.repaymentDollar, repaymentDollar);
        QCOMPARE(model.isDollar, dollar);
        QCOMPARE(QString::fromStdString(toolkit::json::toText(model.toJson())).left(13),
                 QStringLiteral("{\"repayment\":"));
    }

    void theRateFallsBackWhenItCannotBeRead() {
        m_fixture.server().on("GET", QStringLiteral("/api/currency/biz1"), FakeResponse::json(404, QByteArray("{}")));
        CustomerRepaymentBloc bloc(QStringLiteral("c1"), m_fixture.customers(), tradeRepository(), m_fixture.storage());
        bloc.add(PaymethodsLoaded{});
        bloc.add(LoadBranches{});
        QTRY_COMPARE(bloc.state().status, CustomerRepaymentStatus::failure);
        QCOMPARE(bloc.state().payMethods.size(), 2);
        QCOMPARE(bloc.state().branches.size(), 2);
        QCOMPARE(bloc.state().exchangeRate, 12800.0);
    }

    void theServersRateIsUsed() {
        CustomerRepaymentBloc bloc(QStringLiteral("c1"), m_fixture.customers(), tradeRepository(), m_fixture.storage());
        bloc.add(PaymethodsLoaded{});
        QTRY_COMPARE(bloc.state().exchangeRate, 12650.0);
        QCOMPARE(bloc.state().status, CustomerRepaymentStatus::initial);
        QCOMPARE(payDate(), QStringLiteral("2026-03-01T10:30:05.250"));
    }

    void aSaveThatFailsPartWaySendsOnlyTheRestAgain() {
        int answered = 0;
        m_fixture.server().on("POST", kRepayment, [&answered](const RecordedRequest&) {
            ++answered;
            // The second row is refused the first time.
            if (answered == 2)
                return FakeResponse::json(400, QByteArray("{\"success\":false}"));
            return okObject(true);
        });
        auto* dialog = openDialog(QStringLiteral("INV-7"));
        QTRY_COMPARE(dialog->bloc().state().exchangeRate, 12650.0);
        QTest::mouseClick(button(dialog, "saveRepayment"), Qt::LeftButton);
        QTRY_VERIFY(m_fixture.toasts().contains(QStringLiteral("Iltimos filialni tanlang!")));
        chooseBranch(dialog, 1);

        QTest::mouseClick(button(dialog, "addPaymentRow"), Qt::LeftButton);
        QTest::mouseClick(button(dialog, "addPaymentRow"), Qt::LeftButton);
        QTest::mouseClick(button(dialog, "addPaymentRow"), Qt::LeftButton);
        QCOMPARE(dialog->rowCount(), 4);
        fillRow(dialog, 0, QStringLiteral("100000"), 1);
        fillRow(dialog, 1, QStringLiteral("50"), 2);
        QTest::mouseClick(button(dialog, "repaymentCurrency_1"), Qt::LeftButton);
        fillRow(dialog, 2, QStringLiteral("7000"), 1);
        QTest::mouseClick(button(dialog, "repaymentSign_2"), Qt::LeftButton);
        // The fourth row has no pay method: skipped.
        fillRow(dialog, 3, QStringLiteral("999"), 0);
        QCOMPARE(field(dialog, 1)->text(), QStringLiteral("50.00"));

        QTest::mouseClick(button(dialog, "saveRepayment"), Qt::LeftButton);
        QTRY_VERIFY(m_fixture.toasts().contains(QStringLiteral("To‘lov qo‘shilmadi!: 400")));
        QCOMPARE(m_fixture.requestsTo("POST", kRepayment).size(), 2);
        QCOMPARE(dialog->rowCount(), 3);

        QTest::mouseClick(button(dialog, "saveRepayment"), Qt::LeftButton);
        QTRY_VERIFY(m_done);
        QVERIFY(m_saved);
        const QList<RecordedRequest> sent = m_fixture.requestsTo("POST", kRepayment);
        QCOMPARE(sent.size(), 4);
        const auto text = [](const RecordedRequest& request) {
            return QString::fromStdString(toolkit::json::toText(request.json()));
        };
        const QString description = QStringLiteral("ID: INV-7 - savdo ning taxririda qoshilgan summ");
        QCOMPARE(text(sent.at(0)),
                 QStringLiteral(
                     "{\"repayment\":100000.0,\"repaymentDollar\":0.0,\"isDollar\":false,\"id\":\"c1\","
                     "\"description\":\"%1\",\"paymentMethodId\":\"cash\",\"payDate\":\"2026-03-01T10:30:05.250\","
                     "\"branchId\":\"b1\"}")
                     .arg(description));
        // The refused row, then the two not yet sent; the first row is not sent again.
        const boost::json::value refused = sent.at(1).json();
        const boost::json::value second = sent.at(2).json();
        const boost::json::value third = sent.at(3).json();
        QCOMPARE(toolkit::json::Reader(refused).decimal("repaymentDollar"), 50.0);
        QCOMPARE(toolkit::json::Reader(second).decimal("repayment"), 632500.0);
        QCOMPARE(toolkit::json::Reader(second).text("paymentMethodId"), QStringLiteral("card"));
        QCOMPARE(toolkit::json::Reader(third).decimal("repayment"), -7000.0);
    }

    // The rate is changed in the settings while the dialog is open: a dollar row is booked at
    // the new rate, also when the rate read at opening is answered only after the change.
    // The form's refusals and the old-debt button's tool tip are in the chosen language, the
    // tool tip also when the language changes while the dialog is open.
    void refusalsAreToldInTheChosenLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("noBranch");
        QTest::addColumn<QString>("noAmount");
        QTest::addColumn<QString>("oldDebt");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("Пожалуйста, выберите филиал!")
                            << QStringLiteral("Пожалуйста, введите сумму и способ оплаты!")
                            << QStringLiteral("Добавить старый долг клиента");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Please choose a branch!")
                            << QStringLiteral("Please enter the amount and the pay method!")
                            << QStringLiteral("Add the customer's old debt");
    }
    void refusalsAreToldInTheChosenLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, noBranch);
        QFETCH(QString, noAmount);
        QFETCH(QString, oldDebt);
        auto* dialog = openDialog(QStringLiteral("INV-7"));
        QTRY_COMPARE(dialog->bloc().state().exchangeRate, 12650.0);
        QPushButton* sign = button(dialog, "repaymentSign_0");
        QVERIFY(sign);
        QVERIFY(m_fixture.setLanguage(language));
        QCOMPARE(sign->toolTip(), oldDebt);
        QTest::mouseClick(button(dialog, "saveRepayment"), Qt::LeftButton);
        QTRY_VERIFY(m_fixture.toasts().contains(noBranch));
        chooseBranch(dialog, 1);
        QTest::mouseClick(button(dialog, "saveRepayment"), Qt::LeftButton);
        QTRY_VERIFY(m_fixture.toasts().contains(noAmount));
        QCOMPARE(m_fixture.requestsTo("POST", kRepayment).size(), 0);
    }

    // Under the application's sheet a row's sign turns red, and its caption orange and bold, while
    // it adds an old debt, and back when pressed again: the look follows the state at once.
    void theSignsLookFollowsTheRow() {
        const auto restore = qScopeGuard([before = qApp->styleSheet()] { qApp->setStyleSheet(before); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        auto* dialog = openDialog(QStringLiteral("INV-7"));
        QVERIFY(dialog);
        QPushButton* sign = button(dialog, "repaymentSign_0");
        auto* caption = dialog->findChild<QWidget*>(QStringLiteral("repaymentRow_0"))
                            ->findChild<QLabel*>(QStringLiteral("repaymentRowLabel"));
        QVERIFY(sign && caption);
        const QColor red(0xD3, 0x2F, 0x2F);
        const QColor orange(0xFF, 0xA5, 0x00);
        const QColor restingSign = sign->palette().color(QPalette::ButtonText);
        QVERIFY(restingSign != red);
        QVERIFY(caption->palette().color(QPalette::WindowText) != orange);
        QTest::mouseClick(sign, Qt::LeftButton);
        QCOMPARE(sign->palette().color(QPalette::ButtonText), red);
        QCOMPARE(caption->palette().color(QPalette::WindowText), orange);
        QVERIFY(caption->font().bold());
        QTest::mouseClick(sign, Qt::LeftButton);
        QCOMPARE(sign->palette().color(QPalette::ButtonText), restingSign);
        QVERIFY(caption->palette().color(QPalette::WindowText) != orange);
        QVERIFY(!caption->font().bold());
    }

    void aRateChangedWhileOpenBooksDollarsAtIt_data() {
        QTest::addColumn<bool>("readAnsweredLate");
        QTest::newRow("read before the change") << false;
        QTest::newRow("read answered after the change") << true;
    }
    void aRateChangedWhileOpenBooksDollarsAtIt() {
        QFETCH(bool, readAnsweredLate);
        m_fixture.server().on("POST", kRepayment, okObject(true));
        // The rate is read at 12 650; late, its answer waits until after the change.
        m_fixture.server().on("GET", QStringLiteral("/api/currency/biz1"), [&](const RecordedRequest&) {
            m_fixture.server().holdAnswers(readAnsweredLate);
            return okObject(boost::json::object{{"course", 12650.0}});
        });
        auto* dialog = openDialog(QString());
        if (readAnsweredLate)
            QTRY_COMPARE(m_fixture.server().heldAnswerCount(), 1);
        else
            QTRY_COMPARE(dialog->bloc().state().exchangeRate, 12650.0);
        Q_EMIT m_fixture.client().dollarRateChanged(13000.0);
        QTRY_COMPARE(dialog->bloc().state().exchangeRate, 13000.0);
        m_fixture.server().holdAnswers(false);
        m_fixture.server().releaseHeldAnswers();
        QTest::qWait(100);
        QCOMPARE(dialog->bloc().state().exchangeRate, 13000.0);
        QCOMPARE(dialog->bloc().state().status, CustomerRepaymentStatus::initial);
        chooseBranch(dialog, 1);
        QTest::mouseClick(button(dialog, "repaymentCurrency_0"), Qt::LeftButton);
        fillRow(dialog, 0, QStringLiteral("12.5"), 1);
        QTest::mouseClick(button(dialog, "saveRepayment"), Qt::LeftButton);
        QTRY_VERIFY(m_done);
        const QList<RecordedRequest> sent = m_fixture.requestsTo("POST", kRepayment);
        QCOMPARE(sent.size(), 1);
        // $12.50 × 13 000 = 162 500 so'm (at the rate read first it would be 158 125).
        const boost::json::value booked = sent.at(0).json();
        QCOMPARE(toolkit::json::Reader(booked).decimal("repayment"), 162500.0);
        QCOMPARE(toolkit::json::Reader(booked).decimal("repaymentDollar"), 12.5);
    }

    // A row whose answer is lost or is a 5xx is booked once: found in the customer's payment
    // events it is done, not found it goes out again, and while they cannot be read nothing is
    // sent, from this dialog or from the dialog closed and opened again.
    void aLostAnswerBooksTheRowOnce_data() {
        QTest::addColumn<bool>("storedBeforeTheDrop");
        QTest::addColumn<bool>("gatewayPage");       // the first answer is a proxy's 504 page, not a drop
        QTest::addColumn<QList<bool>>("readsLost");  // per save: the payment events cannot be read
        QTest::addColumn<int>("reopenedBefore");     // the save before which the dialog is opened again
        QTest::addColumn<int>("posts");
        QTest::addColumn<QString>("amount");

        QTest::newRow("stored, then dropped") << true << false << QList<bool>{false} << -1 << 1 << "100000";
        QTest::newRow("dropped before storing") << false << false << QList<bool>{false, false} << -1 << 2 << "200000";
        QTest::newRow("stored, dropped, events unreadable twice")
            << true << false << QList<bool>{true, true, false} << -1 << 1 << "300000";
        QTest::newRow("stored, then a proxy's 504") << true << true << QList<bool>{false} << -1 << 1 << "400000";
        QTest::newRow("stored, a proxy's 504, events unreadable, dialog opened again")
            << true << true << QList<bool>{true, false} << 1 << 1 << "500000";
        QTest::newRow("a proxy's 504 before storing, dialog opened again")
            << false << true << QList<bool>{true, false} << 1 << 2 << "600000";
    }
    void aLostAnswerBooksTheRowOnce() {
        QFETCH(bool, storedBeforeTheDrop);
        QFETCH(bool, gatewayPage);
        QFETCH(QList<bool>, readsLost);
        QFETCH(int, reopenedBefore);
        QFETCH(int, posts);
        QFETCH(QString, amount);
        boost::json::array events;
        bool dropped = false;
        bool readsDropped = false;
        m_fixture.server().on("POST", kRepayment, [&](const RecordedRequest& request) {
            const bool drop = !dropped;
            dropped = true;
            const FakeResponse lost =
                gatewayPage ? misbehave(Misbehaviour::GatewayTimeoutPage, request, FakeResponse::empty(200))
                            : FakeResponse::drop();
            if (drop && !storedBeforeTheDrop)
                return lost;
            const boost::json::object sent = request.json().as_object();
            events.push_back(boost::json::object{
                {"customerDebtRepaymentDto",
                 boost::json::object{{"createAt", QDateTime(QDate(2026, 3, 1), QTime(10, 30, 6)).toMSecsSinceEpoch()},
                                     {"paidSum", sent.at("repayment")},
                                     {"description", sent.at("description")}}}});
            return drop ? lost : okObject(true);
        });
        m_fixture.server().on(
            "GET", QStringLiteral("/api/customer/get-customer-prevented-info/c1"),
            [&](const RecordedRequest&) { return readsDropped ? FakeResponse::drop() : okObject(events); });
        CustomerRepaymentDialog* dialog = nullptr;
        const auto open = [&] {
            dialog = openDialog(QString());
            if (!dialog || !QTest::qWaitFor([&] { return dialog->bloc().state().exchangeRate == 12650.0; }))
                return false;
            chooseBranch(dialog, 1);
            fillRow(dialog, 0, amount, 1);
            return true;
        };
        QVERIFY(open());
        const QString unknown = m_fixture.services().tr.text(QString::fromLatin1(kOutcomeUnknownKey));
        for (qsizetype save = 0; save < readsLost.size(); ++save) {
            if (save == reopenedBefore) {
                QTest::mouseClick(button(dialog, "exitRepayment"), Qt::LeftButton);
                QTRY_VERIFY(m_done);
                QVERIFY(!m_saved);
                QTRY_VERIFY(m_fixture.window()->findChildren<CustomerRepaymentDialog*>().isEmpty());
                QVERIFY(open());
            }
            readsDropped = readsLost.at(save);
            const qsizetype toastsBefore = m_fixture.toasts().size();
            QTest::mouseClick(button(dialog, "saveRepayment"), Qt::LeftButton);
            if (save + 1 == readsLost.size())
                break;
            QTRY_VERIFY(m_fixture.toasts().size() > toastsBefore);
            QCOMPARE(m_fixture.toasts().last() == unknown, readsDropped);
            QVERIFY(!m_done);
            QCOMPARE(dialog->rowCount(), 1);
        }
        QTRY_VERIFY(m_done);
        QVERIFY(m_saved);
        QCOMPARE(m_fixture.requestsTo("POST", kRepayment).size(), posts);
        QCOMPARE(events.size(), std::size_t(1));
    }

    void closingWithoutSavingAnswersFalse() {
        auto* dialog = openDialog(QString());
        QTRY_COMPARE(dialog->bloc().state().payMethods.size(), 2);
        QCOMPARE(dialog->bloc().state().customerRepaymentModel.description, QString());
        QTest::mouseClick(button(dialog, "exitRepayment"), Qt::LeftButton);
        QTRY_VERIFY(m_done);
        QVERIFY(!m_saved);
        QCOMPARE(m_fixture.requestsTo("POST", kRepayment).size(), 0);
    }

private:
    static QString payDate() { return repaymentPayDate(QDateTime(QDate(2026, 3, 1), QTime(10, 30, 5, 250))); }

    TradeRepository& tradeRepository() {
        if (!m_trades)
            m_trades = std::make_unique<TradeRepository>(m_fixture.client());
        return *m_trades;
    }

    CustomerRepaymentDialog* openDialog(const QString& invoice) {
        m_done = false;
        m_saved = false;
        runDialog(invoice);
        CustomerRepaymentDialog* dialog = m_fixture.window()->findChild<CustomerRepaymentDialog*>();
        if (dialog)
            dialog->setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(10, 30, 5, 250)); });
        return dialog;
    }

    // A member, not a lambda: the coroutine outlives the call that starts it.
    QCoro::Task<void> runDialog(QString invoice) {
        auto dialog =
            showCustomerRepaymentDialog(m_fixture.window(), m_fixture.services(), QStringLiteral("c1"), invoice);
        m_saved = co_await dialog;
        m_done = true;
    }

    static QPushButton* button(QWidget* dialog, const char* name) {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QLineEdit* field(QWidget* dialog, int row) {
        return dialog->findChild<QLineEdit*>(QStringLiteral("repaymentAmount_%1").arg(row));
    }
    static void chooseBranch(QWidget* dialog, int index) {
        auto* branches = dialog->findChild<QComboBox*>(QStringLiteral("repaymentBranch"));
        QTRY_COMPARE(branches->count(), 3);
        branches->setCurrentIndex(index);
    }
    static void fillRow(QWidget* dialog, int row, const QString& amount, int method) {
        QLineEdit* box = field(dialog, row);
        box->selectAll();
        QTest::keyClicks(box, amount);
        auto* methods = dialog->findChild<QComboBox*>(QStringLiteral("repaymentPayMethod_%1").arg(row));
        methods->setCurrentIndex(method);
        Q_EMIT methods->activated(method);
    }

    CustomerFixture m_fixture;
    std::unique_ptr<TradeRepository> m_trades;
    bool m_done = false;
    bool m_saved = false;
};

KAVSAR_TEST_MAIN(TestCustomerRepayment)
#include "test_customer_repayment.moc"
