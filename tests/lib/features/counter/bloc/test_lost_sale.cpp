// A sale whose answer is lost (dropped after the server stored it, cut half-way, never sent
// back) is looked up in the branch's latest sales before it is sent again, so the shop books
// it once however often the cashier presses.

#include "counter_fixture.h"
#include "support/http/answer_mangler.h"
#include "support/main/test_main.h"

#include "core/repositories/lost_answer.h"
#include "features/sales/history/held_sales/held_trades_storage.h"
#include "support/http/answer_mangler.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::counter;
using namespace kavsar::testing;

namespace {

enum class Post {
    Answer,                    // stored and answered
    DropAfterStoring,          // stored, then the connection closes without an answer
    CutAfterStoring,           // stored, then half the answer and the connection closes
    SilentAfterStoring,        // stored, and the answer never comes (the client's time-out)
    DropBeforeStoring,         // the connection closes and nothing is stored
    GatewayAfterStoring,       // stored, and the proxy in front gave up first: nginx's 504 page
    ServerErrorAfterStoring,   // stored, then the server failed: a 500 with its error envelope
    ServerErrorBeforeStoring,  // nothing stored, a 500 with the server's error envelope
};

const QDateTime kNow(QDate(2026, 3, 1), QTime(10, 30));

// The sales side of a server: what POST trade stores, and the two reads a look-up uses.
class FakeSales {
public:
    QList<Post> posts;                  // one taken per POST; Answer when none is left
    bool dropLists = false;             // list reads are dropped (the records cannot be read)
    QList<boost::json::object> stored;  // the sale headers, oldest first
    QHash<QString, boost::json::object> details;

    void install(FakeHttpServer& server) {
        server.on("POST", QStringLiteral("/api/trade"),
                  [this](const RecordedRequest& request) { return post(request); });
        server.route("GET", Match::Prefix, QStringLiteral("/api/trade/get-by-filter-by/"),
                     [this](const RecordedRequest&) { return list(); });
        server.route(
            "GET", Match::Regex, QStringLiteral("^/api/trade/t-[0-9]+$"),
            [this](const RecordedRequest& request) { return ok(details.value(request.path.section(u'/', -1))); });
    }

    // An earlier sale of this seller with these lines, stored before the test's sale.
    QString addStored(const boost::json::array& lines, qint64 payDate) {
        const QString id = QStringLiteral("t-%1").arg(stored.size() + 1);
        boost::json::object header{{"id", id.toStdString()},
                                   {"payDate", payDate},
                                   {"backing", false},
                                   {"customer", nullptr},
                                   {"trader", boost::json::object{{"id", "u1"}}},
                                   {"branch", boost::json::object{{"id", "b1"}}}};
        stored << header;
        details.insert(id, boost::json::object{{"trade", header}, {"tradeProductList", lines}});
        return id;
    }

private:
    FakeResponse post(const RecordedRequest& request) {
        const Post mode = posts.isEmpty() ? Post::Answer : posts.takeFirst();
        if (mode == Post::DropBeforeStoring)
            return FakeResponse::drop();
        if (mode == Post::ServerErrorBeforeStoring)
            return misbehave(Misbehaviour::ServerErrorEnvelope, request, FakeResponse::empty(200));
        const boost::json::object body = request.json().as_object();
        const bool dollarSale = body.at("dollarTrade").as_bool();
        boost::json::array lines;
        for (const boost::json::value& line : body.at("productTraderDto").as_array()) {
            const boost::json::object& sent = line.as_object();
            // A dollar sale's lines are sent in dollars and stored with their som worth beside.
            lines.push_back(
                boost::json::object{{"product", boost::json::object{{"id", sent.at("productId")}}},
                                    {"tradedQuantity", sent.at("tradedQuantity")},
                                    {"totalSalePrice", sent.at("totalSalePrice")},
                                    {"totalSalePriceDollar", dollarSale ? sent.at("totalSalePrice") : 0.0}});
        }
        const QString id = addStored(lines, kNow.toMSecsSinceEpoch());
        const FakeResponse answer = ok(boost::json::object{{"tradeId", id.toStdString()}});
        switch (mode) {
        case Post::DropAfterStoring:
            return FakeResponse::drop();
        case Post::CutAfterStoring:
            return FakeResponse::cutHalfWay(answer);
        case Post::SilentAfterStoring:
            return FakeResponse::neverAnswer();
        case Post::GatewayAfterStoring:
            return misbehave(Misbehaviour::GatewayTimeoutPage, request, answer);
        case Post::ServerErrorAfterStoring:
            return misbehave(Misbehaviour::ServerErrorEnvelope, request, answer);
        default:
            return answer;
        }
    }

