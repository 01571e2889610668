// The order board: every column asks for its first page at once, pages of ten by status name,
// orders listed once across pages, a failed page that stops paging quietly, the newest order's
// mark, the card texts, the countdowns that follow the board's one ticker, and cards dragged
// onto another column (or their own) and tapped, and the renewal after a live change that
// keeps the cards of unchanged orders.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"

#include "features/orders/board/board_texts.h"
#include "features/orders/board/kanban_card.h"
#include "features/orders/board/waiting_kanban_board.h"
#include "core/orders/waiting_service.h"
#include "kit/style/app_icons.h"
#include "kit/widgets/elided_label.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <boost/json.hpp>

#include <algorithm>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::orders;

// A text of the card as the interface language gives it.
using CardText = std::function<QString(const kavsar::Tr&)>;
Q_DECLARE_METATYPE(CardText)

namespace {

const QString kBranch = QStringLiteral("b-1");

StepStatusModel boardStatus(const QString& id, const QString& name) {
    StepStatusModel model;
    model.id = id;
    model.name = name;
    model.color = QStringLiteral("#FF9800");
    return model;
}

boost::json::object order(const QString& id, const QString& statusName, qint64 createdAt = 0, qint64 deliveryDate = 0) {
    return boost::json::object{{"id", id.toStdString()},       {"status", statusName.toStdString()},
                               {"customerName", "Aziz"},       {"createdAt", createdAt},
                               {"deliveryDate", deliveryDate}, {"totalSum", 120000.0},
                               {"advancePayment", 20000.0},    {"waitingProductList", boost::json::array{}}};
}

// The orders the fake server lists, by status name, in pages of the size asked for. A page
// may be given whole instead, for the pages that hold repeats.
struct Shelf {
    QHash<QString, QList<boost::json::object>> byStatus;
    QHash<QString, QList<boost::json::array>> pages;  // by status, page after page

    FakeResponse answer(const RecordedRequest& request) const {
        const QString name = request.queryValue(QStringLiteral("status"));
        const int page = request.queryValue(QStringLiteral("page")).toInt();
        const int size = request.queryValue(QStringLiteral("size")).toInt();
        boost::json::array content;
        if (pages.contains(name)) {
            content = pages.value(name).value(page);
        } else {
            const QList<boost::json::object> all = byStatus.value(name);
            for (qsizetype i = qsizetype(page) * size; i < std::min(all.size(), qsizetype(page + 1) * size); ++i)
                content.push_back(all[i]);
        }
        return FakeResponse::json(200, boost::json::value(boost::json::object{
                                           {"success", true}, {"object", boost::json::object{{"content", content}}}}));
    }
};

QList<boost::json::object> ordersOf(const QString& statusName, int count, int from = 1) {
    QList<boost::json::object> list;
    for (int i = from; i < from + count; ++i)
        list << order(QStringLiteral("o-%1").arg(i), statusName);
    return list;
}

QStringList idsOf(const QList<Waiting>* orders) {
    QStringList ids;
    if (orders) {
        for (const Waiting& order : *orders)
            ids << order.id;
    }
    return ids;
}

void mouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(widget->mapFromGlobal(global)), QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QWidget* columnView(QWidget* board, const QString& statusName) {
    for (QWidget* column : board->findChildren<QWidget*>(QStringLiteral("kanbanColumn"))) {
        if (column->property("statusName").toString() == statusName && !column->isHidden())
            return column;
    }
    return nullptr;
}

QWidget* cardOf(QWidget* board, const QString& waitingId) {
    for (QWidget* card : board->findChildren<QWidget*>(QStringLiteral("kanbanCard"))) {
        if (card->property("waitingId").toString() == waitingId && !card->isHidden())
            return card;
    }
    return nullptr;
}

// Presses the card, holds it past the long press, moves it in steps over `target` and lets go.
void dragCard(QWidget* card, QWidget* target) {
    QVERIFY(card && target);
    const QPoint from = card->mapToGlobal(card->rect().center());
    const QPoint to = target->mapToGlobal(target->rect().center());
    mouse(card, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    QTest::qWait(600);
    for (int step = 1; step <= 4; ++step)
        mouse(card, QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
    mouse(card, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

int pageRequests(const FakeHttpServer& server, const QString& statusName, int page) {
    int count = 0;
    for (const RecordedRequest& request : server.requests()) {
        if (request.path.startsWith(QStringLiteral("/api/v1/waiting-query/")) &&
            request.queryValue(QStringLiteral("status")) == statusName &&
            request.queryValue(QStringLiteral("page")).toInt() == page)
            ++count;
    }
    return count;
}

}  // namespace

class TestWaitingKanbanBoard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_formats = std::make_unique<NumberFormatStore>(m_fixture->preferences());
        m_shelf = std::make_shared<Shelf>();
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/v1/waiting-query/"),
                                [shelf = m_shelf](const RecordedRequest& request) { return shelf->answer(request); });
        m_service = std::make_unique<WaitingService>(*m_fixture->client);
        m_drops.clear();
        m_dropAnswer = true;
    }
    void cleanup() {
        m_board.reset();
        m_service.reset();
        m_formats.reset();
        m_fixture.reset();
    }

    void iconsExist() {
        for (const char* name : {"drag_indicator", "schedule", "payments", "account_balance_wallet", "local_shipping",
                                 "inventory_2", "timer", "timer_off", "inbox"})
            QVERIFY2(AppIcons::exists(QString::fromLatin1(name)), name);
    }

    void everyColumnAsksForItsFirstPageAtOnce() {
        makeBoard({boardStatus(QStringLiteral("s-1"), QStringLiteral("Yangi")),
                   boardStatus(QStringLiteral("s-2"), QStringLiteral("Yo‘lda")),
                   boardStatus(QStringLiteral("s-3"), QStringLiteral("Yetkazildi"))});
        // All three are out before any answer came.
        for (const QString& name : {QStringLiteral("Yangi"), QStringLiteral("Yo‘lda"), QStringLiteral("Yetkazildi")})
            QVERIFY(m_board->isLoading(name));
        QVERIFY(m_fixture->server.waitForRequests(3));
        QStringList asked;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            QCOMPARE(request.path, QStringLiteral("/api/v1/waiting-query/b-1"));
            QCOMPARE(request.queryValue(QStringLiteral("page")), QStringLiteral("0"));
            QCOMPARE(request.queryValue(QStringLiteral("size")), QStringLiteral("10"));
            QVERIFY(!request.rawQuery.contains("customerId"));
            asked << request.queryValue(QStringLiteral("status"));
        }
        asked.sort();
        QCOMPARE(asked, (QStringList{QStringLiteral("Yangi"), QStringLiteral("Yetkazildi"), QStringLiteral("Yo‘lda")}));
    }

