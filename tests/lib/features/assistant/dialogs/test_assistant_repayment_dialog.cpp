// The assistant's repayment dialog against the fake server: the rows it books and their
// bodies, the dollar rate and its fallback, its refusals, a save that stops part-way, and a
// row whose answer is lost.

#include "../../customers/customer_fixture.h"
#include "support/main/test_main.h"

#include "features/assistant/dialogs/assistant_entry_dialogs.h"
#include "features/customers/repayment/customer_repayment_bloc.h"

#include "core/repositories/lost_answer.h"
#include "kit/style/app_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace kavsar;
using namespace kavsar::testing;

namespace {

const QString kAssistantRepayment = QStringLiteral("/api/customer/repayment/c1");
const QString kPaymentEvents = QStringLiteral("/api/customer/get-customer-prevented-info/c1");

}  // namespace

class TestAssistantRepaymentDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }
    void init() {
        m_fixture.reset();
        m_fixture.server().on("GET", QStringLiteral("/api/paymethod/get-by-business/biz1"),
                              okObject(boost::json::array{boost::json::object{{"id", "cash"}, {"type", "Naqd"}},
                                                          boost::json::object{{"id", "card"}, {"type", "Plastik"}}}));
        m_fixture.server().on("GET", QStringLiteral("/api/currency/biz1"),
                              okObject(boost::json::object{{"course", 12650.0}}));
        m_fixture.server().on("GET", QStringLiteral("/api/customer/c1"),
                              okObject(boost::json::object{{"id", "c1"}, {"name", "Aziz"}, {"debt", 12.0}}));
        m_fixture.server().on("POST", kAssistantRepayment, okObject(true));
    }
    void cleanup() { m_fixture.cleanup(); }

    void rowsBookedAndTheirBodies_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("dollar");
        QTest::addColumn<bool>("rateRead");
        QTest::addColumn<QByteArray>("sums");
        QTest::newRow("som") << QStringLiteral("50000") << false << true
                             << QByteArray("\"repayment\":50000.0,\"repaymentDollar\":0.0,\"isDollar\":false");
        QTest::newRow("dollar at the server's rate")
            << QStringLiteral("10") << true << true
            << QByteArray("\"repayment\":126500.0,\"repaymentDollar\":10.0,\"isDollar\":true");
        QTest::newRow("dollar before the rate is read")
            << QStringLiteral("10") << true << false
            << QByteArray("\"repayment\":128000.0,\"repaymentDollar\":10.0,\"isDollar\":true");
        QTest::newRow("negative passes the filter")
            << QStringLiteral("-500") << false << true << QByteArray("\"repayment\":-500.0,\"repaymentDollar\":0.0");
    }
    void rowsBookedAndTheirBodies() {
        QFETCH(QString, amount);
        QFETCH(bool, dollar);
        QFETCH(bool, rateRead);
        QFETCH(QByteArray, sums);
        if (!rateRead)
            m_fixture.server().on("GET", QStringLiteral("/api/currency/biz1"),
                                  FakeResponse::json(404, QByteArray("{}")));
        auto* dialog = openDialog();
        QVERIFY(dialog);
        QTRY_COMPARE(dialog->findChild<QLabel*>(QStringLiteral("repaymentCustomer"))->text(),
                     QStringLiteral("Mijoz: Aziz | Qarz: 12.0 so‘m"));
        if (rateRead)
            QTRY_COMPARE(dialog->bloc().state().exchangeRate, 12650.0);
        chooseBranch(dialog, 1);
        // The first row stays at 0 and is not sent; the second carries the amount.
        fillRow(dialog, 0, QStringLiteral("0"), 0);
        QTest::mouseClick(button(dialog, "repaymentAddRow"), Qt::LeftButton);
        fillRow(dialog, 1, amount, 1);
        if (dollar)
            dialog->findChild<QCheckBox*>(QStringLiteral("repaymentDollar_1"))->setChecked(true);
        QTest::mouseClick(button(dialog, "repaymentSave"), Qt::LeftButton);
        QTRY_VERIFY(m_done);
        const QList<RecordedRequest> sent = m_fixture.requestsTo("POST", kAssistantRepayment);
        QCOMPARE(sent.size(), 1);
        QVERIFY2(sent.first().body.contains(sums), sent.first().body.constData());
        QVERIFY(sent.first().body.contains("\"paymentMethodId\":\"card\""));
        QVERIFY(sent.first().body.contains("\"branchId\":\"b2\""));
        QVERIFY(sent.first().body.contains("\"payDate\":\"2026-03-01T10:30:05.250\""));
        QVERIFY(m_result.has_value());
        QCOMPARE(m_result->paymentMethodId, QStringLiteral("card"));
        QCOMPARE(m_result->id, QStringLiteral("c1"));
    }

    void refusalsKeepTheDialog_data() {
        QTest::addColumn<bool>("branch");
        QTest::addColumn<bool>("payMethod");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no branch") << false << true << QStringLiteral("Iltimos filialni tanlang!");
        QTest::newRow("an amount without a pay method")
            << true << false << QStringLiteral("Iltimos, to‘lov summasi va usulini kiriting!");
    }
    void refusalsKeepTheDialog() {
        QFETCH(bool, branch);
        QFETCH(bool, payMethod);
        QFETCH(QString, notice);
        auto* dialog = openDialog();
        QTRY_COMPARE(dialog->bloc().state().payMethods.size(), 2);
        if (branch)
            chooseBranch(dialog, 0);
        QLineEdit* box = field(dialog, 0);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("700"));
        if (payMethod)
            fillRow(dialog, 0, QStringLiteral("700"), 0);
        QTest::mouseClick(button(dialog, "repaymentSave"), Qt::LeftButton);
        QTRY_VERIFY2(m_fixture.toasts().contains(notice), qPrintable(m_fixture.toasts().join(u'|')));
        QVERIFY(dialog->isVisible());
        QVERIFY(m_fixture.requestsTo("POST", kAssistantRepayment).isEmpty());
        QTest::mouseClick(button(dialog, "repaymentExit"), Qt::LeftButton);
        QTRY_VERIFY(m_done);
        QVERIFY(!m_result);
    }

    void theAmountFieldTakesOnlyASignedDecimal() {
        auto* dialog = openDialog();
        QLineEdit* box = field(dialog, 0);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("-12a.5.x7"));
        QCOMPARE(box->text(), QStringLiteral("-12.57"));
        QTest::mouseClick(button(dialog, "repaymentExit"), Qt::LeftButton);
        QTRY_VERIFY(m_done);
    }

    void aSaveThatStopsPartWayBooksOnlyTheRestAgain() {
        int answered = 0;
        m_fixture.server().on("POST", kAssistantRepayment, [&answered](const RecordedRequest&) {
            ++answered;
            if (answered == 2)
                return FakeResponse::json(400, QByteArray("{\"success\":false,\"message\":\"Kassa yopiq\"}"));
            return okObject(true);
        });
        auto* dialog = openDialog();
        chooseBranch(dialog, 0);
        fillRow(dialog, 0, QStringLiteral("100"), 0);
        QTest::mouseClick(button(dialog, "repaymentAddRow"), Qt::LeftButton);
        fillRow(dialog, 1, QStringLiteral("200"), 1);
        QTest::mouseClick(button(dialog, "repaymentSave"), Qt::LeftButton);
        QTRY_VERIFY(refusalShown());
        QCOMPARE(m_fixture.requestsTo("POST", kAssistantRepayment).size(), 2);
        // The booked row left the dialog; the refused one is still filled in.
        QCOMPARE(dialog->rowCount(), 1);
        QCOMPARE(field(dialog, 0)->text(), QStringLiteral("200"));
        QVERIFY(dialog->isVisible() && !m_done);
        QTest::mouseClick(button(dialog, "repaymentSave"), Qt::LeftButton);
        QTRY_VERIFY(m_done);
        const QList<RecordedRequest> sent = m_fixture.requestsTo("POST", kAssistantRepayment);
        QCOMPARE(sent.size(), 3);
        QVERIFY(sent.last().body.contains("\"repayment\":200.0"));
        QCOMPARE(m_result->repayment, 200.0);
    }

    // Under the application's sheet the customer's line is plain while it loads and bold once
    // the customer is read.
    void theCustomerLineTurnsBoldOnceRead() {
        const QString sheet = qApp->styleSheet();
        const auto restore = qScopeGuard([&sheet] { qApp->setStyleSheet(sheet); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        m_fixture.server().on(
            "GET", QStringLiteral("/api/customer/c1"),
            okObject(boost::json::object{{"id", "c1"}, {"name", "Aziz"}, {"debt", 12.0}}).withDelay(std::chrono::milliseconds(300)));
        auto* dialog = openDialog();
        QVERIFY(dialog);
        auto* line = dialog->findChild<QLabel*>(QStringLiteral("repaymentCustomer"));
        QVERIFY(line->isVisible());
        QVERIFY(!line->font().bold());
        QTRY_COMPARE(line->text(), QStringLiteral("Mijoz: Aziz | Qarz: 12.0 so‘m"));
        QVERIFY(line->font().bold());
        QTest::mouseClick(button(dialog, "repaymentExit"), Qt::LeftButton);
        QTRY_VERIFY(m_done);
    }

    // A dropped answer to a repayment the server did not take is a failure once its payment
    // events say so, told with its reason; the dialog stays for another try.
    void aTransportFailureIsTold() {
        m_fixture.server().on("POST", kAssistantRepayment, FakeResponse::drop());
        m_fixture.server().on("GET", kPaymentEvents, okObject(boost::json::array{}));
        auto* dialog = openDialog();
        chooseBranch(dialog, 0);
        fillRow(dialog, 0, QStringLiteral("100"), 0);
        QTest::mouseClick(button(dialog, "repaymentSave"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(refusalShown(), 8000);
        QVERIFY(dialog->isVisible());
        QVERIFY(button(dialog, "repaymentSave")->isEnabled());
        QTest::mouseClick(button(dialog, "repaymentExit"), Qt::LeftButton);
        QTRY_VERIFY(m_done);
    }

    // A row whose answer is lost, dropped or cut half-way, is booked once however often it is
    // saved again: found in the customer's payment events it is done, not found it goes out
    // again, and while they cannot be read nothing is sent and the cashier is told so.
    void aLostAnswerBooksTheRowOnce_data() {
        QTest::addColumn<bool>("storedBeforeTheLoss");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QList<bool>>("eventsUnreadable");  // per save
        QTest::addColumn<int>("posts");
        // Each its own, as the repository remembers the repayments it saw booked.
        QTest::addColumn<QString>("amount");

        QTest::newRow("stored, then dropped") << true << false << QList<bool>{false} << 1 << "1100";
        QTest::newRow("stored, then cut half-way") << true << true << QList<bool>{false} << 1 << "1200";
        QTest::newRow("dropped before storing") << false << false << QList<bool>{false, false} << 2 << "1300";
        QTest::newRow("stored, dropped, events unreadable twice")
            << true << false << QList<bool>{true, true, false} << 1 << "1400";
        QTest::newRow("stored, cut, events unreadable once") << true << true << QList<bool>{true, false} << 1 << "1500";
    }
    void aLostAnswerBooksTheRowOnce() {
        QFETCH(bool, storedBeforeTheLoss);
        QFETCH(bool, cut);
        QFETCH(QList<bool>, eventsUnreadable);
        QFETCH(int, posts);
        QFETCH(QString, amount);
        boost::json::array events;
        bool lost = false;
        bool unreadable = false;
        m_fixture.server().on("POST", kAssistantRepayment, [&](const RecordedRequest& request) {
            const bool loseIt = !lost;
            lost = true;
            if (loseIt && !storedBeforeTheLoss)
                return FakeResponse::drop();
            const boost::json::object sent = request.json().as_object();
            events.push_back(boost::json::object{
                {"customerDebtRepaymentDto",
                 boost::json::object{{"createAt", QDateTime(QDate(2026, 3, 1), QTime(10, 30, 6)).toMSecsSinceEpoch()},
                                     {"paidSum", sent.at("repayment")},
                                     {"description", sent.at("description")}}}});
            if (!loseIt)
                return okObject(true);
            return cut ? FakeResponse::cutHalfWay(okObject(true)) : FakeResponse::drop();
        });
        m_fixture.server().on("GET", kPaymentEvents, [&](const RecordedRequest&) {
            return unreadable ? FakeResponse::drop() : okObject(events);
        });
        auto* dialog = openDialog();
        chooseBranch(dialog, 1);
        fillRow(dialog, 0, amount, 1);
        const QString unknown = m_fixture.services().tr.text(QString::fromLatin1(kOutcomeUnknownKey));
        for (qsizetype save = 0; save < eventsUnreadable.size(); ++save) {
            unreadable = eventsUnreadable.at(save);
            const qsizetype toastsBefore = m_fixture.toasts().size();
            QTest::mouseClick(button(dialog, "repaymentSave"), Qt::LeftButton);
            if (save + 1 == eventsUnreadable.size())
                break;
            QTRY_VERIFY_WITH_TIMEOUT(m_fixture.toasts().size() > toastsBefore, 8000);
            QCOMPARE(m_fixture.toasts().last() == unknown, unreadable);
            QVERIFY(!m_done);
            QCOMPARE(dialog->rowCount(), 1);
            QCOMPARE(field(dialog, 0)->text(), amount);
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_done, 8000);
        QVERIFY(m_result.has_value());
        QCOMPARE(m_result->repayment, amount.toDouble());
        QCOMPARE(m_fixture.requestsTo("POST", kAssistantRepayment).size(), posts);
        QCOMPARE(events.size(), std::size_t(1));
    }

    // The unknown outcome is told in the interface's language.
    void theUnknownOutcomeIsToldInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("uz") << QStringLiteral("uz");
        QTest::newRow("ru") << QStringLiteral("ru");
        QTest::newRow("en") << QStringLiteral("en");
    }
    void theUnknownOutcomeIsToldInEachLanguage() {
        QFETCH(QString, language);
        m_fixture.services().tr.setLanguage(language);
        m_fixture.server().on("POST", kAssistantRepayment, FakeResponse::drop());
        m_fixture.server().on("GET", kPaymentEvents, FakeResponse::drop());
        auto* dialog = openDialog();
        chooseBranch(dialog, 0);
        fillRow(dialog, 0, QStringLiteral("100"), 0);
        QTest::mouseClick(button(dialog, "repaymentSave"), Qt::LeftButton);
        const QString unknown = m_fixture.services().tr.text(QString::fromLatin1(kOutcomeUnknownKey));
        QVERIFY(!unknown.isEmpty() && unknown != QLatin1String(kOutcomeUnknownKey));
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.toasts().contains(unknown), 8000);
        m_fixture.services().tr.setLanguage(QStringLiteral("uz"));
        QTest::mouseClick(button(dialog, "repaymentExit"), Qt::LeftButton);
        QTRY_VERIFY(m_done);
        QCOMPARE(m_fixture.requestsTo("POST", kAssistantRepayment).size(), 1);
    }

private:
    // A refused or failed booking is told with the failure's text after its own prefix.
    bool refusalShown() const {
        for (const QString& text : m_fixture.toasts()) {
            if (text.startsWith(QStringLiteral("Xatolik yuz berdi: ")) && text.size() > 19)
                return true;
        }
        return false;
    }

    assistant::CustomerRepaymentDialog* openDialog() {
        m_done = false;
        m_result.reset();
        runDialog();
        auto* dialog = m_fixture.window()->findChild<assistant::CustomerRepaymentDialog*>();
        if (dialog)
            dialog->setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(10, 30, 5, 250)); });
        return dialog;
    }

    // A member, not a lambda: the coroutine outlives the call that starts it.
    QCoro::Task<void> runDialog() {
        auto dialog =
            assistant::showCustomerRepaymentDialog(m_fixture.window(), m_fixture.services(), QStringLiteral("c1"));
        m_result = co_await dialog;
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
        QTRY_COMPARE(branches->count(), 2);
        branches->setCurrentIndex(index);
    }
    static void fillRow(QWidget* dialog, int row, const QString& amount, int method) {
        QLineEdit* box = field(dialog, row);
        box->selectAll();
        QTest::keyClicks(box, amount);
        auto* methods = dialog->findChild<QComboBox*>(QStringLiteral("repaymentPayMethod_%1").arg(row));
        QTRY_COMPARE(methods->count(), 2);
        methods->setCurrentIndex(method);
    }

    CustomerFixture m_fixture;
    bool m_done = false;
    std::optional<CustomerRepaymentModel> m_result;
};

KAVSAR_TEST_MAIN(TestAssistantRepaymentDialog)
#include "test_assistant_repayment_dialog.moc"