    FakeResponse list() {
        if (dropLists)
            return FakeResponse::drop();
        boost::json::array content;
        for (auto it = stored.crbegin(); it != stored.crend(); ++it)
            content.push_back(*it);
        const auto count = static_cast<qint64>(stored.size());
        return ok(boost::json::object{{"trades", boost::json::object{{"content", content}, {"totalElements", count}}},
                                      {"totalSum", 0.0},
                                      {"totalCount", count}});
    }
};

// A customer's payment events: what POST customer/repayment stores, and the read that lists them.
class FakeRepayments {
public:
    QList<Post> posts;
    bool dropReads = false;
    boost::json::array events;

    void install(FakeHttpServer& server) {
        server.on("POST", QStringLiteral("/api/customer/repayment/c1"),
                  [this](const RecordedRequest& request) { return post(request); });
        server.on("GET", QStringLiteral("/api/customer/get-customer-prevented-info/c1"),
                  [this](const RecordedRequest&) { return dropReads ? FakeResponse::drop() : ok(events); });
    }

private:
    FakeResponse post(const RecordedRequest& request) {
        const Post mode = posts.isEmpty() ? Post::Answer : posts.takeFirst();
        if (mode == Post::DropBeforeStoring)
            return FakeResponse::drop();
        const boost::json::object sent = request.json().as_object();
        events.push_back(boost::json::object{
            {"customerDebtRepaymentDto", boost::json::object{{"createAt", kNow.toMSecsSinceEpoch()},
                                                             {"paidSum", sent.at("repayment")},
                                                             {"description", sent.at("description")}}}});
        if (mode == Post::DropAfterStoring)
            return FakeResponse::drop();
        return ok(true);
    }
};

// How a payment into a stored sale is answered the first time it goes out.
enum class PaymentLoss {
    DropAfterStoring,
    DropBeforeStoring,
    GatewayTimeoutAfterStoring,  // a proxy's 504 page after the server stored it
    ServerErrorBeforeStoring,    // the server's 500 envelope, nothing stored
};

// Where the cashier presses again.
enum class PressedAgain { OnTheSameCounter, OnTheCounterOpenedAgain, AfterTheProgramStartedAgain };

boost::json::array breadLine() {
    return boost::json::array{boost::json::object{
        {"product", boost::json::object{{"id", "p1"}}}, {"tradedQuantity", 1.0}, {"totalSalePrice", 5000.0}}};
}

}  // namespace

Q_DECLARE_METATYPE(Post)
Q_DECLARE_METATYPE(QList<Post>)
Q_DECLARE_METATYPE(PaymentLoss)
Q_DECLARE_METATYPE(PressedAgain)

