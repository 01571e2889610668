// The sales list's filter state against the fake server: the branches and sellers it offers,
// the filters and the query they make, and the deletion of a sale.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "features/sales/history/bloc/fetch_trades_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::sales;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(kavsar::sales::FetchTradesEvent)

namespace {

QByteArray traders(const QString& name) {
    return QStringLiteral(R"({"success":true,"object":[{"id":"u-%1","firstName":"%1","lastName":"Sotuvchi"}]})")
        .arg(name)
        .toUtf8();
}

// "key=value" of every query item of a sales query, in order, with the path id first.
QStringList queryText(const TradeListQuery& query) {
    QStringList out{QStringLiteral("id=") + query.id.value_or(QStringLiteral("-"))};
    if (query.invoice)
        out << QStringLiteral("invoice=") + *query.invoice;
    if (query.backing)
        out << QStringLiteral("backing=") + (*query.backing ? QStringLiteral("true") : QStringLiteral("false"));
    if (query.startDate)
        out << QStringLiteral("startDate=") + *query.startDate;
    if (query.endDate)
        out << QStringLiteral("endDate=") + *query.endDate;
    if (query.filterTraderId)
        out << QStringLiteral("filterTraderId=") + *query.filterTraderId;
    return out;
}

}  // namespace

class TestFetchTradesBloc : public QObject {
    Q_OBJECT

private:
    void makeBloc() { m_bloc = std::make_unique<FetchTradesBloc>(*m_trades, *m_users); }
    // Waits until the bloc's status is `status`.
    bool waitForStatus(FetchTradesStatus status) {
        return QTest::qWaitFor([&] { return m_bloc->state().status == status; }, 5000);
    }

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                              {branch(QStringLiteral("b1"), QStringLiteral("Chilonzor")),
                               branch(QStringLiteral("b2"), QStringLiteral("Yunusobod"))});
        m_fixture->server.on("GET", QStringLiteral("/api/user/get-traders-by-branch/b1"),
                             FakeResponse::json(200, traders(QStringLiteral("Ali"))));
        m_fixture->server.on("GET", QStringLiteral("/api/user/get-traders-by-branch/b2"),
                             FakeResponse::json(200, traders(QStringLiteral("Vali"))));
        m_trades = std::make_unique<TradeRepository>(*m_fixture->client);
        m_users = std::make_unique<UserRepository>(*m_fixture->client, *m_fixture->userStorage);
        makeBloc();
    }
    void cleanup() {
        m_bloc.reset();
        m_users.reset();
        m_trades.reset();
        m_fixture.reset();
    }

    void branchLoadedOffersTheFirstBranchsSellers() {
        m_bloc->add(BranchLoaded{});
        QVERIFY(waitForStatus(FetchTradesStatus::success));
        const FetchTradesState& state = m_bloc->state();
        QCOMPARE(state.branches.size(), 2);
        QCOMPARE(state.traders.size(), 1);
        QCOMPARE(state.traders[0].id, QStringLiteral("u-Ali"));
        QVERIFY(!state.branch);
        QCOMPARE(m_fixture->server.requestCount(), 1);
    }

    void noStoredBranchesSendsNoSellersRequest() {
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {});
        m_bloc->add(BranchLoaded{});
        QVERIFY(waitForStatus(FetchTradesStatus::success));
        QVERIFY(m_bloc->state().branches.isEmpty());
        QVERIFY(m_bloc->state().traders.isEmpty());
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    // Filters as events, and the sales query the state then makes.
    void filtersMakeTheQuery_data() {
        QTest::addColumn<QList<FetchTradesEvent>>("events");
        QTest::addColumn<QStringList>("query");
        QTest::newRow("nothing chosen: the business") << QList<FetchTradesEvent>{} << QStringList{"id=-"};
        QTest::newRow("status and search")
            << QList<FetchTradesEvent>{BackingChanged{false}, SearchTrade{QStringLiteral("1024")}}
            << QStringList{"id=-", "invoice=1024", "backing=false"};
        QTest::newRow("search emptied, status cleared")
            << QList<FetchTradesEvent>{BackingChanged{true}, SearchTrade{QStringLiteral("7")}, SearchTrade{QString()},
                                       BackingCleared{}}
            << QStringList{"id=-"};
        QTest::newRow("only a start date sends no period")
            << QList<FetchTradesEvent>{StartDateChanged{QStringLiteral("2024/03/01")}} << QStringList{"id=-"};
        QTest::newRow("a period, start after end, is sent as it is")
            << QList<FetchTradesEvent>{StartDateChanged{QStringLiteral("2024/03/09")},
                                       EndDateChanged{QStringLiteral("2024/03/01")}}
            << QStringList{"id=-", "startDate=2024/03/09", "endDate=2024/03/01"};
        QTest::newRow("end date cleared drops the period")
            << QList<FetchTradesEvent>{StartDateChanged{QStringLiteral("2024/03/01")},
                                       EndDateChanged{QStringLiteral("2024/03/09")}, EndDateCleared{}}
            << QStringList{"id=-"};
        QTest::newRow("seller, then a branch clears the seller")
            << QList<FetchTradesEvent>{TraderFilterChanged{QStringLiteral("u-Ali")},
                                       sales::BranchChanged{branch(QStringLiteral("b2"), QStringLiteral("Yunusobod"))}}
            << QStringList{"id=b2"};
        QTest::newRow("branch cleared keeps the seller")
            << QList<FetchTradesEvent>{sales::BranchChanged{branch(QStringLiteral("b2"), QStringLiteral("Yunusobod"))},
                                       TraderFilterChanged{QStringLiteral("u-Vali")}, BranchCleared{}}
            << QStringList{"id=-", "filterTraderId=u-Vali"};
    }
    void filtersMakeTheQuery() {
        QFETCH(QList<FetchTradesEvent>, events);
        QFETCH(QStringList, query);
        for (const FetchTradesEvent& event : events)
            m_bloc->add(event);
        QTest::qWait(200);  // the sellers of a chosen branch arrive
        QCOMPARE(queryText(m_bloc->state().query(0, 20)), query);
        QCOMPARE(m_bloc->state().query(3, 20).page, 3);
    }

    void unchangedFilterEmitsNothing() {
        m_bloc->add(BackingChanged{true});
        QTRY_VERIFY(m_bloc->state().backing == std::optional<bool>(true));
        QSignalSpy changes(m_bloc.get(), &toolkit::bloc::BlocBase::stateChanged);
        m_bloc->add(BackingChanged{true});
        m_bloc->add(SearchTrade{QString()});
        QTest::qWait(50);
        QCOMPARE(changes.count(), 0);
    }

    // Two quick branch changes: only the sellers of the branch chosen last are kept, even
    // when the first branch's answer comes later.
    void sellersOfTheLastChosenBranchWin() {
        FakeResponse slow = FakeResponse::json(200, traders(QStringLiteral("Ali")));
        slow.delay = 300ms;
        m_fixture->server.on("GET", QStringLiteral("/api/user/get-traders-by-branch/b1"), slow);
        m_bloc->add(sales::BranchChanged{branch(QStringLiteral("b1"), QStringLiteral("Chilonzor"))});
        m_bloc->add(sales::BranchChanged{branch(QStringLiteral("b2"), QStringLiteral("Yunusobod"))});
        QVERIFY(m_fixture->server.waitForRequests(2));
        QTest::qWait(500);
        QCOMPARE(m_bloc->state().branch->id, QStringLiteral("b2"));
        QCOMPARE(m_bloc->state().traders.size(), 1);
        QCOMPARE(m_bloc->state().traders[0].id, QStringLiteral("u-Vali"));
    }

    void deleteTrade_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("outcome");  // FetchTradesStatus
        QTest::addColumn<QString>("errorText");
        QTest::newRow("accepted") << 200 << int(FetchTradesStatus::success) << "";
        QTest::newRow("created") << 201 << int(FetchTradesStatus::success) << "";
        // The page puts its phrase before the reason: the server's message, else the status.
        QTest::newRow("refused") << 400 << int(FetchTradesStatus::failure) << "400";
        // Its status, not the client's name for it ("Server Error").
        QTest::newRow("server failure") << 500 << int(FetchTradesStatus::failure) << "500";
    }
    void deleteTrade() {
        QFETCH(int, status);
        QFETCH(int, outcome);
        QFETCH(QString, errorText);
        m_fixture->server.on("DELETE", QStringLiteral("/api/trade/t-7"), FakeResponse::json(status, QByteArray("{}")));
        m_bloc->add(DeleteTrade{QStringLiteral("t-7")});
        QCOMPARE(m_bloc->state().status, FetchTradesStatus::loading);
        QVERIFY(waitForStatus(FetchTradesStatus(outcome)));
        QCOMPARE(m_bloc->state().errorText, errorText);
        QCOMPARE(m_fixture->server.lastRequest().requestLine, QByteArray("DELETE /api/trade/t-7 HTTP/1.1"));
    }

private:
    std::unique_ptr<ClientFixture> m_fixture;
    std::unique_ptr<TradeRepository> m_trades;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<FetchTradesBloc> m_bloc;
};

KAVSAR_TEST_MAIN(TestFetchTradesBloc)
#include "test_fetch_trades_bloc.moc"
