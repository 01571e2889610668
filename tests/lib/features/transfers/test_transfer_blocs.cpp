#include "../stock/stock_fixture.h"
#include "support/main/test_main.h"
#include "transfer_texts.h"

#include "core/formats/number_format.h"
#include "features/transfers/transfer_editor_bloc.h"
#include "features/transfers/transfer_list_bloc.h"

#include <boost/json/value.hpp>

#include <QDateTime>
#include <QSignalSpy>

using namespace kavsar;
using namespace kavsar::transfers;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const QString kListPath = QStringLiteral("/api/exchange-product-branch/get-my-allowed-exchanges");

boost::json::object row(const char* id, qint64 createdAt) {
    return boost::json::object{{"id", id},
                               {"createdAt", createdAt},
                               {"shippedBranch", {{"id", "b-9"}, {"name", "Sklad"}}},
                               {"receivedBranch", {{"id", "b-1"}, {"name", "Markaz"}}},
                               {"exchangeStatus", {{"id", 1}, {"status", "KUTILMOQDA"}}}};
}

boost::json::array rows(int count, qint64 firstCreatedAt = 1000) {
    boost::json::array list;
    for (int at = 0; at < count; ++at)
        list.push_back(row(QByteArray::number(at).constData(), firstCreatedAt - at));
    return list;
}

QStringList idsOf(const TransferListState& state) {
    QStringList ids;
    for (const boost::json::object& shown : state.rows)
        ids << toolkit::json::toQString(shown.at("id").as_string());
    return ids;
}

// How the server treats one new transfer: it makes it and the answer is lost on the way back
// (dropped or cut), or the connection drops before it made anything.
enum class LostTransfer { DropAfterStoring, CutAfterStoring, DropBeforeStoring };

// The user's transfers as the server lists them, newest first.
struct TransferBook {
    boost::json::array transfers;
    QList<LostTransfer> lost;  // per transfer sent, while any are left; then answered
    int posts = 0;
    bool readsDropped = false;

    static boost::json::object listed(const boost::json::object& sent, qint64 createdAt) {
        boost::json::array lines;
        for (const boost::json::value& line : sent.at("exchangeProductDTOS").as_array())
            lines.push_back({{"product", {{"id", line.at("productExchangeId")}, {"name", line.at("name")}}},
                             {"productTypePriceId", line.at("productTypePriceId")},
                             {"exchangeProductQuantity", line.at("exchangeProductQuantity")}});
        return boost::json::object{{"createdAt", createdAt},
                                   {"operationType", sent.at("operationType")},
                                   {"shippedBranch", {{"id", sent.at("shippedBranchId")}}},
                                   {"receivedBranch", {{"id", sent.at("receivedBranchId")}}},
                                   {"description", sent.at("description")},
                                   {"exchangeProductList", std::move(lines)}};
    }

    void route(FakeHttpServer& server) {
        server.on("POST", QStringLiteral("/api/exchange-product-branch"), [this](const RecordedRequest& request) {
            ++posts;
            const std::optional<LostTransfer> how = lost.isEmpty() ? std::nullopt : std::optional(lost.takeFirst());
            if (how == LostTransfer::DropBeforeStoring)
                return FakeResponse::drop();
            transfers.insert(transfers.begin(),
                             listed(request.json().as_object(), QDateTime::currentMSecsSinceEpoch()));
            const FakeResponse answer = StockFixture::ok(transfers.front());
            if (how == LostTransfer::DropAfterStoring)
                return FakeResponse::drop();
            if (how == LostTransfer::CutAfterStoring)
                return FakeResponse::cutHalfWay(answer);
            return answer;
        });
        server.on("GET", kListPath, [this](const RecordedRequest&) {
            if (readsDropped)
                return FakeResponse::drop();
            return StockFixture::ok(boost::json::object{{"data", transfers}, {"totalPages", 1}});
        });
    }
};

}  // namespace

Q_DECLARE_METATYPE(QList<LostTransfer>)

