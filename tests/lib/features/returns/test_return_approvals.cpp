#include "../stock/stock_fixture.h"
#include "support/main/test_main.h"

#include "features/returns/return_approval_service.h"
#include "features/returns/return_approvals_bloc.h"
#include "features/returns/return_approvals_page.h"
#include "features/returns/return_board.h"
#include "features/returns/returned_product_model.h"
#include "kit/style/app_icons.h"
#include "kit/style/app_style.h"
#include "kit/style/error_and_retry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

#include <tuple>

using namespace kavsar;
using namespace kavsar::returns;
using namespace kavsar::testing;
using namespace kavsar::returns::return_approvals_event;

namespace {

boost::json::object pendingSale() {
    return boost::json::parse(R"({"id": 11, "status": "PENDING", "type": "SALE", "branchName": "Markaz",
        "requestedBy": "Ali", "payload": {"quantity": 2, "details": {"invoice": "INV-11",
        "items": [{"productName": "Olma", "barcode": "111", "quantity": 2}]}}})")
        .as_object();
}

boost::json::object approvedPurchase() {
    return boost::json::parse(R"({"id": "12", "status": "APPROVED", "type": "PURCHASE",
        "payload": {"details": {"invoice": "P-12", "supplier": "Anor MChJ"}}})")
        .as_object();
}

// A rejected sold line whose payload came as the JSON text of an object.
boost::json::object rejectedSale() {
    const boost::json::object payload{
        {"quantity", 1},
        {"tradeProductId", "tp-9"},
        {"details",
         boost::json::object{{"productName", "Non"}, {"barcode", "999"}, {"unitPrice", 1500}, {"quantity", 1}}}};
    return boost::json::object{{"id", 13},
                               {"status", "REJECTED"},
                               {"type", "SALE"},
                               {"description", "eski"},
                               {"rejectionReason", "Notogri"},
                               {"payload", toolkit::json::toText(payload)}};
}

FakeResponse listAnswer(const RecordedRequest& request) {
    boost::json::array list;
    const QString status = request.queryValue(QStringLiteral("status"));
    for (const boost::json::object& item : {pendingSale(), approvedPurchase(), rejectedSale()}) {
        if (status.isEmpty() || returnRequestStatus(item) == status)
            list.push_back(item);
    }
    const qsizetype size = list.size();
    return StockFixture::ok(boost::json::object{{"list", list}, {"totalPages", 1}, {"totalElements", size}});
}

void mouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(widget->mapFromGlobal(global)), QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Picks `card` up, moves it in steps over `target` and lets it go there.
void dragCard(QWidget* card, QWidget* target) {
    QVERIFY(card && target);
    const QPoint from = card->mapToGlobal(card->rect().center());
    const QPoint to = target->mapToGlobal(target->rect().center());
    mouse(card, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        mouse(card, QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
    mouse(card, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// The card shown under that name: cards made anew leave their predecessors hidden until deleted.
QWidget* shownCard(QWidget* board, const QString& name) {
    for (QWidget* card : board->findChildren<QWidget*>(name)) {
        if (card->isVisible())
            return card;
    }
    return nullptr;
}

// Cards are made anew as the counts and pages arrive; the one to drag is waited for.
QWidget* cardToDrag(QWidget* board, const QString& name) {
    QWidget* card = nullptr;
    return QTest::qWaitFor([&] { return (card = shownCard(board, name)) != nullptr; }, 5000) ? card : nullptr;
}

QDialog* openDialog(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QDialog* dialog : top->findChildren<QDialog*>(name)) {
            if (dialog->isVisible())
                return dialog;
        }
    }
    return nullptr;
}

// How the server treats one decision: it stores it and the answer is lost on the way back
// (dropped or cut), or the connection drops before it stored anything.
enum class LostDecision { DropAfterStoring, CutAfterStoring, DropBeforeStoring };

// Request 11 as the server holds it, and how often a decision on it was stored.
struct DecisionBook {
    QString status = QStringLiteral("PENDING");
    int stored = 0;
    QList<LostDecision> lost;  // per decision sent, while any are left; then answered
    bool readsDropped = false;

    void route(FakeHttpServer& server) {
        server.route(
            "POST", Match::Exact, QStringLiteral("/api/return-approvals/11/approve"), [this](const RecordedRequest&) {
                const std::optional<LostDecision> how = lost.isEmpty() ? std::nullopt : std::optional(lost.takeFirst());
                if (how == LostDecision::DropBeforeStoring)
                    return FakeResponse::drop();
                // Each one stored pays the return out again.
                status = QStringLiteral("APPROVED");
                ++stored;
                const FakeResponse answer = FakeResponse::json(200, QByteArray(R"({"success":true})"));
                if (how == LostDecision::DropAfterStoring)
                    return FakeResponse::drop();
                if (how == LostDecision::CutAfterStoring)
                    return FakeResponse::cutHalfWay(answer);
                return answer;
            });
        server.route(
            "GET", Match::Exact, QStringLiteral("/api/return-approvals"), [this](const RecordedRequest& request) {
                if (readsDropped)
                    return FakeResponse::drop();
                boost::json::array list;
                if (request.queryValue(QStringLiteral("status")) == status)
                    list.push_back(boost::json::object{{"id", 11}, {"status", toolkit::json::toJsonString(status)}});
                return FakeResponse::json(200, boost::json::value{{"object", {{"list", list}, {"totalPages", 1}}}});
            });
    }
};

}  // namespace

Q_DECLARE_METATYPE(QList<LostDecision>)

class TestReturnApprovals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<StockFixture>();
        m_fixture->server.route("GET", Match::Exact, QStringLiteral("/api/return-approvals"), listAnswer);
        m_fixture->server.route("POST", Match::Prefix, QStringLiteral("/api/return-approvals/"),
                                StockFixture::ok(nullptr));
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void iconsExist() {
        for (const char* name : {"view_list", "view_kanban", "refresh", "search", "visibility", "check_circle",
                                 "cancel", "replay", "check"})
            QVERIFY2(AppIcons::exists(QString::fromLatin1(name)), name);
    }

    void listAndCountsAskByStatus() {
        openPage();
        QTRY_COMPARE(m_fixture->sent("GET", QStringLiteral("/api/return-approvals")).size(), 5);
        QList<QByteArray> targets;
        for (const RecordedRequest& request : m_fixture->sent("GET", QStringLiteral("/api/return-approvals"))) {
            targets.append(request.target);
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));
        }
        std::sort(targets.begin(), targets.end());
        QCOMPARE(targets, (QList<QByteArray>{"/api/return-approvals?businessId=biz-1&page=0&size=1",
                                             "/api/return-approvals?businessId=biz-1&page=0&size=1&status=APPROVED",
                                             "/api/return-approvals?businessId=biz-1&page=0&size=1&status=PENDING",
                                             "/api/return-approvals?businessId=biz-1&page=0&size=1&status=REJECTED",
                                             "/api/return-approvals?businessId=biz-1&page=0&size=10"}));
        QTRY_COMPARE(m_page->findChild<QPushButton*>(QStringLiteral("returnApprovalsChip_ALL"))->text().right(3),
                     QStringLiteral("(3)"));
        m_fixture->server.clearRequests();
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("returnApprovalsChip_PENDING")),
                          Qt::LeftButton);
        QTRY_COMPARE(m_fixture->server.requestCount(), 1);
        QCOMPARE(m_fixture->server.lastRequest().target,
                 QByteArray("/api/return-approvals?businessId=biz-1&page=0&size=10&status=PENDING"));
        QTRY_COMPARE(m_page->bloc().state().requests.size(), std::size_t(1));
    }

    // A refused count is no count: the column says nothing rather than a number the refusal carried.
    void aRefusedCountIsNoCount() {
        m_fixture->server.clearRoutes();
        m_fixture->server.route("GET", Match::Exact, QStringLiteral("/api/return-approvals"),
                                [](const RecordedRequest& request) {
                                    if (request.queryValue(QStringLiteral("status")) != QStringLiteral("REJECTED"))
                                        return listAnswer(request);
                                    FakeResponse refused = listAnswer(request);
                                    refused.status = 403;
                                    return refused;
                                });
        openPage();
        QTRY_VERIFY(m_page->bloc().state().counts.contains(QStringLiteral("APPROVED")));
        QTRY_COMPARE(m_fixture->sent("GET", QStringLiteral("/api/return-approvals")).size(), 5);
        QTRY_VERIFY(!m_page->bloc().state().loading);
        QVERIFY(!m_page->bloc().state().counts.contains(QStringLiteral("REJECTED")));
    }

    void searchKeepsWhatTheDetailsHold_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("found");
        QTest::newRow("a barcode in capitals with blanks") << "  INV-11 " << 1;
        QTest::newRow("a supplier") << "anor" << 1;
        QTest::newRow("a product of a payload sent as text") << "non" << 1;
        QTest::newRow("the branch is not in the details") << "markaz" << 0;
        QTest::newRow("empty") << "" << 3;
    }
    void searchKeepsWhatTheDetailsHold() {
        QFETCH(QString, query);
        openPage();
        QTRY_COMPARE(m_page->bloc().state().requests.size(), std::size_t(3));
        m_page->findChild<QLineEdit*>(QStringLiteral("returnApprovalsSearch"))->setText(query);
        QTEST(int(m_page->bloc().state().visible().size()), "found");
    }

    void decisionsSendTheirBodies_data() {
        QTest::addColumn<QString>("decision");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("bodies");
        QTest::newRow("approve") << "approve" << QStringList{"/api/return-approvals/11/approve"} << QStringList{"{}"};
        QTest::newRow("reject with a trimmed reason")
            << "reject" << QStringList{"/api/return-approvals/11/reject"} << QStringList{R"({"reason":"Buzilgan"})"};
        QTest::newRow("approve from the cash desk")
            << "cashDesk" << QStringList{"/api/return-approvals/11/approve", "/api/return-approvals/11/approve"}
            << QStringList{R"({"isReturnMoneyToCashbox":true})", "{}"};
    }
    void decisionsSendTheirBodies() {
        QFETCH(QString, decision);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, bodies);
        ReturnApprovalService service(*m_fixture->client);
        ReturnApprovalsBloc bloc(service, *m_fixture->tr);
        if (decision == u"approve")
            bloc.add(Approve{pendingSale()});
        else if (decision == u"reject")
            bloc.add(Reject{pendingSale(), QStringLiteral("  Buzilgan \n")});
        else
            bloc.add(Approve{pendingSale(), true});
        // Done: the list and the counts are asked again.
        QTRY_VERIFY(!m_fixture->sent("GET", QStringLiteral("/api/return-approvals")).isEmpty());
        QStringList sentPaths;
        QStringList sentBodies;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method != "POST")
                continue;
            sentPaths << request.path;
            sentBodies << QString::fromUtf8(StockFixture::bodyText(request));
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));
        }
        QCOMPARE(sentPaths, paths);
        QCOMPARE(sentBodies, bodies);
        QVERIFY(!bloc.state().failure);
    }

    // An approval paid from the cash desk whose answer is lost is stored once, however often it
    // is sent: the requests listed as approved, or still pending, tell whether the server took
    // it; while they cannot be read nothing is sent again.
    void aLostDecisionIsStoredOnce_data() {
        QTest::addColumn<QList<LostDecision>>("lost");
        QTest::addColumn<int>("unreadablePresses");  // the first presses find the lists unreadable
        QTest::addColumn<int>("presses");            // until the decision is done
        QTest::addColumn<int>("sent");
        QTest::newRow("stored, then dropped") << QList<LostDecision>{LostDecision::DropAfterStoring} << 0 << 1 << 1;
        QTest::newRow("stored, then cut") << QList<LostDecision>{LostDecision::CutAfterStoring} << 0 << 1 << 1;
        QTest::newRow("dropped before storing") << QList<LostDecision>{LostDecision::DropBeforeStoring} << 0 << 2 << 2;
        QTest::newRow("stored, dropped, the lists unreadable")
            << QList<LostDecision>{LostDecision::DropAfterStoring} << 2 << 3 << 1;
    }
    void aLostDecisionIsStoredOnce() {
        QFETCH(QList<LostDecision>, lost);
        QFETCH(int, unreadablePresses);
        QFETCH(int, presses);
        QFETCH(int, sent);
        DecisionBook book;
        book.lost = lost;
        book.route(m_fixture->server);
        ReturnApprovalService service(*m_fixture->client);
        for (int press = 1; press <= presses; ++press) {
            book.readsDropped = press <= unreadablePresses;
            const bool last = press == presses;
            try {
                runTask(service.payFromCashDesk(QStringLiteral("11")));
                QVERIFY2(last, "done before the last press");
            } catch (const DecisionUnknown&) {
                QVERIFY2(!last && book.readsDropped, "not known while the lists could be read");
            } catch (const std::exception& failure) {
                QVERIFY2(!last && !book.readsDropped, failure.what());
            }
        }
        QCOMPARE(book.stored, 1);
        QCOMPARE(m_fixture->sent("POST", QStringLiteral("/api/return-approvals/11/approve")).size(), sent);
    }

    void aReasonOfBlanksSendsNothing() {
        ReturnApprovalService service(*m_fixture->client);
        ReturnApprovalsBloc bloc(service, *m_fixture->tr);
        bloc.add(Reject{pendingSale(), QStringLiteral("   ")});
        bloc.add(Reload{});
        QTRY_VERIFY(!m_fixture->sent("GET", QStringLiteral("/api/return-approvals")).isEmpty());
        QVERIFY(m_fixture->sent("POST", QStringLiteral("/api/return-approvals/11/reject")).isEmpty());
    }

    // A refusal is told as the server said it, and nothing is asked after it. A 5xx says nothing
    // of whether the decision was taken: the list is asked first, and the decision not found
    // there is told by the fault's words.
    // A first page that could not be read is told, with a retry, never shown as no requests.
    void aFailedFirstPageIsTold_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused") << FakeResponse::json(403, QByteArray(R"({"message":"Ruxsat berilmagan"})"))
                                 << QStringLiteral("Ruxsat berilmagan");
        QTest::newRow("a fault") << FakeResponse::json(500, QByteArray(R"({"error":"x"})")) << QStringLiteral("500");
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, QByteArray("<html>Bad Gateway</html>"), "text/html") << QString();
        QTest::newRow("no page object") << StockFixture::ok(nullptr) << QString();
    }
    void aFailedFirstPageIsTold() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, reason);
        m_fixture->server.route("GET", Match::Exact, QStringLiteral("/api/return-approvals"),
                                [answer](const RecordedRequest& request) {
                                    return request.queryValue(QStringLiteral("size")) == u"10" ? answer
                                                                                               : listAnswer(request);
                                });
        openPage();
        QTRY_VERIFY(m_page->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure")));
        const auto* failure = m_page->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"));
        if (!reason.isEmpty())
            QVERIFY2(failure->message().endsWith(QStringLiteral(": ") + reason), qPrintable(failure->message()));
        QVERIFY(failure->isVisible());
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("returnApprovalsList"))->isVisible());
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("returnCard_11")));

        m_fixture->server.route("GET", Match::Exact, QStringLiteral("/api/return-approvals"), listAnswer);
        m_page->findChild<QAbstractButton*>(QStringLiteral("errorAndRetryButton"))->click();
        QTRY_VERIFY(m_page->findChild<QWidget*>(QStringLiteral("returnCard_11")));
        QTRY_VERIFY(!m_page->findChild<QWidget*>(QStringLiteral("loadFailure")));
    }

    void refusalsBecomeTheActionError_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("noCustomer");
        QTest::addColumn<bool>("lookedUp");
        QTest::newRow("refused, no customer in capitals")
            << 400 << QByteArray(R"({"success":false,"message":"MIJOZ BIRIKTIRILMAGAN savdo"})")
            << "MIJOZ BIRIKTIRILMAGAN savdo" << true << false;
        QTest::newRow("refused, only one of the words")
            << 200 << QByteArray(R"({"success":false,"message":"Mijoz topilmadi"})") << "Mijoz topilmadi" << false
            << false;
        QTest::newRow("refused without a message")
            << 200 << QByteArray(R"({"success":false})") << "Amalni bajarib bo‘lmadi" << false << false;
        QTest::newRow("server error with a message")
            << 500 << QByteArray(R"({"message":"Ichki xato"})") << "Ichki xato" << false << true;
        QTest::newRow("server error with an object without message")
            << 502 << QByteArray(R"({"error":1})") << "Server xatosi" << false << true;
        QTest::newRow("server error without an object")
            << 503 << QByteArray(R"("down")") << "Server bilan aloqa paytida xatolik yuz berdi" << false << true;
    }
    void refusalsBecomeTheActionError() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, lookedUp);
        m_fixture->server.route("POST", Match::Prefix, QStringLiteral("/api/return-approvals/"),
                                FakeResponse::json(status, body));
        ReturnApprovalService service(*m_fixture->client);
        ReturnApprovalsBloc bloc(service, *m_fixture->tr);
        bloc.add(Approve{pendingSale()});
        QTRY_VERIFY(bloc.state().failure.has_value());
        QTEST(bloc.state().failure->message, "message");
        QTEST(bloc.state().failure->noCustomer, "noCustomer");
        QVERIFY(!bloc.state().deciding);
        QCOMPARE(!m_fixture->sent("GET", QStringLiteral("/api/return-approvals")).isEmpty(), lookedUp);
    }

    // An answer that does not say no counts as done on a success status only: a refusal without
    // "success" is still no decision taken.
    void anAnswerWithoutSuccessCountsAsDone_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("done");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("201") << 201 << true;
        QTest::newRow("404") << 404 << false;
    }
    void anAnswerWithoutSuccessCountsAsDone() {
        QFETCH(int, status);
        QFETCH(bool, done);
        m_fixture->server.route("POST", Match::Prefix, QStringLiteral("/api/return-approvals/"),
                                FakeResponse::json(status, QByteArray(R"({"error":"x"})")));
        ReturnApprovalService service(*m_fixture->client);
        ReturnApprovalsBloc bloc(service, *m_fixture->tr);
        bloc.add(Approve{pendingSale()});
        if (done) {
            QTRY_VERIFY(!m_fixture->sent("GET", QStringLiteral("/api/return-approvals")).isEmpty());
            QVERIFY(!bloc.state().failure);
        } else {
            QTRY_VERIFY(bloc.state().failure.has_value());
            QVERIFY(m_fixture->sent("GET", QStringLiteral("/api/return-approvals")).isEmpty());
        }
    }

    void aSecondDecisionWaitsForTheFirst() {
        m_fixture->server.route("POST", Match::Prefix, QStringLiteral("/api/return-approvals/"),
                                StockFixture::ok(nullptr).withDelay(std::chrono::milliseconds(200)));
        ReturnApprovalService service(*m_fixture->client);
        ReturnApprovalsBloc bloc(service, *m_fixture->tr);
        bloc.add(Approve{pendingSale()});
        bloc.add(Reject{pendingSale(), QStringLiteral("boshqa")});
        bloc.add(Approve{pendingSale()});
        QTRY_VERIFY(!m_fixture->sent("GET", QStringLiteral("/api/return-approvals")).isEmpty());
        QCOMPARE(m_fixture->server.requests().first().path, QStringLiteral("/api/return-approvals/11/approve"));
        int posts = 0;
        for (const RecordedRequest& request : m_fixture->server.requests())
            posts += request.method == "POST" ? 1 : 0;
        QCOMPARE(posts, 1);
    }

    void aFailedPageIsAskedForAgain() {
        int pageOneAsked = 0;
        m_fixture->server.route("GET", Match::Exact, QStringLiteral("/api/return-approvals"),
                                [&pageOneAsked](const RecordedRequest& request) {
                                    const int page = request.queryValue(QStringLiteral("page")).toInt();
                                    if (page == 1 && ++pageOneAsked == 1)
                                        return FakeResponse::json(500, QByteArray(R"({"message":"x"})"));
                                    boost::json::object item = pendingSale();
                                    item["id"] = page;
                                    return StockFixture::ok(boost::json::object{
                                        {"list", boost::json::array{item}}, {"totalPages", 3}, {"totalElements", 3}});
                                });
        ReturnApprovalService service(*m_fixture->client);
        ReturnApprovalsBloc bloc(service, *m_fixture->tr);
        bloc.add(Reload{});
        QTRY_COMPARE(bloc.state().requests.size(), std::size_t(1));
        QTRY_VERIFY(!bloc.state().loading);
        bloc.add(LoadMore{});
        QTRY_COMPARE(pageOneAsked, 1);
        QTRY_VERIFY(!bloc.state().loading);
        QCOMPARE(bloc.state().page, 0);
        for (int expected = 2; expected <= 3; ++expected) {
            bloc.add(LoadMore{});
            QTRY_COMPARE(bloc.state().requests.size(), std::size_t(expected));
            QTRY_VERIFY(!bloc.state().loading);
        }
        QCOMPARE(pageOneAsked, 2);
        const qsizetype before = m_fixture->server.requestCount();
        bloc.add(LoadMore{});
        QTest::qWait(50);
        QCOMPARE(m_fixture->server.requestCount(), before);
    }

    void theResubmittedPayload_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QList<double>>("quantities");
        QTest::addColumn<QString>("payload");
        QTest::newRow("a sold line with a unit price")
            << QString::fromStdString(toolkit::json::toText(boost::json::object{
                   {"id", 1},
                   {"payload",
                    toolkit::json::toText(boost::json::parse(
                        R"({"quantity":1,"keep":"x","details":{"productName":"Non","unitPrice":1500,"quantity":1}})"))}}))
            << QList<double>{3}
            << R"({"quantity":3.0,"keep":"x","details":{"productName":"Non","unitPrice":1500,"quantity":3.0,"total":4500.0},"productName":"Non","isReturnMoneyToCashbox":false})";
        QTest::newRow("a purchase of three lines and two detail items")
            << R"({"id":2,"payload":{"purchaseDto":{"id":"p","purchaseProductsDto":[{"purchasedQuantity":2},{"purchasedQuantity":1},{"purchasedQuantity":4}]},"details":{"items":[{"productName":"A","barcode":"1"},{"productName":"B"}]},"isReturnMoneyToCashbox":true}})"
            << QList<double>{1.5, 1, 7.5}
            << R"({"purchaseDto":{"id":"p","purchaseProductsDto":[{"purchasedQuantity":1.5,"productName":"A","barcode":"1"},{"purchasedQuantity":1.0,"productName":"B"},{"purchasedQuantity":7.5}]},"details":{"items":[{"productName":"A","barcode":"1"},{"productName":"B"}]},"isReturnMoneyToCashbox":false})";
    }
    void theResubmittedPayload() {
        QFETCH(QString, request);
        QFETCH(QList<double>, quantities);
        QFETCH(QString, payload);
        const boost::json::object held = boost::json::parse(request.toStdString()).as_object();
        QCOMPARE(QString::fromStdString(toolkit::json::toText(resubmittedPayload(held, quantities, false))), payload);
    }

    void theResubmissionFormShowsNamesAndSendsTypedDecimals() {
        openPage();
        QTRY_COMPARE(m_page->bloc().state().requests.size(), std::size_t(3));
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("returnResubmit_13")), Qt::LeftButton);
        QDialog* form = nullptr;
        QTRY_VERIFY((form = openDialog(QStringLiteral("returnResubmitDialog"))));
        QCOMPARE(form->findChild<QLabel*>(QStringLiteral("returnResubmitName"))->text(), QStringLiteral("Non"));
        auto* quantity = form->findChild<QLineEdit*>(QStringLiteral("returnResubmitQuantity"));
        QCOMPARE(quantity->text(), QStringLiteral("1"));
        quantity->setText(QStringLiteral("abc"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("returnResubmitSend")), Qt::LeftButton);
        QVERIFY(form->isVisible());
        QVERIFY(form->findChild<QLabel*>(QStringLiteral("returnResubmitProblem"))->isVisibleTo(form));
        quantity->setText(QStringLiteral("2,5"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("returnResubmitSend")), Qt::LeftButton);
        QTRY_COMPARE(m_fixture->sent("POST", QStringLiteral("/api/return-approvals/13/resubmit")).size(), 1);
        const boost::json::value body =
            m_fixture->sent("POST", QStringLiteral("/api/return-approvals/13/resubmit"))[0].json();
        QCOMPARE(body.at("description").as_string(), "eski");
        QCOMPARE(body.at("payload").at("quantity").as_double(), 2.5);
        QCOMPARE(body.at("payload").at("tradeProductId").as_string(), "tp-9");
        QCOMPARE(body.at("payload").at("details").at("total").as_double(), 3750.0);
        QTRY_COMPARE(m_page->bloc().state().statusFilter, QStringLiteral("PENDING"));
    }

    void theBoardTakesDraggedCards() {
        openPage();
        QVERIFY(m_page->boardShown());
        ReturnBoard& board = m_page->board();
        QTRY_VERIFY(shownCard(&board, QStringLiteral("returnCard_11")));
        QTRY_VERIFY(m_page->bloc().state().counts.contains(QStringLiteral("REJECTED")));
        QCOMPARE(board.findChild<QLabel*>(QStringLiteral("returnColumnCount_APPROVED"))->text(), QStringLiteral("1"));

        // An approved card cannot be picked up.
        dragCard(cardToDrag(&board, QStringLiteral("returnCard_12")),
                 board.findChild<QWidget*>(QStringLiteral("returnColumn_PENDING")));
        QTest::qWait(30);
        QVERIFY(m_fixture->sent("POST", QStringLiteral("/api/return-approvals/12/resubmit")).isEmpty());
        QVERIFY(!openDialog(QStringLiteral("returnResubmitDialog")));

        // Into the rejected column: the reason is asked first; cancelling sends nothing.
        dragCard(cardToDrag(&board, QStringLiteral("returnCard_11")),
                 board.findChild<QWidget*>(QStringLiteral("returnColumn_REJECTED")));
        QDialog* reason = nullptr;
        QTRY_VERIFY((reason = openDialog(QStringLiteral("returnRejectDialog"))));
        QVERIFY(!board.findChild<QWidget*>(QStringLiteral("returnDragGhost")));
        QTest::mouseClick(reason->findChild<QPushButton*>(QStringLiteral("returnRejectCancel")), Qt::LeftButton);
        QTRY_VERIFY(!openDialog(QStringLiteral("returnRejectDialog")));

        // Into the approved column: approved at once.
        dragCard(cardToDrag(&board, QStringLiteral("returnCard_11")),
                 board.findChild<QWidget*>(QStringLiteral("returnColumn_APPROVED")));
        QTRY_COMPARE(m_fixture->sent("POST", QStringLiteral("/api/return-approvals/11/approve")).size(), 1);
        QVERIFY(m_fixture->sent("POST", QStringLiteral("/api/return-approvals/11/reject")).isEmpty());
        QCOMPARE(StockFixture::bodyText(m_fixture->sent("POST", QStringLiteral("/api/return-approvals/11/approve"))[0]),
                 QByteArray("{}"));

        // Dropped back into its own column it does nothing.
        m_fixture->server.clearRequests();
        QTRY_VERIFY(shownCard(&board, QStringLiteral("returnCard_13")));
        dragCard(cardToDrag(&board, QStringLiteral("returnCard_13")),
                 board.findChild<QWidget*>(QStringLiteral("returnColumn_REJECTED")));
        QTest::qWait(30);
        QVERIFY(!openDialog(QStringLiteral("returnResubmitDialog")));
    }

    void anAnswerDuringADragDoesNotDropTheCard() {
        openPage();
        ReturnBoard& board = m_page->board();
        QWidget* card = nullptr;
        QTRY_VERIFY(m_page->bloc().state().counts.contains(QStringLiteral("REJECTED")));
        QTRY_VERIFY((card = shownCard(&board, QStringLiteral("returnCard_11"))));
        QWidget* approved = board.findChild<QWidget*>(QStringLiteral("returnColumn_APPROVED"));
        const QPoint from = card->mapToGlobal(card->rect().center());
        const QPoint to = approved->mapToGlobal(approved->rect().center());
        mouse(card, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(card, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        QVERIFY(board.findChild<QWidget*>(QStringLiteral("returnDragGhost")));
        // The refresh answers while the card is held.
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("returnApprovalsRefresh")), Qt::LeftButton);
        QTRY_VERIFY(!m_page->bloc().state().loading);
        QVERIFY(board.findChild<QWidget*>(QStringLiteral("returnDragGhost")));
        mouse(card, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouse(card, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE(m_fixture->sent("POST", QStringLiteral("/api/return-approvals/11/approve")).size(), 1);
    }

    // The column a held card is over is framed in its status's colour, the others stay grey;
    // letting the card go greys them all again.
    void theColumnUnderAHeldCardIsFramedInItsColour() {
        const QString before = qApp->styleSheet();
        const auto restore = qScopeGuard([before] { qApp->setStyleSheet(before); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        openPage();
        ReturnBoard& board = m_page->board();
        QWidget* card = nullptr;
        QTRY_VERIFY(m_page->bloc().state().counts.contains(QStringLiteral("REJECTED")));
        QTRY_VERIFY((card = shownCard(&board, QStringLiteral("returnCard_11"))));
        const auto frame = [&board](const char* status) {
            QWidget* column = board.findChild<QWidget*>(QStringLiteral("returnColumn_") + QLatin1String(status));
            return column->grab().toImage().pixelColor(column->width() / 2, 0);
        };
        const QColor grey(0xE5, 0xE7, 0xEB);
        QCOMPARE(frame("APPROVED"), grey);
        const QList<std::pair<const char*, QColor>> targets{{"APPROVED", QColor(0x4C, 0xAF, 0x50)},
                                                            {"REJECTED", QColor(0xF4, 0x43, 0x36)}};
        const QPoint from = card->mapToGlobal(card->rect().center());
        mouse(card, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (const auto& [status, colour] : targets) {
            QWidget* column = board.findChild<QWidget*>(QStringLiteral("returnColumn_") + QLatin1String(status));
            const QPoint to = column->mapToGlobal(column->rect().center());
            mouse(card, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
            mouse(card, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
            QCOMPARE(frame(status), colour);
            QCOMPARE(frame(qstrcmp(status, "APPROVED") == 0 ? "REJECTED" : "APPROVED"), grey);
            QCOMPARE(frame("PENDING"), grey);
        }
        // Let go over its own column: nothing is decided, and no column stays framed.
        mouse(card, QEvent::MouseMove, from, Qt::NoButton, Qt::LeftButton);
        mouse(card, QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
        for (const char* status : {"PENDING", "APPROVED", "REJECTED"})
            QCOMPARE(frame(status), grey);
    }

    // The rejection and resubmission forms close once the server took the decision; a failure
    // stays in the form, with what was typed, instead of a second dialog.
    void aFailedDecisionKeepsItsForm_data() {
        QTest::addColumn<bool>("resubmit");
        QTest::addColumn<FakeResponse>("failure");
        QTest::addColumn<QString>("message");
        const QList<std::tuple<const char*, FakeResponse, QString>> failures{
            {"refused", FakeResponse::json(200, QByteArray(R"({"success":false,"message":"Yopilgan"})")),
             QStringLiteral("Yopilgan")},
            {"server error", FakeResponse::json(500, QByteArray(R"({"message":"Ichki xato"})")),
             QStringLiteral("Ichki xato")},
            {"dropped connection", FakeResponse::drop(), QString()},
            // A refusal is no decision taken, though its body does not say no.
            {"forbidden", FakeResponse::json(403, QByteArray(R"({"message":"Ruxsat yo‘q"})")),
             QStringLiteral("Ruxsat yo‘q")},
        };
        for (const auto& [mode, failure, message] : failures) {
            QTest::addRow("reject, %s", mode) << false << failure << message;
            // A resubmission counts as taken only on status 200.
            if (failure.status != 200)
                QTest::addRow("resubmit, %s", mode) << true << failure << message;
        }
        QTest::newRow("resubmit, refused")
            << true << FakeResponse::json(409, QByteArray(R"({"message":"Band"})")) << QStringLiteral("Band");
    }
    void aFailedDecisionKeepsItsForm() {
        QFETCH(bool, resubmit);
        QFETCH(FakeResponse, failure);
        QFETCH(QString, message);
        const QString path = resubmit ? QStringLiteral("/api/return-approvals/13/resubmit")
                                      : QStringLiteral("/api/return-approvals/11/reject");
        const QString button = resubmit ? QStringLiteral("returnResubmit_13") : QStringLiteral("returnReject_11");
        const QString name = resubmit ? QStringLiteral("returnResubmitDialog") : QStringLiteral("returnRejectDialog");
        m_fixture->server.route("POST", Match::Exact, path, failure);
        openPage();
        QTRY_VERIFY(m_page->findChild<QPushButton*>(button));
        QTest::mouseClick(m_page->findChild<QPushButton*>(button), Qt::LeftButton);
        QPointer<QDialog> form;
        QTRY_VERIFY((form = openDialog(name)));
        const QString typed = resubmit ? QStringLiteral("2") : QStringLiteral("Chek yo‘q");
        const auto shownText = [&form, resubmit] {
            return resubmit ? form->findChild<QLineEdit*>(QStringLiteral("returnResubmitQuantity"))->text()
                            : form->findChild<QPlainTextEdit*>(QStringLiteral("returnRejectReason"))->toPlainText();
        };
        if (resubmit)
            form->findChild<QLineEdit*>(QStringLiteral("returnResubmitQuantity"))->setText(typed);
        else
            form->findChild<QPlainTextEdit*>(QStringLiteral("returnRejectReason"))->setPlainText(typed);
        auto* send = form->findChild<QPushButton*>(resubmit ? QStringLiteral("returnResubmitSend")
                                                            : QStringLiteral("returnRejectSend"));
        send->click();
        QTRY_VERIFY(!m_fixture->sent("POST", path).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(send->isEnabled(), 10000);
        QVERIFY(form && form->isVisible());
        QCOMPARE(shownText(), typed);
        auto* error = form->findChild<QLabel*>(QStringLiteral("formError"));
        QVERIFY(error && error->isVisible());
        if (!message.isEmpty())
            QCOMPARE(error->text(), message);
        QVERIFY(!openDialog(QStringLiteral("returnActionError")));

        m_fixture->server.route("POST", Match::Exact, path, StockFixture::ok(nullptr));
        send->click();
        QTRY_VERIFY(!form || !form->isVisible());
        QVERIFY(!openDialog(QStringLiteral("returnActionError")));
    }

    void theCashDeskApprovalNeedsTheBoxTicked() {
        m_fixture->server.route(
            "POST", Match::Prefix, QStringLiteral("/api/return-approvals/"),
            FakeResponse::json(400, QByteArray(R"({"success":false,"message":"Mijoz biriktirilmagan"})")));
        openPage();
        QTRY_VERIFY(m_page->findChild<QPushButton*>(QStringLiteral("returnApprove_11")));
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("returnApprove_11")), Qt::LeftButton);
        QDialog* error = nullptr;
        QTRY_VERIFY((error = openDialog(QStringLiteral("returnActionError"))));
        auto* approve = error->findChild<QPushButton*>(QStringLiteral("returnActionErrorApprove"));
        auto* box = error->findChild<QCheckBox*>(QStringLiteral("returnActionErrorCashDesk"));
        QVERIFY(!approve->isEnabled());
        box->setChecked(true);
        QVERIFY(approve->isEnabled());
        box->setChecked(false);
        QVERIFY(!approve->isEnabled());
        QTest::mouseClick(error->findChild<QPushButton*>(QStringLiteral("returnActionErrorReject")), Qt::LeftButton);
        QDialog* reason = nullptr;
        QTRY_VERIFY((reason = openDialog(QStringLiteral("returnRejectDialog"))));
        QCOMPARE(reason->findChild<QPlainTextEdit*>(QStringLiteral("returnRejectReason"))->toPlainText(),
                 QStringLiteral("Mijoz biriktirilmagan: Mijoz biriktirilmagan"));
    }

    void aPayloadThatDoesNotReadShowsTheDefaults() {
        const boost::json::object request{{"id", 5}, {"payload", "[not json"}};
        QCOMPARE(returnDetails(request), boost::json::object());
        const boost::json::array lines = returnProductLines(returnDetails(request));
        QCOMPARE(lines.size(), std::size_t(1));
        QCOMPARE(returnRequestStatus(boost::json::object{{"id", 1}}), QStringLiteral("PENDING"));
    }

    void theReturnedProductRecord_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("quantity");
        QTest::newRow("empty") << QByteArray("{}") << true << "Noma'lum" << 0.0;
        QTest::newRow("a null name") << QByteArray(R"({"productName":null,"returnedQuantity":3})") << true << "Noma'lum"
                                     << 3.0;
        QTest::newRow("an empty name stays")
            << QByteArray(R"({"productName":"","date":1700000000000})") << true << "" << 0.0;
        QTest::newRow("a number as the id") << QByteArray(R"({"id":5})") << false << "" << 0.0;
        QTest::newRow("text as the quantity") << QByteArray(R"({"returnedQuantity":"3"})") << false << "" << 0.0;
        QTest::newRow("a date with decimals") << QByteArray(R"({"date":1.5})") << false << "" << 0.0;
        // No returned total may become infinite.
        QTest::newRow("a sum past any number") << QByteArray(R"({"returnTotalSum":1e400})") << false << "" << 0.0;
    }
    void theReturnedProductRecord() {
        QFETCH(QByteArray, json);
        QFETCH(bool, reads);
        std::optional<ReturnedProductModel> model;
        try {
            model = ReturnedProductModel::fromJson(toolkit::json::parse(json));
        } catch (const toolkit::json::JsonTypeError&) {
        }
        QCOMPARE(model.has_value(), reads);
        if (!model)
            return;
        QTEST(model->productName, "name");
        QTEST(model->returnedQuantity, "quantity");
        QCOMPARE(model->reason, std::nullopt);
    }

private:
    void openPage() {
        m_page = std::make_unique<ReturnApprovalsPage>(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        m_page->resize(m_fixture->window.size());
        m_page->show();
    }

    std::unique_ptr<StockFixture> m_fixture;
    std::unique_ptr<ReturnApprovalsPage> m_page;
};

KAVSAR_TEST_MAIN(TestReturnApprovals)
#include "test_return_approvals.moc"
