#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "support/position/fixed_position_provider.h"

#include "features/orders/card/second_ticker.h"
#include "features/orders/card/waiting_card.h"
#include "core/orders/waiting_service.h"
#include "features/workflow/bloc/workflow_provider.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::orders;
using namespace kavsar::testing;

namespace {

constexpr qint64 kCardNow = 1'760'000'000'000;  // the tests' "now"
constexpr qint64 kCardSecond = 1000;
constexpr qint64 kCardDay = 86'400'000;

StepStatusModel cardStatus(const char* id, const char* name, std::optional<QString> permission = std::nullopt,
                           QList<WorkflowActionType> actions = {}) {
    StepStatusModel made;
    made.id = QString::fromLatin1(id);
    made.name = QString::fromUtf8(name);
    made.viewPermission = std::move(permission);
    made.actions = std::move(actions);
    return made;
}

Waiting cardOrder(const char* json) {
    return Waiting::fromJson(toolkit::json::parse(std::string_view(json)));
}

QStringList statusNames(const QList<StepStatusModel>& statuses) {
    QStringList found;
    for (const StepStatusModel& each : statuses)
        found.append(each.name);
    return found;
}

// The workflow of the tests: two statuses share a name, the others are seen by roles.
QList<StepStatusModel> cardWorkflow() {
    using A = WorkflowActionType;
    return {cardStatus("s-1", "Yangi"),
            cardStatus("s-2", "Tayyor"),
            cardStatus("s-2b", "Tayyor"),
            cardStatus("s-3", "Yo‘lda", QStringLiteral("DELIVERY"), {A::UPDATE_CAR_KM}),
            cardStatus("s-4", "Agentda", QStringLiteral("TRADER")),
            cardStatus("s-5", "Omborda", QStringLiteral("RORAVUZU"), {A::CREATE_TRADE}),
            cardStatus("s-6", "Yopiq", QStringLiteral("AGENT"))};
}

}  // namespace

Q_DECLARE_METATYPE(WaitingCardRoles)

class TestWaitingCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_formats = std::make_unique<NumberFormatStore>(m_fixture->preferences());
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {QStringLiteral("AGENT")});
        m_service = std::make_unique<WaitingService>(*m_fixture->client);
        m_workflow = std::make_unique<workflow::WorkflowProvider>();
        m_workflow->setInitialNodes(cardWorkflow());
        m_now = kCardNow;
    }
    void cleanup() {
        m_card.reset();
        m_workflow.reset();
        m_service.reset();
        m_fixture.reset();
    }

    void theStatusesOfferedFollowTheOrderAndTheRoles_data() {
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<WaitingCardRoles>("roles");
        QTest::addColumn<QStringList>("offered");
        const QByteArray plain = R"({"id": "w-1", "status": "Yangi", "statusId": "s-1"})";
        QTest::newRow("no roles: only statuses without a permission")
            << plain << WaitingCardRoles{} << QStringList{QStringLiteral("Yangi"), QStringLiteral("Tayyor")};
        QTest::newRow("agent sees agent and trader statuses")
            << plain << WaitingCardRoles{false, true, false}
            << QStringList{QStringLiteral("Yangi"), QStringLiteral("Tayyor"), QStringLiteral("Agentda"),
                           QStringLiteral("Yopiq")};
        QTest::newRow("every role sees everything")
            << plain << WaitingCardRoles{true, true, true}
            << QStringList{QStringLiteral("Yangi"),   QStringLiteral("Tayyor"),  QStringLiteral("Yo‘lda"),
                           QStringLiteral("Agentda"), QStringLiteral("Omborda"), QStringLiteral("Yopiq")};
        QTest::newRow("allowed ids restrict, the current status stays")
            << QByteArray(R"({"id": "w-1", "status": "Yangi", "statusId": "s-1", "allowedStatusIds": ["s-5"]})")
            << WaitingCardRoles{true, true, true} << QStringList{QStringLiteral("Yangi"), QStringLiteral("Omborda")};
        // The shown name passes rule b only after rule a: "s-2" is not allowed.
        QTest::newRow("allowed ids empty, shown by another id")
            << QByteArray(R"({"id": "w-1", "status": "Tayyor", "statusId": "s-9", "allowedStatusIds": []})")
            << WaitingCardRoles{true, true, true} << QStringList();
        QTest::newRow("hidden by action") << QByteArray(R"({"id": "w-1", "status": "Yangi", "statusId": "s-1",
                             "hideIfActionsExists": ["CREATE_TRADE", "UPDATE_CAR_KM"]})")
                                          << WaitingCardRoles{true, true, true}
                                          << QStringList{QStringLiteral("Yangi"), QStringLiteral("Tayyor"),
                                                         QStringLiteral("Agentda"), QStringLiteral("Yopiq")};
    }
    void theStatusesOfferedFollowTheOrderAndTheRoles() {
        QFETCH(QByteArray, order);
        QFETCH(WaitingCardRoles, roles);
        QFETCH(QStringList, offered);
        const Waiting waiting = cardOrder(order.constData());
        const QList<StepStatusModel> found = offeredStatuses(cardWorkflow(), waiting, waiting.status, roles);
        QCOMPARE(statusNames(found), offered);
        // Of two statuses of one name only the first is offered.
        for (const StepStatusModel& each : found)
            QVERIFY(each.id != QLatin1String("s-2b"));
    }

    void theTimeLeftIsWrittenInDaysHoursAndMinutes_data() {
        QTest::addColumn<qint64>("left");
        QTest::addColumn<QString>("text");
        QTest::newRow("everything") << (kCardDay + 2 * 3600 * kCardSecond + 3 * 60 * kCardSecond + 4 * kCardSecond)
                                    << QStringLiteral("1 kun, 2 soat, 03:04 daq");
        QTest::newRow("seconds") << 59 * kCardSecond << QStringLiteral("00:59 daq");
        QTest::newRow("exactly a day") << kCardDay << QStringLiteral("1 kun, 00:00 daq");
        QTest::newRow("hours, no days") << 5 * 3600 * kCardSecond << QStringLiteral("5 soat, 00:00 daq");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("Muddat tugagan");
        QTest::newRow("past") << -kCardSecond << QStringLiteral("Muddat tugagan");
    }
    void theTimeLeftIsWrittenInDaysHoursAndMinutes() {
        QFETCH(qint64, left);
        QFETCH(QString, text);
        QCOMPARE(formatDuration(left, *m_fixture->tr), text);
    }

    void theCountdownFollowsThePagesTickerAndStopsAtZero() {
        SecondTicker ticker;
        WaitingCard& card = makeCard(QStringLiteral(R"({"id": "w-1", "status": "Yangi", "statusId": "s-1",
                                                      "deliveryDate": %1})")
                                         .arg(kCardNow + 2 * kCardSecond),
                                     ticker);
        // No timer of the card's own: a page of cards runs the page's one ticker.
        QCOMPARE(card.findChildren<QTimer*>().size(), 0);
        QCOMPARE(deadline(card), QStringLiteral("00:02 daq"));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("cardDeadline"))->property("expired").toBool(), false);
        m_now += kCardSecond;
        Q_EMIT ticker.ticked();
        QCOMPARE(deadline(card), QStringLiteral("00:01 daq"));
        m_now += 5 * kCardSecond;
        Q_EMIT ticker.ticked();
        QCOMPARE(deadline(card), QStringLiteral("Muddat tugagan"));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("cardDeadline"))->property("expired").toBool(), true);
        // Stopped: a clock put back does not start it again.
        m_now = kCardNow;
        Q_EMIT ticker.ticked();
        QCOMPARE(deadline(card), QStringLiteral("Muddat tugagan"));
    }

    void theHeaderAndFiguresShowTheOrder_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<double>("advance");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("customerText");
        QTest::addColumn<QString>("remaining");
        QTest::newRow("eight characters stay")
            << QStringLiteral("abcd1234") << QStringLiteral("Anvar") << 500.6 << QStringLiteral("BUYURTMA  #abcd1234")
            << QStringLiteral("Anvar") << QStringLiteral("2 499 500 so‘m");
        QTest::newRow("nine are cut and upper-cased")
            << QStringLiteral("abcdefghi") << QString() << 3000000.0 << QStringLiteral("BUYURTMA  #ABCDEFGH")
            << QStringLiteral("Mijoz ko‘rsatilmagan") << QStringLiteral("0 so‘m");
    }
    void theHeaderAndFiguresShowTheOrder() {
        QFETCH(QString, id);
        QFETCH(QString, customer);
        QFETCH(double, advance);
        QFETCH(QString, number);
        QFETCH(QString, customerText);
        QFETCH(QString, remaining);
        SecondTicker ticker;
        boost::json::object order{{"id", id.toStdString()},
                                  {"status", "Yangi"},
                                  {"customerName", customer.toStdString()},
                                  {"totalSum", 2500000.6},
                                  {"advancePayment", advance}};
        WaitingCard& card = makeCard(QString::fromStdString(boost::json::serialize(order)), ticker);
        QCOMPARE(label(card, "cardNumber"), number);
        QCOMPARE(label(card, "cardCustomer"), customerText);
        QCOMPARE(label(card, "cardTotal"), QStringLiteral("2 500 001 so‘m"));
        QCOMPARE(label(card, "cardRemaining"), remaining);
        QVERIFY(!card.findChild<QPushButton*>(QStringLiteral("cardOpenMap")));
    }

    // No delivery time given: the start of the epoch, and the time is up from the start.
    void anOrderWithoutDeliveryTimeIsLateAndOffersNothingItMayNotTake() {
        SecondTicker ticker;
        WaitingCard& card = makeCard(QStringLiteral(R"({"id": "w-1", "status": "Yangi", "statusId": "s-9",
                                                      "allowedStatusIds": []})"),
                                     ticker);
        QCOMPARE(label(card, "cardDeliveryDate"), QStringLiteral("01.01.1970 • 00:00"));
        QCOMPARE(deadline(card), QStringLiteral("Muddat tugagan"));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("cardDeadline"))->property("expired").toBool(), true);
        auto* selector = card.findChild<QToolButton*>(QStringLiteral("cardStatus"));
        QTRY_VERIFY(card.roles().agent);
        QCOMPARE(menuNames(card), QStringList());
        QCOMPARE(selector->text(), QStringLiteral("Yangi"));
        QVERIFY(!selector->isEnabled());
    }

    // Coordinates of the customer alone still give the map link.
    void theMapLinkOpensDirections() {
        SecondTicker ticker;
        int opened = 0;
        WaitingCard& card = makeCard(QStringLiteral(R"({"id": "w-1", "status": "Yangi", "customerLatitude": 41.3,
                                                      "customerLongitude": 69.2})"),
                                     ticker, [&opened] { ++opened; });
        QTest::mouseClick(card.findChild<QPushButton*>(QStringLiteral("cardOpenMap")), Qt::LeftButton);
        QCOMPARE(opened, 1);
    }

    void theRolesAreLoadedFromThePermissions() {
        SecondTicker ticker;
        WaitingCard& card = makeCard(QStringLiteral(R"({"id": "w-1", "status": "Yangi", "statusId": "s-1"})"), ticker);
        QTRY_VERIFY(card.roles().agent);
        QVERIFY(!card.roles().delivery);
        QTRY_COMPARE(menuNames(card), (QStringList{QStringLiteral("Yangi"), QStringLiteral("Tayyor"),
                                                   QStringLiteral("Agentda"), QStringLiteral("Yopiq")}));
        // The shown status is marked, not chosen.
        QVERIFY(!card.findChild<QToolButton*>(QStringLiteral("cardStatus"))->menu()->actions().first()->isEnabled());
    }

    void theBusyLayerCoversTheCardWhileTheChangeIsSent() {
        m_fixture->server.on("PUT", QStringLiteral("/api/v1/waiting-query/update-status/w-1"),
                             FakeResponse::neverAnswer());
        SecondTicker ticker;
        WaitingCard& card = makeCard(QStringLiteral(R"({"id": "w-1", "status": "Yangi", "statusId": "s-1"})"), ticker);
        auto* selector = card.findChild<QToolButton*>(QStringLiteral("cardStatus"));
        QTRY_COMPARE(menuNames(card).size(), 4);
        QVERIFY(selector->isEnabled());
        selector->menu()->actions().at(1)->trigger();
        QTRY_VERIFY(card.findChild<QWidget*>(QStringLiteral("cardBusy"))->isVisible());
        QVERIFY(!selector->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!card.state().isChanging(), 10000);
        QVERIFY(!card.findChild<QWidget*>(QStringLiteral("cardBusy"))->isVisible());
        QVERIFY(selector->isEnabled());
        QCOMPARE(card.state().shownStatus(), QStringLiteral("Yangi"));
    }

    void theDetailsUnfold() {
        SecondTicker ticker;
        WaitingCard& card = makeCard(QStringLiteral(R"({"id": "w-1", "status": "Yangi", "nasiyaTermMonths": 6,
                                                      "nasiyaDownPaymentAmount": 100000,
                                                      "nasiyaRemainingAmount": 500000})"),
                                     ticker);
        auto* expand = card.findChild<QPushButton*>(QStringLiteral("cardExpand"));
        QCOMPARE(expand->text(), QStringLiteral("Buyurtma tafsilotlari"));
        QVERIFY(!card.findChild<QWidget*>(QStringLiteral("cardDetails"))->isVisible());
        QTest::mouseClick(expand, Qt::LeftButton);
        QCOMPARE(expand->text(), QStringLiteral("Tafsilotlarni yopish"));
        QTRY_VERIFY(card.findChild<QWidget*>(QStringLiteral("cardDetails"))->isVisible());
        QCOMPARE(label(card, "cardNasiyaTerm"), QStringLiteral("6 oy"));
        QCOMPARE(label(card, "cardNasiyaLine"),
                 QStringLiteral("Bosh to‘lov: 100 000 so‘m  •  Rejadagi qarz: 500 000 so‘m"));
        QVERIFY(card.findChildren<QLabel*>(QStringLiteral("cardNasiyaAmount")).isEmpty());
    }

    void theDetailsFollowTheStatusAndTheLanguage() {
        m_fixture->server.on("PUT", QStringLiteral("/api/v1/waiting-query/update-status/w-1"),
                             FakeResponse::json(200, QByteArray(R"({"success": true, "object": null})")));
        SecondTicker ticker;
        WaitingCard& card = makeCard(QStringLiteral(R"({"id": "w-1", "status": "Yangi", "statusId": "s-1",
                                                      "customerName": "Anvar"})"),
                                     ticker);
        QTest::mouseClick(card.findChild<QPushButton*>(QStringLiteral("cardExpand")), Qt::LeftButton);
        QCOMPARE(detailTexts(card, "orderDetailTileValue").value(0), QStringLiteral("Yangi"));
        QTRY_COMPARE(menuNames(card).size(), 4);
        card.findChild<QToolButton*>(QStringLiteral("cardStatus"))->menu()->actions().at(1)->trigger();
        QTRY_COMPARE(detailTexts(card, "orderDetailTileValue").value(0), QStringLiteral("Tayyor"));
        QVERIFY(card.findChild<QWidget*>(QStringLiteral("cardDetails"))->isVisibleTo(&card));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        QTRY_COMPARE(detailTexts(card, "orderDetailTileLabel").value(1), QStringLiteral("Customer"));
        QCOMPARE(card.findChild<QPushButton*>(QStringLiteral("cardExpand"))->text(),
                 QStringLiteral("Hide the details"));
        QCOMPARE(label(card, "cardCustomer"), QStringLiteral("Anvar"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
    }

private:
    static QStringList detailTexts(WaitingCard& card, const char* name) {
        QStringList texts;
        auto* details = card.findChild<QWidget*>(QStringLiteral("cardDetails"));
        for (QLabel* each : details->findChildren<QLabel*>(QString::fromLatin1(name)))
            texts.append(each->text());
        return texts;
    }
    WaitingCard& makeCard(const QString& json, SecondTicker& ticker, std::function<void()> openMap = {}) {
        m_card.reset();
        m_card = std::make_unique<WaitingCard>(
            cardOrder(json.toUtf8().constData()),
            WaitingCardServices{*m_service, *m_fixture->client, *m_fixture->tr, *m_formats, m_position}, *m_workflow, ticker,
            std::move(openMap), nullptr, [this] { return m_now; });
        m_card->resize(1000, 600);
        m_card->show();
        return *m_card;
    }
    static QString deadline(WaitingCard& card) { return label(card, "cardDeadline"); }
    static QString label(WaitingCard& card, const char* name) {
        auto* found = card.findChild<QLabel*>(QString::fromLatin1(name));
        return found ? found->text() : QStringLiteral("<none>");
    }
    static QStringList menuNames(WaitingCard& card) {
        QStringList found;
        for (QAction* action : card.findChild<QToolButton*>(QStringLiteral("cardStatus"))->menu()->actions())
            found.append(action->text());
        return found;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<WaitingService> m_service;
    std::unique_ptr<workflow::WorkflowProvider> m_workflow;
    FixedPositionProvider m_position;
    qint64 m_now = kCardNow;
    std::unique_ptr<WaitingCard> m_card;
};

KAVSAR_TEST_MAIN(TestWaitingCard)
#include "test_waiting_card.moc"