class TestTransferBlocs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<StockFixture>();
        m_fixture->server.on(
            "GET", QStringLiteral("/api/exchange/workflow/config"), [](const RecordedRequest& request) {
                // Each branch grants the manager role what it is asked for by its own status id.
                const QString branch = request.queryValue(QStringLiteral("branchId"));
                boost::json::object audience{{"roleName", "manager"}, {"allUsersInRole", true}, {"canAccept", true}};
                if (branch == QStringLiteral("b-2"))
                    audience["canAccept"] = false;
                boost::json::object entry{{"statusId", 1}, {"audiences", boost::json::array{audience}}};
                return StockFixture::ok(boost::json::array{entry});
            });
    }
    void cleanup() {
        m_list.reset();
        m_editor.reset();
        m_fixture.reset();
    }

    void withoutATokenNothingIsAsked() {
        m_fixture->signOut();
        startList();
        QTRY_VERIFY(!m_list->state().loading);
        QCOMPARE(m_list->state().notice.text, QStringLiteral("transfer.user_data_missing"));
        QVERIFY(m_fixture->server.requests().isEmpty());
    }

    void theRightsAreReadForEachBranch() {
        m_fixture->server.on("GET", kListPath, StockFixture::ok(boost::json::array{}));
        startList();
        QTRY_VERIFY(!m_list->state().loading);
        const QList<RecordedRequest> configs = m_fixture->sent("GET", QStringLiteral("/api/exchange/workflow/config"));
        QCOMPARE(configs.size(), qsizetype(2));
        QCOMPARE(configs[0].rawQuery, QByteArray("businessId=biz-1&branchId=b-1"));
        QCOMPARE(configs[1].rawQuery, QByteArray("businessId=biz-1&branchId=b-2"));
        const TransferRights& rights = m_list->state().rights;
        QCOMPARE(rights.userId, QStringLiteral("u-1"));
        // The grant of b-1 does not hold at b-2, whose entry for the same status refuses.
        QVERIFY(!rights.audiences.value("b-1").value("1").isEmpty());
        QVERIFY(!rights.workflowAllows("1", "b-2", "accept"));
    }

    void filtersAsQueries_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("all") << "ALL" << QByteArray("page=0&size=10");
        QTest::newRow("incoming") << "INCOMING" << QByteArray("page=0&size=10&status=KUTILMOQDA&direction=INCOMING");
        QTest::newRow("accepted outgoing")
            << "ACCEPTED_OUTGOING" << QByteArray("page=0&size=10&status=QABUL_QILINGAN&direction=OUTGOING");
        QTest::newRow("rejected incoming")
            << "REJECTED_INCOMING" << QByteArray("page=0&size=10&status=RAD_ETILGAN&direction=INCOMING");
    }
    void filtersAsQueries() {
        QFETCH(QString, filter);
        m_fixture->server.on("GET", kListPath, StockFixture::ok(boost::json::array{}));
        startList();
        QTRY_VERIFY(!m_list->state().loading);
        m_fixture->server.clearRequests();
        m_list->add(kavsar::transfers::transfer_list_event::FilterChosen{filter});
        QTRY_COMPARE(m_fixture->sent("GET", kListPath).size(), qsizetype(1));
        QTEST(m_fixture->sent("GET", kListPath).first().rawQuery, "query");
        QCOMPARE(m_fixture->sent("GET", kListPath).first().header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void aFullPlainListExpectsMore() {
        m_fixture->server.on("GET", kListPath, [](const RecordedRequest& request) {
            return StockFixture::ok(request.queryValue("page") == "0" ? rows(10, 1000) : rows(9, 500));
        });
        startList();
        QTRY_COMPARE(m_list->state().rows.size(), size_t(10));
        QVERIFY(m_list->state().moreExpected);
        m_list->add(kavsar::transfers::transfer_list_event::MoreWanted{});
        QTRY_COMPARE(m_list->state().rows.size(), size_t(19));
        QCOMPARE(m_fixture->sent("GET", kListPath).last().queryValue("page"), QStringLiteral("1"));
        QVERIFY(!m_list->state().moreExpected);
        m_list->add(kavsar::transfers::transfer_list_event::MoreWanted{});
        QTest::qWait(100);
        QCOMPARE(m_fixture->sent("GET", kListPath).size(), qsizetype(2));
    }

    void pagesInterleavingInTimeAreOrderedNewestFirst() {
        m_fixture->server.on("GET", kListPath, [](const RecordedRequest& request) {
            const bool first = request.queryValue("page") == "0";
            boost::json::array data{row(first ? "a" : "b", first ? 300 : 400),
                                    row(first ? "c" : "d", first ? 100 : 200)};
            return StockFixture::ok(boost::json::object{{"data", data}, {"totalPages", 2}});
        });
        startList();
        QTRY_COMPARE(m_list->state().rows.size(), size_t(2));
        QVERIFY(m_list->state().moreExpected);
        m_list->add(kavsar::transfers::transfer_list_event::MoreWanted{});
        QTRY_COMPARE(idsOf(m_list->state()), (QStringList{"b", "a", "d", "c"}));
        QVERIFY(!m_list->state().moreExpected);
    }

    void countsAndAnEmptyPage() {
        m_fixture->server.on("GET", kListPath,
                             StockFixture::ok(boost::json::object{{"data", boost::json::array{}},
                                                                  {"counts", {{"pendingIncoming", "3"}, {"x", "y"}}}}));
        startList();
        QTRY_VERIFY(!m_list->state().loading);
        QCOMPARE(m_list->state().counts.value("pendingIncoming"), 3);
        QCOMPARE(m_list->state().counts.value("pendingOutgoing"), 0);
        QCOMPARE(m_list->state().counts.value("x"), 0);
        QVERIFY(m_list->state().rows.empty());
        QVERIFY(!m_list->state().moreExpected);
    }

    void typingSearchesOnceAfterThePause() {
        m_fixture->server.on("GET", kListPath, StockFixture::ok(boost::json::array{}));
        startList();
        QTRY_VERIFY(!m_list->state().loading);
        m_fixture->server.clearRequests();
        for (const char* text : {" o", " ol", " olma "}) {
            m_list->add(kavsar::transfers::transfer_list_event::SearchTyped{QString::fromLatin1(text)});
            QTest::qWait(100);
        }
        QTRY_COMPARE(m_fixture->sent("GET", kListPath).size(), qsizetype(1));
        QTest::qWait(500);
        QCOMPARE(m_fixture->sent("GET", kListPath).size(), qsizetype(1));
        QCOMPARE(m_fixture->sent("GET", kListPath).first().rawQuery, QByteArray("page=0&size=10&productSearch=olma"));
        m_list->add(kavsar::transfers::transfer_list_event::SearchTyped{QString()});
        QTRY_COMPARE(m_fixture->sent("GET", kListPath).size(), qsizetype(2));
        QCOMPARE(m_fixture->sent("GET", kListPath).last().rawQuery, QByteArray("page=0&size=10"));
    }

    void anOlderAnswerNeverOverwritesANewerOne() {
        m_fixture->server.on("GET", kListPath, [](const RecordedRequest& request) {
            if (request.queryValue("direction").isEmpty())
                return StockFixture::ok(boost::json::array{row("old", 1)}).withDelay(400ms);
            return StockFixture::ok(boost::json::array{row("new", 2)});
        });
        startList();
        QTRY_COMPARE(m_fixture->sent("GET", kListPath).size(), qsizetype(1));
        m_list->add(kavsar::transfers::transfer_list_event::FilterChosen{QStringLiteral("INCOMING")});
        QTRY_COMPARE(idsOf(m_list->state()), QStringList{"new"});
        QTest::qWait(600);
        QCOMPARE(idsOf(m_list->state()), QStringList{"new"});
    }

    // A refused page, or a proxy's page sent with 200, is told: the list does not read as one
    // without transfers.
    void aRefusedPageSaysSo_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("success false") << FakeResponse::json(200, QByteArray(R"({"success":false,"object":[]})"));
        QTest::newRow("400") << FakeResponse::json(400, QByteArray(R"({"success":true,"object":[]})"));
        QTest::newRow("a proxy's page") << FakeResponse::text(200, "<html><body>Bad Gateway</body></html>",
                                                              "text/html");
    }
    void aRefusedPageSaysSo() {
        QFETCH(FakeResponse, answer);
        m_fixture->server.on("GET", kListPath, answer);
        startList();
        QTRY_COMPARE(m_list->state().notice.text, QStringLiteral("transfer.load_failed"));
        QVERIFY(!m_list->state().loading);
        QVERIFY(m_list->state().rows.empty());
    }

    void anUnansweredPageSaysSo() {
        m_fixture->server.on("GET", kListPath, FakeResponse::json(500, QByteArray(R"({"message":"x"})")));
        startList();
        QTRY_COMPARE(m_list->state().notice.text, QStringLiteral("transfer.network_error"));
        QVERIFY(!m_list->state().loading);
        // The list asks for more each time it is drawn short: the failed page is not asked again
        // until the user refreshes.
        QCOMPARE(m_fixture->sent("GET", kListPath).size(), qsizetype(1));
        m_list->add(kavsar::transfers::transfer_list_event::MoreWanted{});
        QTest::qWait(100);
        QCOMPARE(m_fixture->sent("GET", kListPath).size(), qsizetype(1));
        m_list->add(kavsar::transfers::transfer_list_event::Refreshed{});
        QTRY_COMPARE(m_fixture->sent("GET", kListPath).size(), qsizetype(2));
    }

    void acceptAndItsRefusal_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("reloads");
        QTest::newRow("accepted") << 200 << QByteArray(R"({"success":true})") << "✅ transfer.approve_success" << 1;
        QTest::newRow("refused with a message")
            << 400 << QByteArray(R"({"success":false,"message":"Omborda yetarli emas"})") << "❌ Omborda yetarli emas"
            << 0;
        QTest::newRow("refused without one")
            << 200 << QByteArray(R"({"success":false})") << "❌ transfer.server_error" << 0;
        QTest::newRow("a server failure") << 502 << QByteArray(R"({})") << "❌ transfer.server_error" << 0;
    }
    void acceptAndItsRefusal() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        m_fixture->server.on("GET", kListPath, StockFixture::ok(boost::json::array{row("t-1", 5)}));
        m_fixture->server.on("PUT", QStringLiteral("/api/exchange-product-branch/accept/t-1"),
                             FakeResponse::json(status, answer));
        startList();
        QTRY_VERIFY(!m_list->state().loading);
        m_fixture->server.clearRequests();
        m_list->add(kavsar::transfers::transfer_list_event::AcceptWanted{QStringLiteral("t-1")});
        m_list->add(kavsar::transfers::transfer_list_event::AcceptWanted{QStringLiteral("t-1")});
        QTRY_VERIFY(m_list->state().notice.serial > 0);
        QTEST(m_list->state().notice.text, "notice");
        QTest::qWait(100);
        QCOMPARE(m_fixture->sent("PUT", QStringLiteral("/api/exchange-product-branch/accept/t-1")).size(),
                 qsizetype(1));
        QTEST(int(m_fixture->sent("GET", kListPath).size()), "reloads");
    }

    void rejectSendsTheReasonAsTyped() {
        m_fixture->server.on("GET", kListPath, StockFixture::ok(boost::json::array{}));
        m_fixture->server.on("PUT", QStringLiteral("/api/exchange-product-branch/reject/t-1"),
                             StockFixture::ok(nullptr));
        startList();
        QTRY_VERIFY(!m_list->state().loading);
        m_list->add(kavsar::transfers::transfer_list_event::RejectWanted{QStringLiteral("t-1"), QStringLiteral("  ")});
        QTRY_COMPARE(m_list->state().notice.text, QStringLiteral("🚫 transfer.reject_success"));
        QCOMPARE(StockFixture::bodyText(
                     m_fixture->sent("PUT", QStringLiteral("/api/exchange-product-branch/reject/t-1")).first()),
                 QByteArray(R"({"description":"  "})"));
    }

    void liveNotifications_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("reloads");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("confirmed in small letters, nothing named")
            << R"({"type":"confirmed","name":" "})" << true << "transfer.transfer_list_updated"
            << "transfer.transfer_list_updated";
        QTest::newRow("a new transfer keeps its own title")
            << R"({"type":"NEW_EXCHANGE_PRODUCT","name":"X","message":"Markaz yubordi"})" << true
            << "transfer.transfer_new_notification"
            << "Markaz yubordi";
        QTest::newRow("a rejection with its name")
            << R"({"type":"REJECTION","name":"Rad etildi"})" << true << "Rad etildi"
            << "transfer.transfer_list_updated";
        QTest::newRow("another type is ignored") << R"({"type":"WAITING"})" << false << ""
                                                 << "";
        QTest::newRow("no type is ignored") << R"({"name":"x"})" << false << ""
                                            << "";
    }
    void liveNotifications() {
        QFETCH(QString, message);
        QFETCH(bool, reloads);
        m_fixture->server.on("GET", kListPath, StockFixture::ok(boost::json::array{}));
        startList();
        QTRY_VERIFY(!m_list->state().loading);
        m_fixture->server.clearRequests();
        m_list->add(kavsar::transfers::transfer_list_event::NotificationArrived{
            toolkit::json::parse(message.toUtf8()).as_object()});
        QTest::qWait(150);
        QCOMPARE(m_fixture->sent("GET", kListPath).size(), qsizetype(reloads ? 1 : 0));
        QCOMPARE(m_list->state().notice.live, reloads);
        QTEST(m_list->state().notice.title, "title");
        QTEST(m_list->state().notice.text, "text");
    }

    void theEditorStartsFromTheServersBranches() {
        serveEditor();
        startEditor({});
        QTRY_VERIFY(m_editor->state().loaded);
        QCOMPARE(m_editor->state().businessBranches.size(), qsizetype(3));
        QCOMPARE(m_editor->state().document.senderId, std::optional<QString>(QStringLiteral("b-1")));
        QCOMPARE(m_editor->state().document.receiverId, std::optional<QString>(QStringLiteral("b-2")));
        QCOMPARE(m_editor->state().document.statusId, std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(
            m_fixture->sent("GET", QStringLiteral("/api/branch/get-by-business/biz-1")).first().header("Authorization"),
            QByteArray("Bearer tok-1"));
    }

    void withoutTheServersBranchesTheUsersStandIn() {
        serveEditor();
        m_fixture->server.on("GET", QStringLiteral("/api/branch/get-by-business/biz-1"),
                             FakeResponse::json(404, QByteArray("{}")));
        m_fixture->server.on("GET", QStringLiteral("/api/exchange/status/getAllStatus"),
                             FakeResponse::json(200, QByteArray(R"({"success":false})")));
        startEditor({});
        QTRY_VERIFY(m_editor->state().loaded);
        QCOMPARE(m_editor->state().businessBranches, m_editor->state().userBranches);
        QCOMPARE(m_editor->state().document.statusId, std::nullopt);
    }

    void aSaveSendsTheDocumentOnce() {
        serveEditor();
        m_fixture->server.on("POST", QStringLiteral("/api/exchange-product-branch"),
                             StockFixture::ok(nullptr).withDelay(200ms));
        startEditor({});
        QTRY_VERIFY(m_editor->state().loaded);
        m_editor->add(kavsar::transfers::transfer_editor_event::ProductsFound{
            {boost::json::object{{"productId", "p-1"}, {"name", "Olma"}, {"buyPrice", 1000}}}});
        m_editor->add(kavsar::transfers::transfer_editor_event::QuantityTyped{0, QStringLiteral("1,5")});
        m_editor->add(kavsar::transfers::transfer_editor_event::SubmitWanted{});
        m_editor->add(kavsar::transfers::transfer_editor_event::SubmitWanted{});
        QTRY_VERIFY(m_editor->state().saved);
        QCOMPARE(m_editor->state().notice.text, QStringLiteral("✅ Saqlandi!"));
        const QList<RecordedRequest> posts = m_fixture->sent("POST", QStringLiteral("/api/exchange-product-branch"));
        QCOMPARE(posts.size(), qsizetype(1));
        const boost::json::object body = posts.first().json().as_object();
        QCOMPARE(
            toolkit::json::toText(body.at("exchangeProductDTOS")),
            std::string(
                R"([{"productExchangeId":"p-1","productTypePriceId":null,"name":"Olma","buyPrice":1000.0,"distributedPrice":1000.0,"exchangeProductQuantity":1.5}])"));
        QCOMPARE(toolkit::json::toText(body.at("operationType")), std::string(R"("TRANSFER")"));
        m_editor->add(kavsar::transfers::transfer_editor_event::SubmitWanted{});
        QTest::qWait(100);
        QCOMPARE(m_fixture->sent("POST", QStringLiteral("/api/exchange-product-branch")).size(), qsizetype(1));
    }

    // A document kept when a session ended starts a new transfer whatever it names: its
    // choices where they are still offered, its lines only with their sender, and its save a
    // new transfer, never one put over the stored transfer it may name.
    void aKeptDocumentStartsANewTransfer_data() {
        QTest::addColumn<bool>("request");
        QTest::addColumn<QString>("keptSender");
        QTest::addColumn<QString>("keptReceiver");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<bool>("linesKept");
        QTest::newRow("a transfer") << false << "b-2"
                                    << "3"
                                    << "b-2"
                                    << "3" << true;
        QTest::newRow("a sender no longer the user's") << false << "3"
                                                       << "b-2"
                                                       << "b-1"
                                                       << "b-2" << false;
        QTest::newRow("a receiver that is the sender") << false << "b-1"
                                                       << "b-1"
                                                       << "b-1"
                                                       << "b-2" << true;
        QTest::newRow("a request") << true << "3"
                                   << "b-2"
                                   << "3"
                                   << "b-2" << true;
    }
    void aKeptDocumentStartsANewTransfer() {
        QFETCH(bool, request);
        QFETCH(bool, linesKept);
        serveEditor();
        m_fixture->server.on("POST", QStringLiteral("/api/exchange-product-branch"), StockFixture::ok(nullptr));
        TransferDocument kept;
        kept.mode = request ? ExchangeOperationMode::request : ExchangeOperationMode::transfer;
        kept.editedId = QStringLiteral("t-1");
        QFETCH(QString, keptSender);
        QFETCH(QString, keptReceiver);
        kept.senderId = keptSender;
        kept.receiverId = keptReceiver;
        kept.statusId = QStringLiteral("1");
        kept.description = QStringLiteral("Qaytadan");
        TransferLine line;
        line.productId = QStringLiteral("p-1");
        line.productExchangeId = QStringLiteral("l-1");
        line.name = QStringLiteral("Olma");
        line.buyPrice = 1000;
        line.distributedPrice = 1000;
        line.quantityText = QStringLiteral("1,5");
        kept.lines.append(line);
        // The draft as it is kept and read back.
        kept = TransferDocument::fromDraft(boost::json::value(kept.draftJson()));
        QVERIFY(!kept.editedId);
        TransferEditorInput input;
        input.kept = kept;
        input.kept->editedId = QStringLiteral("t-1");
        input.kept->lines.first().productExchangeId = QStringLiteral("l-1");
        m_editor = std::make_unique<TransferEditorBloc>(*m_fixture->client, input,
                                                        kavsar::configOf(kavsar::NumberFormatOption::spaceDot2));
        m_editor->add(kavsar::transfers::transfer_editor_event::Started{});
        QTRY_VERIFY(m_editor->state().loaded);
        const TransferDocument& document = m_editor->state().document;
        QVERIFY(!document.isEdit());
        QCOMPARE(document.mode, kept.mode);
        QTEST(document.senderId.value_or(QString()), "sender");
        QTEST(document.receiverId.value_or(QString()), "receiver");
        QCOMPARE(document.statusId, std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(document.description, QStringLiteral("Qaytadan"));
        QCOMPARE(document.lines.size(), qsizetype(linesKept ? 1 : 0));
        if (!linesKept)
            return;
        QCOMPARE(document.lines.first().quantityText, QStringLiteral("1,5"));
        QVERIFY(!document.lines.first().productExchangeId);
        m_editor->add(kavsar::transfers::transfer_editor_event::SubmitWanted{});
        QTRY_VERIFY(m_editor->state().saved);
        QCOMPARE(m_fixture->sent("POST", QStringLiteral("/api/exchange-product-branch")).size(), qsizetype(1));
        QCOMPARE(m_fixture->sent("PUT", QStringLiteral("/api/exchange-product-branch/t-1")).size(), qsizetype(0));
    }

    void anEditIsPutUnderItsId() {
        serveEditor();
        m_fixture->server.on("PUT", QStringLiteral("/api/exchange-product-branch/t-1"), StockFixture::ok(nullptr));
        boost::json::object stored =
            toolkit::json::parse(
                std::string_view(
                    R"({"id":"t-1","operationType":"request","shippedBranch":{"id":"b-2"},"receivedBranch":{"id":"b-1"},"exchangeStatus":{"id":3},"exchangeProductDTOS":[{"productExchangeId":"l-1","name":"Non","exchangeProductQuantity":2}]})"))
                .as_object();
        startEditor(stored);
        QTRY_VERIFY(m_editor->state().loaded);
        m_editor->add(kavsar::transfers::transfer_editor_event::SubmitWanted{});
        QTRY_COMPARE(m_editor->state().notice.text, QStringLiteral("✅ Muvaffaqiyatli yangilandi!"));
        const boost::json::object body =
            m_fixture->sent("PUT", QStringLiteral("/api/exchange-product-branch/t-1")).first().json().as_object();
        QCOMPARE(toolkit::json::toText(body.at("operationType")), std::string(R"("REQUEST")"));
        QCOMPARE(toolkit::json::toText(body.at("exchangeStatusId")), std::string(R"("3")"));
        // The signed-in business, as the session holds it.
        QCOMPARE(toolkit::json::toText(body.at("businessId")), std::string(R"("biz-1")"));
    }

    void refusalsKeepTheDocument_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        QTest::newRow("refused") << 400 << QByteArray(R"({"success":false,"message":"Filial topilmadi"})")
                                 << "❌ Xatolik: Filial topilmadi";
        QTest::newRow("not a success") << 200 << QByteArray(R"({"success":false,"message":"Yoq"})") << "❌ Xatolik: Yoq";
        // A 5xx says nothing of whether the transfer was made: with the records unread, it is not known.
        QTest::newRow("a server failure") << 500 << QByteArray(R"({})") << "lost_answer.outcome_unknown";
    }
    void refusalsKeepTheDocument() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, notice);
        serveEditor();
        m_fixture->server.on("POST", QStringLiteral("/api/exchange-product-branch"),
                             FakeResponse::json(status, answer));
        startEditor({});
        QTRY_VERIFY(m_editor->state().loaded);
        m_editor->add(kavsar::transfers::transfer_editor_event::ProductsFound{
            {boost::json::object{{"productId", "p-1"}, {"name", "Olma"}}}});
        m_editor->add(kavsar::transfers::transfer_editor_event::SubmitWanted{});
        QTRY_VERIFY(m_editor->state().notice.serial > 0);
        QVERIFY(m_editor->state().notice.text.startsWith(notice));
        QVERIFY(!m_editor->state().saved);
        QVERIFY(!m_editor->state().saving);
        QCOMPARE(m_editor->state().document.lines.size(), qsizetype(1));
        // A refused transfer goes out again; one not known to be stored asks the records first,
        // and with them unread sends nothing.
        const int told = m_editor->state().notice.serial;
        m_editor->add(kavsar::transfers::transfer_editor_event::SubmitWanted{});
        QTRY_VERIFY(m_editor->state().notice.serial > told);
        const bool unknown = notice == QLatin1String("lost_answer.outcome_unknown");
        QCOMPARE(m_fixture->sent("POST", QStringLiteral("/api/exchange-product-branch")).size(),
                 qsizetype(unknown ? 1 : 2));
    }

    // A new transfer whose answer is lost is made once, however often "save" is pressed: the
    // user's latest transfers tell whether the server took it (the same one made an hour ago
    // is not it); while they cannot be read the editor says so, keeps the document and sends
    // nothing.
    void aLostTransferIsMadeOnce_data() {
        QTest::addColumn<QList<LostTransfer>>("lost");
        QTest::addColumn<int>("unreadablePresses");  // the first presses find the list unreadable
        QTest::addColumn<int>("presses");            // until the transfer is made
        QTest::addColumn<int>("posts");
        QTest::newRow("stored, then dropped") << QList<LostTransfer>{LostTransfer::DropAfterStoring} << 0 << 1 << 1;
        QTest::newRow("stored, then cut") << QList<LostTransfer>{LostTransfer::CutAfterStoring} << 0 << 1 << 1;
        QTest::newRow("dropped before storing") << QList<LostTransfer>{LostTransfer::DropBeforeStoring} << 0 << 2 << 2;
        QTest::newRow("stored, dropped, the list unreadable")
            << QList<LostTransfer>{LostTransfer::DropAfterStoring} << 2 << 3 << 1;
    }
    void aLostTransferIsMadeOnce() {
        QFETCH(QList<LostTransfer>, lost);
        QFETCH(int, unreadablePresses);
        QFETCH(int, presses);
        QFETCH(int, posts);
        serveEditor();
        TransferBook book;
        book.route(m_fixture->server);
        startEditor({});
        QTRY_VERIFY(m_editor->state().loaded);
        m_editor->add(kavsar::transfers::transfer_editor_event::ProductsFound{
            {boost::json::object{{"productId", "p-1"}, {"name", "Olma"}, {"buyPrice", 1000}}}});
        m_editor->add(kavsar::transfers::transfer_editor_event::QuantityTyped{0, QStringLiteral("1,5")});
        const auto body = m_editor->state().document.saveBody(QStringLiteral("biz-1"), m_editor->numberFormat());
        QVERIFY(std::holds_alternative<boost::json::object>(body));
        book.transfers.push_back(TransferBook::listed(std::get<boost::json::object>(body),
                                                      QDateTime::currentMSecsSinceEpoch() - 3600 * 1000));
        book.lost = lost;
        for (int press = 1; press <= presses; ++press) {
            book.readsDropped = press <= unreadablePresses;
            const int serial = m_editor->state().notice.serial;
            m_editor->add(kavsar::transfers::transfer_editor_event::SubmitWanted{});
            if (press == presses)
                break;
            QTRY_VERIFY(m_editor->state().notice.serial > serial);
            QVERIFY(!m_editor->state().saving);
            QVERIFY(!m_editor->state().saved);
            QCOMPARE(m_editor->state().notice.text == QLatin1String(kOutcomeUnknownKey), book.readsDropped);
            QCOMPARE(m_editor->state().document.lines.size(), qsizetype(1));
        }
        QTRY_VERIFY(m_editor->state().saved);
        QCOMPARE(m_editor->state().notice.text, QStringLiteral("✅ Saqlandi!"));
        QCOMPARE(book.transfers.size(), std::size_t(2));
        QCOMPARE(book.posts, posts);
    }

    // A slow answer for "ab" comes after the table moved on; only the latest search shows.
    void anOutdatedTableAnswerIsDropped_data() {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("a newer search") << "search abc" << QStringList{"abc"};
        QTest::newRow("the field emptied") << "empty" << QStringList{};
        QTest::newRow("the quick mode chosen") << "quick" << QStringList{};
    }
    void anOutdatedTableAnswerIsDropped() {
        QFETCH(QString, then);
        serveEditor();
        m_fixture->server.on("GET", QStringLiteral("/api/product/search/b-1"), [](const RecordedRequest& request) {
            const QString name = request.queryValue(QStringLiteral("name"));
            FakeResponse answer =
                StockFixture::ok(boost::json::array{{{"productId", toolkit::json::toJsonString(name)}, {"name", "x"}}});
            return name == QStringLiteral("ab") ? answer.withDelay(400ms) : answer;
        });
        startEditor({});
        QTRY_VERIFY(m_editor->state().loaded);
        m_editor->add(kavsar::transfers::transfer_editor_event::SelectionModeChosen{ProductSelectionMode::table});
        m_editor->add(kavsar::transfers::transfer_editor_event::TableSearchWanted{QStringLiteral("ab")});
        QTRY_COMPARE(m_fixture->sent("GET", QStringLiteral("/api/product/search/b-1")).size(), qsizetype(1));
        if (then == QStringLiteral("search abc"))
            m_editor->add(kavsar::transfers::transfer_editor_event::TableSearchWanted{QStringLiteral("abc")});
        else if (then == QStringLiteral("empty"))
            m_editor->add(kavsar::transfers::transfer_editor_event::SearchEmptied{});
        else
            m_editor->add(kavsar::transfers::transfer_editor_event::SelectionModeChosen{ProductSelectionMode::quick});
        QTest::qWait(700);
        QStringList shown;
        for (const boost::json::object& entry : m_editor->state().tableResults)
            shown << toolkit::json::toQString(entry.at("productId").as_string());
        QTEST(shown, "shown");
    }

    // What a table search shows after an earlier one had found a product.
    void tableSearchAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("notice");
        QTest::newRow("two found") << 200
                                   << QByteArray(
                                          R"({"success":true,"object":[{"productId":"p-1"},{"productId":"p-2"}]})")
                                   << 2 << "";
        QTest::newRow("nothing found") << 200 << QByteArray(R"({"success":true,"object":[]})") << 0 << "";
        QTest::newRow("not a success") << 200 << QByteArray(R"({"success":false})") << 0 << "";
        QTest::newRow("refused") << 404 << QByteArray(R"({"message":"x"})") << 0 << "";
        QTest::newRow("a server failure") << 500 << QByteArray(R"({})") << 0 << "⚠️ Qidirishda xatolik yuz berdi";
    }
    void tableSearchAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        serveEditor();
        m_fixture->server.on("GET", QStringLiteral("/api/product/search/b-1"), [&](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("name")) == QStringLiteral("first"))
                return StockFixture::ok(boost::json::array{{{"productId", "p-0"}}});
            return FakeResponse::json(status, answer);
        });
        startEditor({});
        QTRY_VERIFY(m_editor->state().loaded);
        m_editor->add(kavsar::transfers::transfer_editor_event::SelectionModeChosen{ProductSelectionMode::table});
        m_editor->add(kavsar::transfers::transfer_editor_event::TableSearchWanted{QStringLiteral("first")});
        QTRY_COMPARE(m_editor->state().tableResults.size(), std::size_t(1));
        m_editor->add(kavsar::transfers::transfer_editor_event::TableSearchWanted{QStringLiteral("second")});
        QTRY_COMPARE(m_fixture->sent("GET", QStringLiteral("/api/product/search/b-1")).size(), qsizetype(2));
        QFETCH(int, found);
        QTRY_COMPARE(int(m_editor->state().tableResults.size()), found);
        QTest::qWait(50);
        QCOMPARE(int(m_editor->state().tableResults.size()), found);
        QTEST(m_editor->state().notice.text, "notice");
    }

    void withoutASenderTheTableSearchesNothing() {
        serveEditor();
        startEditor(boost::json::object{{"id", "t-1"}});
        QTRY_VERIFY(m_editor->state().loaded);
        m_editor->add(kavsar::transfers::transfer_editor_event::SelectionModeChosen{ProductSelectionMode::table});
        m_editor->add(kavsar::transfers::transfer_editor_event::TableSearchWanted{QStringLiteral("olma")});
        QTRY_COMPARE(m_editor->state().notice.text, QStringLiteral("Avval jo‘natuvchi filialni tanlang!"));
        QCOMPARE(m_editor->state().notice.color, quint32(0xFFFF9800));
        QTest::qWait(50);
        QVERIFY(m_fixture->sent("GET", QStringLiteral("/api/product/search/b-1")).isEmpty());
    }

    // Another sender empties what was found in the last one's stock.
    void theTableBelongsToTheSender() {
        serveEditor();
        m_fixture->server.on("GET", QStringLiteral("/api/product/search/b-1"),
                             StockFixture::ok(boost::json::array{{{"productId", "p-1"}, {"amount", 4}}}));
        startEditor({});
        QTRY_VERIFY(m_editor->state().loaded);
        m_editor->add(kavsar::transfers::transfer_editor_event::SelectionModeChosen{ProductSelectionMode::table});
        m_editor->add(kavsar::transfers::transfer_editor_event::TableSearchWanted{QStringLiteral("olma")});
        QTRY_COMPARE(m_editor->state().tableResults.size(), std::size_t(1));
        m_editor->add(
            kavsar::transfers::transfer_editor_event::TableQuantityTyped{m_editor->state().tableResults.front(), 2});
        m_editor->add(
            kavsar::transfers::transfer_editor_event::TablePriceTyped{boost::json::object{{"productId", "p-7"}}, 900});
        QTRY_COMPARE(m_editor->state().document.lines.size(), qsizetype(1));
        m_editor->add(kavsar::transfers::transfer_editor_event::SenderChosen{QStringLiteral("b-2")});
        QTRY_VERIFY(m_editor->state().tableResults.empty());
        QVERIFY(m_editor->state().document.lines.isEmpty());
        QVERIFY(m_editor->state().typedPrices.isEmpty());
        QCOMPARE(m_editor->state().selectionMode, ProductSelectionMode::table);
    }