    void theFiltersTravelWithEveryPage() {
        KanbanBoardInputs inputs{kBranch,
                                 {boardStatus(QStringLiteral("s-1"), QStringLiteral("Yangi"))},
                                 QStringLiteral("c-7"),
                                 QStringLiteral("u-3"),
                                 QStringLiteral("car-2")};
        makeBoard(inputs);
        QVERIFY(m_fixture->server.waitForRequests(1));
        const RecordedRequest request = m_fixture->server.lastRequest();
        QCOMPARE(request.rawQuery,
                 QByteArray("page=0&size=10&status=Yangi&customerId=c-7&userId=u-3&deliveryCarId=car-2"));
    }

    void pagesEndOnAShortPage_data() {
        QTest::addColumn<int>("inColumn");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("listed");
        QTest::newRow("exactly ten: one more page asked, empty") << 10 << 2 << 10;
        QTest::newRow("twenty-three: three pages") << 23 << 3 << 23;
        QTest::newRow("four: one page") << 4 << 1 << 4;
        QTest::newRow("none") << 0 << 1 << 0;
    }
    void pagesEndOnAShortPage() {
        QFETCH(int, inColumn);
        QFETCH(int, requests);
        QFETCH(int, listed);
        m_shelf->byStatus.insert(QStringLiteral("Yangi"), ordersOf(QStringLiteral("Yangi"), inColumn));
        makeBoard({boardStatus(QStringLiteral("s-1"), QStringLiteral("Yangi"))});
        QTRY_VERIFY(!m_board->isLoading(QStringLiteral("Yangi")));
        while (m_board->hasMorePages(QStringLiteral("Yangi")))
            runTask(m_board->loadMore(QStringLiteral("Yangi")));
        // Once out of pages, asking again sends nothing.
        runTask(m_board->loadMore(QStringLiteral("Yangi")));
        QCOMPARE(m_fixture->server.requestCount(), requests);
        QCOMPARE(m_board->columnOrders(QStringLiteral("Yangi"))->size(), listed);
        QCOMPARE(columnView(m_board.get(), QStringLiteral("Yangi"))
                     ->findChild<QLabel*>(QStringLiteral("kanbanCountBadge"))
                     ->text(),
                 QString::number(listed));
    }