class TestLostSale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_counter.initProcess()); }

    void init() {
        sales::HeldTradesStorage::instance().clear();
        QVERIFY(m_counter.start());
        m_sales = FakeSales();
        m_sales.install(m_counter.server());
        m_repayments = FakeRepayments();
        m_repayments.install(m_counter.server());
    }

    void cleanup() { m_counter.stop(); }

    // Whatever is lost on the way, and however many presses it takes, the shop holds the
    // sale once, and the counter finishes it as a sale answered at once.
    void storedOnce_data() {
        QTest::addColumn<QList<Post>>("posts");
        QTest::addColumn<int>("unreadablePresses");  // the first presses find the records unreadable
        QTest::addColumn<int>("presses");            // until the sale is done
        QTest::addColumn<int>("postsSent");

        QTest::newRow("dropped after storing") << QList<Post>{Post::DropAfterStoring} << 0 << 1 << 1;
        QTest::newRow("cut half-way") << QList<Post>{Post::CutAfterStoring} << 0 << 1 << 1;
        QTest::newRow("time-out") << QList<Post>{Post::SilentAfterStoring} << 0 << 1 << 1;
        QTest::newRow("look-ups lost too") << QList<Post>{Post::DropAfterStoring} << 3 << 4 << 1;
        QTest::newRow("never stored") << QList<Post>{Post::DropBeforeStoring} << 0 << 2 << 2;
        QTest::newRow("never stored, then lost after storing")
            << QList<Post>{Post::DropBeforeStoring, Post::DropBeforeStoring, Post::CutAfterStoring} << 2 << 4 << 3;
        // A 5xx says nothing of whether the sale was stored, whatever its body.
        QTest::newRow("a proxy's 504 after storing") << QList<Post>{Post::GatewayAfterStoring} << 0 << 1 << 1;
        QTest::newRow("a proxy's 504, look-ups lost too") << QList<Post>{Post::GatewayAfterStoring} << 2 << 3 << 1;
        QTest::newRow("the server's 500 after storing") << QList<Post>{Post::ServerErrorAfterStoring} << 0 << 1 << 1;
        QTest::newRow("the server's 500, nothing stored") << QList<Post>{Post::ServerErrorBeforeStoring} << 0 << 2 << 2;
    }

    void storedOnce() {
        QFETCH(QList<Post>, posts);
        QFETCH(int, unreadablePresses);
        QFETCH(int, presses);
        QFETCH(int, postsSent);
        m_sales.posts = posts;
        TradeWindowBloc& bloc = readyBloc();
        for (int press = 1; press <= presses; ++press) {
            QVERIFY(!bloc.state().selectedProducts.isEmpty());
            m_sales.dropLists = press <= unreadablePresses;
            QVERIFY(submitAndWait(bloc, press));
        }
        QVERIFY(CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.isEmpty(); }));
        QVERIFY(m_seenSuccess);
        QCOMPARE(m_sales.stored.size(), 1);
        const QList<RecordedRequest> sent = m_counter.requestsTo("POST", QStringLiteral("/api/trade"));
        QCOMPARE(sent.size(), postsSent);
        // Every attempt sends the sale as it always was.
        for (const RecordedRequest& request : sent)
            QCOMPARE(request.json(), sent.first().json());
    }

    // A sale whose outcome is not known is asked for by the next like sale from any counter:
    // the counter left and opened again, or the program started again after it was closed.
    // Found, it is finished as stored, and the shop holds it once, in som, dollars or both.
    void aLostSaleIsAskedForFromAnyCounter_data() {
        QTest::addColumn<bool>("restarted");
        QTest::addColumn<QString>("sale");
        QTest::addColumn<bool>("stored");
        for (const bool restarted : {false, true}) {
            const char* sender = restarted ? "program restarted" : "counter opened again";
            for (const char* sale : {"som in cash", "dollars", "cash and card"}) {
                QTest::addRow("%s, %s, stored", sender, sale) << restarted << QString::fromLatin1(sale) << true;
                QTest::addRow("%s, %s, not stored", sender, sale) << restarted << QString::fromLatin1(sale) << false;
            }
        }
    }

    void aLostSaleIsAskedForFromAnyCounter() {
        QFETCH(bool, restarted);
        QFETCH(QString, sale);
        QFETCH(bool, stored);
        m_sales.posts = {stored ? Post::GatewayAfterStoring : Post::ServerErrorBeforeStoring};
        m_sales.dropLists = true;
        {
            TradeWindowBloc& first = readyBloc(false);
            sell(first, sale);
            QVERIFY(submitAndWait(first, 1, false));
            QCOMPARE(first.state().errorText, QString::fromLatin1(kOutcomeUnknownKey));
        }
        if (restarted)
            m_counter.makeClient(true);
        m_sales.dropLists = false;
        TradeWindowBloc& again = readyBloc(false);
        sell(again, sale);
        QVERIFY(submitAndWait(again, 1, false));
        QVERIFY(CounterFixture::waitFor(again, [](const TradeWindowState& s) { return s.selectedProducts.isEmpty(); }));
        QVERIFY(m_seenSuccess);
        QCOMPARE(m_sales.stored.size(), 1);
        QCOMPARE(m_counter.requestsTo("POST", QStringLiteral("/api/trade")).size(), stored ? 1 : 2);
    }

    // While the records cannot say, the cart stays, the cashier reads why, and nothing is sent.
    void stillUnknownSendsNothing() {
        m_sales.posts = {Post::DropAfterStoring};
        m_sales.dropLists = true;
        TradeWindowBloc& bloc = readyBloc();
        for (int press = 1; press <= 3; ++press) {
            QVERIFY(submitAndWait(bloc, press));
            QCOMPARE(bloc.state().status, TradeStatus::failure);
            QCOMPARE(bloc.state().errorText, QString::fromLatin1(kOutcomeUnknownKey));
            QCOMPARE(bloc.state().selectedProducts.size(), 1);
            QCOMPARE(bloc.state().manyPayments.size(), 1);
        }
        QCOMPARE(m_counter.requestsTo("POST", QStringLiteral("/api/trade")).size(), 1);
        QCOMPARE(m_sales.stored.size(), 1);
        QVERIFY(!m_seenSuccess);
    }

    // A cart changed while the lost sale was unknown is another sale: once the records show
    // the lost one, the new one still goes out.
    void aChangedCartIsAnotherSale() {
        m_sales.posts = {Post::DropAfterStoring};
        m_sales.dropLists = true;
        TradeWindowBloc& bloc = readyBloc();
        QVERIFY(submitAndWait(bloc, 1));
        QCOMPARE(bloc.state().errorText, QString::fromLatin1(kOutcomeUnknownKey));
        bloc.add(ClearTrade{});
        bloc.add(AddProduct{productModel("p2", "Sut", 9000), std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 9000, std::nullopt});
        m_sales.dropLists = false;
        QVERIFY(submitAndWait(bloc, 2));
        QVERIFY(CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.isEmpty(); }));
        QCOMPARE(m_sales.stored.size(), 2);
        const QList<RecordedRequest> sent = m_counter.requestsTo("POST", QStringLiteral("/api/trade"));
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.last().json().at("productTraderDto").as_array().at(0).at("productId").as_string(), "p2");
    }

    // A look-up takes no sale for the lost one that is not it: one the counter itself was
    // answered for, one with other lines, one stored long before.
    void otherSalesAreNotTheLostOne_data() {
        QTest::addColumn<bool>("answeredEarlier");
        QTest::addColumn<boost::json::array>("storedLines");
        QTest::addColumn<qint64>("storedAgoMs");

        boost::json::array twoBreads = breadLine();
        twoBreads[0].as_object()["tradedQuantity"] = 2.0;
        twoBreads[0].as_object()["totalSalePrice"] = 10000.0;
        QTest::newRow("answered to this counter") << true << boost::json::array() << qint64(0);
        QTest::newRow("other quantity") << false << twoBreads << qint64(0);
        QTest::newRow("stored an hour before") << false << breadLine() << qint64(3600 * 1000);
    }

    void otherSalesAreNotTheLostOne() {
        QFETCH(bool, answeredEarlier);
        QFETCH(boost::json::array, storedLines);
        QFETCH(qint64, storedAgoMs);
        TradeWindowBloc& bloc = readyBloc();
        int press = 0;
        if (answeredEarlier) {
            QVERIFY(submitAndWait(bloc, ++press));
            QVERIFY(
                CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.isEmpty(); }));
            fillCart(bloc);
        } else {
            m_sales.addStored(storedLines, kNow.toMSecsSinceEpoch() - storedAgoMs);
        }
        const qsizetype before = m_sales.stored.size();
        m_sales.posts = {Post::DropBeforeStoring};
        m_seenSuccess = false;
        QVERIFY(submitAndWait(bloc, ++press));
        QCOMPARE(bloc.state().status, TradeStatus::failure);
        QCOMPARE(bloc.state().selectedProducts.size(), 1);
        QVERIFY(!m_seenSuccess);
        // Pressed again, the records still do not hold it, so it goes out and is stored.
        QVERIFY(submitAndWait(bloc, ++press));
        QVERIFY(CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.isEmpty(); }));
        QCOMPARE(m_sales.stored.size(), before + 1);
    }

    // The debt a sale books on its customer is written once, and a debt the records cannot
    // show is told as unknown, not as written or failed.
    void debtBookedOnce_data() {
        QTest::addColumn<bool>("bookedBefore");  // the same debt was booked, answered, a moment ago
        QTest::addColumn<Post>("post");
        QTest::addColumn<bool>("readsDropped");
        QTest::addColumn<int>("events");
        QTest::addColumn<QString>("errorText");  // compared as a beginning

        QTest::newRow("dropped after storing") << false << Post::DropAfterStoring << false << 1 << "";
        QTest::newRow("dropped before storing")
            << false << Post::DropBeforeStoring << false << 0 << "Qarzni yozishda xatolik: ";
        QTest::newRow("an earlier equal debt is not this one")
            << true << Post::DropBeforeStoring << false << 1 << "Qarzni yozishda xatolik: ";
        QTest::newRow("records unreadable")
            << false << Post::DropAfterStoring << true << 1 << QString::fromLatin1(kFollowUpUnknownKey);
    }

    void debtBookedOnce() {
        QFETCH(bool, bookedBefore);
        QFETCH(Post, post);
        QFETCH(bool, readsDropped);
        QFETCH(int, events);
        QFETCH(QString, errorText);
        TradeWindowBloc& bloc = readyBloc(false);
        CustomerTradeModel customer;
        customer.id = QStringLiteral("c1");
        customer.name = QStringLiteral("Ali");
        const auto sellOnCredit = [&](int press) {
            bloc.add(CustomerChanged{customer, std::nullopt});
            bloc.add(AddProduct{productModel("p1", "Non", 5000), std::nullopt});
            bloc.add(AddDifferentPayment{QStringLiteral("cash"), 3000, std::nullopt});
            return submitAndWait(bloc, press);
        };
        int press = 0;
        if (bookedBefore) {
            QVERIFY(sellOnCredit(++press));
            QVERIFY(m_counter.waitForRequest("POST", QStringLiteral("/api/customer/repayment/c1")));
            QVERIFY(
                CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.isEmpty(); }));
            m_counter.server().clearRequests();
        }
        m_repayments.posts = {post};
        m_repayments.dropReads = readsDropped;
        QVERIFY(sellOnCredit(++press));
        QVERIFY(CounterFixture::waitFor(bloc, [](const TradeWindowState& s) { return s.selectedProducts.isEmpty(); }));
        QTest::qWait(200);
        const QList<RecordedRequest> sent = m_counter.requestsTo("POST", QStringLiteral("/api/customer/repayment/c1"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QString::fromStdString(toolkit::json::toText(sent.first().json().at("repayment"))),
                 QStringLiteral("-2000.0"));
        QCOMPARE(m_repayments.events.size(), std::size_t(events));
        QVERIFY2(errorText.isEmpty() ? bloc.state().errorText.isEmpty() : bloc.state().errorText.startsWith(errorText),
                 qPrintable(bloc.state().errorText));
    }

    // A payment into a stored sale whose answer is lost is paid once, however often and from
    // wherever it is pressed again: the sale's payments, counted before it went out and again
    // after, tell whether the server took it. A counter opened again, or the program started
    // again, counts against what the sale held when the lost payment went out, not against
    // what it holds when it asks.
    void paymentIntoASaleOnce_data() {
        QTest::addColumn<PaymentLoss>("loss");
        QTest::addColumn<QList<bool>>("readsLost");  // per press, once it was sent: the sale cannot be read
        QTest::addColumn<PressedAgain>("again");
        QTest::addColumn<int>("posts");

        const PressedAgain same = PressedAgain::OnTheSameCounter;
        QTest::newRow("stored, then dropped") << PaymentLoss::DropAfterStoring << QList<bool>{false} << same << 1;
        QTest::newRow("dropped before storing")
            << PaymentLoss::DropBeforeStoring << QList<bool>{false, false} << same << 2;
        QTest::newRow("stored, dropped, sale unreadable twice")
            << PaymentLoss::DropAfterStoring << QList<bool>{true, true, false} << same << 1;
        // A 5xx says nothing of whether the payment was taken: it is looked up as a dropped answer.
        QTest::newRow("stored, then a proxy's 504")
            << PaymentLoss::GatewayTimeoutAfterStoring << QList<bool>{false} << same << 1;
        QTest::newRow("not stored, the server's 500")
            << PaymentLoss::ServerErrorBeforeStoring << QList<bool>{false, false} << same << 2;
        QTest::newRow("stored, a proxy's 504, sale unreadable, the counter opened again")
            << PaymentLoss::GatewayTimeoutAfterStoring << QList<bool>{true, false}
            << PressedAgain::OnTheCounterOpenedAgain << 1;
        QTest::newRow("stored, a proxy's 504, sale unreadable, the program started again")
            << PaymentLoss::GatewayTimeoutAfterStoring << QList<bool>{true, false}
            << PressedAgain::AfterTheProgramStartedAgain << 1;
        QTest::newRow("not stored, the server's 500, the program started again")
            << PaymentLoss::ServerErrorBeforeStoring << QList<bool>{false, false}
            << PressedAgain::AfterTheProgramStartedAgain << 2;
    }

    void paymentIntoASaleOnce() {
        QFETCH(PaymentLoss, loss);
        QFETCH(QList<bool>, readsLost);
        QFETCH(PressedAgain, again);
        QFETCH(int, posts);
        // An earlier equal payment is in the sale already: only one beyond it is this one.
        boost::json::array payments{boost::json::object{{"paidSum", 2500.0}, {"paymentMethodId", "card"}}};
        bool answered = false;
        bool readsDropped = false;
        m_counter.server().on("POST", QStringLiteral("/api/trade/p-1/payment"), [&](const RecordedRequest& request) {
            const bool first = !answered;
            answered = true;
            if (first && loss == PaymentLoss::DropBeforeStoring)
                return FakeResponse::drop();
            if (first && loss == PaymentLoss::ServerErrorBeforeStoring)
                return misbehave(Misbehaviour::ServerErrorEnvelope, request, FakeResponse::empty(200));
            payments.push_back(request.json());
            if (!first)
                return ok(true);
            if (loss == PaymentLoss::GatewayTimeoutAfterStoring)
                return misbehave(Misbehaviour::GatewayTimeoutPage, request, ok(true));
            return FakeResponse::drop();
        });
        m_counter.server().on("GET", QStringLiteral("/api/trade/p-1"), [&](const RecordedRequest&) {
            if (readsDropped && answered)
                return FakeResponse::drop();
            return ok(boost::json::object{{"trade", boost::json::object{{"id", "p-1"}}}, {"paymentDtoList", payments}});
        });
        TradeWindowBloc* bloc = &readyBloc(false);
        int pressesOnThisCounter = 0;
        for (int press = 1; press <= readsLost.size(); ++press) {
            if (press > 1 && again != PressedAgain::OnTheSameCounter) {
                if (again == PressedAgain::AfterTheProgramStartedAgain)
                    m_counter.makeClient(true);
                bloc = &readyBloc(false);
                pressesOnThisCounter = 0;
            }
            readsDropped = readsLost.at(press - 1);
            bloc->add(AddDifferentPayment{QStringLiteral("card"), 2500, std::nullopt});
            bloc->add(ManyPaymentsSubmited{QStringLiteral("p-1"), false, true});
            QVERIFY(submitAndWait(*bloc, ++pressesOnThisCounter, false));
            const bool last = press == readsLost.size();
            QCOMPARE(bloc->state().status, last ? TradeStatus::submitSuccess : TradeStatus::submitFailure);
            if (!last)
                QCOMPARE(bloc->state().errorText == QString::fromLatin1(kOutcomeUnknownKey), readsDropped);
        }
        QCOMPARE(m_counter.requestsTo("POST", QStringLiteral("/api/trade/p-1/payment")).size(), posts);
        QCOMPARE(payments.size(), std::size_t(2));
    }

    // The same sum paid into the same sale a second time is another payment: once the first is
    // settled, a lost answer to the second is told by what the sale held when the second went
    // out.
    void aLikePaymentAfterAnAnsweredOneIsToldApart_data() {
        QTest::addColumn<PaymentLoss>("loss");  // of the second payment
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("posts");
        QTest::newRow("stored, then a proxy's 504") << PaymentLoss::GatewayTimeoutAfterStoring << 2 << 2;
        QTest::newRow("not stored, the server's 500") << PaymentLoss::ServerErrorBeforeStoring << 3 << 3;
    }
    void aLikePaymentAfterAnAnsweredOneIsToldApart() {
        QFETCH(PaymentLoss, loss);
        QFETCH(int, presses);
        QFETCH(int, posts);
        boost::json::array payments;
        int sent = 0;
        m_counter.server().on("POST", QStringLiteral("/api/trade/p-1/payment"), [&](const RecordedRequest& request) {
            ++sent;
            if (sent == 2 && loss == PaymentLoss::ServerErrorBeforeStoring)
                return misbehave(Misbehaviour::ServerErrorEnvelope, request, FakeResponse::empty(200));
            payments.push_back(request.json());
            if (sent == 2)
                return misbehave(Misbehaviour::GatewayTimeoutPage, request, ok(true));
            return ok(true);
        });
        m_counter.server().on("GET", QStringLiteral("/api/trade/p-1"), [&](const RecordedRequest&) {
            return ok(boost::json::object{{"trade", boost::json::object{{"id", "p-1"}}}, {"paymentDtoList", payments}});
        });
        TradeWindowBloc& bloc = readyBloc(false);
        for (int press = 1; press <= presses; ++press) {
            bloc.add(AddDifferentPayment{QStringLiteral("card"), 2500, std::nullopt});
            bloc.add(ManyPaymentsSubmited{QStringLiteral("p-1"), false, true});
            QVERIFY(submitAndWait(bloc, press, false));
            const bool failed = loss == PaymentLoss::ServerErrorBeforeStoring && press == 2;
            QCOMPARE(bloc.state().status, failed ? TradeStatus::submitFailure : TradeStatus::submitSuccess);
        }
        QCOMPARE(m_counter.requestsTo("POST", QStringLiteral("/api/trade/p-1/payment")).size(), posts);
        QCOMPARE(payments.size(), std::size_t(2));
    }

    // Without the sale's payments read first, a lost answer could never be told apart from an
    // earlier equal payment: nothing goes out, and the cashier reads why.
    void aPaymentIntoASaleThatCannotBeReadIsNotSent() {
        m_counter.server().on("POST", QStringLiteral("/api/trade/p-1/payment"), ok(true));
        m_counter.server().on("GET", QStringLiteral("/api/trade/p-1"), FakeResponse::drop());
        TradeWindowBloc& bloc = readyBloc(false);
        bloc.add(AddDifferentPayment{QStringLiteral("card"), 2500, std::nullopt});
        bloc.add(ManyPaymentsSubmited{QStringLiteral("p-1"), false, true});
        QVERIFY(submitAndWait(bloc, 1, false));
        QCOMPARE(bloc.state().status, TradeStatus::submitFailure);
        QCOMPARE(bloc.state().errorText, QStringLiteral("Server bilan aloqa yo‘q"));
        QVERIFY(m_counter.requestsTo("POST", QStringLiteral("/api/trade/p-1/payment")).isEmpty());
    }