private:
    void startList() {
        m_list = std::make_unique<TransferListBloc>(*m_fixture->client, keyText);
        m_list->add(kavsar::transfers::transfer_list_event::Started{});
    }
    void serveEditor() {
        m_fixture->server.on("GET", QStringLiteral("/api/branch/get-by-business/biz-1"),
                             StockFixture::ok(boost::json::array{{{"id", "b-1"}, {"name", "Markaz"}},
                                                                 {{"id", "b-2"}, {"name", "Chilonzor"}},
                                                                 {{"id", 3}, {"name", "Yunusobod"}}}));
        m_fixture->server.on("GET", QStringLiteral("/api/exchange/status/getAllStatus"),
                             StockFixture::ok(boost::json::array{{{"id", 1}, {"status", "KUTILMOQDA"}}}));
    }
    void startEditor(std::optional<boost::json::object> transfer) {
        TransferEditorInput input;
        input.transfer = std::move(transfer);
        m_editor = std::make_unique<TransferEditorBloc>(*m_fixture->client, input,
                                                        kavsar::configOf(kavsar::NumberFormatOption::spaceDot2));
        m_editor->add(kavsar::transfers::transfer_editor_event::Started{});
    }

    std::unique_ptr<StockFixture> m_fixture;
    std::unique_ptr<TransferListBloc> m_list;
    std::unique_ptr<TransferEditorBloc> m_editor;
};

KAVSAR_TEST_MAIN(TestTransferBlocs)
#include "test_transfer_blocs.moc"