    void anOrderOnTwoPagesIsListedOnce() {
        boost::json::array first;
        boost::json::array second;
        for (const boost::json::object& o : ordersOf(QStringLiteral("Yangi"), 10))
            first.push_back(o);
        // The server's list moved on: the last order of the first page comes again, and
        // one page holds the same order twice.
        for (const boost::json::object& o : ordersOf(QStringLiteral("Yangi"), 9, 10))
            second.push_back(o);
        second.push_back(order(QStringLiteral("o-12"), QStringLiteral("Yangi")));
        m_shelf->pages.insert(QStringLiteral("Yangi"), {first, second});
        makeBoard({boardStatus(QStringLiteral("s-1"), QStringLiteral("Yangi"))});
        QTRY_VERIFY(!m_board->isLoading(QStringLiteral("Yangi")));
        runTask(m_board->loadMore(QStringLiteral("Yangi")));
        QStringList ids = idsOf(m_board->columnOrders(QStringLiteral("Yangi")));
        QCOMPARE(ids.size(), 18);
        QCOMPARE(ids.removeDuplicates(), 0);
        // The second page counted ten before its repeats were dropped.
        QVERIFY(m_board->hasMorePages(QStringLiteral("Yangi")));
    }

    void aFailedPageStopsPagingQuietly() {
        m_fixture->server.clearRoutes();
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/v1/waiting-query/"),
                                FakeResponse::json(500, QByteArray("{}")));
        makeBoard({boardStatus(QStringLiteral("s-1"), QStringLiteral("Yangi"))});
        m_board->show();
        QTRY_VERIFY(!m_board->isLoading(QStringLiteral("Yangi")));
        QVERIFY(!m_board->hasMorePages(QStringLiteral("Yangi")));
        QWidget* column = columnView(m_board.get(), QStringLiteral("Yangi"));
        QVERIFY(column->findChild<QWidget*>(QStringLiteral("kanbanEmptyColumn"))->isVisible());
        QVERIFY(!column->findChild<QPushButton*>(QStringLiteral("kanbanMoreButton"))->isVisible());
        QVERIFY(!m_board->findChild<QWidget*>(QStringLiteral("noticeBar")));
        runTask(m_board->loadMore(QStringLiteral("Yangi")));
        QCOMPARE(m_fixture->server.requestCount(), 1);
    }

    void withoutABranchNothingIsLoaded() {
        KanbanBoardInputs inputs{QString(), {boardStatus(QStringLiteral("s-1"), QStringLiteral("Yangi"))}, {}, {}, {}};
        makeBoard(inputs);
        m_board->show();
        QWidget* column = columnView(m_board.get(), QStringLiteral("Yangi"));
        QVERIFY(column->findChild<QWidget*>(QStringLiteral("kanbanEmptyColumn"))->isVisible());
        QPushButton* more = column->findChild<QPushButton*>(QStringLiteral("kanbanMoreButton"));
        QVERIFY(more->isVisible());
        more->click();
        QTest::qWait(100);
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    void noStatusesSaySo() {
        makeBoard(QList<StepStatusModel>{});
        m_board->show();
        QLabel* none = m_board->findChild<QLabel*>(QStringLiteral("kanbanNoStatuses"));
        QVERIFY(none->isVisible());
        QCOMPARE(none->text(), QStringLiteral("Workflow statuslari topilmadi"));
    }

    void theBoardFollowsTheLanguage() {
        m_shelf->byStatus.insert(QStringLiteral("A"), {order(QStringLiteral("o-1"), QStringLiteral("A"))});
        showTwoColumns();
        const auto emptyText = [this] {
            return columnView(m_board.get(), QStringLiteral("B"))
                ->findChild<QLabel*>(QStringLiteral("kanbanEmptyText"))
                ->text();
        };
        const auto positions = [this] {
            return cardOf(m_board.get(), QStringLiteral("o-1"))
                ->findChild<QLabel*>(QStringLiteral("kanbanPositions"))
                ->text();
        };
        QCOMPARE(emptyText(), QStringLiteral("Bu statusda buyurtma yo‘q"));
        QCOMPARE(positions(), QStringLiteral("0 ta pozitsiya"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(emptyText(), QStringLiteral("No orders in this status"));
        QTRY_VERIFY(cardOf(m_board.get(), QStringLiteral("o-1")));
        QCOMPARE(positions(), QStringLiteral("0 items"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("uz")));
    }

    // A card keeps inside its column in every language: long lines end in an ellipsis, the
    // count of lines takes its noun's form.
    void aCardFitsItsColumn_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("positions");
        QTest::newRow("uz 1") << QStringLiteral("uz") << 1 << QStringLiteral("1 ta pozitsiya");
        QTest::newRow("ru 1") << QStringLiteral("ru") << 1 << QStringLiteral("1 позиция");
        QTest::newRow("ru 3") << QStringLiteral("ru") << 3 << QStringLiteral("3 позиции");
        QTest::newRow("ru 5") << QStringLiteral("ru") << 5 << QStringLiteral("5 позиций");
        QTest::newRow("en 1") << QStringLiteral("en") << 1 << QStringLiteral("1 item");
        QTest::newRow("en 2") << QStringLiteral("en") << 2 << QStringLiteral("2 items");
    }
    void aCardFitsItsColumn() {
        QFETCH(QString, language);
        QFETCH(int, lines);
        QFETCH(QString, positions);
        const auto backToUzbek = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        QVERIFY(m_fixture->tr->setLanguage(language));
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        boost::json::object wide = order(QStringLiteral("o-1"), QStringLiteral("A"), now - 3 * 86400000LL, now - 1000);
        wide["totalSum"] = 987654321012.0;
        wide["advancePayment"] = 123456789012.0;
        boost::json::array products;
        for (int line = 0; line < lines; ++line)
            products.push_back(boost::json::object{{"productName", "Olma"}, {"quantity", 1.0}, {"salePrice", 1.0}});
        wide["waitingProductList"] = std::move(products);
        m_shelf->byStatus.insert(QStringLiteral("A"), {wide});
        showTwoColumns();
        QWidget* card = cardOf(m_board.get(), QStringLiteral("o-1"));
        QWidget* column = columnView(m_board.get(), QStringLiteral("A"));
        QVERIFY(card && column);
        QTRY_VERIFY(card->mapTo(column, QPoint(card->width(), 0)).x() <= column->width());
        auto* advance = card->findChild<ElidedLabel*>(QStringLiteral("kanbanAdvance"));
        QVERIFY(advance);
        QVERIFY(advance->text().endsWith(u'…'));
        QVERIFY(advance->fullText().contains(QStringLiteral("123 456 789 012 ")));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("kanbanPositions"))->text(), positions);
        // The arrival time is shown whole; the countdown beside it or under it, inside the card.
        auto* arrival = card->findChild<ElidedLabel*>(QStringLiteral("kanbanArrival"));
        QCOMPARE(arrival->text(), arrival->fullText());
        auto* countdown = card->findChild<KanbanDeliveryCountdown*>();
        QVERIFY(countdown && countdown->isVisible());
        QVERIFY(countdown->mapTo(card, QPoint(countdown->width(), 0)).x() <= card->width());
        // The cards are made anew in a number format chosen while the board is open.
        const auto restore = qScopeGuard([this] { runTask(m_formats->setOption(NumberFormatOption::spaceDot2)); });
        runTask(m_formats->setOption(NumberFormatOption::dotComma2));
        QTRY_VERIFY(cardOf(m_board.get(), QStringLiteral("o-1")) &&
                    cardOf(m_board.get(), QStringLiteral("o-1"))
                        ->findChild<ElidedLabel*>(QStringLiteral("kanbanAdvance"))
                        ->fullText()
                        .contains(QStringLiteral("123.456.789.012 ")));
    }

    void theNewestOrderIsMarkedOnce_data() {
        QTest::addColumn<QList<qint64>>("firstColumn");
        QTest::addColumn<QList<qint64>>("secondColumn");
        QTest::addColumn<QString>("newest");
        QTest::newRow("greatest time") << QList<qint64>{100, 300} << QList<qint64>{200} << "a-2";
        QTest::newRow("a tie: the first column's") << QList<qint64>{100} << QList<qint64>{300, 300} << "b-1";
        QTest::newRow("a tie in one column: the first") << QList<qint64>{500, 500} << QList<qint64>{} << "a-1";
        QTest::newRow("no time: none") << QList<qint64>{0, 0} << QList<qint64>{0} << "";
    }
    void theNewestOrderIsMarkedOnce() {
        QFETCH(QList<qint64>, firstColumn);
        QFETCH(QList<qint64>, secondColumn);
        QFETCH(QString, newest);
        for (qsizetype i = 0; i < firstColumn.size(); ++i)
            m_shelf->byStatus[QStringLiteral("A")]
                << order(QStringLiteral("a-%1").arg(i + 1), QStringLiteral("A"), firstColumn[i]);
        for (qsizetype i = 0; i < secondColumn.size(); ++i)
            m_shelf->byStatus[QStringLiteral("B")]
                << order(QStringLiteral("b-%1").arg(i + 1), QStringLiteral("B"), secondColumn[i]);
        makeBoard(
            {boardStatus(QStringLiteral("s-a"), QStringLiteral("A")), boardStatus(QStringLiteral("s-b"), QStringLiteral("B"))});
        QTRY_VERIFY(!m_board->isLoading(QStringLiteral("A")) && !m_board->isLoading(QStringLiteral("B")));
        QCOMPARE(m_board->latestWaitingId().value_or(QString()), newest);
        QStringList marked;
        for (DraggableOrderCard* card : m_board->findChildren<DraggableOrderCard*>()) {
            if (card->isNewest())
                marked << card->waitingId();
        }
        QCOMPARE(marked, newest.isEmpty() ? QStringList() : QStringList{newest});
    }

    void cardTexts_data() {
        QTest::addColumn<CardText>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("money grouped as the chosen format groups") << CardText([=](const Tr& tr) {
            return orderMoney(1234567.5, tr, AppNumberFormatter(configOf(NumberFormatOption::dotComma2)));
        }) << "1.234.568 so‘m";
        QTest::newRow("money grouped by commas") << CardText([=](const Tr& tr) {
            return orderMoney(98765.5, tr, AppNumberFormatter(configOf(NumberFormatOption::commaDot2)));
        }) << "98,766 so‘m";
        QTest::newRow("money rounds halves away and groups")
            << CardText([=](const Tr& tr) { return orderMoney(98765.5, tr, AppNumberFormatter()); }) << "98 766 so‘m";
        QTest::newRow("money in millions")
            << CardText([=](const Tr& tr) { return orderMoney(1234567, tr, AppNumberFormatter()); }) << "1 234 567 so‘m";
        QTest::newRow("money under a thousand")
            << CardText([=](const Tr& tr) { return orderMoney(999.4, tr, AppNumberFormatter()); }) << "999 so‘m";
        QTest::newRow("an advance over the total leaves nothing")
            << CardText([=](const Tr& tr) { return orderMoney(orderRemainder(100000, 150000), tr, AppNumberFormatter()); }) << "0 so‘m";
        QTest::newRow("the remainder") << CardText([=](const Tr& tr) {
            return orderMoney(orderRemainder(120000, 20000.5), tr, AppNumberFormatter());
        }) << "100 000 so‘m";
        QTest::newRow("a day and more") << CardText([=](const Tr& tr) {
            return countdownText(((24 + 2) * 3600 + 3 * 60 + 4) * 1000LL, tr).value_or("none");
        }) << "1 kun 02:03:04";
        QTest::newRow("under an hour") << CardText([=](const Tr& tr) {
            return countdownText((59 * 60 + 7) * 1000LL, tr).value_or("none");
        }) << "00:59:07";
        QTest::newRow("the time has come")
            << CardText([=](const Tr& tr) { return countdownText(0, tr).value_or("none"); }) << "none";
        QTest::newRow("the time has passed")
            << CardText([=](const Tr& tr) { return countdownText(-5000, tr).value_or("none"); }) << "none";
        const qint64 now = QDateTime(QDate(2026, 3, 9), QTime(18, 30)).toMSecsSinceEpoch();
        QTest::newRow("no arrival time") << CardText([=](const Tr& tr) { return arrivalText(0, now, tr); })
                                         << "Vaqt mavjud emas";
        QTest::newRow("arrived today") << CardText([=](const Tr& tr) {
            return arrivalText(QDateTime(QDate(2026, 3, 9), QTime(7, 5)).toMSecsSinceEpoch(), now, tr);
        }) << "Bugun 07:05";
        QTest::newRow("arrived another day") << CardText([=](const Tr& tr) {
            return arrivalText(QDateTime(QDate(2025, 1, 2), QTime(23, 59)).toMSecsSinceEpoch(), now, tr);
        }) << "02.01.2025 23:59";
    }
    void cardTexts() {
        QFETCH(CardText, text);
        QFETCH(QString, expected);
        QCOMPARE(text(*m_fixture->tr), expected);
    }

    void countdownsFollowTheOneTicker() {
        qint64 now = QDateTime(QDate(2026, 3, 9), QTime(12, 0)).toMSecsSinceEpoch();
        m_clock = [&now] { return now; };
        QList<boost::json::object> orders;
        orders << order(QStringLiteral("soon"), QStringLiteral("Yangi"), now - 1000, now + 61 * 1000);
        orders << order(QStringLiteral("late"), QStringLiteral("Yangi"), now - 2000, now - 1000);
        orders << order(QStringLiteral("none"), QStringLiteral("Yangi"), now - 3000, 0);
        m_shelf->byStatus.insert(QStringLiteral("Yangi"), orders);
        makeBoard({boardStatus(QStringLiteral("s-1"), QStringLiteral("Yangi"))});
        m_board->resize(900, 700);
        m_board->show();
        QTRY_VERIFY(cardOf(m_board.get(), QStringLiteral("none")));
        const auto countdown = [this](const QString& id) {
            return cardOf(m_board.get(), id)->findChild<KanbanDeliveryCountdown*>();
        };
        QVERIFY(!countdown(QStringLiteral("none")));
        QCOMPARE(countdown(QStringLiteral("soon"))->text(), QStringLiteral("00:01:01"));
        QCOMPARE(countdown(QStringLiteral("late"))->text(), QStringLiteral("Vaqti keldi"));
        QVERIFY(countdown(QStringLiteral("late"))->isDue());
        QVERIFY(m_board->ticker().isActive());
        now += 2000;
        m_board->ticker().tick();
        QCOMPARE(countdown(QStringLiteral("soon"))->text(), QStringLiteral("00:00:59"));
        now += 60000;
        m_board->ticker().tick();
        QVERIFY(countdown(QStringLiteral("soon"))->isDue());
        // One ticker for the board, however many cards: no card keeps a timer.
        const qsizetype timersWithThree = m_board->findChildren<QTimer*>().size();
        for (int i = 0; i < 20; ++i)
            m_shelf->byStatus[QStringLiteral("Yangi")]
                << order(QStringLiteral("more-%1").arg(i), QStringLiteral("Yangi"), now, now + 3600 * 1000);
        runTask(m_board->reload(QStringLiteral("Yangi")));
        while (m_board->hasMorePages(QStringLiteral("Yangi")))
            runTask(m_board->loadMore(QStringLiteral("Yangi")));
        QCOMPARE(m_board->columnOrders(QStringLiteral("Yangi"))->size(), 23);
        QCOMPARE(m_board->findChildren<QTimer*>().size(), timersWithThree);
        m_board->hide();
        QVERIFY(!m_board->ticker().isActive());
    }

    void aDropOnAnotherColumnMovesTheOrder() {
        m_shelf->byStatus.insert(QStringLiteral("A"), {order(QStringLiteral("o-1"), QStringLiteral("A"))});
        m_shelf->byStatus.insert(QStringLiteral("B"), {order(QStringLiteral("o-2"), QStringLiteral("B"))});
        showTwoColumns();
        dragCard(cardOf(m_board.get(), QStringLiteral("o-1")), columnView(m_board.get(), QStringLiteral("B")));
        QTRY_COMPARE(m_drops.size(), 1);
        QCOMPARE(m_drops.front(), QStringLiteral("o-1>s-b"));
        QVERIFY(!m_board->findChild<QWidget*>(QStringLiteral("kanbanDragGhost")));
        // Both the old and the new column start again from their first page.
        QTRY_COMPARE(pageRequests(m_fixture->server, QStringLiteral("A"), 0), 2);
        QTRY_COMPARE(pageRequests(m_fixture->server, QStringLiteral("B"), 0), 2);
    }

    void aRefusedMoveReloadsNothing() {
        m_dropAnswer = false;
        m_shelf->byStatus.insert(QStringLiteral("A"), {order(QStringLiteral("o-1"), QStringLiteral("A"))});
        showTwoColumns();
        dragCard(cardOf(m_board.get(), QStringLiteral("o-1")), columnView(m_board.get(), QStringLiteral("B")));
        QTRY_COMPARE(m_drops.size(), 1);
        QTest::qWait(100);
        QCOMPARE(m_fixture->server.requestCount(), 2);
    }

    void aCardIsNotTakenByItsOwnColumn() {
        m_shelf->byStatus.insert(QStringLiteral("A"), ordersOf(QStringLiteral("A"), 2));
        showTwoColumns();
        QWidget* own = columnView(m_board.get(), QStringLiteral("A"));
        dragCard(cardOf(m_board.get(), QStringLiteral("o-1")), own);
        QTest::qWait(100);
        QVERIFY(m_drops.isEmpty());
        // Nor is a move named to its own status handed on.
        runTask(m_board->move(m_board->columnOrders(QStringLiteral("A"))->front(),
                              boardStatus(QStringLiteral("s-a"), QStringLiteral("A"))));
        QVERIFY(m_drops.isEmpty());
    }

    // A renewal asks every column for its first page again and shows it in place of what it
    // had: the cards of unchanged orders stay, a changed order gets a card of its new content,
    // those gone (or pushed past the first page) go, and the cards follow the page's order.
    void aRenewalTouchesOnlyTheCardsThatChanged() {
        const QString a = QStringLiteral("A");
        m_shelf->byStatus.insert(a, ordersOf(a, 12));
        m_shelf->byStatus.insert(QStringLiteral("B"), {order(QStringLiteral("b-1"), QStringLiteral("B"))});
        showTwoColumns();
        runTask(m_board->loadMore(a));
        QCOMPARE(m_board->columnOrders(a)->size(), 12);
        QPointer<QWidget> kept = cardOf(m_board.get(), QStringLiteral("o-1"));
        QPointer<QWidget> changed = cardOf(m_board.get(), QStringLiteral("o-2"));
        QPointer<QWidget> gone = cardOf(m_board.get(), QStringLiteral("o-3"));
        QPointer<QWidget> pushedOut = cardOf(m_board.get(), QStringLiteral("o-12"));
        QPointer<QWidget> otherColumn = cardOf(m_board.get(), QStringLiteral("b-1"));
        QList<boost::json::object> now = ordersOf(a, 12);
        now.removeAt(2);
        now[1]["totalSum"] = 99000.0;
        now.prepend(order(QStringLiteral("o-new"), a));
        m_shelf->byStatus[a] = now;
        const int firstPages = pageRequests(m_fixture->server, a, 0);

        m_board->renew();
        // Until the answer the column shows what it had.
        QVERIFY(m_board->isLoading(a));
        QCOMPARE(m_board->columnOrders(a)->size(), 12);
        QVERIFY(kept && kept->isVisible());
        QTRY_VERIFY(!m_board->isLoading(a) && !m_board->isLoading(QStringLiteral("B")));
        QCOMPARE(pageRequests(m_fixture->server, a, 0), firstPages + 1);
        const QStringList expected{"o-new", "o-1", "o-2", "o-4", "o-5", "o-6", "o-7", "o-8", "o-9", "o-10"};
        QCOMPARE(idsOf(m_board->columnOrders(a)), expected);
        QTRY_VERIFY(!gone && !pushedOut && !changed);
        QCOMPARE(cardOf(m_board.get(), QStringLiteral("o-1")), kept.data());
        QCOMPARE(cardOf(m_board.get(), QStringLiteral("b-1")), otherColumn.data());
        QCOMPARE(cardOf(m_board.get(), QStringLiteral("o-2"))->findChild<QLabel*>(QStringLiteral("kanbanTotal"))->text(),
                 QStringLiteral("99 000 so‘m"));
        const auto shownTopToBottom = [this, a] {
            QList<QWidget*> cards;
            for (QWidget* card : columnView(m_board.get(), a)->findChildren<QWidget*>(QStringLiteral("kanbanCard"))) {
                if (!card->isHidden())
                    cards << card;
            }
            std::sort(cards.begin(), cards.end(),
                      [](const QWidget* one, const QWidget* other) { return one->y() < other->y(); });
            QStringList ids;
            for (const QWidget* card : cards)
                ids << card->property("waitingId").toString();
            return ids;
        };
        QTRY_COMPARE(shownTopToBottom(), expected);
        // The kept card is still the order's handle.
        dragCard(kept, columnView(m_board.get(), QStringLiteral("B")));
        QTRY_COMPARE(m_drops, QStringList{QStringLiteral("o-1>s-b")});
    }

    // While the first pages are asked for again the columns stay as they are, the button for
    // a further page too (hidden and shown again it laid out and painted every column twice),
    // and the answers set it as a first load does.
    void aRenewalKeepsTheColumnsAsTheyAre() {
        const QString a = QStringLiteral("A");
        const QString b = QStringLiteral("B");
        m_shelf->byStatus.insert(a, ordersOf(a, WaitingKanbanBoard::kPageSize));
        m_shelf->byStatus.insert(b, {order(QStringLiteral("b-1"), b)});
        showTwoColumns();
        QPushButton* moreOfA =
            columnView(m_board.get(), a)->findChild<QPushButton*>(QStringLiteral("kanbanMoreButton"));
        QPushButton* moreOfB =
            columnView(m_board.get(), b)->findChild<QPushButton*>(QStringLiteral("kanbanMoreButton"));
        QVERIFY(moreOfA->isVisible());
        QVERIFY(!moreOfB->isVisible());
        // A's list shrinks to under a page: after the answer it has no further page.
        m_shelf->byStatus[a] = ordersOf(a, 3);

        m_board->renew();
        QVERIFY(m_board->isLoading(a) && m_board->isLoading(b));
        QVERIFY(moreOfA->isVisible());
        QVERIFY(!moreOfB->isVisible());
        QTRY_VERIFY(!m_board->isLoading(a) && !m_board->isLoading(b));
        QCOMPARE(m_board->columnOrders(a)->size(), 3);
        QVERIFY(!moreOfA->isVisible());
        QVERIFY(!moreOfB->isVisible());
    }

    void aTapOpensTheOrder() {
        m_shelf->byStatus.insert(QStringLiteral("A"), {order(QStringLiteral("o-1"), QStringLiteral("A"))});
        showTwoColumns();
        QWidget* card = cardOf(m_board.get(), QStringLiteral("o-1"));
        const QPoint at = card->mapToGlobal(card->rect().center());
        mouse(card, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        mouse(card, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE(m_opened, QStringList{QStringLiteral("o-1")});
        QVERIFY(m_drops.isEmpty());
    }

    void newInputsStartEveryColumnAgain() {
        m_shelf->byStatus.insert(QStringLiteral("A"), ordersOf(QStringLiteral("A"), 3));
        makeBoard({boardStatus(QStringLiteral("s-a"), QStringLiteral("A"))});
        QTRY_COMPARE(m_board->columnOrders(QStringLiteral("A"))->size(), 3);
        // The same inputs again change nothing.
        m_board->setInputs(m_board->inputs());
        QTest::qWait(50);
        QCOMPARE(m_fixture->server.requestCount(), 1);
        KanbanBoardInputs other = m_board->inputs();
        other.userId = QStringLiteral("u-9");
        m_board->setInputs(other);
        QTRY_COMPARE(m_fixture->server.requestCount(), 2);
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("userId")), QStringLiteral("u-9"));
        QTRY_COMPARE(m_board->columnOrders(QStringLiteral("A"))->size(), 3);
    }

