// The orders page: the list's paging (a page of five all known, or of four, ends it), the view
// chosen by width until the user picks one, live order messages from the fake STOMP server (another
// branch's ignored, a burst renewing the board at once and reloading the list once, a reload
// waiting for the card whose change is in its dialog), and the board's drop: the workflow's
// permission, the dialogs by the target's actions in their fixed order, a cancelled payment
// that sends nothing, and the stock-shortage fix sent once more, each with the status change
// it sends.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "tests/support/stomp/fake_stomp_server.h"

#include "core/repositories/user_repository.h"
#include "features/orders/board/waiting_kanban_board.h"
#include "features/orders/card/waiting_card.h"
#include "features/orders/page/waiting_drop.h"
#include "features/orders/page/waiting_screen.h"
#include "features/workflow/bloc/workflow_provider.h"
#include "kit/map/position_provider.h"
#include "kit/style/error_and_retry.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <boost/json.hpp>

#include <deque>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::orders;

namespace {

using Actions = QList<WorkflowActionType>;

boost::json::object listedOrder(const QString& id, qint64 deliveryDate = 0) {
    return boost::json::object{{"id", id.toStdString()},
                               {"status", "Yangi"},
                               {"statusId", "s-1"},
                               {"customerName", "Aziz"},
                               {"deliveryDate", deliveryDate},
                               {"totalSum", 30000.0},
                               {"waitingProductList", boost::json::array{}}};
}

FakeResponse listAnswer(const QList<boost::json::object>& orders) {
    boost::json::array content;
    for (const boost::json::object& order : orders)
        content.push_back(order);
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"object", boost::json::object{{"content", content}}}}));
}

// The branch's one status, "Yangi".
FakeResponse statusesAnswer() {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true},
                                       {"object", boost::json::array{boost::json::object{
                                                      {"id", "s-1"}, {"name", "Yangi"}, {"orderNumber", 1}}}}}));
}

// The dialogs of a move, answering as a test tells them and noting what was asked.
class ScriptedDialogs : public OrderMoveDialogs {
public:
    QStringList asked;
    // The description each description dialog was opened with.
    QStringList offered;
    bool confirmProducts = true;
    bool confirmOthers = true;
    bool fixShortage = true;  // a confirmed product dialog brings each line within its stock
    std::optional<OrderMovePayment> payment = OrderMovePayment{25000.0, QStringLiteral("cash")};

    QCoro::Task<bool> editProducts(QWidget*, OrderMoveDraft* draft, std::optional<QString> error) override {
        asked << QStringLiteral("products:") + error.value_or(QStringLiteral("none"));
        if (confirmProducts && fixShortage) {
            for (WaitingProductUpdate& line : draft->lines) {
                line.quantity = std::min(line.quantity, line.availableAmount.value_or(line.quantity));
                line.totalPrice = line.quantity * line.salePrice;
            }
        }
        co_return confirmProducts;
    }
    QCoro::Task<bool> describeAndChooseCar(QWidget*, OrderMoveDraft* draft) override {
        asked << QStringLiteral("car");
        draft->description = QStringLiteral("  Yo‘lga chiqdi  ");
        draft->deliveryCarId = QStringLiteral("car-9");
        co_return confirmOthers;
    }
    QCoro::Task<bool> giveReason(QWidget*, OrderMoveDraft* draft) override {
        asked << QStringLiteral("reason");
        offered << draft->description;
        draft->description = QStringLiteral("Mijoz so‘radi");
        co_return confirmOthers;
    }
    QCoro::Task<std::optional<OrderMovePayment>> takePayment(QWidget*, double remaining) override {
        asked << QStringLiteral("payment:") + QString::number(remaining);
        co_return payment;
    }
};

class FixedPosition : public PositionProvider {
public:
    QCoro::Task<bool> isServiceEnabled() override { co_return true; }
    QCoro::Task<Permission> checkPermission() override { co_return Permission::granted; }
    QCoro::Task<Permission> requestPermission() override { co_return Permission::granted; }
    QCoro::Task<std::optional<GeoPoint>> currentPosition() override { co_return GeoPoint{41.3, 69.25}; }
};