private:
    TradeWindowBloc& readyBloc(bool withCart = true) {
        m_ended = 0;
        m_seenSuccess = false;
        TradeWindowOptions options;
        options.clock = [] { return kNow; };
        TradeWindowBloc& bloc = m_counter.makeBloc(std::move(options));
        bool loading = false;
        connect(&bloc, &toolkit::bloc::BlocBase::stateChanged, this, [this, &bloc, loading]() mutable {
            const TradeStatus status = bloc.state().status;
            m_seenSuccess = m_seenSuccess || status == TradeStatus::submitSuccess;
            if (status == TradeStatus::loading) {
                loading = true;
            } else if (loading) {
                loading = false;
                ++m_ended;
            }
        });
        if (!m_counter.load(bloc))
            qFatal("the counter did not load");
        m_ended = 0;
        if (withCart)
            fillCart(bloc);
        return bloc;
    }

    // One bread sold and paid in full as `sale` says, the cash button pressed.
    static void sell(TradeWindowBloc& bloc, const QString& sale) {
        const bool dollars = sale == QLatin1String("dollars");
        bloc.add(DollarToggled{dollars});
        ProductForTradeModel bread = productModel("p1", "Non", 12800);
        bread.salePriceDollar = 1;
        bloc.add(AddProduct{bread, std::nullopt});
        if (dollars) {
            bloc.add(AddDifferentPayment{QStringLiteral("cash"), 1.0, true});
        } else if (sale == QLatin1String("cash and card")) {
            bloc.add(AddDifferentPayment{QStringLiteral("cash"), 8000, std::nullopt});
            bloc.add(AddDifferentPayment{QStringLiteral("card"), 4800, std::nullopt});
        } else {
            bloc.add(AddDifferentPayment{QStringLiteral("cash"), 12800, std::nullopt});
        }
        bloc.add(ManyPaymentsSubmited{});
    }

    static void fillCart(TradeWindowBloc& bloc) {
        bloc.add(AddProduct{productModel("p1", "Non", 5000), std::nullopt});
        bloc.add(AddDifferentPayment{QStringLiteral("cash"), 5000, std::nullopt});
    }

    // Presses the cash button (unless the caller did) and waits until the press's work has ended.
    bool submitAndWait(TradeWindowBloc& bloc, int press, bool pressCash = true) {
        if (pressCash)
            bloc.add(ManyPaymentsSubmited{});
        return QTest::qWaitFor([&] { return m_ended >= press; }, 8000);
    }

    CounterFixture m_counter;
    FakeSales m_sales;
    FakeRepayments m_repayments;
    int m_ended = 0;
    bool m_seenSuccess = false;
};

KAVSAR_TEST_GUILESS_MAIN(TestLostSale)
#include "test_lost_sale.moc"