private:
    void makeBoard(const QList<StepStatusModel>& statuses) {
        makeBoard(KanbanBoardInputs{kBranch, statuses, {}, {}, {}});
    }
    void makeBoard(const KanbanBoardInputs& inputs) {
        m_board = std::make_unique<WaitingKanbanBoard>(
            *m_service, *m_fixture->tr, *m_formats,
            [this](Waiting order, StepStatusModel target) -> QCoro::Task<bool> {
                m_drops << order.id + u'>' + target.id;
                co_return bool(m_dropAnswer);
            },
            [this](const Waiting& order) { m_opened << order.id; }, inputs, m_clock);
    }
    void showTwoColumns() {
        makeBoard(
            {boardStatus(QStringLiteral("s-a"), QStringLiteral("A")), boardStatus(QStringLiteral("s-b"), QStringLiteral("B"))});
        m_board->resize(900, 600);
        m_board->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_board.get()));
        QTRY_VERIFY(!m_board->isLoading(QStringLiteral("A")) && !m_board->isLoading(QStringLiteral("B")));
        QTRY_VERIFY(!m_board->columnOrders(QStringLiteral("A"))->isEmpty());
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::shared_ptr<Shelf> m_shelf;
    std::unique_ptr<WaitingService> m_service;
    std::unique_ptr<WaitingKanbanBoard> m_board;
    BoardTicker::Clock m_clock;
    QStringList m_drops;
    QStringList m_opened;
    bool m_dropAnswer = true;
};

KAVSAR_TEST_MAIN(TestWaitingKanbanBoard)
#include "test_waiting_kanban_board.moc"