StepStatusModel target(const QString& id, Actions actions) {
    StepStatusModel status;
    status.id = id;
    status.name = QStringLiteral("Keyingi");
    status.actions = std::move(actions);
    return status;
}

// An order of two lines, the second asking for more than the stock holds when `short` is set.
Waiting movedOrder(std::optional<QStringList> allowed, bool shortOfStock = false) {
    Waiting order;
    order.id = QStringLiteral("o-1");
    order.status = QStringLiteral("Yangi");
    order.deliveryCarId = QStringLiteral("car-1");
    order.advancePayment = 5000.0;
    order.allowedStatusIds = std::move(allowed);
    WaitingProductDtoList first;
    first.productId = QStringLiteral("p-1");
    first.productTypePriceId = QStringLiteral("pt-1");
    first.productName = QStringLiteral("Non");
    first.quantity = 2;
    first.salePrice = 5000;
    first.amount = 10;
    WaitingProductDtoList second = first;
    second.productId = QStringLiteral("p-2");
    second.productTypePriceId = QStringLiteral("pt-2");
    second.productName = QStringLiteral("Sut");
    second.quantity = 3;
    second.salePrice = 7000;
    second.amount = shortOfStock ? 1 : 8;
    order.waitingProductList = {first, second};
    return order;
}

QString pageNoticeText(QWidget* page) {
    QLabel* label = nullptr;
    for (QWidget* bar : page->window()->findChildren<QWidget*>(QStringLiteral("noticeBar"))) {
        for (QLabel* text : bar->findChildren<QLabel*>()) {
            if (!text->text().isEmpty())
                label = text;
        }
    }
    return label ? label->text() : QString();
}

}  // namespace

class TestWaitingScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_formats = std::make_unique<NumberFormatStore>(m_fixture->preferences());
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                              {branch(QStringLiteral("b-1"), QStringLiteral("Markaz")),
                               branch(QStringLiteral("b-2"), QStringLiteral("Yunusobod"))});
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/step-status/by-branch/b-1"), statusesAnswer());
        server.on("GET", QStringLiteral("/api/car/get-by-business/biz-1"),
                  FakeResponse::json(200, boost::json::value(boost::json::object{{"object", boost::json::array{}}})));
        m_pages = std::make_shared<std::deque<QList<boost::json::object>>>();
        server.route("GET", Match::Prefix, QStringLiteral("/api/v1/waiting-query/"),
                     [pages = m_pages](const RecordedRequest&) {
                         if (pages->empty())
                             return listAnswer({});
                         const QList<boost::json::object> page = pages->front();
                         pages->pop_front();
                         return listAnswer(page);
                     });
        m_changes = std::make_shared<std::deque<FakeResponse>>();
        server.route("PUT", Match::Prefix, QStringLiteral("/api/v1/waiting-query/update-status/"),
                     [changes = m_changes](const RecordedRequest&) {
                         if (changes->empty())
                             return FakeResponse::json(200, QByteArray(R"({"success":true,"object":{}})"));
                         FakeResponse answer = changes->front();
                         changes->pop_front();
                         return answer;
                     });
        m_users = std::make_unique<UserRepository>(*m_fixture->client, *m_fixture->userStorage);
        m_dialogs = std::make_shared<ScriptedDialogs>();
        m_stomp = std::make_unique<testsupport::FakeStompServer>();
    }
    void cleanup() {
        m_page.reset();
        m_stomp.reset();
        m_users.reset();
        m_fixture.reset();
    }

    void aPageEndsThePagingWhenShortOrAllKnown_data() {
        QTest::addColumn<QList<QStringList>>("pages");
        QTest::addColumn<bool>("hasMore");
        QTest::addColumn<int>("listed");
        QTest::newRow("five new: more may come")
            << QList<QStringList>{{"a", "b", "c", "d", "e"}, {"f", "g", "h", "i", "j"}} << true << 10;
        QTest::newRow("five all known: the end")
            << QList<QStringList>{{"a", "b", "c", "d", "e"}, {"a", "b", "c", "d", "e"}} << false << 5;
        QTest::newRow("four: the end") << QList<QStringList>{{"a", "b", "c", "d", "e"}, {"f", "g", "h", "i"}} << false
                                       << 9;
        QTest::newRow("one of five new: more may come")
            << QList<QStringList>{{"a", "b", "c", "d", "e"}, {"a", "b", "c", "d", "z"}} << true << 6;
    }
    void aPageEndsThePagingWhenShortOrAllKnown() {
        QFETCH(QList<QStringList>, pages);
        QFETCH(bool, hasMore);
        QFETCH(int, listed);
        for (const QStringList& ids : pages) {
            QList<boost::json::object> page;
            for (const QString& id : ids)
                page << listedOrder(id);
            m_pages->push_back(page);
        }
        makePage();
        QTRY_COMPARE(m_page->orders().size(), 5);
        QCOMPARE(m_page->statuses().size(), 1);
        QVERIFY(m_page->hasMore());
        runTask(m_page->fetchWaitings());
        QCOMPARE(m_page->orders().size(), listed);
        QCOMPARE(m_page->hasMore(), hasMore);
        const RecordedRequest last = lastListRequest();
        QCOMPARE(last.rawQuery, QByteArray("page=1&size=5"));
    }

    void aPageIsSortedByDeliveryLatestFirst() {
        m_pages->push_back({listedOrder(QStringLiteral("early"), 1000), listedOrder(QStringLiteral("late"), 9000),
                            listedOrder(QStringLiteral("none"), 0), listedOrder(QStringLiteral("mid"), 5000)});
        makePage();
        QTRY_COMPARE(m_page->orders().size(), 4);
        QStringList ids;
        for (const Waiting& order : m_page->orders())
            ids << order.id;
        QCOMPARE(ids, (QStringList{"late", "mid", "early", "none"}));
    }

    void theBoardComesFirstOnAWideWindowUntilTheUserChooses() {
        makePage();
        m_page->resize(1000, 700);
        m_page->show();
        QVERIFY(m_page->showsBoard());
        QTRY_VERIFY(m_page->board());
        m_page->resize(800, 700);
        QVERIFY(!m_page->showsBoard());
        m_page->findChild<QPushButton*>(QStringLiteral("waitingBoardView"))->click();
        QVERIFY(m_page->showsBoard());
        m_page->findChild<QPushButton*>(QStringLiteral("waitingListView"))->click();
        m_page->resize(1400, 700);
        QVERIFY(!m_page->showsBoard());
    }

    // A failed read of the branch's statuses is told in place of the board, never as a board of
    // no statuses; its retry reads them again and brings the board.
    void aFailedStatusesReadIsToldOnTheBoard_data() {
        QTest::addColumn<int>("misbehaviour");
        QTest::newRow("500") << 0;
        QTest::newRow("a proxy's page with 200") << 1;
        QTest::newRow("no answer") << 2;
        QTest::newRow("no object in the answer") << 3;
    }
    void aFailedStatusesReadIsToldOnTheBoard() {
        QFETCH(int, misbehaviour);
        const QList<FakeResponse> failing{
            FakeResponse::json(500, QByteArray(R"({"success":false})")),
            FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html"),
            FakeResponse::drop(),
            FakeResponse::json(200, QByteArray(R"({"success":true})")),
        };
        m_fixture->server.on("GET", QStringLiteral("/api/step-status/by-branch/b-1"), failing[misbehaviour]);
        makePage();
        m_page->resize(1000, 700);
        m_page->show();
        QTRY_VERIFY(shownFailure());
        QVERIFY(shownFailure()->message().startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: ")));
        QVERIFY(m_page->statuses().isEmpty());
        QVERIFY(!m_page->board() || !m_page->board()->isVisible());

        m_fixture->server.on("GET", QStringLiteral("/api/step-status/by-branch/b-1"), statusesAnswer());
        shownFailure()->findChild<QPushButton*>()->click();
        QTRY_COMPARE(m_page->statuses().size(), 1);
        QTRY_VERIFY(m_page->board() && m_page->board()->isVisible());
        QVERIFY(!shownFailure());
    }

    // The statuses of a branch the page has left never come onto the board, nor take away what
    // the branch chosen now shows.
    void aLeftBranchsStatusesAreNotShown() {
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/step-status/by-branch/b-1"),
                  statusesAnswer().withDelay(std::chrono::milliseconds(500)));
        server.on("GET", QStringLiteral("/api/step-status/by-branch/b-2"),
                  FakeResponse::json(500, QByteArray(R"({"success":false})")));
        makePage();
        m_page->resize(1000, 700);
        m_page->show();
        QVERIFY(server.waitForRequests(1));
        auto* choice = m_page->findChild<QComboBox*>(QStringLiteral("waitingBranchChoice"));
        QTRY_COMPARE(choice->count(), 2);
        choice->setCurrentIndex(1);
        Q_EMIT choice->activated(1);
        QTRY_VERIFY(shownFailure());
        QTest::qWait(700);  // the first branch's late answer arrives meanwhile
        QVERIFY(shownFailure());
        QVERIFY(m_page->statuses().isEmpty());
    }

    void liveMessagesRenewTheBoardAndReloadTheListOnce() {
        makePage();
        m_page->resize(1000, 700);
        m_page->show();
        QTRY_COMPARE(m_stomp->frames(QStringLiteral("SUBSCRIBE")).size(), 2);
        QTRY_VERIFY(m_page->board());
        QTest::qWait(50);
        const qsizetype firstPages = listRequests(5);
        const QString topic = QStringLiteral("/topic/waitings/u-1");

        // Another branch's order changes nothing.
        QCOMPARE(m_stomp->pushMessage(topic, QByteArray(R"({"branchId":"b-2","id":"o-9"})")), 1);
        QTest::qWait(500);
        QCOMPARE(m_page->boardGeneration(), 0u);
        QCOMPARE(listRequests(5), firstPages);

        // Three messages within 300 ms: the board renews at each (in place, its column asking
        // for its first page again), the list reloads once.
        QPointer<WaitingKanbanBoard> before = m_page->board();
        const qsizetype boardPages = listRequests(WaitingKanbanBoard::kPageSize);
        m_stomp->pushMessage(topic, QByteArray(R"({"branchId":"b-1"})"));
        m_stomp->pushMessage(topic, QByteArray(R"({"id":"o-7"})"));
        m_stomp->pushMessage(topic, QByteArray(R"({"branchId":1})"));
        QTRY_COMPARE(m_page->boardGeneration(), 2u);
        QTRY_COMPARE(listRequests(WaitingKanbanBoard::kPageSize), boardPages + 2);
        QCOMPARE(m_page->board(), before.data());
        QCOMPARE(lastListRequest().queryValue(QStringLiteral("page")), QStringLiteral("0"));
        QTest::qWait(800);
        QCOMPARE(listRequests(5), firstPages + 1);
    }

    // A live message while a listed card's change waits in its dialog: the list is made anew
    // once the change is over, so the dialog and what was typed in it stay meanwhile.
    void aLiveReloadWaitsForTheCardBeingChanged() {
        m_pages->push_back({listedOrder(QStringLiteral("o-1"))});
        makePage();
        m_page->resize(800, 700);
        m_page->show();
        QTRY_COMPARE(m_stomp->frames(QStringLiteral("SUBSCRIBE")).size(), 2);
        WaitingCard* card = nullptr;
        QTRY_VERIFY((card = m_page->findChild<WaitingCard*>()));
        const QPointer<WaitingCard> changed(card);
        QCoro::Task<void> change =
            card->state().changeStatus(target(QStringLiteral("s-2"), {WorkflowActionType::SHOW_COMMENT_DIALOG}));
        QPointer<QDialog> reason;
        QTRY_VERIFY((reason = card->findChild<QDialog*>(QStringLiteral("workflowReasonDialog"))) &&
                    reason->isVisible());
        auto* comment = reason->findChild<QPlainTextEdit*>(QStringLiteral("workflowReasonComment"));
        QTest::keyClicks(comment, QStringLiteral("Mijoz kutadi"));
        const qsizetype loads = listRequests(5);
        m_pages->push_back({listedOrder(QStringLiteral("o-1"))});
        QCOMPARE(m_stomp->pushMessage(QStringLiteral("/topic/waitings/u-1"), QByteArray(R"({"branchId":"b-1"})")), 1);
        // Well past the pause before a live reload.
        QTest::qWait(800);
        QVERIFY(changed);
        QVERIFY(reason && reason->isVisible());
        QCOMPARE(comment->toPlainText(), QStringLiteral("Mijoz kutadi"));
        QCOMPARE(listRequests(5), loads);

        QTest::mouseClick(reason->findChild<QPushButton*>(QStringLiteral("workflowDialogConfirm")), Qt::LeftButton);
        runTask(std::move(change));
        QCOMPARE(statusChanges().size(), 1);
        QCOMPARE(statusChanges().front().json().as_object().at("description").as_string(), "Mijoz kutadi");
        QTRY_COMPARE(listRequests(5), loads + 1);
        QTRY_VERIFY(!changed);
    }

    void aDropObeysTheOrdersAllowedStatuses_data() {
        QTest::addColumn<std::optional<QStringList>>("allowed");
        QTest::addColumn<bool>("sent");
        QTest::newRow("no restriction known: sent") << std::optional<QStringList>() << true;
        QTest::newRow("nothing allowed: refused") << std::optional<QStringList>(QStringList{}) << false;
        QTest::newRow("the target allowed: sent") << std::optional<QStringList>(QStringList{"s-2"}) << true;
        QTest::newRow("another allowed: refused") << std::optional<QStringList>(QStringList{"s-3"}) << false;
    }
    void aDropObeysTheOrdersAllowedStatuses() {
        QFETCH(std::optional<QStringList>, allowed);
        QFETCH(bool, sent);
        makePage();
        m_page->show();
        const bool moved = runTask(m_page->handleKanbanDrop(movedOrder(allowed), target(QStringLiteral("s-2"), {})));
        QCOMPARE(moved, sent);
        QCOMPARE(statusChanges().size(), sent ? 1 : 0);
        QCOMPARE(pageNoticeText(m_page.get()),
                 sent ? QStringLiteral("Buyurtma “Keyingi” statusiga o‘tkazildi")
                      : QStringLiteral("Bu statusga o‘tish workflow bo‘yicha ruxsat etilmagan"));
    }

    void aStatusWithoutActionsIsSentAtOnce() {
        makePage();
        QVERIFY(runTask(m_page->handleKanbanDrop(movedOrder(std::nullopt), target(QStringLiteral("s-2"), {}))));
        QVERIFY(m_dialogs->asked.isEmpty());
        const QList<RecordedRequest> sent = statusChanges();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.front().path, QStringLiteral("/api/v1/waiting-query/update-status/o-1"));
        QCOMPARE(sent.front().body,
                 QByteArray("{\"statusId\":\"s-2\",\"description\":\"\",\"deliveryCarId\":\"car-1\",\"latitude\":null,"
                            "\"longitude\":null,\"updatedProducts\":[{\"productId\":\"p-1\",\"productTypePriceId\":"
                            "\"pt-1\",\"quantity\":2.0,\"salePrice\":5000.0,\"totalPrice\":10000.0},{\"productId\":"
                            "\"p-2\",\"productTypePriceId\":\"pt-2\",\"quantity\":3.0,\"salePrice\":7000.0,"
                            "\"totalPrice\":21000.0}],\"paymentAmount\":null,\"paymentMethodId\":null}"));
    }

    void theTargetsActionsChooseTheDialogs_data() {
        QTest::addColumn<Actions>("actions");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("car");
        using A = WorkflowActionType;
        QTest::newRow("products come first, then the payment")
            << Actions{A::ADD_PAYMENT, A::EDIT_PRODUCT_QUANTITY} << QStringList{"products:none", "payment:26000"} << ""
            << "car-1";
        QTest::newRow("the product list outranks the car")
            << Actions{A::SELECT_DELIVERY_CAR, A::EDIT_PRODUCT_LIST} << QStringList{"products:none"} << ""
            << "car-1";
        QTest::newRow("the car outranks the comment")
            << Actions{A::ADD_COMMENT, A::SELECT_DELIVERY_CAR} << QStringList{"car"} << "Yo‘lga chiqdi"
            << "car-9";
        QTest::newRow("a date picker asks for the car dialog")
            << Actions{A::SHOW_DATE_PICKER} << QStringList{"car"} << "Yo‘lga chiqdi"
            << "car-9";
        QTest::newRow("a comment") << Actions{A::SHOW_COMMENT_DIALOG} << QStringList{"reason"} << "Mijoz so‘radi"
                                   << "car-1";
        QTest::newRow("a payment alone") << Actions{A::SHOW_PAYMENT_DIALOG} << QStringList{"payment:26000"} << ""
                                         << "car-1";
        QTest::newRow("no dialog for other actions")
            << Actions{A::CREATE_TRADE, A::SEND_NOTIFICATION} << QStringList{} << ""
            << "car-1";
    }
    void theTargetsActionsChooseTheDialogs() {
        QFETCH(Actions, actions);
        QFETCH(QStringList, asked);
        QFETCH(QString, description);
        QFETCH(QString, car);
        makePage();
        QVERIFY(runTask(m_page->handleKanbanDrop(movedOrder(std::nullopt), target(QStringLiteral("s-2"), actions))));
        QCOMPARE(m_dialogs->asked, asked);
        const boost::json::object body = statusChanges().front().json().as_object();
        QCOMPARE(toolkit::json::toQString(body.at("description").as_string()), description);
        QCOMPARE(toolkit::json::toQString(body.at("deliveryCarId").as_string()), car);
        const bool pays = asked.contains(QStringLiteral("payment:26000"));
        QCOMPARE(body.at("paymentAmount").is_double() ? body.at("paymentAmount").as_double() : -1.0,
                 pays ? 25000.0 : -1.0);
        QCOMPARE(body.at("paymentMethodId").is_string(), pays);
    }

    void aCancelledDialogSendsNothing_data() {
        QTest::addColumn<Actions>("actions");
        QTest::addColumn<bool>("cancelProducts");
        QTest::addColumn<bool>("cancelPayment");
        QTest::addColumn<bool>("shortOfStock");
        using A = WorkflowActionType;
        QTest::newRow("the payment cancelled after the products")
            << Actions{A::EDIT_PRODUCT_QUANTITY, A::ADD_PAYMENT} << false << true << false;
        QTest::newRow("the products cancelled") << Actions{A::EDIT_PRODUCT_LIST} << true << false << false;
        QTest::newRow("a shortage before the payment not fixed") << Actions{A::ADD_PAYMENT} << true << false << true;
        QTest::newRow("the comment cancelled") << Actions{A::ADD_COMMENT} << false << false << false;
    }
    void aCancelledDialogSendsNothing() {
        QFETCH(Actions, actions);
        QFETCH(bool, cancelProducts);
        QFETCH(bool, cancelPayment);
        QFETCH(bool, shortOfStock);
        m_dialogs->confirmProducts = !cancelProducts;
        m_dialogs->confirmOthers = false;
        if (cancelPayment)
            m_dialogs->payment.reset();
        makePage();
        m_page->show();
        QVERIFY(!runTask(
            m_page->handleKanbanDrop(movedOrder(std::nullopt, shortOfStock), target(QStringLiteral("s-2"), actions))));
        QVERIFY(!m_dialogs->asked.isEmpty());
        QVERIFY(statusChanges().isEmpty());
        QCOMPARE(pageNoticeText(m_page.get()), QString());
    }

    void aShortageBeforeThePaymentIsFixedFirst() {
        makePage();
        QVERIFY(runTask(m_page->handleKanbanDrop(movedOrder(std::nullopt, true),
                                                 target(QStringLiteral("s-2"), {WorkflowActionType::ADD_PAYMENT}))));
        // The second line cut to its one in stock: 2 × 5000 + 1 × 7000 less the 5000 advance.
        QCOMPARE(m_dialogs->asked, (QStringList{"products:NOT ENOUGH PRODUCT", "payment:12000"}));
        QCOMPARE(statusChanges().size(), 1);
    }

    void aStockShortageIsFixedAndSentOnceMore_data() {
        QTest::addColumn<bool>("secondRefused");
        QTest::addColumn<QString>("notice");
        QTest::newRow("accepted the second time") << false << "Mahsulotlar tuzatildi va buyurtma statusi yangilandi.";
        QTest::newRow("refused again") << true
                                       << "Tuzatilgan mahsulotlar bilan ham savdo amalga oshmadi: Omborda yetarli emas";
    }
    void aStockShortageIsFixedAndSentOnceMore() {
        QFETCH(bool, secondRefused);
        QFETCH(QString, notice);
        m_changes->push_back(FakeResponse::json(
            400, QByteArray(R"({"success":false,"message":"NOT ENOUGH PRODUCT: Sut","code":null})")));
        if (secondRefused)
            m_changes->push_back(
                FakeResponse::json(400, QByteArray(R"({"success":false,"message":"Omborda yetarli emas"})")));
        makePage();
        m_page->show();
        const bool moved = runTask(m_page->handleKanbanDrop(
            movedOrder(std::nullopt), target(QStringLiteral("s-2"), {WorkflowActionType::SHOW_PAYMENT_DIALOG})));
        QCOMPARE(moved, !secondRefused);
        QCOMPARE(m_dialogs->asked, (QStringList{"payment:26000", "products:NOT ENOUGH PRODUCT: Sut", "payment:26000"}));
        QCOMPARE(statusChanges().size(), 2);
        QCOMPARE(pageNoticeText(m_page.get()), notice);
    }

    void theCarsKilometresTakeThePosition() {
        makePage();
        QVERIFY(runTask(m_page->handleKanbanDrop(movedOrder(std::nullopt),
                                                 target(QStringLiteral("s-2"), {WorkflowActionType::UPDATE_CAR_KM}))));
        const boost::json::object body = statusChanges().front().json().as_object();
        QCOMPARE(body.at("latitude").as_double(), 41.3);
        QCOMPARE(body.at("longitude").as_double(), 69.25);
    }

    // A move the server did not take keeps the reason confirmed for it: the order's next move
    // offers it again, and once a move went through the next one starts empty.
    void aFailedMoveKeepsItsReason() {
        bool refuse = true;
        m_fixture->server.route(
            "PUT", Match::Prefix, QStringLiteral("/api/v1/waiting-query/update-status/"),
            [&refuse](const RecordedRequest&) {
                return refuse ? FakeResponse::json(400, QByteArray(R"({"success":false,"message":"Yopiq"})"))
                              : FakeResponse::json(200, QByteArray(R"({"success":true,"object":{}})"));
            });
        makePage();
        const StepStatusModel reasoned = target(QStringLiteral("s-2"), {WorkflowActionType::SHOW_COMMENT_DIALOG});
        QVERIFY(!runTask(m_page->handleKanbanDrop(movedOrder(std::nullopt), reasoned)));
        refuse = false;
        QVERIFY(runTask(m_page->handleKanbanDrop(movedOrder(std::nullopt), reasoned)));
        QVERIFY(runTask(m_page->handleKanbanDrop(movedOrder(std::nullopt), reasoned)));
        QCOMPARE(m_dialogs->offered, (QStringList{QString(), QStringLiteral("Mijoz so‘radi"), QString()}));
    }

    void aSecondDropOfTheSameOrderWaitsForTheFirst() {
        m_fixture->server.holdAnswers(true);
        makePage();
        QCoro::Task<bool> first = m_page->handleKanbanDrop(movedOrder(std::nullopt), target(QStringLiteral("s-2"), {}));
        QVERIFY(m_fixture->server.waitForRequests(1));
        QVERIFY(!runTask(m_page->handleKanbanDrop(movedOrder(std::nullopt), target(QStringLiteral("s-3"), {}))));
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QVERIFY(runTask(std::move(first)));
        QCOMPARE(statusChanges().size(), 1);
    }

    void anOrderTakenAtTheCounterReloadsTheList() {
        FakeHttpServer& server = m_fixture->server;
        server.clearRoutes();
        server.on("GET", QStringLiteral("/api/step-status/by-branch/b-1"),
                  FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"s-1\",\"name\":"
                                                     "\"Yangi\",\"start\":true,\"actions\":[\"CREATE_TRADE\"]}]}")));
        server.route("GET", Match::Prefix, QStringLiteral("/api/v1/waiting-query/"), listAnswer({}));
        std::function<void()> taken;
        makePage([&taken](std::function<void()> onOrderTaken) {
            taken = std::move(onOrderTaken);
            return std::make_unique<QLabel>(QStringLiteral("counter"));
        });
        m_page->show();
        auto* take = m_page->findChild<QPushButton*>(QStringLiteral("waitingTakeOrder"));
        QTRY_VERIFY(take->isVisible());
        QTRY_COMPARE(listRequests(5), 1);
        take->click();
        QPointer<QDialog> window = m_page->findChild<QDialog*>(QStringLiteral("waitingOrderWindow"));
        QVERIFY(window && window->isVisible());
        QVERIFY(taken);
        taken();
        // Closed, and gone with its counter.
        QTRY_VERIFY(!window);
        QTRY_COMPARE(listRequests(5), 2);
    }

    void theDirectionsPointAtTheOrder() {
        QCOMPARE(directionsUrl(QUrl(QStringLiteral("http://127.0.0.1:9/")), 41.311081, 69.240562).toString(),
                 QStringLiteral("http://127.0.0.1:9/maps/dir/?api=1&destination=41.311081,69.240562"));
    }

