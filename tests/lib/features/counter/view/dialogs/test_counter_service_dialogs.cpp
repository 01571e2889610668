#include "core/translation/tr.h"
#include "features/counter/bloc/cashbox_service.h"
#include "features/counter/view/dialogs/add_balance_dialog.h"
#include "features/counter/view/dialogs/add_waiting_dialog.h"
#include "features/counter/view/dialogs/cashbox_close_dialog.h"
#include "features/counter/view/dialogs/customer_drop_down.h"
#include "lib/features/counter/counter_testing.h"
#include "lib/features/counter/widgets/window_fixture.h"
#include "support/http/answer_mangler.h"
#include "support/main/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::counter;

namespace {

// The top-level dialog of that name that is shown now.
template <typename T = QDialog>
T* shownDialog(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            return qobject_cast<T*>(widget);
    }
    return nullptr;
}

FakeResponse answer(int status, boost::json::value body) {
    return FakeResponse::json(status, body);
}

// How the server treats one write: it stores it and the answer is lost on the way back
// (dropped or cut), or the connection drops before it stored anything.
enum class AnswerLoss {
    DropAfterStoring,
    CutAfterStoring,
    DropBeforeStoring,
    GatewayTimeoutAfterStoring,  // a proxy's 504 page after the server stored it
    ServerErrorBeforeStoring,    // the server's 500 envelope, nothing stored
};

// The branch's orders as the server holds them, taken through POST /api/waiting.
struct OrderBook {
    boost::json::array orders;
    QList<AnswerLoss> lost;  // per order sent, while any are left; then answered
    bool readsDropped = false;

    void route(FakeHttpServer& server) {
        server.on("POST", QStringLiteral("/api/waiting"), [this](const RecordedRequest& request) {
            const std::optional<AnswerLoss> how = lost.isEmpty() ? std::nullopt : std::optional(lost.takeFirst());
            if (how == AnswerLoss::DropBeforeStoring)
                return FakeResponse::drop();
            const boost::json::object sent = request.json().as_object();
            orders.push_back(
                boost::json::object{{"id", "w-" + std::to_string(orders.size() + 1)},
                                    {"description", sent.at("description")},
                                    {"advancePayment", sent.at("advancePayment")},
                                    {"totalSum", sent.at("totalSum")},
                                    {"customerId", sent.contains("customerId") ? sent.at("customerId") : nullptr},
                                    {"userId", sent.at("userId")},
                                    {"status", sent.at("status")},
                                    {"statusId", sent.at("stepStatusId")},
                                    {"waitingProductList", sent.at("waitingProductDtoList")},
                                    {"createdAt", QDateTime::currentMSecsSinceEpoch()}});
            const FakeResponse stored = FakeResponse::json(200, QByteArray(R"({"success":true,"object":null})"));
            if (how == AnswerLoss::DropAfterStoring)
                return FakeResponse::drop();
            if (how == AnswerLoss::CutAfterStoring)
                return FakeResponse::cutHalfWay(stored);
            return stored;
        });
        server.on("GET", QStringLiteral("/api/v1/waiting-query/b1"), [this](const RecordedRequest& request) {
            if (readsDropped)
                return FakeResponse::drop();
            boost::json::array content;
            for (const boost::json::value& order : orders) {
                if (order.at("userId").as_string() == request.queryValue(QStringLiteral("userId")).toStdString())
                    content.push_back(order);
            }
            return FakeResponse::json(
                200, boost::json::value{{"success", true}, {"object", {{"content", std::move(content)}}}});
        });
    }
};

// A branch's cash desk as the server holds its movements: a booking adds one, newest first.
struct DeskMovements {
    boost::json::array movements;
    QList<AnswerLoss> lost;  // per booking sent, while any are left; then answered
    bool readsDropped = false;

    void route(FakeHttpServer& server) {
        server.on("POST", QStringLiteral("/api/balance/qoshish/b1"), [this](const RecordedRequest& request) {
            const std::optional<AnswerLoss> how = lost.isEmpty() ? std::nullopt : std::optional(lost.takeFirst());
            if (how == AnswerLoss::DropBeforeStoring)
                return FakeResponse::drop();
            if (how == AnswerLoss::ServerErrorBeforeStoring)
                return misbehave(Misbehaviour::ServerErrorEnvelope, request, FakeResponse::empty(200));
            const boost::json::object sent = request.json().as_object();
            const double summa = sent.at("summa").to_number<double>();
            movements.insert(movements.begin(), boost::json::object{{"date", QDateTime::currentMSecsSinceEpoch()},
                                                                    {"summa", std::abs(summa)},
                                                                    {"plus", summa > 0},
                                                                    {"accountSumma", 0.0},
                                                                    {"totalSumma", 0.0},
                                                                    {"payMethodType", "Naqd"},
                                                                    {"currency", "SOM"},
                                                                    {"description", sent.at("description")},
                                                                    {"source", "MANUAL"}});
            const FakeResponse stored = ok(boost::json::array());
            if (how == AnswerLoss::DropAfterStoring)
                return FakeResponse::drop();
            if (how == AnswerLoss::GatewayTimeoutAfterStoring)
                return misbehave(Misbehaviour::GatewayTimeoutPage, request, stored);
            return stored;
        });
        server.on("GET", QStringLiteral("/api/balance-history/get-by-all-branchId/b1"), [this](const RecordedRequest&) {
            if (readsDropped)
                return FakeResponse::drop();
            return ok(boost::json::object{{"allBalanceHistory", movements}});
        });
    }
};

// The seller's open shift as the close dialog shows it before closing.
boost::json::object openShift() {
    return boost::json::object{{"userFirstName", "Sotuvchi"},
                               {"userLastName", "Birinchi"},
                               {"branchName", "Markaz"},
                               {"openDate", 1767225600000},
                               {"tradeWithDiscount", 150000.0}};
}

// The branch's cash desk as the server holds it: a close ends the open shift into the history
// of closed shifts, newest first, behind a full page of older shifts of other branches.
struct CashDesk {
    boost::json::array history;
    QList<AnswerLoss> lost;  // per close sent, while any are left; then answered
    bool readsDropped = false;

    CashDesk() {
        for (int i = 0; i < 10; ++i)
            history.push_back(boost::json::object{{"id", "old-" + std::to_string(i)},
                                                  {"userFirstName", "Sotuvchi"},
                                                  {"userLastName", "Birinchi"},
                                                  {"branchName", "Chilonzor"},
                                                  {"openDate", 1767225600000},
                                                  {"closeDate", QDateTime::currentMSecsSinceEpoch() - 3600000}});
    }

    FakeResponse close(const RecordedRequest& request) {
        const std::optional<AnswerLoss> how = lost.isEmpty() ? std::nullopt : std::optional(lost.takeFirst());
        if (how == AnswerLoss::DropBeforeStoring)
            return FakeResponse::drop();
        if (how == AnswerLoss::ServerErrorBeforeStoring)
            return misbehave(Misbehaviour::ServerErrorEnvelope, request, FakeResponse::empty(200));
        boost::json::object closed = openShift();
        closed["id"] = "shift-" + std::to_string(history.size() + 1);
        closed["closeDate"] = QDateTime::currentMSecsSinceEpoch();
        history.insert(history.begin(), closed);
        const FakeResponse answered = ok(boost::json::object{{"id", closed["id"]}});
        if (how == AnswerLoss::DropAfterStoring)
            return FakeResponse::drop();
        if (how == AnswerLoss::CutAfterStoring)
            return FakeResponse::cutHalfWay(answered);
        if (how == AnswerLoss::GatewayTimeoutAfterStoring)
            return misbehave(Misbehaviour::GatewayTimeoutPage, request, answered);
        return answered;
    }

    void route(FakeHttpServer& server) {
        server.on("POST", QStringLiteral("/api/cashbox/close/b1"),
                  [this](const RecordedRequest& request) { return close(request); });
        server.on("POST", QStringLiteral("/api/cashbox/close-all/b1"),
                  [this](const RecordedRequest& request) { return close(request); });
        server.on("GET", QStringLiteral("/api/cashbox/history-list"), [this](const RecordedRequest& request) {
            if (readsDropped)
                return FakeResponse::drop();
            const std::size_t page = std::size_t(request.queryValue(QStringLiteral("page")).toInt());
            boost::json::array rows;
            for (std::size_t i = page * 10; i < std::min(history.size(), page * 10 + 10); ++i)
                rows.push_back(history[i]);
            return ok(boost::json::object{{"history", std::move(rows)}});
        });
    }
};

}  // namespace

Q_DECLARE_METATYPE(QList<AnswerLoss>)

class TestCounterServiceDialogs : public QObject {
    Q_OBJECT

private:
    WindowFixture m_fixture;
    RecordingDialogs m_dialogs;
    QWidget m_window;

    TradeWindowBloc& loaded() { return m_fixture.loadedContext(m_dialogs).bloc; }

