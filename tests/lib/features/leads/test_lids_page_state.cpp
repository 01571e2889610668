#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/leads/page/lids_page_state.h"
#include "toolkit/json/json.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace kavsar;
using namespace kavsar::leads;
using namespace kavsar::testing;

namespace {

const QString kStateBusiness = QStringLiteral("biz-1");

LidStatus stateStatus(const QString& id, const QString& name, bool hidden = false) {
    LidStatus status;
    status.id = id;
    status.name = name;
    status.hidden = hidden;
    return status;
}

LidItem stateLid(const QString& id, const QString& statusId) {
    LidItem lid;
    lid.id = id;
    lid.lidStatusId = statusId;
    lid.userName = QStringLiteral("Lid ") + id;
    return lid;
}

QByteArray lidsAnswer(const QStringList& ids, int currentPage, int totalItems, int totalPages) {
    boost::json::array items;
    for (const QString& id : ids)
        items.emplace_back(boost::json::object{{"id", toolkit::json::toJsonString(id)}});
    boost::json::object object{{"getLessProduct", items},
                               {"currentPage", currentPage},
                               {"totalItems", totalItems},
                               {"totalPages", totalPages}};
    return toolkit::json::toBytes(boost::json::object{{"success", true}, {"object", object}});
}

const QByteArray kEmptyListAnswer("{\"success\":true,\"object\":[]}");

}  // namespace