private:
    // The failure box the page shows, if any.
    ErrorAndRetry* shownFailure() const {
        for (ErrorAndRetry* box : m_page->findChildren<ErrorAndRetry*>(QStringLiteral("loadFailure"))) {
            if (box->isVisible())
                return box;
        }
        return nullptr;
    }
    void makePage(std::function<std::unique_ptr<QWidget>(std::function<void()>)> orderWindow = {}) {
        WaitingScreenServices services{
            .client = *m_fixture->client,
            .tr = *m_fixture->tr,
            .users = *m_users,
            .formats = *m_formats,
            .dialogs = m_dialogs,
            .position = std::make_shared<FixedPosition>(),
            .orderWindow = std::move(orderWindow),
            .socketEndpoint = m_stomp->url(),
        };
        m_page = std::make_unique<WaitingScreen>(std::move(services), WaitingScreenArguments{});
    }
    qsizetype listRequests(int size) const {
        qsizetype count = 0;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == "GET" && request.path == u"/api/v1/waiting-query/b-1" &&
                request.queryValue(QStringLiteral("size")) == QString::number(size))
                ++count;
        }
        return count;
    }
    RecordedRequest lastListRequest() const {
        RecordedRequest last;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.path == u"/api/v1/waiting-query/b-1")
                last = request;
        }
        return last;
    }
    QList<RecordedRequest> statusChanges() const {
        QList<RecordedRequest> changes;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == "PUT")
                changes << request;
        }
        return changes;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::shared_ptr<std::deque<QList<boost::json::object>>> m_pages;
    std::shared_ptr<std::deque<FakeResponse>> m_changes;
    std::unique_ptr<UserRepository> m_users;
    std::shared_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<testsupport::FakeStompServer> m_stomp;
    std::unique_ptr<WaitingScreen> m_page;
};

KAVSAR_TEST_MAIN(TestWaitingScreen)
#include "test_waiting_screen.moc"