    QList<RecordedRequest> requestsTo(const QByteArray& method, const QString& path) {
        return m_fixture.counter().requestsTo(method, path);
    }

    // A counter whose cart holds `pieces` loaves of 5 000 som.
    TradeWindowBloc& counterWithCart(double pieces) {
        TradeWindowBloc& bloc = loaded();
        bloc.add(AddProduct{productModel("p1", "Non", 5000), pieces});
        [&] {
            QVERIFY(m_fixture.waitFor(bloc, [&](const TradeWindowState& s) { return s.totalSum() == 5000 * pieces; }));
        }();
        m_fixture.server().clearRequests();
        return bloc;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_fixture.start());
        AccessToken token;
        token.accessToken = QStringLiteral("seller-token");
        runTask(ApiClient::customStorage().write(token));
        m_window.resize(800, 600);
        m_window.show();
    }
    void cleanupTestCase() { m_fixture.stop(); }
    void init() {
        // Each case's books start empty on the server, and so in the program.
        testing::forgetWritesInDoubt();
        m_fixture.server().clearRequests();
    }

    // --- balance correction ---------------------------------------------------------------

    void aBookingIsSentAndJudgedByItsAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("done");
        QTest::newRow("200 is done") << 200 << true;
        QTest::newRow("201 is refused") << 201 << false;
        QTest::newRow("403 is refused") << 403 << false;
        QTest::newRow("500 is a failure") << 500 << false;
    }
    void aBookingIsSentAndJudgedByItsAnswer() {
        QFETCH(int, status);
        QFETCH(bool, done);
        m_fixture.server().on("POST", QStringLiteral("/api/balance/qoshish/b1"),
                              answer(status, boost::json::object{{"success", status == 200}}));
        // The desk holds no movement: a booking whose answer is a 5xx is found never made.
        m_fixture.server().on("GET", QStringLiteral("/api/balance-history/get-by-all-branchId/b1"),
                              FakeResponse::json(200, QByteArray(R"({"object":{"allBalanceHistory":[]}})")));
        AddBalanceDialog dialog(QStringLiteral("USD"), QStringLiteral("b1"), m_fixture.client(), m_fixture.formats(),
                                m_fixture.tr(), &m_window);
        dialog.show();
        runTask(dialog.loadPayMethods());
        QCOMPARE(dialog.payMethods()->count(), 3);
        QTest::keyClicks(dialog.amountBox(), QStringLiteral("100"));
        QTest::keyClicks(dialog.commentBox(), QStringLiteral("taxrir farqi"));
        dialog.minusSwitch()->setChecked(true);
        dialog.submitButton()->click();
        QVERIFY(!dialog.submitButton()->isEnabled());
        QVERIFY(m_fixture.counter().waitForRequest("POST", QStringLiteral("/api/balance/qoshish/b1")));
        const RecordedRequest sent = requestsTo("POST", QStringLiteral("/api/balance/qoshish/b1")).first();
        QCOMPARE(
            sent.body,
            QByteArray(
                R"({"summa":-100.0,"repaymentDollar":0.0,"dollar":false,"payMethodId":"cash","description":"taxrir farqi"})"));
        if (done) {
            QTRY_VERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            return;
        }
        // A refusal keeps the dialog open with the status and a usable button.
        QTRY_VERIFY(dialog.submitButton()->isEnabled());
        QVERIFY(dialog.isVisible());
        // The (English) window words the dialog's phrase in its language.
        QVERIFY2(dialog.statusText().startsWith(QStringLiteral("The balance was not changed: ")),
                 qPrintable(dialog.statusText()));
        QVERIFY2(dialog.statusText().contains(QString::number(status)), qPrintable(dialog.statusText()));
        QCOMPARE(dialog.amountBox()->text(), QStringLiteral("100"));
    }

    void aBookingThatCannotBeDeliveredKeepsTheDialogOpen() {
        using namespace std::chrono_literals;
        ApiClientSettings settings;
        settings.http = {QUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(closedPort())), 2s, 2s};
        settings.checker =
            std::make_shared<ReachabilityChecker>(QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), closedPort()}}, 2s);
        ApiClient offline(m_fixture.counter().storage(), settings);
        AddBalanceDialog dialog(QStringLiteral("USD"), QStringLiteral("b1"), offline, m_fixture.formats(),
                                m_fixture.tr(), &m_window);
        dialog.show();
        dialog.payMethods()->addItem(QStringLiteral("Naqd"), QStringLiteral("cash"));
        dialog.payMethods()->setCurrentIndex(0);
        QTest::keyClicks(dialog.amountBox(), QStringLiteral("250,5"));
        dialog.submitButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.statusText().isEmpty(), 5000);
        // Nothing came from the server, so the reason is a plain word, in the window's language.
        QCOMPARE(dialog.statusText(), QStringLiteral("The balance was not changed: No connection to the server"));
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.submitButton()->isEnabled());
    }

    // A booking whose answer is lost moves the desk once, however often it is confirmed, from
    // this dialog or the dialog opened again: the desk's movements tell whether the server took
    // it; while they cannot be read the dialog says so, stays filled, and sends nothing.
    void aLostBookingIsBookedOnce_data() {
        QTest::addColumn<QList<AnswerLoss>>("lost");
        QTest::addColumn<int>("unreadablePresses");  // the first presses find the movements unreadable
        QTest::addColumn<int>("presses");            // until the booking is done
        QTest::addColumn<int>("posts");
        QTest::addColumn<bool>("reopened");  // every press after the first from the dialog opened again
        QTest::newRow("stored, then dropped")
            << QList<AnswerLoss>{AnswerLoss::DropAfterStoring} << 0 << 1 << 1 << false;
        QTest::newRow("dropped before storing")
            << QList<AnswerLoss>{AnswerLoss::DropBeforeStoring} << 0 << 2 << 2 << false;
        QTest::newRow("stored, dropped, the movements unreadable")
            << QList<AnswerLoss>{AnswerLoss::DropAfterStoring} << 2 << 3 << 1 << false;
        QTest::newRow("stored, then a proxy's 504")
            << QList<AnswerLoss>{AnswerLoss::GatewayTimeoutAfterStoring} << 0 << 1 << 1 << false;
        QTest::newRow("not stored, the server's 500")
            << QList<AnswerLoss>{AnswerLoss::ServerErrorBeforeStoring} << 0 << 2 << 2 << false;
        QTest::newRow("stored, a proxy's 504, the movements unreadable, the dialog opened again")
            << QList<AnswerLoss>{AnswerLoss::GatewayTimeoutAfterStoring} << 1 << 2 << 1 << true;
    }
    void aLostBookingIsBookedOnce() {
        QFETCH(QList<AnswerLoss>, lost);
        QFETCH(int, unreadablePresses);
        QFETCH(int, presses);
        QFETCH(int, posts);
        QFETCH(bool, reopened);
        DeskMovements desk;
        desk.lost = lost;
        desk.route(m_fixture.server());
        const auto unroute = qScopeGuard([this] {
            m_fixture.server().on("POST", QStringLiteral("/api/balance/qoshish/b1"), ok(true));
            m_fixture.server().on("GET", QStringLiteral("/api/balance-history/get-by-all-branchId/b1"),
                                  FakeResponse::drop());
        });
        const auto open = [this] {
            auto dialog =
                std::make_unique<AddBalanceDialog>(QStringLiteral("USD"), QStringLiteral("b1"), m_fixture.client(),
                                                   m_fixture.formats(), m_fixture.tr(), &m_window);
            dialog->show();
            runTask(dialog->loadPayMethods());
            QTest::keyClicks(dialog->amountBox(), QStringLiteral("100"));
            QTest::keyClicks(dialog->commentBox(), QStringLiteral("taxrir farqi"));
            return dialog;
        };
        std::unique_ptr<AddBalanceDialog> dialog = open();
        const QString unknown = m_fixture.tr().text(QStringLiteral("lost_answer.outcome_unknown"));
        for (int press = 1; press <= presses; ++press) {
            desk.readsDropped = press <= unreadablePresses;
            if (press > 1 && reopened)
                dialog = open();
            dialog->submitButton()->click();
            if (press == presses)
                break;
            QTRY_VERIFY(dialog->submitButton()->isEnabled());
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->statusText() == unknown, desk.readsDropped);
            QCOMPARE(dialog->amountBox()->text(), QStringLiteral("100"));
        }
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(desk.movements.size(), std::size_t(1));
        QCOMPARE(requestsTo("POST", QStringLiteral("/api/balance/qoshish/b1")).size(), posts);
    }

    void anAmountThatIsNoAmountSendsNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withPayMethods");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("zero") << QStringLiteral("0") << true;
        QTest::newRow("text") << QStringLiteral("yuz") << true;
        QTest::newRow("no pay method") << QStringLiteral("100") << false;
    }
    void anAmountThatIsNoAmountSendsNothing() {
        QFETCH(QString, typed);
        QFETCH(bool, withPayMethods);
        AddBalanceDialog dialog(QStringLiteral("USD"), QStringLiteral("b1"), m_fixture.client(), m_fixture.formats(),
                                m_fixture.tr(), &m_window);
        dialog.show();
        if (withPayMethods)
            runTask(dialog.loadPayMethods());
        QTest::keyClicks(dialog.amountBox(), typed);
        dialog.submitButton()->click();
        QTest::qWait(100);
        QVERIFY(dialog.isVisible());
        QVERIFY(requestsTo("POST", QStringLiteral("/api/balance/qoshish/b1")).isEmpty());
    }

    void withACustomerTheSellerChoosesWhereTheDifferenceGoes() {
        QString openedFor;
        CustomerRepaymentOpener repayment = [&openedFor](QWidget*, QString customerId,
                                                         QString invoice) -> QCoro::Task<bool> {
            openedFor = customerId + u':' + invoice;
            co_return true;
        };
        showAddBalanceDialog(&m_window, QStringLiteral("b1"), m_fixture.client(), QStringLiteral("c7"),
                             QStringLiteral("INV-9"), m_fixture.formats(), m_fixture.tr(), repayment);
        QDialog* alert = shownDialog("tradeDifferenceAlert");
        QVERIFY(alert);
        button(alert, "differenceToCustomer")->click();
        QCOMPARE(openedFor, QStringLiteral("c7:INV-9"));
        QTest::qWait(50);
        QVERIFY(!shownDialog("addBalanceDialog"));

        showAddBalanceDialog(&m_window, QStringLiteral("b1"), m_fixture.client(), QStringLiteral("c7"),
                             QStringLiteral("INV-9"), m_fixture.formats(), m_fixture.tr(), repayment);
        alert = shownDialog("tradeDifferenceAlert");
        QVERIFY(alert);
        button(alert, "differenceToBalance")->click();
        QTRY_VERIFY(shownDialog("addBalanceDialog"));
        shownDialog("addBalanceDialog")->reject();
    }

    void withoutACustomerTheBalanceDialogOpensDirectly() {
        showAddBalanceDialog(&m_window, QStringLiteral("b1"), m_fixture.client(), std::nullopt, QString(),
                             m_fixture.formats(), m_fixture.tr(), {});
        QTRY_VERIFY(shownDialog("addBalanceDialog"));
        QVERIFY(!shownDialog("tradeDifferenceAlert"));
        shownDialog("addBalanceDialog")->reject();
    }

    // --- orders ---------------------------------------------------------------------------

    void theOrderDialogReadsCarsAndTheFirstStartingStatus() {
        m_fixture.server().on(
            "GET", QStringLiteral("/api/car/get-by-business/biz1"),
            ok(boost::json::array{boost::json::object{{"id", 5}, {"model", "Damas"}, {"carNumber", "01A"}}}));
        m_fixture.server().on(
            "GET", QStringLiteral("/api/step-status/by-branch/b1"),
            ok(boost::json::array{boost::json::object{{"id", "s-a"}, {"name", "Yangi"}, {"start", false}},
                                  boost::json::object{{"id", "s-b"}, {"name", "Qabul"}, {"start", true}},
                                  boost::json::object{{"id", "s-c"}, {"name", "Boshqa"}, {"start", true}}}));
        const OrderDialogData data =
            runTask(loadOrderDialogData(m_fixture.client(), QStringLiteral("b1"), QStringLiteral("new")));
        QCOMPARE(data.cars.size(), 1);
        QCOMPARE(data.statusName, QStringLiteral("Qabul"));
        QCOMPARE(data.statusId, std::optional<QString>(QStringLiteral("s-b")));

        m_fixture.server().on("GET", QStringLiteral("/api/step-status/by-branch/b1"),
                              answer(500, boost::json::object()));
        const OrderDialogData fallback =
            runTask(loadOrderDialogData(m_fixture.client(), QStringLiteral("b1"), QStringLiteral("new")));
        QCOMPARE(fallback.statusName, QStringLiteral("new"));
        QVERIFY(!fallback.statusId);
    }

    void anOrderIsCheckedBeforeItIsSent_data() {
        QTest::addColumn<QString>("advance");
        QTest::addColumn<bool>("withMoment");
        QTest::addColumn<bool>("withStatus");
        QTest::addColumn<bool>("sent");
        QTest::newRow("advance equal to the total") << QStringLiteral("50000") << true << true << true;
        QTest::newRow("advance one som more") << QStringLiteral("50001") << true << true << false;
        QTest::newRow("no advance") << QString() << true << true << true;
        QTest::newRow("no delivery moment") << QString() << false << true << false;
        QTest::newRow("no starting status") << QString() << true << false << false;
    }
    void anOrderIsCheckedBeforeItIsSent() {
        QFETCH(QString, advance);
        QFETCH(bool, withMoment);
        QFETCH(bool, withStatus);
        QFETCH(bool, sent);
        m_fixture.server().on("POST", QStringLiteral("/api/waiting"), ok(true));
        TradeWindowBloc& bloc = counterWithCart(10);
        OrderDialogData data{
            {}, QStringLiteral("Qabul"), withStatus ? std::optional<QString>(QStringLiteral("s-b")) : std::nullopt};
        AddWaitingDialog dialog(bloc, m_fixture.tr(), data, &m_window);
        dialog.show();
        QTest::keyClicks(dialog.advanceBox(), advance);
        if (withMoment) {
            dialog.setDeliveryDate(QDate(2026, 3, 2));
            dialog.setDeliveryTime(QTime(14, 5, 33));
        }
        dialog.saveButton()->click();
        if (!sent) {
            QTest::qWait(100);
            QVERIFY(requestsTo("POST", QStringLiteral("/api/waiting")).isEmpty());
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.saveButton()->isEnabled());
            return;
        }
        QVERIFY(m_fixture.counter().waitForRequest("POST", QStringLiteral("/api/waiting")));
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const boost::json::object order = requestsTo("POST", QStringLiteral("/api/waiting")).first().json().as_object();
        QCOMPARE(order.at("advancePayment").as_double(), advance.isEmpty() ? 0.0 : advance.toDouble());
    }

    void aStoredOrderEmptiesTheCart() {
        m_fixture.server().on("POST", QStringLiteral("/api/waiting"), ok(true));
        TradeWindowBloc& bloc = counterWithCart(2);
        ProductForTradeModel unknown;
        unknown.name = QStringLiteral("Noma'lum");
        unknown.salePrice = 700;
        bloc.add(AddProduct{unknown, 1.0});
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.size() == 2; }));
        QList<TradeStatus> statuses;
        connect(&bloc, &toolkit::bloc::BlocBase::stateChanged, this, [&] { statuses.append(bloc.state().status); });
        AddWaitingDialog dialog(bloc, m_fixture.tr(),
                                OrderDialogData{{}, QStringLiteral("Qabul"), QStringLiteral("s-b")}, &m_window);
        dialog.show();
        QTest::keyClicks(dialog.noteBox(), QStringLiteral("  eshik oldiga  "));
        QTest::keyClicks(dialog.advanceBox(), QStringLiteral("3000"));
        dialog.setDeliveryDate(QDate(2026, 3, 2));
        dialog.setDeliveryTime(QTime(14, 5));
        dialog.saveButton()->click();
        QVERIFY(dialog.isSubmitting());
        QVERIFY(!dialog.saveButton()->isEnabled());
        // While the order is out the frame has no close button and Escape leaves it open.
        QVERIFY(!dialog.findChild<QToolButton*>(QStringLiteral("appDialogClose"))->isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QVERIFY(m_fixture.counter().waitForRequest("POST", QStringLiteral("/api/waiting")));
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.isEmpty(); }));
        QVERIFY(statuses.contains(TradeStatus::waitingSuccess));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const boost::json::object order = requestsTo("POST", QStringLiteral("/api/waiting")).first().json().as_object();
        QCOMPARE(order.at("dollar").as_string(), "SOM");
        QCOMPARE(order.at("gross").as_string(), "");
        QCOMPARE(order.at("branchId").as_string(), "b1");
        QCOMPARE(order.at("userId").as_string(), "u1");
        QCOMPARE(order.at("description").as_string(), "eshik oldiga");
        QCOMPARE(order.at("totalSum").as_double(), 10700.0);
        QCOMPARE(order.at("advancePayment").as_double(), 3000.0);
        QCOMPARE(order.at("quantity").as_double(), 3.0);
        QCOMPARE(order.at("deliveryDate").as_string(), "2026-03-02 14:05:00");
        QCOMPARE(order.at("status").as_string(), "Qabul");
        QCOMPARE(order.at("stepStatusId").as_string(), "s-b");
        const boost::json::array& lines = order.at("waitingProductDtoList").as_array();
        QCOMPARE(lines.size(), std::size_t(2));
        QCOMPARE(lines[0].as_object().at("productId").as_string(), "p1");
        QVERIFY(!lines[1].as_object().contains("productId"));
    }

    // The order form renames its title, captions, tiles and buttons when the language changes
    // while it is open; what was typed and chosen stays.
    void theOrderFormFollowsTheLanguage() {
        TradeWindowBloc& bloc = counterWithCart(1);
        AddWaitingDialog dialog(bloc, m_fixture.tr(), OrderDialogData{{}, QStringLiteral("Qabul"), std::nullopt},
                                &m_window);
        dialog.show();
        QTest::keyClicks(dialog.noteBox(), QStringLiteral("tez"));
        Tr& tr = m_fixture.tr();
        const QString language = tr.language();
        const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(dialog.title(), tr.text(QStringLiteral("add_order")));
        QStringList captions;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            captions << label->text();
        for (const char* key : {"note", "select_car", "status.title"})
            QVERIFY2(captions.contains(tr.text(QLatin1String(key))), key);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("orderDateText"))->text(),
                 tr.text(QStringLiteral("not_selected")));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("orderDateTile"))->text(),
                 tr.text(QStringLiteral("delivery_date")));
        QCOMPARE(dialog.saveButton()->text(), tr.text(QStringLiteral("save")));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("orderCancel"))->text(),
                 tr.text(QStringLiteral("cancel")));
        QCOMPARE(dialog.noteBox()->text(), QStringLiteral("tez"));
        QVERIFY(tr.text(QStringLiteral("add_order")) != QStringLiteral("add_order"));
    }

    // The delivery time in the current locale's time form, which follows the interface language.
    void theOrderTimeIsInTheLocalesForm_data() {
        QTest::addColumn<QLocale::Language>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Russian") << QLocale::Russian << "14:05";
        QTest::newRow("English") << QLocale::English << "2:05 PM";
    }
    void theOrderTimeIsInTheLocalesForm() {
        QFETCH(QLocale::Language, language);
        QFETCH(QString, shown);
        const QLocale before;
        QLocale::setDefault(QLocale(language));
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        TradeWindowBloc& bloc = counterWithCart(1);
        AddWaitingDialog dialog(bloc, m_fixture.tr(), OrderDialogData{{}, QStringLiteral("Qabul"), std::nullopt},
                                &m_window);
        dialog.setDeliveryTime(QTime(14, 5));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("orderTimeText"))->text(), shown);
    }

    void anOrderOfADollarSaleIsLabelledInDollars() {
        m_fixture.server().on("POST", QStringLiteral("/api/waiting"), ok(true));
        TradeWindowBloc& bloc = loaded();
        bloc.add(DollarToggled{true});
        // 256 000 som or 20 dollars a piece: the dollar sale counts the dollars.
        ProductForTradeModel phone = productModel("p7", "Telefon", 256000);
        phone.salePriceDollar = 20;
        bloc.add(AddProduct{phone, 1.0});
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.totalSum() == 20.0; }));
        m_fixture.server().clearRequests();
        AddWaitingDialog dialog(bloc, m_fixture.tr(),
                                OrderDialogData{{}, QStringLiteral("Qabul"), QStringLiteral("s-b")}, &m_window);
        dialog.show();
        dialog.setDeliveryDate(QDate(2026, 3, 2));
        dialog.setDeliveryTime(QTime(9, 0));
        dialog.saveButton()->click();
        QVERIFY(m_fixture.counter().waitForRequest("POST", QStringLiteral("/api/waiting")));
        const boost::json::object order = requestsTo("POST", QStringLiteral("/api/waiting")).first().json().as_object();
        QCOMPARE(order.at("dollar").as_string(), "DOLLAR");
        QCOMPARE(order.at("totalSum").as_double(), 20.0);
        QCOMPARE(order.at("waitingProductDtoList").as_array()[0].as_object().at("totalPrice").as_double(), 20.0);
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.isEmpty(); }));
    }

    void aRefusedOrderKeepsTheDialogAndTheCart() {
        m_fixture.server().on("POST", QStringLiteral("/api/waiting"),
                              answer(400, boost::json::object{{"success", false}}));
        TradeWindowBloc& bloc = counterWithCart(2);
        AddWaitingDialog dialog(bloc, m_fixture.tr(),
                                OrderDialogData{{}, QStringLiteral("Qabul"), QStringLiteral("s-b")}, &m_window);
        dialog.show();
        dialog.setDeliveryDate(QDate(2026, 3, 2));
        dialog.setDeliveryTime(QTime(9, 0));
        dialog.saveButton()->click();
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.status == TradeStatus::failure; }));
        QTRY_VERIFY(dialog.saveButton()->isEnabled());
        QVERIFY(dialog.isVisible());
        QCOMPARE(bloc.state().selectedProducts.size(), 1);
    }

    // An order with an advance whose answer is lost is booked once, however often "save" is
    // pressed: the branch's orders tell whether the server took it; while they cannot be read
    // the dialog says so, keeps the form and the cart, and sends nothing.
    void aLostOrderIsBookedOnce_data() {
        QTest::addColumn<QList<AnswerLoss>>("lost");
        QTest::addColumn<int>("unreadablePresses");  // the first presses find the orders unreadable
        QTest::addColumn<int>("presses");            // until the order is stored
        QTest::addColumn<int>("posts");
        QTest::newRow("stored, then dropped") << QList<AnswerLoss>{AnswerLoss::DropAfterStoring} << 0 << 1 << 1;
        QTest::newRow("stored, then cut") << QList<AnswerLoss>{AnswerLoss::CutAfterStoring} << 0 << 1 << 1;
        QTest::newRow("dropped before storing") << QList<AnswerLoss>{AnswerLoss::DropBeforeStoring} << 0 << 2 << 2;
        QTest::newRow("stored, dropped, the orders unreadable")
            << QList<AnswerLoss>{AnswerLoss::DropAfterStoring} << 2 << 3 << 1;
        QTest::newRow("dropped before storing, the orders unreadable, then stored and cut")
            << QList<AnswerLoss>{AnswerLoss::DropBeforeStoring, AnswerLoss::CutAfterStoring} << 1 << 2 << 2;
    }
    void aLostOrderIsBookedOnce() {
        QFETCH(QList<AnswerLoss>, lost);
        QFETCH(int, unreadablePresses);
        QFETCH(int, presses);
        QFETCH(int, posts);
        OrderBook book;
        book.lost = lost;
        book.route(m_fixture.server());
        // The book's routes end with it.
        const auto unroute = qScopeGuard([this] {
            m_fixture.server().on("POST", QStringLiteral("/api/waiting"), ok(true));
            m_fixture.server().on("GET", QStringLiteral("/api/v1/waiting-query/b1"), FakeResponse::drop());
        });
        TradeWindowBloc& bloc = counterWithCart(2);
        AddWaitingDialog dialog(bloc, m_fixture.tr(),
                                OrderDialogData{{}, QStringLiteral("Qabul"), QStringLiteral("s-b")}, &m_window);
        dialog.show();
        QTest::keyClicks(dialog.noteBox(), QStringLiteral("ertalab"));
        QTest::keyClicks(dialog.advanceBox(), QStringLiteral("4000"));
        dialog.setDeliveryDate(QDate(2026, 3, 2));
        dialog.setDeliveryTime(QTime(9, 0));
        const QString unknown = m_fixture.tr().text(QStringLiteral("lost_answer.outcome_unknown"));
        for (int press = 1; press <= presses; ++press) {
            book.readsDropped = press <= unreadablePresses;
            dialog.saveButton()->click();
            if (press == presses)
                break;
            QTRY_VERIFY(dialog.saveButton()->isEnabled());
            QVERIFY(dialog.isVisible());
            const auto* notice = dialog.findChild<QLabel*>(QStringLiteral("appNotice"));
            QVERIFY(notice);
            QCOMPARE(notice->text() == unknown, book.readsDropped);
            QCOMPARE(dialog.advanceBox()->text(), QStringLiteral("4000"));
            QCOMPARE(bloc.state().selectedProducts.size(), 1);
        }
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.isEmpty(); }));
        QCOMPARE(book.orders.size(), std::size_t(1));
        QCOMPARE(book.orders[0].at("advancePayment").as_double(), 4000.0);
        QCOMPARE(requestsTo("POST", QStringLiteral("/api/waiting")).size(), posts);
    }

    void anOrderPutBackIntoTheCartCutsTheSubMeasurement() {
        TradeWindowBloc& bloc = loaded();
        WaitingModel order;
        WaitingProductGetDtoList line;
        line.productId = QStringLiteral("p1");
        line.productName = QStringLiteral("Non");
        line.salePrice = 5000;
        line.quantity = 2;
        line.totalPrice = 10000;
        line.subMeasurementValue = 2.9;
        order.waitingProductGetDtoList = {line};
        bloc.add(ResetWaiting{order});
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.size() == 1; }));
        const ProductTraderDto cart = bloc.state().selectedProducts.first();
        QCOMPARE(cart.subMeasurementValue, qint64(2));
        QCOMPARE(cart.totalSalePrice, 10000.0);
        QCOMPARE(cart.tradedQuantity, 2.0);
    }

    // --- cashbox --------------------------------------------------------------------------

    void theCashboxStatusIsReadFromEitherShape_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("open");
        QTest::newRow("bare true") << QByteArray("true") << 200 << true;
        QTest::newRow("object true") << QByteArray(R"({"success":true,"object":true})") << 200 << true;
        QTest::newRow("object false") << QByteArray(R"({"success":true,"object":false})") << 200 << false;
        QTest::newRow("refused") << QByteArray(R"({"success":false})") << 404 << false;
        QTest::newRow("server error") << QByteArray("{}") << 500 << false;
    }
    void theCashboxStatusIsReadFromEitherShape() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, open);
        m_fixture.server().on("GET", QStringLiteral("/api/cashbox/status/b1"), FakeResponse::json(status, body));
        CashboxService service(m_fixture.client());
        QCOMPARE(runTask(service.getCashboxStatus(QStringLiteral("b1"))), open);
    }

    void theCounterFollowsTheCashboxStatus() {
        m_fixture.server().on("GET", QStringLiteral("/api/cashbox/status/b1"),
                              FakeResponse::json(200, QByteArray("true")));
        TradeWindowBloc& bloc = loaded();
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.isCashboxOpen; }));
        m_fixture.server().on("GET", QStringLiteral("/api/cashbox/status/b1"),
                              FakeResponse::json(200, QByteArray("false")));
    }

    void aPersonalCloseStoresTheCommentOnTheLastReport_data() {
        QTest::addColumn<std::optional<QString>>("comment");
        QTest::addColumn<bool>("described");
        QTest::newRow("with a comment") << std::optional<QString>(QStringLiteral("kassa tekshirildi")) << true;
        QTest::newRow("without") << std::optional<QString>() << false;
    }
    void aPersonalCloseStoresTheCommentOnTheLastReport() {
        QFETCH(std::optional<QString>, comment);
        QFETCH(bool, described);
        m_fixture.server().on("GET", QStringLiteral("/api/cashbox/status/b1"),
                              FakeResponse::json(200, QByteArray("true")));
        TradeWindowBloc& bloc = loaded();
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.isCashboxOpen; }));
        m_fixture.server().on("GET", QStringLiteral("/api/cashbox/status/b1"),
                              FakeResponse::json(200, QByteArray("false")));
        m_fixture.server().on("POST", QStringLiteral("/api/cashbox/close/b1"), ok(boost::json::object{{"id", 9}}));
        m_fixture.server().on("GET", QStringLiteral("/api/cashbox/last-report/b1"),
                              ok(boost::json::object{{"id", "r-77"}}));
        m_fixture.server().route("POST", Match::Prefix, QStringLiteral("/api/cashbox/update-description/"), ok(true));
        m_fixture.server().clearRequests();
        bloc.add(CloseCashboxRequested{comment});
        QVERIFY(m_fixture.waitFor(
            bloc, [](const TradeWindowState& s) { return s.status == TradeStatus::initial && !s.isCashboxOpen; }));
        QVERIFY(m_fixture.counter().waitForRequest("GET", QStringLiteral("/api/cashbox/status/b1")));
        QCOMPARE(requestsTo("POST", QStringLiteral("/api/cashbox/close/b1")).size(), 1);
        QCOMPARE(requestsTo("GET", QStringLiteral("/api/cashbox/last-report/b1")).size(), described ? 1 : 0);
        const QList<RecordedRequest> descriptions =
            requestsTo("POST", QStringLiteral("/api/cashbox/update-description/r-77"));
        QCOMPARE(descriptions.size(), described ? 1 : 0);
        if (described)
            QCOMPARE(descriptions.first().queryValue(QStringLiteral("description")), *comment);
    }

    void aCloseAllAnswerWithoutAnIdStoresNoComment() {
        TradeWindowBloc& bloc = loaded();
        m_fixture.server().on("POST", QStringLiteral("/api/cashbox/close-all/b1"),
                              ok(boost::json::object{{"closed", 3}}));
        m_fixture.server().clearRequests();
        bloc.add(CloseAllCashboxRequested{QStringLiteral("hammasi")});
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.status == TradeStatus::initial; }));
        QCOMPARE(requestsTo("POST", QStringLiteral("/api/cashbox/close-all/b1")).size(), 1);
        QTest::qWait(50);
        for (const RecordedRequest& request : m_fixture.server().requests())
            QVERIFY(!request.path.startsWith(QStringLiteral("/api/cashbox/update-description/")));
    }

    void aRefusedCloseIsAFailure_data() {
        QTest::addColumn<bool>("all");
        QTest::addColumn<FakeResponse>("refusal");
        QTest::addColumn<QString>("error");
        const boost::json::object refused{{"success", false}, {"message", "Kassa yopilmagan"}};
        QTest::newRow("personal, 400") << false << answer(400, refused) << QStringLiteral("Kassa yopilmagan");
        QTest::newRow("personal, success false") << false << answer(200, refused) << QStringLiteral("Kassa yopilmagan");
        QTest::newRow("all, 403") << true << answer(403, refused)
                                  << QStringLiteral("Barcha kassalarni yopishda xatolik: Kassa yopilmagan");
        // A proxy's page closed nothing, and its status says nothing to the seller.
        const FakeResponse proxyPage =
            FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html");
        QTest::newRow("personal, a proxy's page") << false << proxyPage << QStringLiteral("Server bilan aloqa yo‘q");
        QTest::newRow("all, a proxy's page")
            << true << proxyPage << QStringLiteral("Barcha kassalarni yopishda xatolik: Server bilan aloqa yo‘q");
    }
    void aRefusedCloseIsAFailure() {
        QFETCH(bool, all);
        QFETCH(FakeResponse, refusal);
        QFETCH(QString, error);
        m_fixture.server().on("GET", QStringLiteral("/api/cashbox/status/b1"),
                              FakeResponse::json(200, QByteArray("true")));
        TradeWindowBloc& bloc = loaded();
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.isCashboxOpen; }));
        m_fixture.server().on("POST", QStringLiteral("/api/cashbox/close/b1"), refusal);
        m_fixture.server().on("POST", QStringLiteral("/api/cashbox/close-all/b1"), refusal);
        // An unreadable answer is looked up: the history does not hold the shift.
        m_fixture.server().on("GET", QStringLiteral("/api/cashbox/history-list"),
                              ok(boost::json::object{{"history", boost::json::array()}}));
        if (all)
            bloc.add(CloseAllCashboxRequested{std::nullopt, openShift()});
        else
            bloc.add(CloseCashboxRequested{std::nullopt, openShift()});
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.status == TradeStatus::failure; }));
        QCOMPARE(bloc.state().errorText, error);
        QVERIFY(bloc.state().isCashboxOpen);
        m_fixture.server().on("GET", QStringLiteral("/api/cashbox/status/b1"),
                              FakeResponse::json(200, QByteArray("false")));
    }

    // A close whose answer is lost closes the shift once, however often it is asked for, from
    // this counter or the counter opened again: the history of closed shifts tells whether the
    // server took it; while it cannot be read, or the report shown names no opening, the counter
    // says so and sends nothing.
    void aLostCloseClosesOnce_data() {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QList<AnswerLoss>>("lost");
        QTest::addColumn<int>("unreadablePresses");  // the first presses find the history unreadable
        QTest::addColumn<int>("presses");            // until the shift is closed
        QTest::addColumn<int>("posts");
        QTest::addColumn<bool>("reopened");  // every press after the first from the counter opened again
        QTest::newRow("personal, stored, then dropped")
            << false << QList<AnswerLoss>{AnswerLoss::DropAfterStoring} << 0 << 1 << 1 << false;
        QTest::newRow("all, stored, then cut")
            << true << QList<AnswerLoss>{AnswerLoss::CutAfterStoring} << 0 << 1 << 1 << false;
        QTest::newRow("personal, dropped before storing")
            << false << QList<AnswerLoss>{AnswerLoss::DropBeforeStoring} << 0 << 2 << 2 << false;
        QTest::newRow("all, dropped before storing")
            << true << QList<AnswerLoss>{AnswerLoss::DropBeforeStoring} << 0 << 2 << 2 << false;
        QTest::newRow("personal, stored, dropped, the history unreadable")
            << false << QList<AnswerLoss>{AnswerLoss::DropAfterStoring} << 2 << 3 << 1 << false;
        QTest::newRow("all, dropped before storing, the history unreadable, then stored and cut")
            << true << QList<AnswerLoss>{AnswerLoss::DropBeforeStoring, AnswerLoss::CutAfterStoring} << 1 << 2 << 2
            << false;
        // A 5xx says nothing of whether the shift was closed: it is looked up as a dropped answer.
        QTest::newRow("personal, stored, then a proxy's 504")
            << false << QList<AnswerLoss>{AnswerLoss::GatewayTimeoutAfterStoring} << 0 << 1 << 1 << false;
        QTest::newRow("all, not stored, the server's 500")
            << true << QList<AnswerLoss>{AnswerLoss::ServerErrorBeforeStoring} << 0 << 2 << 2 << false;
        QTest::newRow("all, stored, a proxy's 504, the history unreadable, the counter opened again")
            << true << QList<AnswerLoss>{AnswerLoss::GatewayTimeoutAfterStoring} << 1 << 2 << 1 << true;
        QTest::newRow("personal, not stored, the server's 500, the counter opened again")
            << false << QList<AnswerLoss>{AnswerLoss::ServerErrorBeforeStoring} << 0 << 2 << 2 << true;
    }
    void aLostCloseClosesOnce() {
        QFETCH(bool, all);
        QFETCH(QList<AnswerLoss>, lost);
        QFETCH(int, unreadablePresses);
        QFETCH(int, presses);
        QFETCH(int, posts);
        QFETCH(bool, reopened);
        CashDesk desk;
        desk.lost = lost;
        TradeWindowBloc* bloc = &loaded();
        desk.route(m_fixture.server());
        const auto unroute = qScopeGuard([this] {
            m_fixture.server().on("POST", QStringLiteral("/api/cashbox/close/b1"), ok(boost::json::object{}));
            m_fixture.server().on("POST", QStringLiteral("/api/cashbox/close-all/b1"), ok(boost::json::object{}));
            m_fixture.server().on("GET", QStringLiteral("/api/cashbox/history-list"), FakeResponse::drop());
        });
        m_fixture.server().clearRequests();
        int finished = 0;
        QList<TradeStatus> outcomes;
        QMetaObject::Connection watching;
        const auto watch = [&] {
            watching = connect(bloc, &toolkit::bloc::BlocBase::stateChanged, this, [&] {
                const TradeStatus status = bloc->state().status;
                if (status == TradeStatus::failure || status == TradeStatus::success) {
                    ++finished;
                    outcomes << status;
                }
            });
        };
        watch();
        const auto unwatch = qScopeGuard([&watching] { disconnect(watching); });
        for (int press = 1; press <= presses; ++press) {
            desk.readsDropped = press <= unreadablePresses;
            if (press > 1 && reopened) {
                disconnect(watching);
                bloc = &loaded();
                watch();
            }
            if (all)
                bloc->add(CloseAllCashboxRequested{std::nullopt, openShift()});
            else
                bloc->add(CloseCashboxRequested{std::nullopt, openShift()});
            QTRY_COMPARE(finished, press);
            if (press == presses)
                break;
            QCOMPARE(outcomes.last(), TradeStatus::failure);
            QCOMPARE(bloc->state().errorText == QLatin1String("lost_answer.outcome_unknown"), desk.readsDropped);
        }
        QCOMPARE(outcomes.last(), TradeStatus::success);
        QVERIFY(!bloc->state().isCashboxOpen);
        std::size_t closed = 0;
        for (const boost::json::value& row : desk.history)
            closed += row.at("branchName").as_string() == "Markaz";
        QCOMPARE(closed, std::size_t(1));
        const QString path =
            all ? QStringLiteral("/api/cashbox/close-all/b1") : QStringLiteral("/api/cashbox/close/b1");
        QCOMPARE(requestsTo("POST", path).size(), posts);
    }

    // Without an opening in the report shown, nothing tells whether a close whose answer was
    // lost was taken: it stays unknown and is not sent again.
    void aLostCloseOfAShiftWithoutAnOpeningIsNotSentAgain() {
        CashDesk desk;
        desk.lost = {AnswerLoss::DropBeforeStoring};
        TradeWindowBloc& bloc = loaded();
        desk.route(m_fixture.server());
        const auto unroute = qScopeGuard([this] {
            m_fixture.server().on("POST", QStringLiteral("/api/cashbox/close/b1"), ok(boost::json::object{}));
            m_fixture.server().on("GET", QStringLiteral("/api/cashbox/history-list"), FakeResponse::drop());
        });
        m_fixture.server().clearRequests();
        boost::json::object report = openShift();
        report.erase("openDate");
        for (int press = 1; press <= 2; ++press) {
            bloc.add(CloseCashboxRequested{std::nullopt, report});
            QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) {
                return s.status == TradeStatus::failure && s.errorText == QLatin1String("lost_answer.outcome_unknown");
            }));
            bloc.add(ClearError{});
            QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.errorText.isEmpty(); }));
        }
        QCOMPARE(requestsTo("POST", QStringLiteral("/api/cashbox/close/b1")).size(), 1);
    }

    void theCloseCommentIsStoredOnlyWhenTheServerSaysSo_data() {
        QTest::addColumn<FakeResponse>("reply");
        QTest::addColumn<bool>("stored");
        QTest::newRow("success true") << answer(200, boost::json::object{{"success", true}}) << true;
        QTest::newRow("success false") << answer(200, boost::json::object{{"success", false}}) << false;
        QTest::newRow("an object without success") << answer(200, boost::json::object{{"id", 1}}) << false;
        QTest::newRow("no object, 200") << FakeResponse::empty(200) << true;
        QTest::newRow("no object, 404") << FakeResponse::empty(404) << false;
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html") << false;
        QTest::newRow("server error") << answer(500, boost::json::object{{"success", true}}) << false;
    }
    void theCloseCommentIsStoredOnlyWhenTheServerSaysSo() {
        QFETCH(FakeResponse, reply);
        QFETCH(bool, stored);
        m_fixture.server().on("POST", QStringLiteral("/api/cashbox/update-description/r-5"), reply);
        CashboxService service(m_fixture.client());
        QCOMPARE(runTask(service.updateCashboxDescription(QStringLiteral("r-5"), QStringLiteral("izoh"))), stored);
    }

    void withoutABranchTheCashboxEventsChangeNothing() {
        TradeWindowBloc bloc(m_fixture.client(), std::nullopt, m_fixture.customers(), m_fixture.products(),
                             m_fixture.trades(), m_fixture.users());
        const TradeWindowState before = bloc.state();
        bloc.add(CheckCashboxStatus{});
        bloc.add(CloseCashboxRequested{QStringLiteral("x")});
        bloc.add(CloseAllCashboxRequested{std::nullopt});
        QTest::qWait(100);
        QVERIFY(bloc.state() == before);
        QVERIFY(m_fixture.server().requests().isEmpty());
    }

    void theShiftHistorySendsOnlyTheDatesGiven() {
        m_fixture.server().on("GET", QStringLiteral("/api/cashbox/history-list"),
                              ok(boost::json::object{{"history", boost::json::array()}}));
        CashboxService service(m_fixture.client());
        const boost::json::object page =
            runTask(service.getHistory(QStringLiteral("biz1"), std::nullopt, 2, std::nullopt));
        QVERIFY(page.contains("history"));
        const RecordedRequest sent = requestsTo("GET", QStringLiteral("/api/cashbox/history-list")).first();
        QCOMPARE(sent.rawQuery, QByteArray("businessId=biz1&page=2&size=10"));
        runTask(service.getHistory(QStringLiteral("biz1"), 2000, 0, 1000));
        QCOMPARE(requestsTo("GET", QStringLiteral("/api/cashbox/history-list")).last().rawQuery,
                 QByteArray("businessId=biz1&page=0&size=10&start=1000&end=2000"));
    }

    void theCloseFlowPreviewsTheReportBeforeClosing() {
        TradeWindowBloc& bloc = loaded();
        m_fixture.server().on("GET", QStringLiteral("/api/cashbox/current-report/b1"),
                              ok(boost::json::object{{"id", "r-1"}, {"totalSum", 150000.0}}));
        m_fixture.server().on("POST", QStringLiteral("/api/cashbox/close/b1"), ok(boost::json::object{{"id", "r-1"}}));
        m_fixture.server().on("GET", QStringLiteral("/api/cashbox/last-report/b1"),
                              ok(boost::json::object{{"id", "r-1"}}));
        m_fixture.server().route("POST", Match::Prefix, QStringLiteral("/api/cashbox/update-description/"), ok(true));
        showCashboxCloseDialog(&m_window, bloc, m_fixture.client(), m_fixture.tr(), m_fixture.formats().formatter());
        QDialog* mode = shownDialog("cashboxModeDialog");
        QVERIFY(mode);
        // "Yo'q" in the confirmation returns to the mode dialog.
        button(mode, "cashboxModeAll")->click();
        QDialog* confirm = mode->findChild<QDialog*>(QStringLiteral("cashboxConfirmDialog"));
        QVERIFY(confirm && confirm->isVisible());
        button(confirm, "cashboxConfirmNo")->click();
        QVERIFY(mode->isVisible());
        QVERIFY(requestsTo("POST", QStringLiteral("/api/cashbox/close/b1")).isEmpty());

        button(mode, "cashboxModePersonal")->click();
        QTRY_VERIFY(shownDialog("cashboxReportDialog"));
        auto* report = shownDialog<CashboxReportDialog>("cashboxReportDialog");
        QVERIFY(report);
        QVERIFY(requestsTo("POST", QStringLiteral("/api/cashbox/close/b1")).isEmpty());
        QTest::keyClicks(report->commentBox(), QStringLiteral("  oxiri  "));
        button(report, "cashboxReportConfirm")->click();
        QVERIFY(m_fixture.counter().waitForRequest("POST", QStringLiteral("/api/cashbox/update-description/r-1")));
        QCOMPARE(requestsTo("POST", QStringLiteral("/api/cashbox/update-description/r-1"))
                     .first()
                     .queryValue(QStringLiteral("description")),
                 QStringLiteral("oxiri"));
    }

    void anEmptyReportClosesNothing() {
        TradeWindowBloc& bloc = loaded();
        m_fixture.server().on("GET", QStringLiteral("/api/cashbox/current-report-all/b1"), ok(nullptr));
        showCashboxCloseDialog(&m_window, bloc, m_fixture.client(), m_fixture.tr(), m_fixture.formats().formatter());
        QDialog* mode = shownDialog("cashboxModeDialog");
        QVERIFY(mode);
        button(mode, "cashboxModeAll")->click();
        QDialog* confirm = mode->findChild<QDialog*>(QStringLiteral("cashboxConfirmDialog"));
        button(confirm, "cashboxConfirmView")->click();
        QTRY_VERIFY(shownDialog("cashboxErrorDialog"));
        QDialog* error = shownDialog("cashboxErrorDialog");
        QCOMPARE(error->findChild<QLabel*>(QStringLiteral("cashboxErrorMessage"))->text(),
                 QStringLiteral("The branch has no open cash desk or report data"));
        button(error, "cashboxErrorClose")->click();
        QVERIFY(requestsTo("POST", QStringLiteral("/api/cashbox/close-all/b1")).isEmpty());
    }

    // --- customer picker ------------------------------------------------------------------

    void aCardCarriesTheCustomerId_data() {
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<QString>("id");
        QTest::newRow("json with a number") << QStringLiteral(R"({"id": 42, "name": "Ali"})") << QStringLiteral("42");
        QTest::newRow("json with a text") << QStringLiteral(R"({"id": "c-9"})") << QStringLiteral("9");
        QTest::newRow("json without id") << QStringLiteral(R"({"name": "Ali"})")
                                         << QStringLiteral(R"({"name": "Ali"})");
        QTest::newRow("broken json") << QStringLiteral("{id") << QStringLiteral("{id");
        QTest::newRow("letters and a number") << QStringLiteral("  MIJOZ-0042 ") << QStringLiteral("0042");
        QTest::newRow("identifier ending in digits") << QStringLiteral("3f2a9c1e-7b4d-4e8a-9c2f-1a2b3c4d5e67")
                                                     << QStringLiteral("3f2a9c1e-7b4d-4e8a-9c2f-1a2b3c4d5e67");
        QTest::newRow("no digits at the end") << QStringLiteral("mijoz") << QStringLiteral("mijoz");
        QTest::newRow("blank") << QStringLiteral("   ") << QString();
    }
    void aCardCarriesTheCustomerId() {
        QFETCH(QString, scanned);
        QFETCH(QString, id);
        QCOMPARE(customerIdFromQr(scanned), id);
    }

    void typingWithoutABranchSendsNothing() {
        TradeWindowBloc bloc(m_fixture.client(), std::nullopt, m_fixture.customers(), m_fixture.products(),
                             m_fixture.trades(), m_fixture.users());
        CustomerDropDown picker(bloc, m_fixture.customers(), m_fixture.tr(), m_fixture.formats(), {});
        QTest::keyClicks(picker.field(), QStringLiteral("Al"));
        QTest::qWait(100);
        QVERIFY(m_fixture.server().requests().isEmpty());
        QCOMPARE(picker.results()->count(), 0);
    }

    void theNewestSearchIsShown() {
        TradeWindowBloc& bloc = loaded();
        m_fixture.server().route("GET", Match::Exact, QStringLiteral("/api/customer/izla/search"),
                                 [](const RecordedRequest& r) {
                                     const QString text = r.queryValue(QStringLiteral("search"));
                                     boost::json::array found{boost::json::object{{"id", "c-" + text.toStdString()},
                                                                                  {"name", text.toStdString()},
                                                                                  {"debt", 1500.7},
                                                                                  {"cashback", 20.2}}};
                                     FakeResponse response = FakeResponse::json(200, boost::json::value(found));
                                     // The first keystroke's answer comes last.
                                     if (text == QStringLiteral("A"))
                                         response.withDelay(std::chrono::milliseconds(400));
                                     return response;
                                 });
        Tr& tr = m_fixture.tr();
        const QString language = tr.language();
        const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        CustomerDropDown picker(bloc, m_fixture.customers(), tr, m_fixture.formats(), {});
        QTest::keyClicks(picker.field(), QStringLiteral("A"));
        QTest::keyClicks(picker.field(), QStringLiteral("l"));
        QTRY_COMPARE(picker.results()->count(), 1);
        QCOMPARE(picker.results()->item(0)->text(), QStringLiteral("Al\nQarzdorlik: 1 501 so'm    Cashback: 20"));
        QTest::qWait(600);
        QCOMPARE(picker.results()->item(0)->text().section(u'\n', 0, 0), QStringLiteral("Al"));
        QVERIFY(!picker.isSearching());
    }

    // An open list is written anew in a number format chosen while it is shown: whole amounts,
    // grouped as the format groups.
    void searchResultsFollowTheNumberFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("shown");
        QTest::newRow("space, dot") << NumberFormatOption::spaceDot2 << "Ali\nQarzdorlik: 1 250 001 so'm    Cashback: 12 000";
        QTest::newRow("dot, comma") << NumberFormatOption::dotComma2 << "Ali\nQarzdorlik: 1.250.001 so'm    Cashback: 12.000";
        QTest::newRow("comma, dot") << NumberFormatOption::commaDot2 << "Ali\nQarzdorlik: 1,250,001 so'm    Cashback: 12,000";
        QTest::newRow("no fraction") << NumberFormatOption::space0 << "Ali\nQarzdorlik: 1 250 001 so'm    Cashback: 12 000";
    }

    void searchResultsFollowTheNumberFormat() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, shown);
        TradeWindowBloc& bloc = loaded();
        m_fixture.server().route(
            "GET", Match::Exact, QStringLiteral("/api/customer/izla/search"),
            FakeResponse::json(200, boost::json::value(boost::json::array{boost::json::object{
                                        {"id", "c1"}, {"name", "Ali"}, {"debt", 1250000.6}, {"cashback", 12000.0}}})));
        Tr& tr = m_fixture.tr();
        const QString language = tr.language();
        const auto restore = qScopeGuard([this, &tr, language] {
            tr.setLanguage(language);
            m_fixture.setFormat(NumberFormatOption::spaceDot2);
        });
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        m_fixture.setFormat(option == NumberFormatOption::dotComma2 ? NumberFormatOption::commaDot2
                                                                     : NumberFormatOption::dotComma2);
        CustomerDropDown picker(bloc, m_fixture.customers(), tr, m_fixture.formats(), {});
        QTest::keyClicks(picker.field(), QStringLiteral("Ali"));
        QTRY_COMPARE(picker.results()->count(), 1);
        QTRY_VERIFY(!picker.isSearching());
        m_fixture.setFormat(option);
        QCOMPARE(picker.results()->item(0)->text(), shown);
    }

    // A listed customer's debt and cashback are whole numbers with the unit of the interface
    // language, and an open list is rewritten when the language changes.
    void searchResultsFollowTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("uz") << "uz"
                            << "Ali\nQarzdorlik: 1 501 so'm    Cashback: 20";
        QTest::newRow("ru") << "ru"
                            << "Ali\nДолг: 1 501 сум    Кэшбэк: 20";
        QTest::newRow("en") << "en"
                            << "Ali\nDebt: 1 501 UZS    Cashback: 20";
    }

    void searchResultsFollowTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        TradeWindowBloc& bloc = loaded();
        m_fixture.server().route(
            "GET", Match::Exact, QStringLiteral("/api/customer/izla/search"),
            FakeResponse::json(200, boost::json::value(boost::json::array{boost::json::object{
                                        {"id", "c1"}, {"name", "Ali"}, {"debt", 1500.7}, {"cashback", 20.2}}})));
        Tr& tr = m_fixture.tr();
        const QString before = tr.language();
        const auto restore = qScopeGuard([&tr, before] { tr.setLanguage(before); });
        QVERIFY(tr.setLanguage(language == QStringLiteral("uz") ? QStringLiteral("en") : QStringLiteral("uz")));
        CustomerDropDown picker(bloc, m_fixture.customers(), tr, m_fixture.formats(), {});
        QTest::keyClicks(picker.field(), QStringLiteral("Ali"));
        QTRY_COMPARE(picker.results()->count(), 1);
        QTRY_VERIFY(!picker.isSearching());
        QVERIFY(tr.setLanguage(language));
        QCOMPARE(picker.results()->item(0)->text(), shown);
    }

    // The seller types a name, the branch's matches come back and one is picked: the sale
    // then holds that customer's whole record, and a partly paid sale goes on its debt.
    void aPickedSearchResultIsTheSaleCustomer() {
        TradeWindowBloc& bloc = counterWithCart(1);
        m_fixture.server().route("GET", Match::Exact, QStringLiteral("/api/customer/izla/search"),
                                 FakeResponse::json(
                                     200, boost::json::value(boost::json::array{
                                              boost::json::object{{"id", "c7"},
                                                                  {"name", "Ali"},
                                                                  {"toliqism", "Akbar"},
                                                                  {"familya", "Valiyev"},
                                                                  {"debt", 250000.0},
                                                                  {"cashback", 1200.0}},
                                              boost::json::object{{"id", "c8"}, {"name", "Alisher"}}})));
        m_fixture.server().on("GET", QStringLiteral("/api/customer/c7"),
                              ok(boost::json::object{{"id", "c7"},
                                                     {"name", "Ali"},
                                                     {"toliqism", "Akbar"},
                                                     {"familya", "Valiyev"},
                                                     {"phoneNumber", "+998901112233"},
                                                     {"debt", 250000.0}}));
        std::optional<std::optional<CustomerTradeModel>> told;
        Tr& tr = m_fixture.tr();
        const QString language = tr.language();
        const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        CustomerDropDown picker(bloc, m_fixture.customers(), tr, m_fixture.formats(), {},
                                [&told](const std::optional<CustomerTradeModel>& customer) { told = customer; });
        picker.resize(400, 300);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));

        QTest::keyClicks(picker.field(), QStringLiteral("Ali"));
        // Every keystroke asks the chosen branch; the last one with the whole text. The asks go
        // out over parallel connections, so they need not arrive in the order typed.
        QVERIFY(m_fixture.counter().waitForRequest("GET", QStringLiteral("/api/customer/izla/search"), 3));
        QList<QByteArray> asked;
        for (const RecordedRequest& request : requestsTo("GET", QStringLiteral("/api/customer/izla/search")))
            asked << request.target;
        QVERIFY2(asked.contains(QByteArray("/api/customer/izla/search?branchId=b1&search=Ali")), asked.join(' '));
        QTRY_VERIFY(!picker.isSearching());
        QListWidget* list = picker.results();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Ali\nQarzdorlik: 250 000 so'm    Cashback: 1 200"));
        QVERIFY(!bloc.state().customer);

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return s.customer.has_value(); }));
        const CustomerTradeModel customer = *bloc.state().customer;
        QCOMPARE(customer.id, QStringLiteral("c7"));
        QCOMPARE(customer.name, QStringLiteral("Ali"));
        QCOMPARE(customer.familya, QStringLiteral("Valiyev"));
        QCOMPARE(customer.phoneNumber, QStringLiteral("+998901112233"));
        QCOMPARE(customer.debt, 250000.0);
        QCOMPARE(requestsTo("GET", QStringLiteral("/api/customer/c7")).size(), 1);
        QVERIFY(told && *told && (*told)->id == QStringLiteral("c7"));
        QCOMPARE(list->count(), 0);
        QVERIFY(list->isHidden());
        // What the box shows is the sale's customer.
        QTRY_COMPARE(picker.field()->text(), customer.name);

        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 2000, false});
        bloc.add(ManyPaymentsSubmited{QString(), false, false});
        QVERIFY(m_fixture.counter().waitForRequest("POST", QStringLiteral("/api/trade")));
        const boost::json::object sale = requestsTo("POST", QStringLiteral("/api/trade")).first().json().as_object();
        QCOMPARE(sale.at("customerId"), boost::json::value("c7"));
        // The 3 000 left unpaid is written on the picked customer.
        QVERIFY(m_fixture.counter().waitForRequest("POST", QStringLiteral("/api/customer/repayment/c7")));
        const boost::json::value debt =
            requestsTo("POST", QStringLiteral("/api/customer/repayment/c7")).first().json().at("repayment");
        QCOMPARE(debt.to_number<double>(), -3000.0);
    }

    void typingDropsTheChosenCustomer() {
        TradeWindowBloc& bloc = loaded();
        m_fixture.server().route("GET", Match::Exact, QStringLiteral("/api/customer/izla/search"),
                                 FakeResponse::json(200, boost::json::value(boost::json::array{boost::json::object{
                                                             {"id", "c7"}, {"name", "Ali"}, {"familya", "Valiyev"}}})));
        CustomerTradeModel chosen;
        chosen.id = QStringLiteral("c1");
        chosen.name = QStringLiteral("Vali");
        bloc.add(CustomerChanged{chosen, std::nullopt});
        std::optional<std::optional<CustomerTradeModel>> told;
        CustomerDropDown picker(bloc, m_fixture.customers(), m_fixture.tr(), m_fixture.formats(), {},
                                [&told](const std::optional<CustomerTradeModel>& customer) { told = customer; });
        // A customer set elsewhere shows in the field.
        QTRY_COMPARE(picker.field()->text(), QStringLiteral("Vali"));
        picker.field()->clear();
        QTest::keyClicks(picker.field(), QStringLiteral("A"));
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return !s.customer; }));
        QTRY_COMPARE(picker.results()->count(), 1);
        QCOMPARE(picker.results()->item(0)->text().section(u'\n', 0, 0), QStringLiteral("Ali"));
        QVERIFY(told && !*told);
    }

    void theFieldShowsTheSaleCustomerOnly() {
        TradeWindowBloc& bloc = loaded();
        m_fixture.server().route("GET", Match::Exact, QStringLiteral("/api/customer/izla/search"),
                                 FakeResponse::json(200, boost::json::value(boost::json::array())));
        CustomerTradeModel chosen;
        chosen.id = QStringLiteral("c1");
        chosen.name = QStringLiteral("Vali");
        CustomerDropDown picker(bloc, m_fixture.customers(), m_fixture.tr(), m_fixture.formats(), {});
        bloc.add(CustomerChanged{chosen, std::nullopt});
        QTRY_COMPARE(picker.field()->text(), QStringLiteral("Vali"));
        // The sale is over: the next one starts without a customer, and the field says so.
        bloc.add(ClearTrade{});
        QVERIFY(m_fixture.waitFor(bloc, [](const TradeWindowState& s) { return !s.customer; }));
        QTRY_COMPARE(picker.field()->text(), QString());
        QVERIFY(picker.findChild<QToolButton*>(QStringLiteral("customerClearButton"))->isHidden());
        // A search being typed is not a customer and stays while the sale has none.
        QTest::keyClicks(picker.field(), QStringLiteral("Al"));
        bloc.add(ClearError{});
        QTest::qWait(50);
        QCOMPARE(picker.field()->text(), QStringLiteral("Al"));
    }

    // The (English) window says why in its language: the server's status as it came, a plain word
    // in English.
    void aFailedSearchEmptiesTheList_data() {
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("notice");
        QTest::newRow("refused") << false << "Could not search customers: 400";
        QTest::newRow("no connection") << true << "Could not search customers: No connection to the server";
    }
    void aFailedSearchEmptiesTheList() {
        QFETCH(bool, dropped);
        QFETCH(QString, notice);
        TradeWindowBloc& bloc = loaded();
        m_fixture.server().route("GET", Match::Exact, QStringLiteral("/api/customer/izla/search"),
                                 dropped ? FakeResponse::drop() : answer(400, boost::json::object{{"success", false}}));
        CustomerDropDown picker(bloc, m_fixture.customers(), m_fixture.tr(), m_fixture.formats(), {});
        picker.resize(400, 300);
        picker.show();
        QTest::keyClicks(picker.field(), QStringLiteral("Al"));
        QTRY_VERIFY(m_fixture.server().requests().size() >= 2);
        QTRY_VERIFY(!picker.isSearching());
        QCOMPARE(picker.results()->count(), 0);
        QTRY_VERIFY(picker.findChild<QLabel*>(QStringLiteral("appNotice")));
        QCOMPARE(picker.findChild<QLabel*>(QStringLiteral("appNotice"))->text(), notice);
    }
};

KAVSAR_TEST_MAIN(TestCounterServiceDialogs)
#include "test_counter_service_dialogs.moc"