class TestLidsPageState : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(kStateBusiness, QStringLiteral("user-1"), {});
        FakeHttpServer& server = m_fixture->server;
        for (const QString& prefix : {QStringLiteral("/api/source/"), QStringLiteral("/api/lidField/"),
                                      QStringLiteral("/api/lid-rejection-reason/"), QStringLiteral("/api/user/")})
            server.route("GET", Match::Prefix, prefix, FakeResponse::json(200, kEmptyListAnswer));
        server.route("GET", Match::Prefix, QStringLiteral("/api/lid/meta-filter-options/"),
                     FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{}}")));
        setStatuses("[{\"id\":\"s1\",\"name\":\"Yangi\",\"sort\":1,\"color\":\"#00FF00\"},"
                    "{\"id\":\"s2\",\"name\":\"Rejection\",\"sort\":2},"
                    "{\"id\":\"s3\",\"name\":\"Yashirin\",\"sort\":3,\"hidden\":true}]");
        m_host = std::make_unique<QWidget>();
        m_state = std::make_unique<LidsPageState>(*m_fixture->client, *m_fixture->tr);
        m_state->setHost(m_host.get());
    }
    void cleanup() {
        m_state.reset();
        m_host.reset();
        m_fixture.reset();
    }

    void fullLoadFillsVisibleColumnsOnly() {
        routeColumn("s1", lidsAnswer({"a", "b"}, 0, 25, 2));
        routeColumn("s2", lidsAnswer({"c"}, 0, 1, 1));
        m_state->selectedLidIds = {QStringLiteral("old")};
        runTask(m_state->load());
        QVERIFY(!m_state->loading);
        QVERIFY(!m_state->error);
        QCOMPARE(m_state->lidsByStatus.keys(), (QStringList{QStringLiteral("s1"), QStringLiteral("s2")}));
        QCOMPARE(m_state->hasMoreByStatus.value(QStringLiteral("s1")), true);
        QCOMPARE(m_state->hasMoreByStatus.value(QStringLiteral("s2")), false);
        QVERIFY(m_state->page);
        QCOMPARE(m_state->page->items.size(), 3);
        QCOMPARE(m_state->page->totalItems, 26);
        QCOMPARE(m_state->page->totalPages, 2);
        QVERIFY(m_state->selectedLidIds.isEmpty());
        QCOMPARE(columnRequests().size(), 2);
        QCOMPARE(m_state->businessId.value_or(QString()), kStateBusiness);
    }

    void aFilterOnAHiddenStatusAsksForNoColumn() {
        m_state->statusFilterId = QStringLiteral("s3");
        runTask(m_state->load());
        QVERIFY(columnRequests().isEmpty());
        QVERIFY(m_state->visibleStatuses().isEmpty());
        QCOMPARE(m_state->page->totalItems, 0);
    }

    void aMissingBusinessOrAFailedColumnFailsTheLoad() {
        routeColumn("s1", lidsAnswer({"a"}, 0, 1, 1));
        runTask(m_state->load());
        m_fixture->server.clearRoutes();
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/lid-status/"),
                                FakeResponse::json(400, QByteArray("{\"success\":false,\"message\":\"Yopiq\"}")));
        runTask(m_state->load());
        QCOMPARE(m_state->error.value_or(QString()), QStringLiteral("Yopiq"));
        QCOMPARE(m_state->lidsByStatus.value(QStringLiteral("s1")).size(), 1);
        QVERIFY(!m_state->loading);

        LidsPageState fresh(*m_fixture->client, *m_fixture->tr);
        runTask(m_fixture->userStorage->setBusinessId(QString()));
        runTask(fresh.load());
        QCOMPARE(fresh.error.value_or(QString()), QStringLiteral("Business ID topilmadi"));
    }

    void nextPagesAppendOnlyNewLeadsOnce() {
        routeColumn("s1", lidsAnswer({"a", "b"}, 0, 4, 2));
        runTask(m_state->load());
        m_fixture->server.clearRequests();
        routeColumn("s1", lidsAnswer({"b", "c"}, 1, 4, 2));
        const LidStatus status = *m_state->statusById(QStringLiteral("s1"));
        QCoro::Task<void> first = m_state->loadMoreStatus(status);
        QCoro::Task<void> second = m_state->loadMoreStatus(status);
        runTask(std::move(second));
        runTask(std::move(first));
        QCOMPARE(columnRequests().size(), 1);
        QCOMPARE(columnRequests()[0].queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QStringList ids;
        for (const LidItem& lid : m_state->lidsByStatus.value(QStringLiteral("s1")))
            ids.append(lid.id);
        QCOMPARE(ids, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(m_state->hasMoreByStatus.value(QStringLiteral("s1")), false);
        QVERIFY(m_state->loadingMoreStatuses.isEmpty());
    }

    void columnSearchWaitsAndReloadsOneColumnOnce() {
        routeColumn("s1", lidsAnswer({"a"}, 0, 1, 1));
        routeColumn("s2", lidsAnswer({}, 0, 0, 0));
        m_state->globalSearchText = QStringLiteral(" umumiy ");
        runTask(m_state->load());
        QCOMPARE(columnRequests()[0].queryValue(QStringLiteral("search")), QStringLiteral("umumiy"));
        m_fixture->server.clearRequests();
        const LidStatus status = *m_state->statusById(QStringLiteral("s1"));
        m_state->onStatusSearchChanged(status, QStringLiteral("A"));
        m_state->onStatusSearchChanged(status, QStringLiteral("Al"));
        m_state->onStatusSearchChanged(status, QStringLiteral(" Ali "));
        QTest::qWait(200);
        QCOMPARE(m_fixture->server.requestCount(), 0);
        QVERIFY(m_fixture->server.waitForRequests(1));
        QTest::qWait(600);
        QCOMPARE(columnRequests().size(), 1);
        QCOMPARE(columnRequests()[0].queryValue(QStringLiteral("statusId")), QStringLiteral("s1"));
        QCOMPARE(columnRequests()[0].queryValue(QStringLiteral("search")), QStringLiteral("Ali"));
        QTRY_VERIFY(m_state->reloadingStatuses.isEmpty());

        m_fixture->server.clearRequests();
        m_state->onStatusSearchChanged(status, QStringLiteral("Vali"));
        m_state->applyStatusSearch(status);
        QTest::qWait(700);
        QCOMPARE(columnRequests().size(), 1);

        m_fixture->server.clearRequests();
        const LidStatus other = *m_state->statusById(QStringLiteral("s2"));
        m_state->clearStatusSearch(other);
        QTest::qWait(100);
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    void removalsLowerTotalsAndSelection() {
        routeColumn("s1", lidsAnswer({"a"}, 0, 1, 1));
        routeColumn("s2", lidsAnswer({"b", "c"}, 0, 7, 1));
        runTask(m_state->load());
        m_state->toggleLidSelection(stateLid(QStringLiteral("a"), QStringLiteral("s1")), true);
        m_state->toggleStatusLids(QStringLiteral("s2"));
        QCOMPARE(m_state->selectedLidIds.size(), 3);
        m_state->toggleStatusLids(QStringLiteral("s2"));
        QCOMPARE(m_state->selectedLidIds, QList<QString>{QStringLiteral("a")});
        m_state->removeLidsLocal({QStringLiteral("a"), QStringLiteral("b")});
        QCOMPARE(m_state->totalByStatus.value(QStringLiteral("s1")), 0);
        QCOMPARE(m_state->totalByStatus.value(QStringLiteral("s2")), 6);
        QCOMPARE(m_state->page->totalItems, 6);
        QVERIFY(m_state->selectedLidIds.isEmpty());
        m_state->bulkDeleting = true;
        m_state->toggleStatusLids(QStringLiteral("s2"));
        QVERIFY(m_state->selectedLidIds.isEmpty());
    }

    void replacementsKeepPlacesOrGoFirst() {
        m_state->lidsByStatus.insert(QStringLiteral("s1"), {stateLid("a", "s1"), stateLid("b", "s1"), stateLid("c", "s1")});
        m_state->lidsByStatus.insert(QStringLiteral("s2"), {stateLid("d", "s2")});
        LidItem renamed = stateLid("b", "s1");
        renamed.userName = QStringLiteral("Yangi ism");
        m_state->replaceLidLocal(renamed);
        QCOMPARE(m_state->lidsByStatus.value(QStringLiteral("s1"))[1].userName.value_or(QString()),
                 QStringLiteral("Yangi ism"));
        m_state->replaceLidLocal(stateLid("c", "s2"));
        QCOMPARE(m_state->lidsByStatus.value(QStringLiteral("s2"))[0].id, QStringLiteral("c"));
        QCOMPARE(m_state->lidsByStatus.value(QStringLiteral("s1")).size(), 2);
        m_state->replaceLidLocal(stateLid("a", "s9"));
        QCOMPARE(m_state->lidsByStatus.keys().last(), QStringLiteral("s9"));
        QCOMPARE(m_state->page->items.size(), 4);
    }

    void twoEditsOfOneLeadBothStay() {
        const LidItem held = stateLid("a", "s1");
        m_state->lidsByStatus.insert(QStringLiteral("s1"), {held});
        m_state->updateLidLocal(held, [](const LidItem& current) {
            LidItemChanges changes;
            changes.description = QStringLiteral("izoh");
            return current.copyWith(changes);
        });
        // The second edit began from the card's older copy, before the first one ended.
        m_state->updateLidLocal(held, [](const LidItem& current) {
            LidItemChanges changes;
            changes.purchaseProbability = 70;
            return current.copyWith(changes);
        });
        const LidItem now = *m_state->findLoadedLid(QStringLiteral("a"));
        QCOMPARE(now.description.value_or(QString()), QStringLiteral("izoh"));
        QCOMPARE(now.purchaseProbability.value_or(0), 70);
    }

    void dropsAskWhatTheStatusNeeds() {
        routeColumn("s1", lidsAnswer({"a"}, 0, 1, 1));
        routeColumn("s2", lidsAnswer({}, 0, 0, 0));
        runTask(m_state->load());
        m_fixture->server.route("PUT", Match::Prefix, QStringLiteral("/api/lid/edit-status/"),
                                FakeResponse::json(200, QByteArray("{\"success\":true}")));
        std::optional<LidRejectionReason> answer;
        LidsPageAsks asks;
        asks.pickRejectionReason = [&answer](std::optional<QString>) -> QCoro::Task<std::optional<LidRejectionReason>> {
            co_return answer;
        };
        m_state->setAsks(asks);
        QSignalSpy snacks(m_state.get(), &LidsPageState::snackShown);
        const LidItem lid = *m_state->findLoadedLid(QStringLiteral("a"));
        const LidStatus rejection = *m_state->statusById(QStringLiteral("s2"));
        m_fixture->server.clearRequests();
        runTask(m_state->moveLidToStatus(lid, rejection));
        QCOMPARE(m_fixture->server.requestCount(), 0);
        QCOMPARE(snacks.size(), 0);

        answer = LidRejectionReason{QStringLiteral("r1"), QStringLiteral("Qimmat"), {}, true};
        runTask(m_state->moveLidToStatus(lid, rejection));
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.queryValue(QStringLiteral("userId")), QStringLiteral("user-1"));
        QCOMPARE(sent.queryValue(QStringLiteral("rejectionReasonId")), QStringLiteral("r1"));
        const LidItem moved = m_state->lidsByStatus.value(QStringLiteral("s2")).value(0);
        QCOMPARE(moved.id, QStringLiteral("a"));
        QCOMPARE(moved.rejectionReasonName.value_or(QString()), QStringLiteral("Qimmat"));
        QVERIFY(m_state->lidsByStatus.value(QStringLiteral("s1")).isEmpty());
        // The columns' counts follow the lead.
        QCOMPARE(m_state->totalByStatus.value(QStringLiteral("s1")), 0);
        QCOMPARE(m_state->totalByStatus.value(QStringLiteral("s2")), 1);
        QCOMPARE(snacks.last().at(0).toString(), QStringLiteral("\"Nomsiz lid\" Rejection statusiga o‘tkazildi"));

        runTask(m_state->moveLidToStatus(moved, *m_state->statusById(QStringLiteral("s1"))));
        QVERIFY(!m_state->lidsByStatus.value(QStringLiteral("s1")).value(0).rejectionReasonName);
        QCOMPARE(m_state->totalByStatus.value(QStringLiteral("s1")), 1);
        QCOMPARE(m_state->totalByStatus.value(QStringLiteral("s2")), 0);

        runTask(m_fixture->userStorage->setUserId(QString()));
        m_fixture->server.clearRequests();
        runTask(m_state->moveLidToStatus(*m_state->findLoadedLid(QStringLiteral("a")), rejection));
        QCOMPARE(m_fixture->server.requestCount(), 0);
        QCOMPARE(snacks.last().at(0).toString(), QStringLiteral("User ID topilmadi"));
        QCOMPARE(snacks.last().at(1).toBool(), true);
    }

    void statusColours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("with number sign") << "#12ab9F" << "#12ab9f";
        QTest::newRow("without, with blanks") << " 12AB9F " << "#12ab9f";
        QTest::newRow("three digits") << "#abc" << "#2196f3";
        QTest::newRow("eight digits") << "#FF12AB9F" << "#2196f3";
        QTest::newRow("empty") << "" << "#2196f3";
    }
    void statusColours() {
        QFETCH(QString, text);
        QFETCH(QString, colour);
        LidStatus status = stateStatus(QStringLiteral("x"), QStringLiteral("X"));
        status.color = text;
        m_state->statuses = {status};
        QCOMPARE(m_state->statusColor(QStringLiteral("x")).name(), colour);
        QCOMPARE(m_state->statusColor(QStringLiteral("missing")).name(), QStringLiteral("#2196f3"));
    }

    void titlesAndValuesByNormalisedKeys_data() {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("title");
        QTest::newRow("own name wins") << " Vali " << QStringList{"Full Name"} << QStringList{"Ali"} << "Vali";
        QTest::newRow("Full Name matches full_name") << "  " << QStringList{"Full Name"} << QStringList{"  Ali "} << "Ali";
        QTest::newRow("earlier wanted key wins") << "" << QStringList{"Ism", "FIO"} << QStringList{"Bek", "Bekov B."}
                                                 << "Bekov B.";
        QTest::newRow("blank values are skipped") << "" << QStringList{"fio", "mijoz"} << QStringList{" ", "Karim"}
                                                  << "Karim";
        QTest::newRow("nothing name-like") << "" << QStringList{"phone"} << QStringList{"+998"} << "Nomsiz lid";
    }
    void titlesAndValuesByNormalisedKeys() {
        QFETCH(QString, userName);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, values);
        QFETCH(QString, title);
        LidItem lid;
        lid.userName = userName;
        for (qsizetype index = 0; index < keys.size(); ++index)
            lid.values.append({keys[index], values[index]});
        QCOMPARE(m_state->itemTitle(lid), title);
    }

    void phonesAreFoundUnderTheirSpellings() {
        LidItem lid;
        lid.values = {{QStringLiteral("E-mail"), QStringLiteral("a@b.uz")}, {QStringLiteral("TELEFON"), QStringLiteral("901234567")}};
        QCOMPARE(LidsPageState::phoneOf(lid).value_or(QString()), QStringLiteral("901234567"));
        QCOMPARE(LidsPageState::emailOf(lid).value_or(QString()), QStringLiteral("a@b.uz"));
        lid.values = {{QStringLiteral("Shahar"), QStringLiteral("Toshkent")}};
        QVERIFY(!LidsPageState::phoneOf(lid));
    }

    void offeredAndVisibleStatuses() {
        m_state->statuses = {stateStatus("a", "A"), stateStatus("b", "B", true), stateStatus("c", "C")};
        QCOMPARE(m_state->availableStatuses().size(), 2);
        m_state->statusFilterId = QStringLiteral("c");
        QCOMPARE(m_state->visibleStatuses().size(), 1);
        QCOMPARE(m_state->visibleStatuses()[0].id, QStringLiteral("c"));
        QCOMPARE(m_state->availableStatuses().size(), 2);
        m_state->statusFilterId = QString();
        QCOMPARE(m_state->visibleStatuses().size(), 2);
    }

    void onlyTheNewestFullLoadApplies() {
        routeColumn("s1", lidsAnswer({"a"}, 0, 1, 1));
        routeColumn("s2", lidsAnswer({"b"}, 0, 1, 1));
        m_state->statusFilterId = QStringLiteral("s1");
        m_fixture->server.holdAnswers(true);
        QCoro::Task<void> older = m_state->load();
        QVERIFY(m_fixture->server.waitForRequests(1));
        m_state->statusFilterId.reset();
        QCoro::Task<void> newer = m_state->load();
        QVERIFY(m_fixture->server.waitForRequests(2));
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        runTask(std::move(newer));
        runTask(std::move(older));
        QCOMPARE(m_state->lidsByStatus.keys(), (QStringList{QStringLiteral("s1"), QStringLiteral("s2")}));
        QVERIFY(!m_state->loading);
    }

    // A reload does not wait for the column's next page still out; that page, answered
    // after the reload, belongs to the old column and is not applied, nor its total.
    void aNextPageOutDuringAReloadIsDropped() {
        routeColumn("s1", lidsAnswer({"a", "b"}, 0, 21, 2));
        runTask(m_state->load());
        using namespace std::chrono_literals;
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/lid/get-by-businessId/"),
                                [](const RecordedRequest& request) {
                                    if (request.queryValue(QStringLiteral("page")) == u"1")
                                        return FakeResponse::json(200, lidsAnswer({"c"}, 1, 21, 2)).withDelay(400ms);
                                    return FakeResponse::json(200, lidsAnswer({"x"}, 0, 1, 1));
                                });
        const LidStatus status = *m_state->statusById(QStringLiteral("s1"));
        QCoro::Task<void> nextPage = m_state->loadMoreStatus(status);
        QVERIFY(m_fixture->server.waitForRequests(m_fixture->server.requestCount() + 1));
        runTask(m_state->reloadStatus(status));
        runTask(std::move(nextPage));
        QStringList ids;
        for (const LidItem& lid : m_state->lidsByStatus.value(QStringLiteral("s1")))
            ids.append(lid.id);
        QCOMPARE(ids, QStringList{QStringLiteral("x")});
        QCOMPARE(m_state->totalByStatus.value(QStringLiteral("s1")), 1);
        QCOMPARE(m_state->hasMoreByStatus.value(QStringLiteral("s1")), false);
        QVERIFY(m_state->loadingMoreStatuses.isEmpty());
    }

    // A load hands back the business found by an earlier one without emptying it, so a
    // failed load leaves it for the next one.
    void aFailedLoadKeepsTheBusinessForTheNext() {
        routeColumn("s1", lidsAnswer({"a"}, 0, 1, 1));
        runTask(m_state->load());
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/lid-status/"),
                                FakeResponse::json(400, QByteArray("{\"success\":false,\"message\":\"Yopiq\"}")));
        runTask(m_state->load());
        QCOMPARE(m_state->error.value_or(QString()), QStringLiteral("Yopiq"));
        QCOMPARE(m_state->businessId.value_or(QString()), kStateBusiness);
        setStatuses("[{\"id\":\"s1\",\"name\":\"Yangi\",\"sort\":1}]");
        runTask(m_state->load());
        QVERIFY2(!m_state->error, qPrintable(m_state->error.value_or(QString())));
        QCOMPARE(m_state->lidsByStatus.value(QStringLiteral("s1")).size(), 1);
    }

    void lateAnswersAfterThePageClosedChangeNothing() {
        routeColumn("s1", lidsAnswer({"a"}, 0, 1, 1));
        m_fixture->server.holdAnswers(true);
        QCoro::Task<void> loading = m_state->load();
        QVERIFY(m_fixture->server.waitForRequests(1));
        m_host.reset();
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        runTask(std::move(loading));
        QVERIFY(m_state->lidsByStatus.isEmpty());
    }

private:
    void setStatuses(const char* list) {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/lid-status/getByBusinessId/"),
                                FakeResponse::json(200, "{\"success\":true,\"object\":" + QByteArray(list) + "}"));
    }
    void routeColumn(const char* statusId, const QByteArray& answer) {
        m_answers.insert(QString::fromLatin1(statusId), answer);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/lid/get-by-businessId/"),
                                [this](const RecordedRequest& request) {
                                    return FakeResponse::json(
                                        200, m_answers.value(request.queryValue(QStringLiteral("statusId")),
                                                             lidsAnswer({}, 0, 0, 0)));
                                });
    }
    QList<RecordedRequest> columnRequests() const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.path.startsWith(QStringLiteral("/api/lid/get-by-businessId/")))
                found.append(request);
        }
        return found;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<LidsPageState> m_state;
    QHash<QString, QByteArray> m_answers;
};

KAVSAR_TEST_MAIN(TestLidsPageState)
#include "test_lids_page_state.moc"
